/*
 * Keeps one process-wide table of windows, in order of registration, and lets callers list,
 * search, title, focus, show and hide them by handle. Access to the table goes through its mutex,
 * while findWindow() searches the copy that windows() returns. focusWindow() and showWindow()
 * change the table under the lock, then call the window's hook after releasing it, so a hook can
 * call these functions again without deadlock.
 */
#include "HostWindows.h"

#include "Ansi.h"

#include <algorithm>
#include <mutex>
#include <unistd.h>

namespace orvane::platform {

namespace {

struct WindowEntry {
    WindowInfo info;
    WindowHook hook;
};

struct WindowTable {
    std::mutex mutex;
    std::vector<WindowEntry> list;
    WindowHandle next = 0x10010;
    WindowHandle focus = 0;
};

WindowTable& windowTable()
{
    // Allocated once and never freed, so the table is still there for code that runs during static
    // destruction.
    static WindowTable* t = new WindowTable;
    return *t;
}

std::vector<WindowEntry>::iterator findEntry(WindowTable& t, WindowHandle handle)
{
    return std::find_if(t.list.begin(), t.list.end(), [&](const WindowEntry& e) { return e.info.handle == handle; });
}

} // namespace

WindowHandle registerWindow(std::string_view className, std::string_view title, WindowHook hook)
{
    WindowTable& t = windowTable();
    std::lock_guard lock(t.mutex);
    WindowEntry e;
    e.info.handle = t.next;
    // The first handle is 0x10010, the next 0x10014; unregistering gives none back, and 0 stays
    // free to mean no window.
    t.next += 4;
    e.info.className = std::string(className);
    e.info.title = std::string(title);
    e.info.processId = static_cast<int>(::getpid());
    e.hook = std::move(hook);
    t.list.push_back(std::move(e));
    return t.list.back().info.handle;
}

void unregisterWindow(WindowHandle handle)
{
    WindowTable& t = windowTable();
    std::lock_guard lock(t.mutex);
    std::erase_if(t.list, [&](const WindowEntry& e) { return e.info.handle == handle; });
    // Otherwise focusedWindow() would go on returning a handle that is no longer in the list.
    if (t.focus == handle) t.focus = 0;
}

void setWindowTitle(WindowHandle handle, std::string_view title)
{
    WindowTable& t = windowTable();
    std::lock_guard lock(t.mutex);
    for (WindowEntry& e : t.list)
        if (e.info.handle == handle) e.info.title = std::string(title);
}

std::vector<WindowInfo> windows()
{
    WindowTable& t = windowTable();
    std::lock_guard lock(t.mutex);
    std::vector<WindowInfo> out;
    for (const WindowEntry& e : t.list)
        out.push_back(e.info);
    return out;
}

std::optional<WindowInfo> findWindow(std::optional<std::string_view> className, std::optional<std::string_view> title)
{
    for (const WindowInfo& w : windows()) {
        // A criterion left out matches every window, so with neither given the window registered
        // first is returned.
        if (className && !ansi::equalNoCase(w.className, *className)) continue;
        if (title && !ansi::equalNoCase(w.title, *title)) continue;
        return w;
    }
    return std::nullopt;
}

WindowHandle focusWindow(WindowHandle handle)
{
    WindowTable& t = windowTable();
    WindowHook hook;
    WindowHandle previous = 0;
    {
        std::lock_guard lock(t.mutex);
        auto it = findEntry(t, handle);
        if (it == t.list.end()) return 0;
        previous = t.focus;
        t.focus = handle;
        // The copy keeps the hook callable even if another thread unregisters the window before
        // the call below.
        hook = it->hook;
    }
    if (hook) hook(handle, WindowRequest::Focus);
    return previous;
}

WindowHandle focusedWindow()
{
    WindowTable& t = windowTable();
    std::lock_guard lock(t.mutex);
    return t.focus;
}

bool showWindow(WindowHandle handle, bool visible)
{
    WindowTable& t = windowTable();
    WindowHook hook;
    {
        std::lock_guard lock(t.mutex);
        auto it = findEntry(t, handle);
        if (it == t.list.end()) return false;
        it->info.visible = visible;
        hook = it->hook;
    }
    if (hook) hook(handle, visible ? WindowRequest::Show : WindowRequest::Hide);
    return true;
}

} // namespace orvane::platform
