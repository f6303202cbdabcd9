#pragma once
// The port of the FTP settings: any 32-bit number; a text that is none becomes 21.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgFTPOptionsPort;
}

namespace ov::ui {

class DlgFTPOptionsPort final : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool OKPressed MEMBER OKPressed)
    Q_DISABLE_COPY_MOVE(DlgFTPOptionsPort)
public:
    explicit DlgFTPOptionsPort(QWidget* parent = nullptr);
    ~DlgFTPOptionsPort() override;

    QString port() const;
    void setPort(const QString& text);

    bool OKPressed = false;

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void reject() override;

private:
    std::unique_ptr<Ui::DlgFTPOptionsPort> m_ui;
};

} // namespace ov::ui
