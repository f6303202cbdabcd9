/*
 * Declares the step between the message window and the sending window, with public fields that
 * carry the input in and the result out.
 */
#pragma once
// The confirmation before a Twitter message is posted; Send runs the progress window.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DlgSendMessageToTwitter_Confirm;
}

namespace ov::ui {

class DlgSendMessageToTwitter_Confirm final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgSendMessageToTwitter_Confirm)
public:
    explicit DlgSendMessageToTwitter_Confirm(QWidget* parent = nullptr);
    ~DlgSendMessageToTwitter_Confirm() override;

    QString sTwitterMessage_Username, sTwitterMessage_Password;
    bool bShortenURLs = false;
    // The code and the status are copied from the sending window after it has run; on a cancel
    // they keep their cleared values.
    qint16 nErrorCode = 0;
    QString sTwitterStatus;
    bool bCancelPressed = false;
    void setMessage(const QString& message);
    QString message() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void CmdSendMessage_Click();

    std::unique_ptr<Ui::DlgSendMessageToTwitter_Confirm> m_ui;
};

} // namespace ov::ui
