// Pictures of the FTP settings dialog and of the upload window, for the documentation:
//     ftp_windows_shot <ftp-settings.png> <uploading.png>
// Run it under a display (xvfb-run) with a throw-away ORVANE_PREFIX.
#include "editor/project/ProjectOptionsData.h"
#include "editor/ui/builder/DlgFTPOptions.h"
#include "editor/ui/builder/DlgFTPTransfer.h"
#include "editor/ui/project/EditorFontHandling.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ftp_windows_shot <ftp-settings.png> <uploading.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    ov::EditorFontHandling::registerWindowsFonts();

    ov::ui::DlgFTPOptions options;
    options.findChild<QLineEdit*>(QStringLiteral("tFtpServer"))->setText(QStringLiteral("ftp.example.com"));
    options.findChild<QLineEdit*>(QStringLiteral("tFtpUsername"))->setText(QStringLiteral("setups"));
    options.findChild<QLineEdit*>(QStringLiteral("tFtpPassword"))->setText(QStringLiteral("password"));
    options.findChild<QLineEdit*>(QStringLiteral("tFtpServerPath"))->setText(QStringLiteral("/downloads"));
    options.show();
    app.processEvents();
    if (!options.grab().save(QString::fromLocal8Bit(argv[1]))) return 1;

    ov::ProjectOptionsData& p = ov::optionsData();
    p.sFTPTransferServer = QStringLiteral("ftp.example.com");
    p.sFTPTransferServerPath = QStringLiteral("/downloads");
    // The picture is taken before the timer starts the upload.
    ov::ui::DlgFTPTransfer transfer(QStringLiteral("Hello-setup.exe"), QStringLiteral("C:\\Setups\\Hello-setup.exe"));
    transfer.TimerTransfer->stop();
    transfer.findChild<QLabel*>(QStringLiteral("labInfo"))
        ->setText(ov::FtpUpload::Transfer::UploadInfo(QStringLiteral("Hello-setup.exe"), 1843200));
    transfer.show();
    app.processEvents();
    if (!transfer.grab().save(QString::fromLocal8Bit(argv[2]))) return 1;
    return 0;
}
