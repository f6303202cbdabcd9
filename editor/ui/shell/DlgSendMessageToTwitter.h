#pragma once
// The Twitter message (command 164): the message window with the account, the count and Send.
// The poster behind it hands the message to the browser; tests install a factory of their own.

#include "editor/shell/TwitterPoster.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class DlgSendMessageToTwitter;
}

namespace ov::ui {

using TwitterPosterFactory = std::function<std::unique_ptr<ov::shell::TwitterPoster>()>;
// Returns the factory before; an empty one brings back the browser's poster.
TwitterPosterFactory setTwitterPosterFactory(TwitterPosterFactory factory);
std::unique_ptr<ov::shell::TwitterPoster> makeTwitterPoster();

class DlgSendMessageToTwitter final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgSendMessageToTwitter)
public:
    // The load handler: the stored account, the result fields cleared.
    explicit DlgSendMessageToTwitter(QWidget* parent = nullptr);
    ~DlgSendMessageToTwitter() override;

    QString sTwitterMessage_Username, sTwitterMessage_Password;
    qint16 nErrorCode = 0;
    QString sTwitterStatus;
    bool bShowMessageSentDialogBox = false, bShowErrorDialogBox = false, bClosePressed = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tTwitterMessage_Change();
    void CmdChangeAccount_Click();
    void CmdSendMessage_Click();
    void CloseButton_Click();

    std::unique_ptr<Ui::DlgSendMessageToTwitter> m_ui;
    std::unique_ptr<ov::shell::TwitterPoster> m_poster;
    bool m_activated = false;
};

// Command 164: the message window, then the success or error window it asks for.
void OpenSendMessageToTwitterDialogBox(QWidget* owner);

} // namespace ov::ui
