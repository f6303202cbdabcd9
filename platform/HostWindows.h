#pragma once
// The host's top-level windows. There are no system windows here: the one window host (the Qt
// editor) registers its windows in a small table, which the window functions of the libraries
// look at; a window's hook lets the host act when a library focuses, shows or hides it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

using WindowHandle = std::int32_t;
enum class WindowRequest { Focus, Show, Hide };
// Called (outside the table's lock) when a library function acts on a registered window.
using WindowHook = std::function<void(WindowHandle, WindowRequest)>;

struct WindowInfo {
    WindowHandle handle = 0;
    std::string className; // ANSI
    std::string title;     // ANSI
    int processId = 0;
    bool visible = true;
};

WindowHandle registerWindow(std::string_view className, std::string_view title, WindowHook hook = {});
void unregisterWindow(WindowHandle handle);
void setWindowTitle(WindowHandle handle, std::string_view title);
std::vector<WindowInfo> windows();
// First top-level window with that class and title (either may be left out), both compared
// without regard to case.
std::optional<WindowInfo> findWindow(std::optional<std::string_view> className, std::optional<std::string_view> title);
// Gives a window the keyboard focus; the window that had it, 0 when none or when the handle
// is unknown.
WindowHandle focusWindow(WindowHandle handle);
WindowHandle focusedWindow();
// Shows or hides a window; false when the handle is unknown.
bool showWindow(WindowHandle handle, bool visible);

} // namespace orvane::platform
