#pragma once
// The mouse pointer. There is no system pointer here: it moves only through the hooks the one
// window host (the Qt editor) registers, and only when platform.ini allows desktop changes:
//   [System]
//   AllowDesktopChanges = 1

#include <functional>

namespace orvane::platform {

struct PointerHooks {
    std::function<bool(int x, int y)> moveTo;
    std::function<bool(int left, int top, int right, int bottom)> clipTo;
    std::function<void(bool rightButton)> click;
};
void setPointerHooks(PointerHooks hooks);
// [System] AllowDesktopChanges = 1 in platform.ini.
bool desktopChangesAllowed();
// Each acts only when desktop changes are allowed and the host registered its hook.
bool movePointer(int x, int y);
bool clipPointer(int left, int top, int right, int bottom);
void clickPointer(bool rightButton);
// The cursor's display count (0 at the start): raised or lowered by one, the new count.
int showCursor(bool show);

} // namespace orvane::platform
