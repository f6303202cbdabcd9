#pragma once
// Implemented in ProgramGroupAndKeys.cpp. The program group command's values, the programs with
// shortcuts it counts, and the rules of ov::DlgUninstallRegKey with the "UNINSTALL=" line the
// registry tab appends.

#include "editor/builder/RegistryValidation.h"
#include "editor/options/InstallOptions.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace ov {
struct FileListView;
struct ProjectOptionsData;
} // namespace ov

namespace ov::IconFunctions {

// The file names of the rows whose shortcut column holds "Icon" and whose extension is EXE (any
// case), in list order, at most 30.
QStringList CollectExeFilesWithIcons(const FileListView& list);

} // namespace ov::IconFunctions

namespace ov::DlgProgramGroup {

// What the program group dialogs show and give back.
struct Values {
    QString tProgramGroupName;
    QString sSubMenu;
    bool oCurrentUser = false;
    bool oAllUsers = false;
    bool oUserChoice = false;
    // The extended dialog only.
    QString sMainProgram;
    int nNumberOfExeFilesWithIcons = 0;
    bool bExeFileNotRelevant = false;
    bool operator==(const Values&) const = default;
};
// Two or more programs with shortcuts take the extended dialog.
bool UsesExtendedDialog(int programsWithShortcuts);
// Before the dialog: an empty group name becomes the project name (kept also on Cancel, the
// changed flag untouched); then the dialog's values.
Values Prepare(ProjectOptionsData& d, const QString& tProjectName, int programsWithShortcuts);
// After OK. `extended` also takes the main program; returns true when the main window's
// "Choose program group" is to be ticked (the user decides).
bool ToProject(const Values& v, bool extended, ProjectOptionsData& d);

} // namespace ov::DlgProgramGroup

namespace ov::DlgUninstallRegKey {

// The root list, the line at the end of the registry text, and what choosing a root and
// leaving the sub key box do: as in every registry line dialog.
using RegistryValidation::AppendLine;
using RegistryValidation::RootNames;
using RegistryValidation::SubKeyAfterLeaving;
using RegistryValidation::SubKeyAfterRootChosen;
// OK: the sub key trimmed of blanks (also in `sSubKey`), then the first refusal or none. A key
// of backslashes alone counts as none.
std::optional<Notice> CheckOK(QString& sSubKey);
// "UNINSTALL=" + root + sub key without one trailing backslash, + " :: " + value when there is one.
QString UninstallLine(const QString& sRoot, const QString& sSubKey, const QString& sValue);

} // namespace ov::DlgUninstallRegKey
