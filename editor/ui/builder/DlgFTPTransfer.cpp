/*
 * Runs one upload inside a modal window and hands its result to the build. The constructor starts
 * a short timer, whose handler performs the whole transfer on the UI thread and then closes the
 * window. InstallUploadWindow registers a runner that creates such a window for each file.
 */
#include "editor/ui/builder/DlgFTPTransfer.h"

#include "ui_DlgFTPTransfer.h"

#include "editor/project/ProjectOptionsData.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

#include <QApplication>
#include <QTimer>

namespace ov::ui {

DlgFTPTransfer::DlgFTPTransfer(QString sNameOfFile, QString sFileLocalPath, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgFTPTransfer>()), m_name(std::move(sNameOfFile)),
      m_localPath(std::move(sFileLocalPath))
{
    m_ui->setupUi(this);
    // No close button is requested, in line with the empty reject.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    EditorFontHandling::ApplyEditorFont(*this);
    m_ui->labInfo->setText(QStringLiteral("Opens connection to server..."));
    m_ui->labServer->setText(optionsData().sFTPTransferServer);
    m_ui->labServerPath->setText(optionsData().sFTPTransferServerPath);
    TimerTransfer = new QTimer(this);
    TimerTransfer->setObjectName(QStringLiteral("TimerTransfer"));
    TimerTransfer->setInterval(50);
    TimerTransfer->setSingleShot(true);
    connect(TimerTransfer, &QTimer::timeout, this, &DlgFTPTransfer::TimerTransfer_Timer);
    TimerTransfer->start();
}

DlgFTPTransfer::~DlgFTPTransfer() = default;

void DlgFTPTransfer::TimerTransfer_Timer()
{
    // The runner also calls this handler directly; stopping the timer keeps it from starting a
    // second upload.
    TimerTransfer->stop();
    FtpUpload::Transfer transfer(m_name, m_localPath, [this](const QString& text) {
        m_ui->labInfo->setText(text);
        // The transfer blocks the event loop, so the new text is painted from here; mouse and
        // keyboard input is held back meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    transfer.Run();
    m_result = transfer.result();
    // Ends the modal loop through done, because reject is overridden to do nothing.
    done(m_result.bWasError ? QDialog::Rejected : QDialog::Accepted);
}

void InstallUploadWindow()
{
    FtpUpload::setRunner([](const QString& sNameOfFile, const QString& sFileLocalPath) {
        DlgFTPTransfer dlg(sNameOfFile, sFileLocalPath, QApplication::activeWindow());
        DialogSeam::showModal(dlg);
        // A handler that closed it before the timer: the upload still runs.
        if (dlg.TimerTransfer->isActive()) dlg.TimerTransfer_Timer();
        // This is the upload's result, not QDialog's code, and it is copied out before the window
        // is destroyed.
        return dlg.result();
    });
}

} // namespace ov::ui
