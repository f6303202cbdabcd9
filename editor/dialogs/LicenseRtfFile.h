#pragma once
// The licence RTF file of the project: opening it for editing, and the messages when the
// preview cannot load it.

#include <QString>

namespace ov::DialogBoxes {

// "&Open RTF file": nothing for an empty path; an existing regular *.rtf file is handed to the
// platform's document opener (never started as a program); anything else, or an opener that
// does not start, gets "Can not open RTF file!". True when the opener started.
bool OpenRtfFile(const QString& path);

// Why the RTF preview could not load its file.
inline constexpr int ErrPathFileAccess = 75; // missing, locked or unreadable
inline constexpr int ErrNotRtfOrText = 321;  // neither RTF nor text
// Shows the preview's message for an error number.
void ReportRtfLoadFailure(int error);

} // namespace ov::DialogBoxes
