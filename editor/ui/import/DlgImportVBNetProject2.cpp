/*
 * Sets up the generated form, then passes it to the shared Visual Basic .NET loader as the
 * VBNet2005 member; Form_Load copies the control pointers, which exist only after setupUi.
 */
#include "editor/ui/import/DlgImportVBNetProject2.h"

#include "ui_DlgImportVBNetProject2.h"

namespace ov::ui {

DlgImportVBNetProject2::DlgImportVBNetProject2(QWidget* parent, CommonDialogs* dialogs)
    : VBNetImportDialog(::ov::NetImportFamily::Member::VBNet2005, parent, dialogs),
      m_ui(std::make_unique<::Ui::DlgImportVBNetProject2>())
{
    m_ui->setupUi(this);
    Form_Load(*m_ui);
}

DlgImportVBNetProject2::~DlgImportVBNetProject2() = default;

} // namespace ov::ui
