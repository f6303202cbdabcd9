/*
 * Passes pointer moves, clips and clicks to the registered hooks once the system profile allows
 * desktop changes. Each request copies the hooks under the lock and calls the copy, so a hook may
 * itself call setPointerHooks without deadlock. The cursor count is a separate atomic that needs
 * neither.
 */
#include "PointerHooks.h"

#include "SystemProfile.h"

#include <atomic>
#include <mutex>

namespace orvane::platform {

namespace {

std::mutex& hookMutex()
{
    // Never deleted, so calls made while statics are being destroyed still find it.
    static std::mutex* m = new std::mutex;
    return *m;
}

PointerHooks& pointerHooks()
{
    static PointerHooks* h = new PointerHooks;
    return *h;
}

// A copy, so a hook runs outside the lock.
PointerHooks currentPointerHooks()
{
    std::lock_guard lock(hookMutex());
    return pointerHooks();
}

std::atomic<int> g_cursorCount{0};

} // namespace

void setPointerHooks(PointerHooks hooks)
{
    std::lock_guard lock(hookMutex());
    pointerHooks() = std::move(hooks);
}

bool desktopChangesAllowed() { return systemProfile().allowDesktopChanges; }

bool movePointer(int x, int y)
{
    if (!desktopChangesAllowed()) return false;
    PointerHooks h = currentPointerHooks();
    return h.moveTo && h.moveTo(x, y);
}

bool clipPointer(int left, int top, int right, int bottom)
{
    if (!desktopChangesAllowed()) return false;
    PointerHooks h = currentPointerHooks();
    return h.clipTo && h.clipTo(left, top, right, bottom);
}

void clickPointer(bool rightButton)
{
    if (!desktopChangesAllowed()) return;
    PointerHooks h = currentPointerHooks();
    if (h.click) h.click(rightButton);
}

// Each caller gets the count its own step produced; it may go below zero.
int showCursor(bool show) { return show ? ++g_cursorCount : --g_cursorCount; }

} // namespace orvane::platform
