#pragma once
// The upload window of an Internet build: shows where the package goes and how far the upload
// has come. The upload starts from its timer 50 ms after the window has appeared and the
// window hides itself at the end; the build then reads the outcome.

#include "editor/builder/FtpUpload.h"

#include <QDialog>
#include <QString>

#include <memory>

class QTimer;

namespace Ui {
class DlgFTPTransfer;
}

namespace ov::ui {

class DlgFTPTransfer final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgFTPTransfer)
public:
    DlgFTPTransfer(QString sNameOfFile, QString sFileLocalPath, QWidget* parent = nullptr);
    ~DlgFTPTransfer() override;

    const FtpUpload::Result& result() const { return m_result; }
    QTimer* TimerTransfer;

    void TimerTransfer_Timer();

protected:
    void reject() override {} // the upload ends the window, nothing else

private:
    std::unique_ptr<Ui::DlgFTPTransfer> m_ui;
    QString m_name;
    QString m_localPath;
    FtpUpload::Result m_result;
};

// Makes the build's uploads run in this window (owner: the active window).
void InstallUploadWindow();

} // namespace ov::ui
