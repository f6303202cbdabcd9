// The setup screen as the engine loads it for /PREVIEW: one C entry over the screen.
#include "setup-engine/ScreenHost.h"
#include "setup-engine/screen/ScreenRun.h"

#include <exception>
#include <string>

extern "C" __attribute__((visibility("default"))) int ovsetup_show_screen(const OvScreenHost* host, int argc,
                                                                          char** argv)
{
    try {
        return ovscreen::showSetupScreen(*host, argc, argv);
    } catch (const std::exception& e) {
        host->say(host->context, (std::string("The setup screen stopped: ") + e.what()).c_str());
    } catch (...) {
        host->say(host->context, "The setup screen stopped.");
    }
    return 1;
}
