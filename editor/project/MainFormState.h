#pragma once
// Implemented in ProjectData.cpp.
// The project state the main window keeps in its controls. It exists once, from start to end
// of the editor, on the user-interface thread.

#include "editor/project/FileListView.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace ov {

// Project state the main window keeps in its controls, plus the window values the model sets
// (caption, status text, the dialog picture path). Check boxes hold 0, 1 or 2; only 1 counts
// as ticked. The windows show this state and write user edits back into it.
struct MainFormState {
    QString caption;
    QString statusBarText; // first status-bar pane
    int selectedTab = 0;   // the main tab shown, 0 file list .. 6 information

    FileListView ListViewFiles;
    qint16 iDefaultColumn2Width = 0; // default width of the destination column, set by the layout

    QString tProjectName;          // %PROJECTNAME, at most 64 characters
    QString tDestinationDirectory; // %DESTDIR, at most 128 characters
    QString tNotes;                // at most 512 characters
    QString editRegistryList;      // registry lines, CR LF between them
    QString editINIList;           // INI lines, each ended by CR LF
    QString TmpCtrl;               // hidden scratch box

    // Components 1..9 (element 0 unused): in use, name, folder, and whether the row's name box,
    // folder label, folder box and settings button are enabled (disabled boxes are greyed).
    std::array<qint16, 10> cComp{};
    std::array<QString, 10> tCompName;
    std::array<QString, 10> tCompDir;
    std::array<bool, 10> compRowEnabled{};

    // Which setup dialog boxes the setup shows.
    qint16 cWelcomeDlg = 0;
    qint16 cGeneralInfoDlg = 0;
    qint16 cGeneralInfoDlg2 = 0;
    qint16 cLicenseInfoDlg = 0;
    qint16 cLicenseInfoRtfDlg = 0;
    qint16 cPasswordDlg = 0;
    qint16 cNameCompanyDlg = 0;
    qint16 cDestinationDlg = 0;
    qint16 cDestinationDriveDlg = 0;
    qint16 cSelectProgGroup = 0;
    qint16 cUserOptions = 0;
    qint16 cStartInstallDlg = 0;
    qint16 cInstallCompletedDlg = 0;
    qint16 cUninstallation = 0; // mirror of bUninstallSupport

    // Dialog style and background; exactly one of each pair is on.
    bool oDlgStyleOrvane = true;
    bool oDlgStyleWindowsInstaller = false;
    bool oDlgColorSystem = true;
    bool oDlgColorWhite = false;

    QString sDlgBitmapFilename; // full path of the picture shared by the dialog boxes
    QString PictureDlgBitmap;   // path of the picture the preview shows ("" = none loaded)

    // While off, selecting a dialog style leaves the dialog picture alone.
    bool bAutoChangeOfDialogBoxPictureAllowed = true;
    // A key was pressed in the project name since its last check.
    bool bProjectNameTyped = false;
};

// The single instance.
MainFormState& mainForm();

// The project state of the main window as "name = value" lines, in the form of
// dumpProjectData().
QString dumpMainFormState();

} // namespace ov
