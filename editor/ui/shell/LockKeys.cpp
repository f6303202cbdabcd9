/*
 * Asks the X server for the three lock indicators by name and returns them in one structure;
 * without an X11 display the defaults come back.
 */
#include "editor/ui/shell/LockKeys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace ov::ui {

LockKeyState lockKeyState()
{
    LockKeyState state;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return state;
    // Indicator names rather than bit positions: servers number the LEDs differently.
    auto indicator = [display](const char* name) {
        // True looks up an existing atom without creating one; a name the server does not know
        // gives None and counts as off.
        const Atom atom = XInternAtom(display, name, True);
        if (atom == None) return false;
        Bool on = False;
        if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
        return on == True;
    };
    state.caps = indicator("Caps Lock");
    state.num = indicator("Num Lock");
    state.scroll = indicator("Scroll Lock");
    return state;
}

} // namespace ov::ui
