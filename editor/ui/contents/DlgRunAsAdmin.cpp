/*
 * Edits a single run-as-administrator tick; the caller sets cRunAsAdmin before showing the dialog
 * and reads it back when OKPressed is set.
 */
#include "editor/ui/contents/DlgRunAsAdmin.h"

#include "ui_DlgRunAsAdmin.h"

#include "editor/ui/contents/DialogBase.h"

namespace ov::ui {

DlgRunAsAdmin::DlgRunAsAdmin(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgRunAsAdmin>())
{
    m_ui->setupUi(this);
    cRunAsAdmin = m_ui->cRunAsAdmin;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    loadFixedDialog(*this);
    connectOkCancel(*this, cmdOK, cmdCancel, OKPressed);
}

DlgRunAsAdmin::~DlgRunAsAdmin() = default;

} // namespace ov::ui
