#pragma once
// The code-signing files of the build: the signing batch file and the temporary key file. Both
// hold the key-file password, so they live only in the user's own temporary folder and go
// when the build dialog is closed.

#include <QString>

namespace ov::CodeSign {

// The folder "OVSIGN" below the user's temporary folder, created when missing (an existing
// folder or a failure is passed over).
QString SignFolder();

// Delete "OVSIGNFILE.BAT" and "OVPFX.PFX" of that folder; every error is passed over.
void DeleteSignBatchFile();
void DeleteTempPfxFile();

} // namespace ov::CodeSign
