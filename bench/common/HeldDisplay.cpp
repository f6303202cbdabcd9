/*
 * Opens the default X display and closes it again if opening succeeded.
 */
#include "bench/common/HeldDisplay.h"

#include <X11/Xlib.h>

namespace bench {

HeldDisplay::HeldDisplay() : m_display(XOpenDisplay(nullptr)) {}

HeldDisplay::~HeldDisplay()
{
    if (m_display) XCloseDisplay(static_cast<Display*>(m_display));
}

} // namespace bench
