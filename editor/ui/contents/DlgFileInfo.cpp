/*
 * Displays the facts about one source file as selectable text. The caller sets FPath and calls
 * fill() before showing the dialog; the signature labels then hold default values until the first
 * show event reads the signature from FPath. A button opens further details and is visible only if
 * the facts allow it.
 */
#include "editor/ui/contents/DlgFileInfo.h"

#include "ui_DlgFileInfo.h"

#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/import/DlgMDADetails.h"

namespace ov::ui {

DlgFileInfo::DlgFileInfo(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgFileInfo>())
{
    m_ui->setupUi(this);
    sFileName = m_ui->sFileName;
    sFileDest = m_ui->sFileDest;
    sFileSrc = m_ui->sFileSrc;
    sFileVersion = m_ui->sFileVersion;
    sFileBitness = m_ui->sFileBitness;
    sFileDescription = m_ui->sFileDescription;
    sCopyright = m_ui->sCopyright;
    sFileSize = m_ui->sFileSize;
    sFileDateTime = m_ui->sFileDateTime;
    sFileAttr = m_ui->sFileAttr;
    sIsCodeSigned = m_ui->sIsCodeSigned;
    sOrganization = m_ui->sOrganization;
    cmdOK = m_ui->cmdOK;
    cmdMDADetails = m_ui->cmdMDADetails;
    // Each value on a light panel.
    for (QLabel* value : findChildren<QLabel*>())
        if (value->objectName().startsWith(QLatin1Char('s'))) {
            value->setAutoFillBackground(true);
            value->setFrameShape(QFrame::Panel);
            value->setFrameShadow(QFrame::Sunken);
            value->setBackgroundRole(QPalette::Base);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
    loadFixedDialog(*this);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdMDADetails, &QPushButton::clicked, this, [this] { OpenMDADetailsDialogBox(this); });
}

DlgFileInfo::~DlgFileInfo() = default;

void DlgFileInfo::fill(const FileInformation::Facts& f)
{
    sFileName->setText(f.sFileName);
    sFileDest->setText(f.sFileDest);
    sFileSrc->setText(f.sFileSrc);
    sFileVersion->setText(f.sFileVersion);
    sFileBitness->setText(f.sFileBitness);
    sFileDescription->setText(f.sFileDescription);
    sCopyright->setText(f.sCopyright);
    sFileSize->setText(f.sFileSize);
    sFileDateTime->setText(f.sFileDateTime);
    sFileAttr->setText(f.sFileAttr);
    // A default-constructed Signature supplies the texts shown until the real one is read. Calling
    // fill() after the first show would bring these texts back, and showEvent() would not replace
    // them again.
    const FileInformation::Signature notRead;
    sIsCodeSigned->setText(notRead.sIsCodeSigned);
    sOrganization->setText(notRead.sOrganization);
    cmdMDADetails->setVisible(f.mdaDetails);
}

void DlgFileInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once; the signature is read on the first show only. The flag
    // is set before the reading, so a further show event in the meantime does not start another.
    if (m_signatureRead) return;
    m_signatureRead = true;
    const FileInformation::Signature s = FileInformation::ReadSignature(FPath);
    sIsCodeSigned->setText(s.sIsCodeSigned);
    sOrganization->setText(s.sOrganization);
}

} // namespace ov::ui
