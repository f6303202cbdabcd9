#pragma once
// The progress window: once painted it shortens (when asked), posts and closes itself.

#include "editor/shell/TwitterPoster.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <memory>

namespace Ui {
class DlgSendMessageToTwitter_Sending;
}

namespace ov::ui {

class DlgSendMessageToTwitter_Sending final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgSendMessageToTwitter_Sending)
public:
    explicit DlgSendMessageToTwitter_Sending(QWidget* parent = nullptr);
    ~DlgSendMessageToTwitter_Sending() override;

    QString sTwitterMessage_Original, sTwitterMessage_ToSend;
    bool bShortenURLs = false;
    QString sTwitterMessage_Username, sTwitterMessage_Password;
    qint16 nErrorCode = 0;
    QString sTwitterStatus;
    // Closed by its close box before the post started: nothing was posted.
    bool bCancelled = false;

    QTimer TimerStartSending, TimerCloseWin;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void TimerStartSending_Timer();
    void TimerCloseWin_Timer();
    void setStatus(const QString& text);

    std::unique_ptr<Ui::DlgSendMessageToTwitter_Sending> m_ui;
    std::unique_ptr<ov::shell::TwitterPoster> m_poster;
    bool m_activated = false;
    bool m_started = false;
};

} // namespace ov::ui
