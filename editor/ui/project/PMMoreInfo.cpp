#include "editor/ui/project/PMMoreInfo.h"

#include "ui_PMMoreInfo.h"

#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

PMMoreInfo::PMMoreInfo(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::PMMoreInfo>())
{
    ui->setupUi(this);
    connect(ui->CmdOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    EditorFontHandling::ApplyEditorFont(*this);
}

PMMoreInfo::~PMMoreInfo() = default;

void PMMoreInfo::show(const ov::ProjectManager::VersionInfo& info)
{
    ui->labCompany->setText(info.company);
    ui->labProductName->setText(info.product);
    ui->labDescription->setText(info.description);
    ui->labVersion->setText(info.version);
    ui->labComments->setText(info.comments);
    ui->labPath->setText(info.path);
}

} // namespace ov::ui
