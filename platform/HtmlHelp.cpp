#include "platform/HtmlHelp.h"

#include "platform/Messages.h"
#include "platform/Process.h"
#include "platform/WinPath.h"

#include <filesystem>
#include <string>
#include <utility>

namespace orvane::platform {

namespace {

HtmlHelpHandler& handler()
{
    static HtmlHelpHandler h;
    return h;
}

} // namespace

HtmlHelpHandler setHtmlHelpHandler(HtmlHelpHandler h)
{
    HtmlHelpHandler before = std::move(handler());
    handler() = std::move(h);
    return before;
}

void htmlHelp(std::uintptr_t owner, std::string_view file, unsigned command, unsigned topic)
{
    if (handler()) {
        handler()(owner, file, command, topic);
        return;
    }
    // A press that shows nothing looks broken: like the system's help, name the file it could
    // not show, in the form the programs show paths.
    const std::string native = toNativePath(file);
    const std::string shown = native.empty() ? std::string(file) : toWindowsPath(native);
    std::error_code ec;
    if (native.empty() || !std::filesystem::is_regular_file(native, ec)) {
        showMessage("Cannot find the help file " + shown + ".", "Help", MbOk | MbIconExclamation);
        return;
    }
    if (shellOpen(file, {}, WindowMode::Shown) == 0)
        showMessage("Cannot open the help file " + shown + ".", "Help", MbOk | MbIconExclamation);
}

} // namespace orvane::platform
