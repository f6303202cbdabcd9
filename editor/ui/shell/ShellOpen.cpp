/*
 * Passes a link target to the installed handler or, without one, to KORB2000::ShellExecuteOpen.
 * The handler is process-wide and looked up at each call.
 */
#include "editor/ui/shell/ShellOpen.h"

#include "editor/project/Korb2000Bindings.h"

namespace ov::ui {

namespace {

ShellOpenHandler& handler()
{
    static ShellOpenHandler h;
    return h;
}

} // namespace

ShellOpenHandler setShellOpenHandler(ShellOpenHandler h)
{
    // Moving out leaves the stored function unspecified until the next line assigns it.
    ShellOpenHandler before = std::move(handler());
    handler() = std::move(h);
    return before;
}

void shellOpen(const QString& target)
{
    if (handler()) {
        handler()(target);
        return;
    }
    KORB2000::ShellExecuteOpen(target);
}

bool shellOpenReported(const QString& target)
{
    if (handler()) {
        handler()(target);
        return true;
    }
    return KORB2000::ShellExecuteOpen(target);
}

} // namespace ov::ui
