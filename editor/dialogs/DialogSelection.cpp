/*
 * Ties each selection check box to its model field and edit button, and applies what a click on
 * the tab changes beyond the clicked control itself. The handlers write to the main form state
 * shared with the picture code and mostly mark the project changed. Callers set a control's value
 * first and then call its click function, which reads that value. A style switch goes on into the
 * picture code, and lookFromProject gathers the resulting options for the previews.
 */
#include "editor/dialogs/DialogSelection.h"

#include "editor/dialogs/AskDialogs.h"
#include "setup-engine/SetupInfKeys.h"

#include "editor/dialogs/DialogPictures.h"
#include "editor/project/MainFormState.h"
#include "editor/project/MyDocFolders.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"
#include "setup-engine/dialogs/PreviewData.h"

#include <QFile>

namespace ov::DialogBoxes {

const std::array<SelectionRow, SelectionRowCount>& selectionRows()
{
    using M = MainFormState;
    namespace Key = ovsetup::inf::DialogBoxes;
    // A member pointer names the field without an object, so a row's value is read as
    // mainForm().*row.value. Key, check box and button names do not follow from each other
    // (ProgramGroupDlg belongs to cSelectProgGroup), so look up by the matching column. The spread
    // is not simply 30 per row: it jumps from 120 to 180 and from 210 to 270, and the last row's
    // 420 equals SpreadGrowthTwips.
    static const std::array<SelectionRow, SelectionRowCount> rows{{
        {Key::WelcomeDlg, "cWelcomeDlg", "Welcome", &M::cWelcomeDlg, "cmdWelcomeDlg", "Edit the 'Welcome' dialog box",
         Editor::General, 0},
        {Key::GeneralInfoDlg, "cGeneralInfoDlg", "General information", &M::cGeneralInfoDlg, "cmdGeneralInfoDlg",
         "Edit the 'General information' dialog box", Editor::General, 30},
        {Key::GeneralInfoDlg2, "cGeneralInfoDlg2", "General information 2", &M::cGeneralInfoDlg2, "cmdGeneralInfoDlg2",
         "", Editor::General, 60},
        {Key::LicenseInfoDlg, "cLicenseInfoDlg", "License information", &M::cLicenseInfoDlg, "cmdLicenseInfoDlg",
         "Edit the 'License information' dialog box", Editor::License, 90},
        {Key::LicenseInfoRtfDlg, "cLicenseInfoRtfDlg", "License information (RTF)", &M::cLicenseInfoRtfDlg,
         "cmdLicenseInfoRtfDlg", "Edit the 'License information (RTF)' dialog box", Editor::LicenseRtf, 120},
        {Key::PasswordDlg, "cPasswordDlg", "Password", &M::cPasswordDlg, "cmdPasswordDlg",
         "Edit the 'Password' dialog box", Editor::Password, 180},
        {Key::NameCompanyDlg, "cNameCompanyDlg", "Registration (local)", &M::cNameCompanyDlg, "cmdNameCompanyDlg",
         "Edit the 'Registration' dialog box", Editor::NameCompany, 210},
        {Key::DestinationDlg, "cDestinationDlg", "Destination folder", &M::cDestinationDlg, "cmdDestDirDlg",
         "Edit the 'Destination folder' dialog box", Editor::DestDir, 270},
        {Key::DestinationDriveDlg, "cDestinationDriveDlg", "Drive", &M::cDestinationDriveDlg, "cmdDestDriveDlg",
         "Edit the 'Drive' dialog box", Editor::DestDrive, 300},
        {Key::ProgramGroupDlg, "cSelectProgGroup", "Choose program group", &M::cSelectProgGroup, "", "", Editor::None,
         330},
        {Key::UserOptionsDlg, "cUserOptions", "User options", &M::cUserOptions, "cmdUserOptions",
         " Handles dialog box with user options ", Editor::UserOptions, 360},
        {Key::StartInstallDlg, "cStartInstallDlg", "Start installation", &M::cStartInstallDlg, "cmdStartInstallDlg",
         "Edit the 'Start installation' dialog box", Editor::General, 390},
        {Key::InstallCompletedDlg, "cInstallCompletedDlg", "Installation completed", &M::cInstallCompletedDlg,
         "cmdInstallCompletedDlg", "Edit the 'Installation completed' dialog box", Editor::General, 420},
    }};
    return rows;
}

// The match is exact, including case. The result points into the static table, so it stays valid
// and must not be deleted.
const SelectionRow* rowOfCheckBox(const QString& checkBox)
{
    for (const SelectionRow& row : selectionRows())
        if (checkBox == QLatin1String(row.checkBox)) return &row;
    return nullptr;
}

void SelectionClicked(qint16 MainFormState::*value)
{
    MainFormState& m = mainForm();
    stateData().bProjectChanged = true;
    // The setup asks either for a folder or for a drive.
    if (value == &MainFormState::cDestinationDlg && m.cDestinationDlg == 1) m.cDestinationDriveDlg = 0;
    // Only switching a box on clears the other one; switching it off leaves the other alone, so
    // both may be off. With the folder box at 1, setting the drive box to 1 brings the folder box
    // to 0.
    if (value == &MainFormState::cDestinationDriveDlg && m.cDestinationDriveDlg == 1) m.cDestinationDlg = 0;
}

// Acts on the press, before it is known what value the pressed box will end up with, and leaves
// that box itself alone.
void LicenseMouseDown(qint16 MainFormState::*pressed)
{
    MainFormState& m = mainForm();
    if (pressed == &MainFormState::cLicenseInfoDlg) m.cLicenseInfoRtfDlg = 0;
    if (pressed == &MainFormState::cLicenseInfoRtfDlg) m.cLicenseInfoDlg = 0;
}

void cUninstallation_Click()
{
    stateData().bProjectChanged = true;
    // Only the value 1 counts as on; any other value turns uninstall support off.
    optionsData().bUninstallSupport = mainForm().cUninstallation == 1;
}

void SelectDlgStyle(bool windowsInstaller)
{
    MainFormState& m = mainForm();
    // Both option fields are set, always opposite to each other, before the switch runs. The
    // switch may set a new picture, whose tooltip is looked up by the style stored here.
    m.oDlgStyleWindowsInstaller = windowsInstaller;
    m.oDlgStyleOrvane = !windowsInstaller;
    DlgStyle_Click(windowsInstaller);
}

void DlgStyle_Click(bool windowsInstaller)
{
    MainFormState& m = mainForm();
    // While this flag is off, selecting a style neither swaps the picture nor marks the project
    // changed.
    if (!m.bAutoChangeOfDialogBoxPictureAllowed) return;
    stateData().bProjectChanged = true;
    // A standard picture of the other style becomes the same picture of the new style.
    const int n = StandardPictureNumber(fileNamePart(m.sDlgBitmapFilename), !windowsInstaller);
    // Switching to Windows Installer with "SetupDef-3.bmp" finds 3 among the own-style names and
    // sets "SetupDef-MSI-3.bmp". An own picture, or one already in the new style, gives 0 and
    // stays.
    if (n > 0) MainForm::SetStandardPictureForDialogBoxes(StandardPicturePath(n, windowsInstaller));
}

void SelectDlgColor(bool white)
{
    MainFormState& m = mainForm();
    m.oDlgColorWhite = white;
    m.oDlgColorSystem = !white;
    stateData().bProjectChanged = true;
}

RunTexts projectRunTexts()
{
    // The language file the project names, as the package will carry it.
    QFile file(nativeFileOf(editorPaths().sLanguageFilesDir + QStringLiteral("\\") + optionsData().sLanguageFile));
    // The file is read afresh on each call, so a changed language file shows in the next preview.
    // If it cannot be opened, the reader gets empty data instead of an error.
    return readRunTexts(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

// Fills a new object from the current options, so a look fetched earlier does not follow a later
// change of style or colour.
DialogLook lookFromProject()
{
    const MainFormState& m = mainForm();
    DialogLook look;
    look.windowsInstaller = m.oDlgStyleWindowsInstaller != 0;
    look.whiteBackground = m.oDlgColorWhite != 0;
    look.texts = projectRunTexts();
    look.driveList = &InstDlgDestDrive::DriveList;
    return look;
}

} // namespace ov::DialogBoxes
