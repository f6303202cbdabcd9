#pragma once
// The setup screen run for the engine: the design read through the engine's table, its files
// loaded, the window shown until it is closed.

#include "setup-engine/ScreenHost.h"
#include "setup-engine/screen/ScreenPainter.h"

namespace ovscreen {

// The design, the file reader and the output of the engine's table.
InfValue infValueOf(const OvScreenHost& host);
ReadFile readFileOf(const OvScreenHost& host);
Say sayOf(const OvScreenHost& host);

// Shows the screen until Escape, a click or the close box; the exit code (0).
int showSetupScreen(const OvScreenHost& host, int argc, char** argv);

} // namespace ovscreen
