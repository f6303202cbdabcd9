// probeapp: shows its dialog and ends when the dialog is closed.
#include "platform/CommandLine.h"
#include "programs/probeapp/Probeapp.h"

#include <QApplication>

namespace {

constexpr char Usage[] = "usage: probeapp\n"
                         "Shows a small dialog with its name and OK and ends with 0 however it is closed.\n"
                         "       probeapp --help | -h | /? | --version\n";

} // namespace

int main(int argc, char** argv)
{
    if (orvane::platform::answerStandardOption(argc, argv, "probeapp", Usage)) return 0;
    if (!orvane::platform::checkDisplay("probeapp")) return 1;
    QApplication app(argc, argv);
    return probeapp::runProbeapp();
}
