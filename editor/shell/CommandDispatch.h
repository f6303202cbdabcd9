#pragma once

#include "editor/project/ProjectData.h"

#include <QHash>

#include <functional>

namespace ov::shell {

// Command id -> handler; an id without a handler does nothing.
class CommandRegistry {
public:
    using Handler = std::function<void()>;
    // Replaces the id's handler; an empty handler removes it.
    void setHandler(int id, Handler handler);
    bool hasHandler(int id) const;
    // False when no handler ran.
    bool execute(int id) const;

private:
    QHash<int, Handler> m_handlers;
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
