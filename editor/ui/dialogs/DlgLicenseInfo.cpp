#include "editor/ui/dialogs/DlgLicenseInfo.h"

#include "editor/project/ProjectData.h"
#include "editor/ui/dialogs/InstDlgLicenseInfo.h"
#include "editor/ui/dialogs/TextBoxes.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

#include "ui_DlgLicenseInfo.h"

namespace ov::ui {

DlgLicenseInfo::DlgLicenseInfo(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DlgLicenseInfo>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    TextBoxes::limitTyping(*ui->tLicenseText, 16383);
    TextBoxes::limitTyping(*ui->tFootText, 200);
    connect(ui->cmdOK, &QPushButton::clicked, this, &DlgLicenseInfo::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &DlgLicenseInfo::cmdCancel_Click);
    connect(ui->cmdTest, &QPushButton::clicked, this, &DlgLicenseInfo::cmdTest_Click);
}

DlgLicenseInfo::~DlgLicenseInfo() = default;

void DlgLicenseInfo::setFields(const QString& title, const QString& licenseText, const QString& footText)
{
    ui->tDialogTitle->setText(title);
    ui->tLicenseText->setPlainText(TextBoxes::toBox(licenseText));
    ui->tFootText->setPlainText(TextBoxes::toBox(footText));
}

QString DlgLicenseInfo::title() const { return ui->tDialogTitle->text(); }
QString DlgLicenseInfo::licenseText() const { return TextBoxes::toModel(ui->tLicenseText->toPlainText()); }
QString DlgLicenseInfo::footText() const { return TextBoxes::toModel(ui->tFootText->toPlainText()); }

void DlgLicenseInfo::cmdOK_Click()
{
    projectData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgLicenseInfo::cmdCancel_Click()
{
    OKPressed = false;
    reject();
}

void DlgLicenseInfo::cmdTest_Click()
{
    InstDlgLicenseInfo preview(this);
    preview.setTexts(ui->tDialogTitle->text(), ui->tLicenseText->toPlainText(), ui->tFootText->toPlainText());
    DialogSeam::showModal(preview);
}

} // namespace ov::ui
