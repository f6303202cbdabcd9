/*
 * Loads a licence file into a text box shortly after the dialog appears. showEvent starts TimerX,
 * whose single timeout runs TimerX_Timer; that reads the file as RTF and falls back to plain text.
 * RtfFilename must be set before the timer fires. A failure is reported, then the dialog closes
 * itself.
 */
#include "setup-engine/dialogs/InstDlgLicenseInfoRtf.h"

#include "setup-engine/dialogs/PreviewData.h"
#include "setup-engine/screen/RtfText.h"

#include "ui_InstDlgLicenseInfoRtf.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace ov::ui {

namespace D = ::ov::DialogBoxes;

InstDlgLicenseInfoRtf::InstDlgLicenseInfoRtf(DialogBoxes::DialogLook look, QWidget* parent)
    : InstDlgBase(std::move(look), parent), m_ui(std::make_unique<Ui::InstDlgLicenseInfoRtf>())
{
    m_ui->setupUi(this);
    takeForm(*m_ui);
    loadLayout(D::Preview::LicenseInfoRtf);
    setFocusButton(QString());
    TimerX.setInterval(100);
    TimerX.setSingleShot(true);
    connect(&TimerX, &QTimer::timeout, this, &InstDlgLicenseInfoRtf::TimerX_Timer);
    connect(m_ui->cmdYes, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->cmdNo, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgLicenseInfoRtf::~InstDlgLicenseInfoRtf() = default;

void InstDlgLicenseInfoRtf::setTexts(const QString& title, const QString& footText)
{
    setWindowTitle(title);
    m_ui->sFootText->setText(footText);
}

void InstDlgLicenseInfoRtf::showEvent(QShowEvent* event)
{
    InstDlgBase::showEvent(event);
    // Runs at each show, so a box shown again loads its file anew.
    TimerX.start();
}

void InstDlgLicenseInfoRtf::TimerX_Timer()
{
    // The method is public; a direct call must also cancel a pending timeout, or the file would
    // load twice.
    TimerX.stop();
    if (RtfFilename.isEmpty()) return;
    const QString native = D::nativeFileOf(RtfFilename);
    QFile file(native);
    QByteArray bytes;
    int error = 0;
    if (native.isEmpty() || !QFileInfo(native).isFile() || !file.open(QIODevice::ReadOnly))
        error = D::ErrPathFileAccess;
    else
        bytes = file.readAll();
    // readAll gives back what it got before a read error, so a partly read licence has to be
    // caught here.
    if (!error && file.error() != QFileDevice::NoError) error = D::ErrPathFileAccess;
    if (!error && !ovscreen::RtfText::read(bytes, *m_ui->RTFbox->document())) {
        // Not RTF: text is shown as it is; bytes that are no text are refused.
        if (bytes.contains('\0'))
            error = D::ErrNotRtfOrText;
        else
            m_ui->RTFbox->setPlainText(D::textOfAnsi(bytes));
    }
    if (error) {
        D::ReportRtfLoadFailure(error);
        reject();
    }
}

} // namespace ov::ui
