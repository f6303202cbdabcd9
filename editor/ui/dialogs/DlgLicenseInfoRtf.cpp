/*
 * Edits a licence agreement kept in an RTF file: the dialog holds the file's name, not its
 * content, next to the title and footer. The caller fills the fields, shows the dialog and reads
 * them back when OKPressed is set. Selecting, opening and removing the file all work on one label,
 * which is also the source for the preview and for rtfFilename().
 */
#include "editor/ui/dialogs/DlgLicenseInfoRtf.h"

#include "editor/dialogs/LicenseRtfFile.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/dialogs/PreviewLook.h"
#include "editor/ui/dialogs/TextBoxes.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "setup-engine/dialogs/InstDlgLicenseInfoRtf.h"

#include "ui_DlgLicenseInfoRtf.h"

namespace ov::ui {

DlgLicenseInfoRtf::DlgLicenseInfoRtf(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgLicenseInfoRtf>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    TextBoxes::limitTyping(*m_ui->tFootText, 200);
    connect(m_ui->CmdSelectRtfFile, &QPushButton::clicked, this, &DlgLicenseInfoRtf::CmdSelectRtfFile_Click);
    connect(m_ui->CmdOpenRtfFile, &QPushButton::clicked, this, &DlgLicenseInfoRtf::CmdOpenRtfFile_Click);
    connect(m_ui->CmdDel, &QPushButton::clicked, this, &DlgLicenseInfoRtf::CmdDel_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgLicenseInfoRtf::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgLicenseInfoRtf::cmdCancel_Click);
    connect(m_ui->cmdTest, &QPushButton::clicked, this, &DlgLicenseInfoRtf::cmdTest_Click);
}

DlgLicenseInfoRtf::~DlgLicenseInfoRtf() = default;

// The footer is converted for the box and back again in footText(); the file name goes into the
// label and comes back without conversion.
void DlgLicenseInfoRtf::setFields(const QString& title, const QString& footText, const QString& rtfFilename)
{
    m_ui->tDialogTitle->setText(title);
    m_ui->tFootText->setPlainText(TextBoxes::toBox(footText));
    m_ui->labRtfFilename->setText(rtfFilename);
}

QString DlgLicenseInfoRtf::title() const { return m_ui->tDialogTitle->text(); }
QString DlgLicenseInfoRtf::footText() const { return TextBoxes::toModel(m_ui->tFootText->toPlainText()); }
QString DlgLicenseInfoRtf::rtfFilename() const { return m_ui->labRtfFilename->text(); }

void DlgLicenseInfoRtf::CmdSelectRtfFile_Click()
{
    CommonDialogs cd(this);
    // Path and file must exist, so a name typed by hand for a missing file is refused by the open
    // dialog.
    cd.Flags = CommonDialogs::cdlOFNHideReadOnly | CommonDialogs::cdlOFNPathMustExist |
               CommonDialogs::cdlOFNFileMustExist | CommonDialogs::cdlOFNLongNames;
    cd.InitDir = editorSettings().sLastRtfLicenseFileDir;
    cd.FileName = QStringLiteral("*.rtf");
    cd.Filter = QStringLiteral("RTF files (*.rtf)|*.rtf");
    cd.DefaultExt.clear();
    cd.DialogTitle = QStringLiteral("Select RTF file");
    cd.MaxFileSize = 256;
    // Cancelling leaves both the label and the remembered folder as they were.
    if (!cd.ShowOpen() || cd.FileName.isEmpty()) return;
    m_ui->labRtfFilename->setText(cd.FileName);
    // Remembered at once in the editor's settings, not in the project, so the next selection
    // starts there even if this dialog is cancelled.
    editorSettings().sLastRtfLicenseFileDir = General::GetFolderPart(cd.FileName);
}

void DlgLicenseInfoRtf::CmdOpenRtfFile_Click() { DialogBoxes::OpenRtfFile(m_ui->labRtfFilename->text()); }

// Removes the reference only; the file on disk stays. rtfFilename() then returns an empty string.
void DlgLicenseInfoRtf::CmdDel_Click() { m_ui->labRtfFilename->clear(); }

void DlgLicenseInfoRtf::cmdOK_Click()
{
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgLicenseInfoRtf::cmdCancel_Click()
{
    OKPressed = false;
    reject();
}

void DlgLicenseInfoRtf::cmdTest_Click()
{
    InstDlgLicenseInfoRtf preview(previewLook(), this);
    preview.setTexts(m_ui->tDialogTitle->text(), m_ui->tFootText->toPlainText());
    // Must be set before the preview is shown, as showModal() returns only after it closes. The
    // label may hold a file that is not yet accepted.
    preview.RtfFilename = m_ui->labRtfFilename->text();
    DialogSeam::showModal(preview);
}

} // namespace ov::ui
