/*
 * Asks for the submenu's name in a small modal dialog and hands it back as a string. EditSubMenu
 * fills the box, runs the dialog and reads the box again only if OKPressed was set; otherwise the
 * caller gets its own name back.
 */
#include "editor/ui/dialogs/DlgProgramGroupSubLevel.h"

#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/project/DialogSeam.h"

#include "ui_DlgProgramGroupSubLevel.h"

namespace ov::ui {

DlgProgramGroupSubLevel::DlgProgramGroupSubLevel(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgProgramGroupSubLevel>())
{
    m_ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this);
    m_ui->PanelInfo->setAutoFillBackground(true);
    EditorHelp::connectOkCancel(*this, m_ui->OKButton, m_ui->CancelButton, OKPressed, true);
}

DlgProgramGroupSubLevel::~DlgProgramGroupSubLevel() = default;

QString DlgProgramGroupSubLevel::subMenu() const { return m_ui->tSubMenu->text(); }
void DlgProgramGroupSubLevel::setSubMenu(const QString& text) { m_ui->tSubMenu->setText(text); }

void DlgProgramGroupSubLevel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus goes to the one text box on each show, so the name can be typed at once.
    m_ui->tSubMenu->setFocus();
}

QString EditSubMenu(QWidget* owner, const QString& sSubMenu)
{
    DlgProgramGroupSubLevel dlg(owner);
    dlg.setSubMenu(sSubMenu);
    DialogSeam::showModal(dlg);
    // Taken unchanged, blanks included: an emptied box removes the submenu.
    return dlg.OKPressed ? dlg.subMenu() : sSubMenu;
}

} // namespace ov::ui
