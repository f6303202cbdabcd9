/*
 * Runs the Twitter message command: the user types a message, may change the account, and sends it
 * through a chain of modal windows. The account is read from the registry when the window is built
 * and written back after an accepted change. Send passes message, account and shortening choice to
 * the confirmation, whose result comes back as an error code and a status text. That code sets the
 * flags from which OpenSendMessageToTwitterDialogBox picks the success or the error window once
 * this one has closed. The factory kept here supplies the posters of both this window and the
 * sending window.
 */
#include "editor/ui/shell/DlgSendMessageToTwitter.h"

#include "ui_DlgSendMessageToTwitter.h"

#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Text.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/shell/DlgSendMessageToTwitter_ChangeAccount.h"
#include "editor/ui/shell/DlgSendMessageToTwitter_Confirm.h"
#include "editor/ui/shell/DlgSendMessageToTwitter_Error.h"
#include "editor/ui/shell/DlgSendMessageToTwitter_MessageSent.h"
#include "editor/ui/shell/ShellOpen.h"
#include "platform/Messages.h"

#include <QLineEdit>

namespace ov::ui {

namespace T = ::ov::shell;

namespace {

constexpr qint32 CurrentUser = 2;

// The function-local static is built on first use and starts as an empty function, which
// makeTwitterPoster takes as the sign to build the browser's poster.
TwitterPosterFactory& factory()
{
    static TwitterPosterFactory f;
    return f;
}

void information(const QString& text)
{
    orvane::platform::showMessage(text::ansi(text), text::ansi(QStringLiteral("Information")),
                                  orvane::platform::MbOk | orvane::platform::MbIconInformation);
}

// An empty value comes back as an empty string without going through UnprotectAccountValue;
// CmdSendMessage_Click later refuses to send with an empty name or password.
QString storedAccountValue(const char* name)
{
    QString value;
    KORB2000::GetRegKeyStr(CurrentUser, QString::fromLatin1(T::TwitterAccountKey), QString::fromLatin1(name), value);
    return value.isEmpty() ? QString() : T::EncryptDecrypt::UnprotectAccountValue(value);
}

const QString TooLong =
    QStringLiteral("Can not send! The message is to long. A Twitter message (tweet) must be max 140 characters long.");

} // namespace

TwitterPosterFactory setTwitterPosterFactory(TwitterPosterFactory f) { return std::exchange(factory(), std::move(f)); }

std::unique_ptr<T::TwitterPoster> makeTwitterPoster()
{
    if (factory()) return factory()();
    return std::make_unique<T::TwitterPoster>([](const QString& address) { return shellOpenReported(address); });
}

DlgSendMessageToTwitter::DlgSendMessageToTwitter(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgSendMessageToTwitter>()), m_poster(makeTwitterPoster())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    // Text edits and the shortening box share one slot, because the count depends on both: ticking
    // the box changes the count of an unchanged text.
    connect(m_ui->tTwitterMessage, &QPlainTextEdit::textChanged, this,
            &DlgSendMessageToTwitter::tTwitterMessage_Change);
    connect(m_ui->cShortenURLs, &QCheckBox::clicked, this, &DlgSendMessageToTwitter::tTwitterMessage_Change);
    connect(m_ui->CmdChangeAccount, &QPushButton::clicked, this, &DlgSendMessageToTwitter::CmdChangeAccount_Click);
    connect(m_ui->CmdSendMessage, &QPushButton::clicked, this, &DlgSendMessageToTwitter::CmdSendMessage_Click);
    connect(m_ui->CloseButton, &QPushButton::clicked, this, &DlgSendMessageToTwitter::CloseButton_Click);

    sTwitterMessage_Username = storedAccountValue("U1");
    sTwitterMessage_Password = storedAccountValue("U2");
    nErrorCode = 0;
    sTwitterStatus.clear();
    bShowMessageSentDialogBox = bShowErrorDialogBox = bClosePressed = false;
    // The count stays blank until the first edit or click on the shortening box.
    m_ui->labCharCount->clear();
}

DlgSendMessageToTwitter::~DlgSendMessageToTwitter() = default;

void DlgSendMessageToTwitter::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events can come again while the window lives, so the label and the focus are set on the
    // first one only.
    if (m_activated) return;
    m_activated = true;
    m_ui->labCurrentTwitterUsername->setText(sTwitterMessage_Username);
    m_ui->tTwitterMessage->setFocus();
}

