/*
 * Holds three replaceable callbacks in function-local statics, each with a setter that swaps in a
 * new one and a caller that runs the current one or does nothing when it is empty.
 */
#include "editor/ui/contents/FileListHooks.h"

#include <utility>

namespace ov::ui::FileListHooks {

namespace {

Action& showDocumentAction()
{
    static Action action;
    return action;
}

RunAfterForm& runAfterForm()
{
    static RunAfterForm form;
    return form;
}

Action& mdaDetailsAction()
{
    static Action action;
    return action;
}

} // namespace

// Handing back the previous action lets a caller put it back later.
Action setShowDocument(Action action) { return std::exchange(showDocumentAction(), std::move(action)); }

void showDocument(QWidget* owner)
{
    // A copy: the action may replace itself while it runs.
    const Action action = showDocumentAction();
    if (action) action(owner);
}

RunAfterForm setRunAfterForm(RunAfterForm form) { return std::exchange(runAfterForm(), std::move(form)); }

std::optional<FileListPopup::RunAfter> editRunAfter(QWidget* owner, const FileListPopup::RunAfter& start)
{
    const RunAfterForm form = runAfterForm();
    // An unset form and a cancelled one look the same to the caller: both give nullopt.
    return form ? form(owner, start) : std::nullopt;
}

Action setMdaDetails(Action action) { return std::exchange(mdaDetailsAction(), std::move(action)); }

void editMdaDetails(QWidget* owner)
{
    const Action action = mdaDetailsAction();
    if (action) action(owner);
}

} // namespace ov::ui::FileListHooks
