#pragma once
// The look of the editor's previews of the setup dialog boxes: the project's style, colour,
// language file and this computer's drives (DialogBoxes::lookFromProject), in the editor's font.

#include "setup-engine/dialogs/DialogLook.h"

namespace ov::ui {

// Made anew for each preview, so it shows the project as it stands.
DialogBoxes::DialogLook previewLook();

} // namespace ov::ui