void DlgSendMessageToTwitter::tTwitterMessage_Change()
{
    QString message = m_ui->tTwitterMessage->toPlainText();
    if (message.size() > T::TwitterMaxInput) {
        // The box takes at most 256 characters.
        message.truncate(T::TwitterMaxInput);
        // Setting the text would emit textChanged and enter this slot again, so the box's signals
        // are blocked until the end of this block. setPlainText also puts the cursor at the start;
        // moving it to the end lets the user go on typing there.
        const QSignalBlocker block(m_ui->tTwitterMessage);
        m_ui->tTwitterMessage->setPlainText(message);
        m_ui->tTwitterMessage->moveCursor(QTextCursor::End);
    }
    const T::TwitterCount count = T::twitterCharCount(message, m_ui->cShortenURLs->isChecked(), *m_poster);
    m_ui->labCharCount->setText(count.label);
    QPalette p = m_ui->tTwitterMessage->palette();
    // Dark red marks a message that is too long, black one that fits. The colour is only a hint;
    // the length limits are applied on sending.
    p.setColor(QPalette::Text, count.tooLong ? QColor(128, 0, 0) : QColor(0, 0, 0));
    m_ui->tTwitterMessage->setPalette(p);
}

void DlgSendMessageToTwitter::CmdChangeAccount_Click()
{
    DlgSendMessageToTwitter_ChangeAccount account(this);
    account.tTwitterUsername()->setText(sTwitterMessage_Username);
    account.tTwitterPassword()->setText(sTwitterMessage_Password);
    DialogSeam::showModal(account);
    // Without OK the fields and the registry stay as they were. With OK the new account is used at
    // once and also stored, the keys being created before the values are written.
    if (!account.OKPressed) return;
    sTwitterMessage_Username = account.tTwitterUsername()->text();
    sTwitterMessage_Password = account.tTwitterPassword()->text();
    m_ui->labCurrentTwitterUsername->setText(sTwitterMessage_Username);
    KORB2000::CreateRegKey(CurrentUser, QStringLiteral("Software\\Tarnwick\\Orvane"));
    KORB2000::CreateRegKey(CurrentUser, QString::fromLatin1(T::TwitterAccountKey));
    KORB2000::SetRegKeyStr(CurrentUser, QString::fromLatin1(T::TwitterAccountKey), QStringLiteral("U1"),
                           T::EncryptDecrypt::ProtectAccountValue(sTwitterMessage_Username));
    KORB2000::SetRegKeyStr(CurrentUser, QString::fromLatin1(T::TwitterAccountKey), QStringLiteral("U2"),
                           T::EncryptDecrypt::ProtectAccountValue(sTwitterMessage_Password));
}

void DlgSendMessageToTwitter::CmdSendMessage_Click()
{
    const QString message = m_ui->tTwitterMessage->toPlainText();
    if (message.isEmpty()) return information(QStringLiteral("There is no message to send!"));
    // With shortening on, the typed length does not count, since long addresses may still shrink.
    // The sending window then checks the shortened text and reports TwitterTooLong, which is
    // handled further down.
    if (!m_ui->cShortenURLs->isChecked() && message.size() > T::TwitterMaxMessage) return information(TooLong);
    if (sTwitterMessage_Username.isEmpty())
        return information(QStringLiteral("No Twitter username has been specified. Can not post message!"));
    if (sTwitterMessage_Password.isEmpty())
        return information(QStringLiteral("No password has been specified. Can not post message!"));

    // The results are copied out of the block because the confirmation is destroyed at its end,
    // before a further message box can open.
    qint16 code = 0;
    {
        DlgSendMessageToTwitter_Confirm confirm(this);
        confirm.sTwitterMessage_Username = sTwitterMessage_Username;
        confirm.sTwitterMessage_Password = sTwitterMessage_Password;
        confirm.setMessage(message);
        confirm.bShortenURLs = m_ui->cShortenURLs->isChecked();
        DialogSeam::showModal(confirm);
        if (confirm.bCancelPressed) {
            nErrorCode = 0;
            return;
        }
        code = confirm.nErrorCode;
        nErrorCode = code;
        sTwitterStatus = confirm.sTwitterStatus;
    }
    // The window stays open here with the text intact, so the user can cut it and send again.
    if (code == T::TwitterTooLong) return information(TooLong);
    // Exactly one flag is set: code 0 gives the success window, code 1 would give the error
    // window.
    bShowMessageSentDialogBox = code <= 0;
    bShowErrorDialogBox = code > 0;
    accept();
}

void DlgSendMessageToTwitter::CloseButton_Click()
{
    bClosePressed = true;
    accept();
}

void OpenSendMessageToTwitterDialogBox(QWidget* owner)
{
    DlgSendMessageToTwitter message(owner);
    DialogSeam::showModal(message);
    // The title bar's close box and Escape do not set bClosePressed, but they leave both result
    // flags false, so no further window opens then either.
    if (message.bClosePressed) return;
    if (message.bShowMessageSentDialogBox) {
        DlgSendMessageToTwitter_MessageSent sent(owner);
        sent.sTwitterMessage_Username = message.sTwitterMessage_Username;
        DialogSeam::showModal(sent);
    }
    if (message.bShowErrorDialogBox) {
        DlgSendMessageToTwitter_Error error(owner);
        error.nErrorCode = message.nErrorCode;
        DialogSeam::showModal(error);
    }
}

} // namespace ov::ui
