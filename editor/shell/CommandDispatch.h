#pragma once

#include "editor/shell/CommandId.h"

#include <QHash>
#include <QList>

#include <functional>

namespace ov {
struct FileListView;
}

namespace ov::shell {

// Command id -> handler; an id without a handler does nothing. Each id has one handler: a second
// one is refused, so which area's handler runs never depends on the order they were installed in.
class CommandRegistry {
public:
    using Handler = std::function<void()>;
    // Installs the id's handler; false (and nothing changes) when the id has one already. An empty
    // handler removes the id's handler.
    bool setHandler(int id, Handler handler);
    bool hasHandler(int id) const;
    bool setHandler(CommandId command, Handler handler) { return setHandler(id(command), std::move(handler)); }
    bool hasHandler(CommandId command) const { return hasHandler(id(command)); }
    bool execute(CommandId command) const { return execute(id(command)); }
    // The ids a second handler was refused for, in the order it was offered.
    const QList<int>& refusedIds() const { return m_refused; }
    // False when no handler ran.
    bool execute(int id) const;

private:
    QHash<int, Handler> m_handlers;
    QList<int> m_refused;
};

struct ControlState {
    bool visible = true;
    bool beginGroup = false;
};

// The Update rules: 110 begins a group; 164 hidden without separator; 118 shown only with a
// selected row whose "Ext" column upper-cased is "TTF"; 166 the same with "DLL"; no
// selection or no rows hides both; every other id keeps `current`.
ControlState UpdateCommandState(int id, ControlState current, const FileListView& list);

} // namespace ov::shell
