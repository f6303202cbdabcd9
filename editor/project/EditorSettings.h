#pragma once
// The editor's own settings, which belong to the user and not to a project: ORVANE.INI. The
// main window reads the file once at start-up and writes it whole when the editor ends and
// when the project manager closes; in between the values live here. The project reset never
// touches them.

#include "platform/Version.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

namespace ov {

// The editor's version (major.minor.revision) and the fixed identification tag that project
// files and the defaults file carry in [ID] AppID (23 capitals, digits and underscores).
inline constexpr int AppMajor = orvane::VersionMajor;
inline constexpr int AppMinor = orvane::VersionMinor;
inline constexpr int AppRevision = orvane::VersionRevision;
inline constexpr char AppIdTag[] = "TARNWICK_ORVANE_PROJECT";
static_assert(sizeof(AppIdTag) == 24, "the tag is 23 characters");
// "major.minor.revision"
QString AppVersionText();

// The member initialisers are the start values the load handler gives the settings before it
// reads the file; they are also what a missing key reads as.
struct EditorSettings {
    // Full Windows paths of ORVANE.INI and of the project manager list beside it.
    QString sEditorIniFile;
    QString sProjectManagerIniFile;

    // [Directories]: start folders of the file dialogs.
    QString sLastPictureDir;
    QString sLastDlgPictureDir;
    QString sLastSoundDir;
    QString sLastRtfLicenseFileDir;
    QString sLastVB6ProjDir;
    QString sLastVBNETProjDir;
    QString sLastCSNETProjDir;

    // [RecentFiles], [RecentFolders]: newest first, "" for a free place.
    std::array<QString, 6> aRecentFiles;
    std::array<QString, 6> aRecentFolders;

    // [HideTabs]: non-zero hides main tab 3 (Registry), 4 (INI files), 5 (Components) or
    // 6 (Information) and its Window-menu item.
    qint16 iHideTabRegistry = 0;
    qint16 iHideTabINIFiles = 0;
    qint16 iHideTabComponents = 0;
    qint16 iHideTabInformation = 0;

    // [Options]
    bool bShowAlsoSourcePathInFileList = false;
    bool bSourcePath_InLowercase = true;
    bool bShowAlsoCommentsInFileList = false;
    bool bAllowedToShowSignedColumn = false;
    // Grid lines of the file list ListViewFiles (ShowGridLinesInFileList); the list shows them.
    bool bShowGridLinesInFileList = false;
    bool bAutoUpdateFileList = false;
    bool bShowProjectNotesField = false;
    bool bDontShowStartWindow = false;
    bool bUpdateSetupExeDateTime = false;
    bool bPlaceCompressedFilesInFolderSetupFiles = true;
    bool bCreateFolderStructureInFolderSetupFiles = false;
    bool bMyDocFolderAutoCreateDone = false;
    qint16 iAppVisualTheme = 0;
    qint16 iCurrentButtonStyle = 0;
    bool bUseRelativePathsInOVPFile = false;
    bool bRecursiveCollectKeepCase = true;
    bool bShowExtendedMessages = false;
    QString sDefaultUserProjectDir;
    bool bUserWantToUseOwnDefaultsForNewProjects = false;

    // [EditorFont]: 0 "MS Sans Serif", 1 "Microsoft Sans Serif", 2 "Tahoma", 3 "Segoe UI".
    qint16 iSelectedFont = 0;

    // [NewProjectSettings]: the choices last made in the new-project wizard.
    qint16 iNewProject_TargetMedia = 2;
    qint16 iNewProject_UseSetupScreen = 1;
    qint16 iNewProject_UseSetupScreen_Full = 0;
    qint16 iNewProject_UseSetupScreen_User = 1;
    qint16 iNewProject_UseWindowsInstallerDialogBoxes = 0;

    // [FileListColumnWidth]: file-list columns 1 and 2 in twips as last saved; the main window
    // applies a value above 10 after start-up.
    qint16 iSavedColumn1Width = 0;
    qint16 iSavedColumn2Width = 0;

    bool operator==(const EditorSettings&) const = default;
};

// The single instance.
EditorSettings& editorSettings();

// Every setting back to its start value; the two file paths stay.
void resetEditorSettings();

// Writes text as Windows-1252 with the line ends it holds, through a temporary file in the
// same folder renamed into place, so a failed write leaves the old file as it was. Nothing is
// written when the folder is missing or the existing file is read-only. False when nothing
// was replaced.
bool writeAnsiFileReplacing(const QString& sPath, const QString& sText);

// Core halves of main-window methods.
namespace MainForm {

// The load handler's first step: sets sEditorIniFile and sProjectManagerIniFile. Up to
// Windows XP in the Windows folder; from Windows Vista on in the application-data folder
// + "\Tarnwick\Orvane", created when missing. May throw ov::BindingError.
void setEditorIniFilePaths();

// Writes the whole settings file from the current values, sections in their fixed order;
// the column widths are the file list's current ones. Reports nothing.
void WriteDataToIniFile();

// Reads every section but [EditorFont]; a missing file, section or key gives the start value,
// a stored number outside the 16-bit range gives the key's default. Folders read as "" become
// the My Documents folder (may throw ov::BindingError).
void ReadDataFromIniFile();

// Reads [EditorFont] SelectedFont, then runs the font handler when one is installed.
void ReadFontSettingsFromIniFile();

// The editor-font steps that follow the reading of the font choice (validate, check the
// size, apply to the main window, notify). The main window installs them; none by default.
using FontSettingsHandler = std::function<void()>;
void setFontSettingsHandler(FontSettingsHandler handler);

// Whether main tab `index` (0..6) is shown under the [HideTabs] values: tabs 0 to 2 always,
// 3 to 6 when their iHideTab* value is 0. The window's ApplyHideTabSettings follows this.
bool isMainTabShown(int index);

} // namespace MainForm

} // namespace ov
