/*
 * Keeps one handler per command id and works out how a control's visibility and separator change
 * for a few ids. Execution looks the id up, copies the handler and runs the copy.
 * UpdateCommandState() doesn't touch the registry; it takes a state by value and returns it
 * adjusted.
 */
#include "editor/shell/CommandDispatch.h"

#include "editor/project/FileListView.h"
#include "editor/project/Text.h"

namespace ov::shell {

bool CommandRegistry::setHandler(int id, Handler handler)
{
    if (!handler) {
        m_handlers.remove(id);
        return true;
    }
    if (m_handlers.contains(id)) {
        // The first handler stays. To replace it, clear the id with an empty handler first; an id
        // refused twice is listed twice.
        m_refused.append(id);
        return false;
    }
    m_handlers.insert(id, std::move(handler));
    return true;
}

bool CommandRegistry::hasHandler(int id) const { return m_handlers.contains(id); }

bool CommandRegistry::execute(int id) const
{
    const auto it = m_handlers.constFind(id);
    if (it == m_handlers.cend()) return false;
    // A copy: the handler may replace itself (or clear the registry) while it runs.
    const Handler handler = it.value();
    handler();
    return true;
}

namespace {

// The selected row's extension in capitals; none without rows or without a selection.
std::optional<QString> selectedExtension(const FileListView& list)
{
    if (list.rows.isEmpty() || list.selectedRow < 0 || list.selectedRow >= list.rows.size()) return std::nullopt;
    return text::ansiUpper(list.rows[list.selectedRow].at(FileColumn::Extension));
}

} // namespace

ControlState UpdateCommandState(int id, ControlState current, const FileListView& list)
{
    switch (id) {
    case 110:
        current.beginGroup = true;
        return current;
    case 164:
        current.beginGroup = false;
        current.visible = false;
        return current;
    case 118:
        // An empty optional never equals a string, so without a valid selection the item is
        // hidden.
        current.visible = selectedExtension(list) == QStringLiteral("TTF");
        return current;
    case 166:
        current.visible = selectedExtension(list) == QStringLiteral("DLL");
        return current;
    default:
        return current;
    }
}

} // namespace ov::shell
