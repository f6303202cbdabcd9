#include "platform/HtmlHelp.h"

#include "platform/Process.h"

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
    shellOpen(std::string(file), {}, WindowMode::Shown);
}

} // namespace orvane::platform
