/*
 * Shows a project's version information and path in labels, with one button that closes the box.
 */
#include "editor/ui/project/PMMoreInfo.h"

#include "ui_PMMoreInfo.h"

#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

PMMoreInfo::PMMoreInfo(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::PMMoreInfo>())
{
    m_ui->setupUi(this);
    connect(m_ui->CmdOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    EditorFontHandling::ApplyEditorFont(*this);
}

PMMoreInfo::~PMMoreInfo() = default;

// Only fills the labels, despite its name: nothing appears until the caller shows the dialog,
// through the inherited show() or modally.
void PMMoreInfo::show(const ov::ProjectManager::VersionInfo& info)
{
    m_ui->labCompany->setText(info.company);
    m_ui->labProductName->setText(info.product);
    m_ui->labDescription->setText(info.description);
    m_ui->labVersion->setText(info.version);
    m_ui->labComments->setText(info.comments);
    m_ui->labPath->setText(info.path);
}

} // namespace ov::ui
