/*
 * Answers a sole help or version option; any other call goes to Selector::run(), whose result
 * becomes the exit code. No QApplication is created here, so nothing on this path asks for a
 * display.
 */
#include "Selector.h"

#include "platform/CommandLine.h"

namespace {

constexpr char Usage[] = "usage: selector\n"
                         "Started from a medium's root, starts the command line that SELECTOR.SEL beside it\n"
                         "configures for this computer's Windows version, country or language. Other\n"
                         "arguments are not read.\n"
                         "       selector --help | -h | /? | --version\n";

} // namespace

int main(int argc, char** argv)
{
    // Only as the sole argument: the program reads no command line otherwise.
    if (orvane::platform::answerStandardOption(argc, argv, "selector", Usage, orvane::platform::OptionPlace::Sole))
        return 0;
    // Returns 0 even when the chosen command could not be started.
    return Selector::run();
}
