#include "editor/ui/dialogs/DlgProgramGroupSubLevel.h"

#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/project/DialogSeam.h"

#include "ui_DlgProgramGroupSubLevel.h"

namespace ov::ui {

DlgProgramGroupSubLevel::DlgProgramGroupSubLevel(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgProgramGroupSubLevel>())
{
    ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this);
    ui->PanelInfo->setAutoFillBackground(true);
    EditorHelp::connectOkCancel(*this, ui->OKButton, ui->CancelButton, OKPressed, true);
}

DlgProgramGroupSubLevel::~DlgProgramGroupSubLevel() = default;

QString DlgProgramGroupSubLevel::subMenu() const { return ui->tSubMenu->text(); }
void DlgProgramGroupSubLevel::setSubMenu(const QString& text) { ui->tSubMenu->setText(text); }

void DlgProgramGroupSubLevel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui->tSubMenu->setFocus();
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
