/*
 * Turns the state of the program group and uninstall registry key dialogs into project fields,
 * refusals and one text line. Prepare fills the values a dialog opens with, and ToProject writes
 * them back after OK. The number of programs with shortcuts is handed in by the caller, and it
 * decides between the simple and the extended form. For the registry key, CheckOK has to run
 * before UninstallLine, which joins its parts without checking them.
 */
#include "editor/options/ProgramGroupAndKeys.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/builder/RegistryValidation.h"
#include "editor/project/FileListView.h"
#include "editor/project/ProjectFileFormat.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/Text.h"

namespace ov::IconFunctions {

// The shortcut test is case sensitive, while the extension is upper-cased first, so "exe" and
// "Exe" both pass.
QStringList CollectExeFilesWithIcons(const FileListView& list)
{
    constexpr int MaxPrograms = 30;
    QStringList names;
    for (const FileListRow& row : list.rows) {
        // The cap is tested before the row, so the scan stops once 30 names are held, and later
        // rows are never looked at.
        if (names.size() >= MaxPrograms) break;
        if (row.at(FileColumn::ShortcutPlacement).contains(QStringLiteral("Icon")) &&
            text::ansiUpper(row.at(FileColumn::Extension)) == QStringLiteral("EXE"))
            names << row.text;
    }
    return names;
}

} // namespace ov::IconFunctions

namespace ov::DlgProgramGroup {

bool UsesExtendedDialog(int programsWithShortcuts) { return programsWithShortcuts >= 2; }

Values Prepare(ProjectOptionsData& d, const QString& tProjectName, int programsWithShortcuts)
{
    // This comes before the values are copied, so the dialog already shows the project name.
    if (d.sProgramGroup.isEmpty()) d.sProgramGroup = tProjectName;
    return {d.sProgramGroup,
            d.sProgramGroupSubMenu,
            d.bProgramGroup_CurrentUser,
            d.bProgramGroup_AllUsers,
            d.bProgramGroup_UserChoice,
            d.sProgramGroup_MainProgram,
            programsWithShortcuts,
            d.bProgramGroup_MainProgram_NotRelevant};
}

bool ToProject(const Values& v, bool extended, ProjectOptionsData& d)
{
    d.sProgramGroup = v.tProgramGroupName;
    d.sProgramGroupSubMenu = v.sSubMenu;
    d.bProgramGroup_CurrentUser = v.oCurrentUser;
    d.bProgramGroup_AllUsers = v.oAllUsers;
    d.bProgramGroup_UserChoice = v.oUserChoice;
    // The simple dialog has no boxes for these two, so the project keeps its stored main program
    // and flag.
    if (extended) {
        d.sProgramGroup_MainProgram = v.sMainProgram;
        d.bProgramGroup_MainProgram_NotRelevant = v.bExeFileNotRelevant;
    }
    return v.oUserChoice;
}

} // namespace ov::DlgProgramGroup

namespace ov::DlgUninstallRegKey {

std::optional<Notice> CheckOK(QString& sSubKey)
{
    // The caller's string is changed even when a refusal follows.
    sSubKey = ProjectFileFormat::trimBlanks(sSubKey);
    // Blanks become "\" when the box is left; a key of backslashes alone would name the whole root.
    if (QString(sSubKey).remove(QLatin1Char('\\')).isEmpty())
        return Notice{QStringLiteral("No sub key is specified!"), QStringLiteral("Information"), MbIconInformation};
    if (RegistryValidation::StartsWithRootKey(sSubKey))
        return Notice{QStringLiteral("You have specified a root key in the 'Sub key' text box. The root key is "
                                     "already specified via the 'HKEY' combo box so you don't need to enter it at "
                                     "'Sub key'."),
                      QStringLiteral("Bad sub key"), MbIconExclamation};
    return std::nullopt;
}

QString UninstallLine(const QString& sRoot, const QString& sSubKey, const QString& sValue)
{
    // Nothing is put between root and sub key, so the root must bring its own backslash:
    // "HKEY_CURRENT_USER\" and "Software\App\" give "UNINSTALL=HKEY_CURRENT_USER\Software\App".
    QString line = QStringLiteral("UNINSTALL=") + sRoot + sSubKey;
    if (line.endsWith(QLatin1Char('\\'))) line.chop(1);
    if (!sValue.isEmpty()) line += QStringLiteral(" :: ") + sValue;
    return line;
}

} // namespace ov::DlgUninstallRegKey
