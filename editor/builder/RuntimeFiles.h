#pragma once
// The smaller steps of a build: the setup engine's runtime files, copied from the "Release"
// folder below the editor's own folder into the package folder (some under another name),
// AUTORUN.INF, the short form of a path, and the engine's temporary folder.

#include "editor/builder/ShortNames.h"

#include <QString>

namespace ov::DlgCreate {

class BuildJob;

// Each copies its file(s) into dlg.sPackageFolder, replacing what is there, after the status
// line "Copying ..."; true when done or not needed. A failed copy adds
// "Error! Can not copy <name>!" and gives false.
bool CopySetupProgram(BuildJob& dlg);                // Release\SETUP32.EXE as sSetupName
bool CopySetupProgramManifest(BuildJob& dlg);        // Release\Manifest\<sSetupName>.manifest
bool CopySetupEngine(BuildJob& dlg);                 // Full32 or Small32 OVS32X.EXE as OVS32X.BIN
bool CopySetupEngineManifests(BuildJob& dlg);        // W5.man, W6.man
bool CopyUnzipLibrary(BuildJob& dlg);                // DUNZIP32.DLL
bool CopyRegistrationProgram(BuildJob& dlg);         // OVREG32.BIN: an "R" file or a script
bool CopyExtendedRegistrationProgram(BuildJob& dlg); // OVXREG2.BIN: one file with "R" and "A"
bool CopyUninstallProgram(BuildJob& dlg);            // OVXUNIN.BIN with uninstall support
bool CopyUninstallManifests(BuildJob& dlg);          // W5U.man, W6U.man with uninstall support
bool CopyLicenseRtf(BuildJob& dlg);                  // LICENSE.RTF with the RTF licence dialog

// AUTORUN.INF: "[AutoRun]" and "OPEN=" + sSetupName, CR LF after each. False when the file
// cannot be written.
bool WriteAutorunFile(BuildJob& dlg);

// Whether a design picture in use is a JPEG (".jpg" or ".jpeg" in its name, any case): the
// setup then needs the full engine.
void IsAnyDesignPictureJpeg(bool& bResult);

// The short (8.3) form of an existing path in lower case; "" when there is none or it would
// need 200 characters or more.
// Steps that convert many paths pass one cache for the step; the files of the package take
// theirs from the build's alias table, as FILELIST.INF does.
QString ConvertLongFilenameToShortFilename(const QString& sPath, ShortNames::Cache* cache = nullptr);
QString ConvertLongFilenameToShortFilename(const QString& sPath, ShortNames::AliasTable& aliases);

// From Windows Vista on, creates sTempZipPath (one level) when missing; errors are ignored.
void CreateTempZipFolder();

// Copies a file (Windows or native paths), replacing the target through a temporary file
// beside it, so a failed copy never leaves half a file. False when it failed.
bool copyFileReplacing(const QString& sSource, const QString& sTarget);

} // namespace ov::DlgCreate
