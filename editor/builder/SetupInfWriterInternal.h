#pragma once
// Helpers of the OVSETUP.INF writer, open to its tests.

#include "editor/builder/DesignGeometry.h"

#include <QString>
#include <QtGlobal>

namespace ov::CreateSetupFile {

// Test run: the path as it is; build: the text after the last "\" ("" without one).
QString MakeSetupFileReference(const QString& sPath, bool bTestRun);
// "" for the standard dialog picture (a path holding "setupdef-1.bmp" in any case), else as
// MakeSetupFileReference.
QString MakeDialogPictureReference(const QString& sPath, bool bTestRun);
// Every TAB as two blanks.
QString ReplaceTabsWithBlanks(const QString& sText);
// 0 for index 0, else (index x 2 + 2) x 1024.
qint32 GetRequiredMemoryMB(qint16 iIndex);
// The log-file name after UNINSTALL_RENAME_LOGFILE in the scripts, lower case, ".log" added
// when missing; "" when neither script names one.
QString GetUninstallLogFileName();
// Yes when the registry text writes below HKEY_CLASSES_ROOT\Applications (blanks ignored,
// case-sensitive).
bool HandleRegistryBeforeShortcuts(const QString& sRegistryText);
// The lines of the [INIFiles] block: every line of the INI text with ">" in front, each ended
// by CR LF ("" for an empty text).
QString IniFilesBlockLines(const QString& sIniText);
// The size column summed over the rows IncludeFileForTargetOS keeps, rounded half to even;
// 0 with the message "Error #900 ..." when a size is not a number.
qint32 GetTotalSizeOfFilesX();

// The whole file as text (CR LF line ends), with the side effects on the project the writer
// has. A failure throws; WriteSetupInfFile turns it into its error number.
QString SetupInfText(bool bTestRun, bool bPreview, TwipsPerPixel ratio);

} // namespace ov::CreateSetupFile
