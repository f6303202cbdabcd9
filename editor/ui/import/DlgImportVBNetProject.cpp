/*
 * Chooses the VBNet2002 member for the shared Visual Basic .NET import window, then gives the
 * finished widgets to the inherited Form_Load.
 */
#include "editor/ui/import/DlgImportVBNetProject.h"

#include "ui_DlgImportVBNetProject.h"

namespace ov::ui {

DlgImportVBNetProject::DlgImportVBNetProject(QWidget* parent, CommonDialogs* dialogs)
    : VBNetImportDialog(::ov::NetImportFamily::Member::VBNet2002, parent, dialogs),
      m_ui(std::make_unique<::Ui::DlgImportVBNetProject>())
{
    m_ui->setupUi(this);
    Form_Load(*m_ui);
}

DlgImportVBNetProject::~DlgImportVBNetProject() = default;

} // namespace ov::ui
