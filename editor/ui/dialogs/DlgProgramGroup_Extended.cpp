/*
 * Edits the program group's name, users, submenu and main program in one dialog. Values go in
 * through load before the dialog is shown and come out through store after OK. The shared boxes
 * are handled by ProgramGroupBoxes; the submenu and main program live in members. The list of
 * programs is filled on the first show from the files in the main form, using the members that
 * load has set.
 */
#include "editor/ui/dialogs/DlgProgramGroup_Extended.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/options/ProgramGroupAndKeys.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/dialogs/DlgProgramGroupSubLevel.h"
#include "editor/ui/dialogs/EditorHelp.h"

#include "ui_DlgProgramGroup_Extended.h"

namespace ov::ui {

namespace E = ::ov::DlgProgramGroup_Extended;

DlgProgramGroup_Extended::DlgProgramGroup_Extended(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgProgramGroup_Extended>())
{
    m_ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this);
    connect(m_ui->OKButton, &QPushButton::clicked, this, &DlgProgramGroup_Extended::OKButton_Click);
    connect(m_ui->CancelButton, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
    connect(m_ui->CmdSubMenu, &QPushButton::clicked, this, &DlgProgramGroup_Extended::CmdSubMenu_Click);
}

DlgProgramGroup_Extended::~DlgProgramGroup_Extended() = default;

// Builds a fresh set of references on each call; they point into m_ui and must not outlive the
// dialog.
ProgramGroupBoxes DlgProgramGroup_Extended::boxes() const
{
    return {*m_ui->tProgramGroupName, *m_ui->oCurrentUser, *m_ui->oAllUsers, *m_ui->oUserChoice};
}

void DlgProgramGroup_Extended::load(const ::ov::DlgProgramGroup::Values& v)
{
    boxes().load(v);
    sSubMenu = v.sSubMenu;
    sMainProgram = v.sMainProgram;
    nNumberOfExeFilesWithIcons = v.nNumberOfExeFilesWithIcons;
    bExeFileNotRelevant = v.bExeFileNotRelevant;
}

// The number of programs with shortcuts is not written back, because the dialog only reads it.
void DlgProgramGroup_Extended::store(::ov::DlgProgramGroup::Values& v) const
{
    boxes().store(v);
    v.sSubMenu = sSubMenu;
    v.sMainProgram = sMainProgram;
    v.bExeFileNotRelevant = bExeFileNotRelevant;
}

void DlgProgramGroup_Extended::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; filling the list again would throw away the user's
    // selection.
    if (m_listFilled) return;
    m_listFilled = true;
    const QStringList entries = E::MainProgramEntries(IconFunctions::CollectExeFilesWithIcons(mainForm().ListViewFiles),
                                                      nNumberOfExeFilesWithIcons);
    m_ui->cbMainProgram->clear();
    m_ui->cbMainProgram->addItems(entries);
    m_ui->cbMainProgram->setMaxVisibleItems(E::VisibleRows(entries));
    m_ui->cbMainProgram->setCurrentIndex(E::InitialSelection(entries, sMainProgram, bExeFileNotRelevant));
}

void DlgProgramGroup_Extended::OKButton_Click()
{
    stateData().bProjectChanged = true;
    // currentIndex is -1 while nothing is selected; FromChoice then gets an empty string.
    const E::MainProgram chosen =
        E::FromChoice(m_ui->cbMainProgram->currentIndex() < 0 ? QString() : m_ui->cbMainProgram->currentText());
    sMainProgram = chosen.sMainProgram;
    bExeFileNotRelevant = chosen.bExeFileNotRelevant;
    OKPressed = true;
    accept();
}

// A cancelled submenu dialog returns the name it was given, so the assignment then changes
// nothing. A new name reaches Values only through store.
void DlgProgramGroup_Extended::CmdSubMenu_Click() { sSubMenu = EditSubMenu(this, sSubMenu); }

} // namespace ov::ui
