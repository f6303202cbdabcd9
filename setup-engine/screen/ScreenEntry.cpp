// The setup screen as the engine loads it: the preview's entry and the shown run's.
#include "setup-engine/ScreenHost.h"
#include "setup-engine/screen/RunView.h"
#include "setup-engine/screen/ScreenRun.h"

#include <exception>
#include <string>

// Exceptions of either kind end here instead of unwinding through the C interface into the host,
// which gets one line through say and the result 1. Otherwise showSetupScreen's result goes back
// unchanged.
extern "C" __attribute__((visibility("default"))) int ovsetup_show_screen(const OvScreenHost* host, int argc,
                                                                          char** argv)
{
    try {
        return ovscreen::showSetupScreen(*host, argc, argv);
    } catch (const std::exception& e) {
        // The joined string lives only until say returns, so a host that keeps the text has to
        // copy it.
        host->say(host->context, (std::string("The setup screen stopped: ") + e.what()).c_str());
    } catch (...) {
        host->say(host->context, "The setup screen stopped.");
    }
    return 1;
}

extern "C" __attribute__((visibility("default"))) OvScreenRun* ovsetup_open_run(const OvScreenHost* host, int argc,
                                                                                char** argv)
{
    return ovscreen::openRunView(host, argc, argv);
}
