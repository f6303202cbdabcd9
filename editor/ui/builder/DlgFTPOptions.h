#pragma once
// The FTP settings of an Internet package's upload: server, user, password, folder and port.
// The setup options dialog fills it with load and reads it back with store after OK.

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class DlgFTPOptions;
}

namespace ov::ui {

// What "Previous settings" may replace: a value the reader leaves alone stays.
struct FtpFields {
    QString server;
    QString username;
    QString password;
    QString serverPath;
    qint32 port = 21;
};

class DlgFTPOptions final : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int PortNumber MEMBER PortNumber)
    Q_PROPERTY(bool OKPressed MEMBER OKPressed)
    Q_DISABLE_COPY_MOVE(DlgFTPOptions)
public:
    using PreviousSettings = std::function<void(FtpFields& fields)>;

    explicit DlgFTPOptions(QWidget* parent = nullptr, PreviousSettings previous = {});
    ~DlgFTPOptions() override;

    qint32 PortNumber = 21;
    bool OKPressed = false;

    // The boxes and the port from `f`, and back.
    void load(const FtpFields& f);
    void store(FtpFields& f) const;

    void OKButton_Click();
    void CancelButton_Click();
    void CmdPort_Click();
    void CmdGetPreviousSettings_Click();

protected:
    void reject() override;

private:
    std::unique_ptr<Ui::DlgFTPOptions> m_ui;
    PreviousSettings m_previous;
};

// A server name the upload can use: empty, or at least five characters with a dot.
bool IsValidFtpServer(const QString& sServer);

} // namespace ov::ui
