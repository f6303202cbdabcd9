/*
 * Posts the message while showing its progress, driven by two single-shot timers. The first show
 * starts one timer, whose handler shortens the addresses if asked, checks the length and posts;
 * the other then closes the window. The caller sets the message and account before showing the
 * window, and reads bCancelled and then the error code after it closes.
 */
#include "editor/ui/shell/DlgSendMessageToTwitter_Sending.h"

#include "ui_DlgSendMessageToTwitter_Sending.h"

#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/shell/DlgSendMessageToTwitter.h"

#include <QCoreApplication>

namespace ov::ui {

namespace T = ::ov::shell;

DlgSendMessageToTwitter_Sending::DlgSendMessageToTwitter_Sending(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgSendMessageToTwitter_Sending>()), m_poster(makeTwitterPoster())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    TimerStartSending.setSingleShot(true);
    // The short wait of 50 ms gives the window time to appear before the work starts in the same
    // thread.
    TimerStartSending.setInterval(50);
    TimerCloseWin.setSingleShot(true);
    TimerCloseWin.setInterval(100);
    connect(&TimerStartSending, &QTimer::timeout, this, &DlgSendMessageToTwitter_Sending::TimerStartSending_Timer);
    connect(&TimerCloseWin, &QTimer::timeout, this, &DlgSendMessageToTwitter_Sending::TimerCloseWin_Timer);
    m_poster->applicationName = QString::fromLatin1(T::TwitterApplicationName);
    nErrorCode = 0;
    sTwitterStatus.clear();
}

DlgSendMessageToTwitter_Sending::~DlgSendMessageToTwitter_Sending() = default;

void DlgSendMessageToTwitter_Sending::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A second show event must not start the timer again, as that would post the message twice.
    if (m_activated) return;
    m_activated = true;
    m_poster->userName = sTwitterMessage_Username;
    m_poster->password = sTwitterMessage_Password;
    TimerStartSending.start();
}

void DlgSendMessageToTwitter_Sending::setStatus(const QString& text)
{
    m_ui->labStatus->setText(text);
    // The handler keeps the event loop busy, so pending events are run here to get the new text
    // painted.
    QCoreApplication::processEvents();
}

void DlgSendMessageToTwitter_Sending::TimerStartSending_Timer()
{
    TimerStartSending.stop();
    // Set before the first setStatus, whose event processing may deliver a click on the close box;
    // reject then ignores it.
    m_started = true;
    if (bShortenURLs) {
        setStatus(QStringLiteral("Shortening URLs through the link service of Twitter..."));
        sTwitterMessage_ToSend = m_poster->ShortenUrls(sTwitterMessage_Original, 1);
        setStatus(QStringLiteral("Done with shortening URLs..."));
        // Every address counts as the service's short form.
        if (T::twitterCharCount(sTwitterMessage_ToSend, true, *m_poster).tooLong) {
            nErrorCode = T::TwitterTooLong;
            TimerCloseWin.start();
            return;
        }
    } else {
        sTwitterMessage_ToSend = sTwitterMessage_Original;
    }
    setStatus(QStringLiteral("Sending message to Twitter..."));
    m_poster->PostMessage(sTwitterMessage_ToSend);
    setStatus(QStringLiteral("The message has been sent..."));
    // Code and status are fetched after PostMessage and before the closing timer starts, so they
    // are in place when the caller reads them.
    nErrorCode = static_cast<qint16>(m_poster->GetErrorCode());
    m_poster->GetStatusText(sTwitterStatus);
    TimerCloseWin.start();
}

void DlgSendMessageToTwitter_Sending::TimerCloseWin_Timer()
{
    TimerCloseWin.stop();
    // accept does not pass through reject, so the window can close itself although reject is
    // blocked by now.
    accept();
}

void DlgSendMessageToTwitter_Sending::reject()
{
    // Once the post has started the window closes itself.
    if (m_started) return;
    TimerStartSending.stop();
    bCancelled = true;
    QDialog::reject();
}

} // namespace ov::ui
