/*
 * Runs the dialog in its own event loop until it closes.
 */
#include "programs/probeapp/Probeapp.h"

#include "programs/probeapp/ProbeDialog.h"

namespace probeapp {

int runProbeapp()
{
    ProbeDialog dialog;
    dialog.exec();
    return 0;
}

} // namespace probeapp
