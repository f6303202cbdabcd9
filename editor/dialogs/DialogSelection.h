#pragma once
// The dialog boxes tab's rules: which setup dialog boxes the setup shows (the thirteen check
// boxes of MainFormState and the uninstall switch), the dialog style and the background colour.
// The tab's windows call these from their handlers; the rules work on the model alone.

#include "setup-engine/dialogs/DialogLook.h"
#include "setup-engine/dialogs/RunTexts.h"

#include <QString>

#include <array>

namespace ov {
struct MainFormState;
}

namespace ov::DialogBoxes {

// Which editor a row's edit button opens.
enum class Editor { General, License, LicenseRtf, Password, NameCompany, DestDir, DestDrive, UserOptions, None };

// One row of the tab, top to bottom, in the order both files store the selection.
struct SelectionRow {
    const char* key;      // key in [DialogBoxes]
    const char* checkBox; // object name of the check box
    const char* caption;  // check box caption
    qint16 MainFormState::*value;
    const char* editButton; // "" for the row without one
    const char* toolTip;    // of the edit button
    Editor editor;
    int spreadTwips; // how far the row moves down when the layout spreads the rows (768+ screens)
};
inline constexpr std::size_t SelectionRowCount = 13;
const std::array<SelectionRow, SelectionRowCount>& selectionRows();
// What the rows' frames grow by when the layout spreads the rows.
inline constexpr int SpreadGrowthTwips = 420;
// The row of a check box name; nullptr for none.
const SelectionRow* rowOfCheckBox(const QString& checkBox);

// The Click of a selection check box (its value already set): the changed flag and, for the two
// destination boxes, the exclusion.
void SelectionClicked(qint16 MainFormState::*value);
// A mouse press (any button) on one licence box clears the other one.
void LicenseMouseDown(qint16 MainFormState::*pressed);
// The Click of cUninstallation (its value already set).
void cUninstallation_Click();

// Selects a dialog style option (true: Windows Installer) and runs the style switch, as a click
// or code selecting the option does.
void SelectDlgStyle(bool windowsInstaller);
// The style switch itself, for the option that has just become selected.
void DlgStyle_Click(bool windowsInstaller);
// Selects a background colour option (true: white) and runs its Click.
void SelectDlgColor(bool white);

// The texts of the project's language file (its English texts when the file is missing), which
// the previews show.
RunTexts projectRunTexts();
// How the previews look: the project's dialog style, background colour and language file, and
// this computer's drives. The editor's windows add its font (ov::ui::previewLook).
DialogLook lookFromProject();

} // namespace ov::DialogBoxes
