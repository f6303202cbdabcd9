/*
 * Edits the title, licence text and footer that the project itself stores. The caller fills the
 * fields, shows the dialog and reads them back if OKPressed is set; the getters turn the line
 * breaks back into the model's form. The preview reads the boxes directly, so it shows text not
 * yet accepted.
 */
#include "editor/ui/dialogs/DlgLicenseInfo.h"

#include "editor/project/ProjectStateData.h"
#include "editor/ui/dialogs/PreviewLook.h"
#include "editor/ui/dialogs/TextBoxes.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "setup-engine/dialogs/InstDlgLicenseInfo.h"

#include "ui_DlgLicenseInfo.h"

namespace ov::ui {

DlgLicenseInfo::DlgLicenseInfo(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgLicenseInfo>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    // These limits cover the licence text and the footer; the title has none here.
    TextBoxes::limitTyping(*m_ui->tLicenseText, 16383);
    TextBoxes::limitTyping(*m_ui->tFootText, 200);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgLicenseInfo::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgLicenseInfo::cmdCancel_Click);
    connect(m_ui->cmdTest, &QPushButton::clicked, this, &DlgLicenseInfo::cmdTest_Click);
}

DlgLicenseInfo::~DlgLicenseInfo() = default;

void DlgLicenseInfo::setFields(const QString& title, const QString& licenseText, const QString& footText)
{
    m_ui->tDialogTitle->setText(title);
    m_ui->tLicenseText->setPlainText(TextBoxes::toBox(licenseText));
    m_ui->tFootText->setPlainText(TextBoxes::toBox(footText));
}

QString DlgLicenseInfo::title() const { return m_ui->tDialogTitle->text(); }
QString DlgLicenseInfo::licenseText() const { return TextBoxes::toModel(m_ui->tLicenseText->toPlainText()); }
QString DlgLicenseInfo::footText() const { return TextBoxes::toModel(m_ui->tFootText->toPlainText()); }

void DlgLicenseInfo::cmdOK_Click()
{
    // OK marks the project as changed without comparing the fields, so confirming untouched text
    // counts as a change too.
    stateData().bProjectChanged = true;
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
    InstDlgLicenseInfo preview(previewLook(), this);
    // The boxes' plain text is passed as it stands, without the conversion that the getters do.
    preview.setTexts(m_ui->tDialogTitle->text(), m_ui->tLicenseText->toPlainText(), m_ui->tFootText->toPlainText());
    DialogSeam::showModal(preview);
}

} // namespace ov::ui
