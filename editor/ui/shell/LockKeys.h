#pragma once
// The Caps, Num and Scroll Lock states for the status bar: read from the X server's keyboard
// indicators; all off where the window system is not X11.

namespace ov::ui {

struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

LockKeyState lockKeyState();

} // namespace ov::ui
