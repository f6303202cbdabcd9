// Launcher's message box: title and text (UTF-8) as the two arguments; ends with 0 once the
// box is closed. Launcher shows the text on standard error when this cannot run.
#include "platform/CommandLine.h"

#include <QApplication>
#include <QMessageBox>

namespace {

constexpr char Usage[] = "usage: launcherbox <title> <text>\n"
                         "Launcher's message box: shows the text (UTF-8) under the title until it is closed.\n"
                         "       launcherbox --help | -h | /? | --version\n";

} // namespace

int main(int argc, char** argv)
{
    // Only as the sole argument: a title and a text are two.
    if (orvane::platform::answerStandardOption(argc, argv, "launcherbox", Usage, orvane::platform::OptionPlace::Sole))
        return 0;
    if (argc != 3) return 2;
    // Read before Qt sees the arguments: a text such as "-reverse" is not an option here.
    const QString title = QString::fromUtf8(argv[1]);
    const QString text = QString::fromUtf8(argv[2]);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
    return 0;
}
