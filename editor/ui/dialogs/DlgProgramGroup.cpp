/*
 * Edits the program group's name, the choice of users it is made for, and its submenu. Values
 * travel in through load() and out through store(), which the caller should use once OKPressed is
 * set. The visible boxes are handled by ProgramGroupBoxes, while the submenu has no box and lives
 * in sSubMenu.
 */
#include "editor/ui/dialogs/DlgProgramGroup.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/dialogs/DlgProgramGroupSubLevel.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/options/TextBoxes.h"

#include "ui_DlgProgramGroup.h"

namespace ov::ui {

DlgProgramGroup::DlgProgramGroup(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgProgramGroup>())
{
    m_ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this);
    connect(m_ui->OKButton, &QPushButton::clicked, this, &DlgProgramGroup::OKButton_Click);
    connect(m_ui->CancelButton, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
    connect(m_ui->CmdSubMenu, &QPushButton::clicked, this, &DlgProgramGroup::CmdSubMenu_Click);
}

DlgProgramGroup::~DlgProgramGroup() = default;

// Can be const because it changes the widgets it refers to, not the struct itself.
void ProgramGroupBoxes::load(const ::ov::DlgProgramGroup::Values& v) const
{
    tProgramGroupName.setText(v.tProgramGroupName);
    TextBoxes::setButtonState(oCurrentUser, v.oCurrentUser);
    TextBoxes::setButtonState(oAllUsers, v.oAllUsers);
    TextBoxes::setButtonState(oUserChoice, v.oUserChoice);
}

void ProgramGroupBoxes::store(::ov::DlgProgramGroup::Values& v) const
{
    v.tProgramGroupName = tProgramGroupName.text();
    v.oCurrentUser = oCurrentUser.isChecked();
    v.oAllUsers = oAllUsers.isChecked();
    v.oUserChoice = oUserChoice.isChecked();
}

// Built afresh for each call from references to the dialog's widgets, so the result must not
// outlive the dialog.
ProgramGroupBoxes DlgProgramGroup::boxes() const
{
    return {*m_ui->tProgramGroupName, *m_ui->oCurrentUser, *m_ui->oAllUsers, *m_ui->oUserChoice};
}

void DlgProgramGroup::load(const ::ov::DlgProgramGroup::Values& v)
{
    boxes().load(v);
    sSubMenu = v.sSubMenu;
}

void DlgProgramGroup::store(::ov::DlgProgramGroup::Values& v) const
{
    boxes().store(v);
    v.sSubMenu = sSubMenu;
}

void DlgProgramGroup::OKButton_Click()
{
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

// The new value stays in this dialog until store() copies it, so Cancel leaves the caller's values
// untouched.
void DlgProgramGroup::CmdSubMenu_Click() { sSubMenu = EditSubMenu(this, sSubMenu); }

} // namespace ov::ui
