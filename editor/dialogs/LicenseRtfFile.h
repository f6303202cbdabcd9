#pragma once
// The licence RTF file of the project: opening it for editing, and the messages when the
// preview cannot load it.

#include "setup-engine/dialogs/PreviewData.h"

#include <QString>

namespace ov::DialogBoxes {

// "&Open RTF file": nothing for an empty path; an existing regular *.rtf file is handed to the
// platform's document opener (never started as a program); anything else, or an opener that
// does not start, gets "Can not open RTF file!". True when the opener started.
bool OpenRtfFile(const QString& path);

// Why the preview could not load its file, and its message: PreviewData.h.

} // namespace ov::DialogBoxes
