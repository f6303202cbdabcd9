/*
 * Sets up the C# import window by choosing the CSharp member of the shared importer; the base's
 * Form_Load comes last because it takes widgets that setupUi creates.
 */
#include "editor/ui/import/DlgImportCSharpNetProject.h"

#include "ui_DlgImportCSharpNetProject.h"

namespace ov::ui {

DlgImportCSharpNetProject::DlgImportCSharpNetProject(QWidget* parent, CommonDialogs* dialogs)
    : NetImportDialog(::ov::NetImportFamily::Member::CSharp, parent, dialogs),
      m_ui(std::make_unique<::Ui::DlgImportCSharpNetProject>())
{
    m_ui->setupUi(this);
    cmdSelectCSP = m_ui->cmdSelectCSP;
    sCSPfile = m_ui->sCSPfile;
    Form_Load(*m_ui, cmdSelectCSP, sCSPfile, nullptr);
}

DlgImportCSharpNetProject::~DlgImportCSharpNetProject() = default;

} // namespace ov::ui
