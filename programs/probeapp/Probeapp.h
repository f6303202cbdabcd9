#pragma once
// The program's whole run: shows the dialog modally and ends with 0 however it was closed.

namespace probeapp {

// Needs a QApplication. The dialog's result is not used.
int runProbeapp();

} // namespace probeapp
