// The Twitter message's windows with a poster that records: the count, the send checks and their
// messages, the account, the confirmation, the progress window and the result windows.
#include "ServicesFixture.h"

#include "editor/project/Korb2000Bindings.h"
#include "editor/shell/TwitterPoster.h"
#include "editor/ui/shell/DlgSendMessageToTwitter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace servicestest;
namespace T = ov::shell;

// Posts nothing anywhere: records the message and answers with a preset code.
class FakePoster : public T::TwitterPoster {
public:
    // The base class is handed an opener that only answers true, so no browser starts. The factory
    // makes a poster for a send and the dialog code owns it, so the record of messages is held by
    // reference in the fixture.
    FakePoster(std::vector<QString>& posted, int code)
        : T::TwitterPoster([](const QString&) { return true; }), m_posted(posted), m_code(code)
    {
    }
    // The sign of the code decides the result: zero and negative codes count as sent, positive
    // ones as failed. So 0 and -4 return true, while 2, 77 and 1001 return false and leave the
    // code in m_errorCode for the caller to read.
    bool PostMessage(const QString& message) override
    {
        m_posted.push_back(message);
        m_errorCode = m_code;
        m_status = QStringLiteral("status %1").arg(m_code);
        return m_code <= 0;
    }

private:
    // Refers to the fixture's vector, which must outlive the poster; the tests read it after the
    // poster is gone.
    std::vector<QString>& m_posted;
    int m_code;
};

const QString Key = QString::fromLatin1(T::TwitterAccountKey);

// Reads straight from the registry layer, past the account code, so a test sees the stored form
// and not the decoded one. A null QString equals an empty one, so comparing with QString() does
// not tell a missing value from an empty one.
QString storedValue(const char* name)
{
    QString value;
    ov::KORB2000::GetRegKeyStr(2, Key, QString::fromLatin1(name), value);
    return value;
}

// Writes the text as given, with no protection added, which lets a test plant plain or legacy
// values before a window reads them.
void storeRaw(const char* name, const QString& value)
{
    ov::KORB2000::CreateRegKey(2, QStringLiteral("Software\\Tarnwick\\Orvane"));
    ov::KORB2000::CreateRegKey(2, Key);
    ov::KORB2000::SetRegKeyStr(2, Key, QString::fromLatin1(name), value);
}

// Drives the real windows through onModal, which maps a window's class name to the handler that
// operates it while it is open. SetUp installs handlers that let a send run to its end; a test
// replaces only the entries it wants to behave differently, then checks modals, messages and
// posted.
class TwitterWindowsTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // The lambda reads code when a poster is made, so a test can change the member between two
        // sends without installing the factory again. The factory that was set before is kept for
        // TearDown.
        m_previousFactory =
            ov::ui::setTwitterPosterFactory([this] { return std::make_unique<FakePoster>(posted, code); });
        // The progress window runs its timers and closes itself.
        onModal["ov::ui::DlgSendMessageToTwitter_Sending"] = [](QDialog& d) {
            // Waits up to three seconds for the window to hide by itself. The wait keeps the event
            // loop running, which the window's timers need.
            EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.isVisible(); }, 3000));
        };
        onModal["ov::ui::DlgSendMessageToTwitter_Confirm"] = [](QDialog& d) {
            QTest::mouseClick(child<QPushButton>(d, "CmdSendMessage"), Qt::LeftButton);
        };
        onModal["ov::ui::DlgSendMessageToTwitter_MessageSent"] = [](QDialog& d) { d.accept(); };
        // The label texts are copied here because the window is gone by the time the test can
        // compare them.
        onModal["ov::ui::DlgSendMessageToTwitter_Error"] = [this](QDialog& d) {
            errorTitle = child<QLabel>(d, "labTitle")->text();
            errorText = child<QLabel>(d, "labInfo")->text();
            d.accept();
        };
    }
    void TearDown() override
    {
        // The installed factory captures this fixture, so it has to be taken out before the
        // fixture is destroyed; otherwise a later window would call into a dead object.
        ov::ui::setTwitterPosterFactory(m_previousFactory);
        ServicesTest::TearDown();
    }

    // Types the message, sets the check box and presses Send, then closes with Close when the
    // window is still open.
    void send(const QString& message, bool shorten)
    {
        // Captures the message by value because the handler stays in onModal after send() has
        // returned, when the caller's string may be gone.
        onModal["ov::ui::DlgSendMessageToTwitter"] = [=, this](QDialog& d) {
            child<QPlainTextEdit>(d, "tTwitterMessage")->setPlainText(message);
            child<QCheckBox>(d, "cShortenURLs")->setChecked(shorten);
            QTest::mouseClick(child<QPushButton>(d, "CmdSendMessage"), Qt::LeftButton);
            // A refused or failed send leaves the window open, and the modal call below would not
            // return until something closes it.
            if (d.isVisible()) QTest::mouseClick(child<QPushButton>(d, "CloseButton"), Qt::LeftButton);
        };
        ov::ui::OpenSendMessageToTwitterDialogBox(nullptr);
    }

    // Reduces the recorded message boxes to their texts so that one comparison checks number,
    // order and wording; titles are checked apart.
    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> out;
        for (const auto& m : messages.messages)
            out.push_back(m.text);
        return out;
    }

    std::vector<QString> posted;
    // The result code for the next poster; the default 0 means success.
    int code = 0;
    QString errorTitle, errorText;

private:
    ov::ui::TwitterPosterFactory m_previousFactory;
};

TEST_F(TwitterWindowsTest, CountLabelAndColour)
{
    // The fixed part has 23 characters and the filler 17, which makes an address of 40.
    const QString url40 = S("http://www.example.com/") + QString(17, u'p');
    struct Case {
        QString message;
        bool shorten;
        QString label;
        QColor colour;
    };
    // The limit is 140. In the second case 110 + 40 gives 150 characters, but the address counts
    // as 22 when shortened, so the figure in brackets is 110 + 22 = 132 and the text stays black.
    // Without shortening, 141 is one too many and turns the text dark red.
    const Case cases[] = {
        {QString(141, u'a'), false, S("141"), QColor(128, 0, 0)},
        {QString(110, u'a') + url40, true, S("150  (132)"), QColor(0, 0, 0)},
        {QString(300, u'b'), false, S("256"), QColor(128, 0, 0)}, // the box takes 256
    };
    ov::ui::DlgSendMessageToTwitter dlg;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        // The check box is set before the text, so that the count made on the text change already
        // sees the wanted setting.
        child<QCheckBox>(dlg, "cShortenURLs")->setChecked(c.shorten);
        child<QPlainTextEdit>(dlg, "tTwitterMessage")->setPlainText(c.message);
        EXPECT_EQ(child<QLabel>(dlg, "labCharCount")->text(), c.label);
        EXPECT_EQ(child<QPlainTextEdit>(dlg, "tTwitterMessage")->palette().color(QPalette::Text), c.colour);
    }
    // A click on the check box counts again.
    child<QCheckBox>(dlg, "cShortenURLs")->setChecked(false);
    child<QPlainTextEdit>(dlg, "tTwitterMessage")->setPlainText(QString(110, u'a') + url40);
    // Uses click() because setChecked() does not emit clicked(). The text is left alone, so the
    // new label can only come from the box.
    child<QCheckBox>(dlg, "cShortenURLs")->click();
    EXPECT_EQ(child<QLabel>(dlg, "labCharCount")->text(), S("150  (132)"));
}

TEST_F(TwitterWindowsTest, SendChecksAndTheirMessages)
{
    const QString url40 = S("http://www.example.com/") + QString(17, u'p');
    struct Case {
        const char* user;
        const char* password;
        QString message;
        bool shorten;
        const char* info; // "" when the message goes out
    };
    // The cases cover the checks one by one: empty text, length, user name, password. In the
    // fifth, 130 + 1 + 22 = 153 is still over 140 after shortening; in the last, 110 + 22 = 132
    // fits although the raw text has 150.
    const Case cases[] = {
        {"me", "pw", QString(), false, "There is no message to send!"},
        {"me", "pw", QString(141, u'a'), false,
         "Can not send! The message is to long. A Twitter message (tweet) must be max 140 characters long."},
        {"", "pw", S("hello"), false, "No Twitter username has been specified. Can not post message!"},
        {"me", "", S("hello"), false, "No password has been specified. Can not post message!"},
        // Shortening on: the checks pass, the counted length decides after shortening.
        {"me", "pw", QString(130, u'a') + S(" ") + url40, true,
         "Can not send! The message is to long. A Twitter message (tweet) must be max 140 characters long."},
        {"me", "pw", QString(110, u'a') + url40, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        storeRaw("U1", S(c.user));
        storeRaw("U2", S(c.password));
        // The fixture's records grow with each send, so they are emptied to make the checks below
        // speak of this case alone.
        messages.messages.clear();
        posted.clear();
        modals.clear();
        send(c.message, c.shorten);
        // An empty info text marks the case that must go out.
        if (*c.info) {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{c.info});
            for (const auto& m : messages.messages)
                EXPECT_EQ(m.title, "Information");
            EXPECT_TRUE(posted.empty());
            EXPECT_EQ(std::count(modals.begin(), modals.end(), "ov::ui::DlgSendMessageToTwitter_MessageSent"), 0);
        } else {
            EXPECT_TRUE(messages.messages.empty());
            // The poster receives the message as typed, with the address at its full length;
            // shortening affects the count only.
            EXPECT_EQ(posted, std::vector<QString>{c.message});
            EXPECT_EQ(modals.back(), "ov::ui::DlgSendMessageToTwitter_MessageSent");
        }
    }
}

TEST_F(TwitterWindowsTest, ResultCodesPickTheResultWindow)
{
    storeRaw("U1", S("me"));
    storeRaw("U2", S("pw"));
    struct Case {
        int code;
        const char* window;
        const char* title;
        const char* text;
    };
    // Code 77 stands for a code without texts of its own: the error window still opens, but both
    // labels are empty.
    const Case cases[] = {
        {0, "ov::ui::DlgSendMessageToTwitter_MessageSent", "", ""},
        {-4, "ov::ui::DlgSendMessageToTwitter_MessageSent", "", ""},
        {1001, "ov::ui::DlgSendMessageToTwitter_Error", "Authentication failed!",
         "Can not login to account. Username or password seems to be invalid. Check these and try again."},
        {2, "ov::ui::DlgSendMessageToTwitter_Error", "Sending failed!",
         "The message could not be handed to your web browser."},
        {77, "ov::ui::DlgSendMessageToTwitter_Error", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        code = c.code;
        modals.clear();
        // A value no window shows, so that empty labels for code 77 prove that the error window
        // was read and not that its handler never ran.
        errorTitle = errorText = S("unset");
        send(S("hello"), false);
        EXPECT_EQ(modals.back(), c.window);
        if (std::string(c.window).ends_with("Error")) {
            EXPECT_EQ(errorTitle, S(c.title));
            EXPECT_EQ(errorText, S(c.text));
        }
    }
}

TEST_F(TwitterWindowsTest, CancelPostsNothing)
{
    storeRaw("U1", S("me"));
    storeRaw("U2", S("pw"));
    // The confirmation can be left by its button or by its close box, and both must count as a
    // refusal.
    const std::function<void(QDialog&)> cancels[] = {
        [](QDialog& d) { QTest::mouseClick(child<QPushButton>(d, "CancelButton"), Qt::LeftButton); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& cancel : cancels) {
        onModal["ov::ui::DlgSendMessageToTwitter_Confirm"] = cancel;
        modals.clear();
        posted.clear();
        bool stillOpen = false;
        // Replaces send() here because the state right after the click matters. The click returns
        // once the nested confirmation has ended, so stillOpen tells whether the message window
        // survived the refusal.
        onModal["ov::ui::DlgSendMessageToTwitter"] = [&](QDialog& d) {
            child<QPlainTextEdit>(d, "tTwitterMessage")->setPlainText(S("hello"));
            QTest::mouseClick(child<QPushButton>(d, "CmdSendMessage"), Qt::LeftButton);
            stillOpen = d.isVisible();
            d.close(); // the close box: no further window
        };
        ov::ui::OpenSendMessageToTwitterDialogBox(nullptr);
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(posted.empty());
        // The exact list shows that neither the progress window nor a result window opened.
        EXPECT_EQ(modals, (std::vector<std::string>{"ov::ui::DlgSendMessageToTwitter",
                                                    "ov::ui::DlgSendMessageToTwitter_Confirm"}));
    }
    // The progress window closed before the post started counts as a cancel.
    onModal["ov::ui::DlgSendMessageToTwitter_Confirm"] = [](QDialog& d) {
        QTest::mouseClick(child<QPushButton>(d, "CmdSendMessage"), Qt::LeftButton);
    };
    // Closes the window at once instead of waiting, so its timers get no chance to start the post.
    onModal["ov::ui::DlgSendMessageToTwitter_Sending"] = [](QDialog& d) { d.close(); };
    posted.clear();
    modals.clear();
    send(S("hello"), false);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(std::count(modals.begin(), modals.end(), "ov::ui::DlgSendMessageToTwitter_MessageSent"), 0);
}

TEST_F(TwitterWindowsTest, BrowserPosterGetsTheComposeAddress)
{
    // An empty factory brings back the poster that opens the browser; TearDown still restores the
    // earlier factory. The opener of the base fixture records the addresses in opened.
    ov::ui::setTwitterPosterFactory({});
    storeRaw("U1", S("me"));
    storeRaw("U2", S("pw"));
    onModal["ov::ui::DlgSendMessageToTwitter_MessageSent"] = [](QDialog& d) {
        QTest::mouseClick(child<QLabel>(d, "labView"), Qt::LeftButton);
        d.accept();
    };
    send(S("Hello & good bye"), false);
    // The space becomes %20 and the ampersand %26, since a bare & would end the text parameter.
    // The second address comes from the click on labView and carries the stored user name.
    EXPECT_EQ(opened, (std::vector<QString>{S("https://twitter.com/intent/tweet?text=Hello%20%26%20good%20bye"),
                                            S("https://twitter.com/me")}));
}

TEST_F(TwitterWindowsTest, AccountIsStoredProtectedAndLegacyValuesRead)
{
    // CryEncryptStr changes the string in place. The user name is planted in the legacy scrambled
    // form with its prefix and the password as plain text, so both older forms are read in one
    // pass.
    QString scrambled = S("olduser");
    ov::KORB2000::CryEncryptStr(scrambled, T::EncryptDecrypt::LegacyAccountKey);
    storeRaw("U1", S("ENCRYPTED:") + scrambled);
    storeRaw("U2", S("plainpass"));
    QString shownUser, shownPassword, label;
    std::vector<QString> labelsAtOpen;
    onModal["ov::ui::DlgSendMessageToTwitter_ChangeAccount"] = [&](QDialog& d) {
        shownUser = child<QLineEdit>(d, "tTwitterUsername")->text();
        shownPassword = child<QLineEdit>(d, "tTwitterPassword")->text();
        child<QLineEdit>(d, "tTwitterUsername")->setText(S("newuser"));
        child<QLineEdit>(d, "tTwitterPassword")->setText(S("newpass"));
        QTest::mouseClick(child<QPushButton>(d, "OKButton"), Qt::LeftButton);
    };
    // The click runs the account window to its end before it returns, so the label is read once
    // before and once after the change. The handler also serves the next two openings, each adding
    // an entry to labelsAtOpen.
    onModal["ov::ui::DlgSendMessageToTwitter"] = [&](QDialog& d) {
        labelsAtOpen.push_back(child<QLabel>(d, "labCurrentTwitterUsername")->text());
        QTest::mouseClick(child<QPushButton>(d, "CmdChangeAccount"), Qt::LeftButton);
        label = child<QLabel>(d, "labCurrentTwitterUsername")->text();
        d.close();
    };
    ov::ui::OpenSendMessageToTwitterDialogBox(nullptr);
    EXPECT_EQ(labelsAtOpen, std::vector<QString>{S("olduser")});
    EXPECT_EQ(shownUser, S("olduser"));
    EXPECT_EQ(shownPassword, S("plainpass"));
    EXPECT_EQ(label, S("newuser"));
    for (const auto& [name, text] : {std::pair{"U1", S("newuser")}, std::pair{"U2", S("newpass")}}) {
        const QString stored = storedValue(name);
        // Checks the stored form as well as the decoded text, so a value saved as plain text would
        // fail.
        EXPECT_TRUE(stored.startsWith(S(T::EncryptDecrypt::AccountProtectedMarker))) << name;
        EXPECT_EQ(T::EncryptDecrypt::UnprotectAccountValue(stored), text);
    }
    // Cancel in the account window stores nothing; OK with empty boxes stores empty values.
    onModal["ov::ui::DlgSendMessageToTwitter_ChangeAccount"] = [](QDialog& d) {
        child<QLineEdit>(d, "tTwitterUsername")->clear();
        QTest::mouseClick(child<QPushButton>(d, "CancelButton"), Qt::LeftButton);
    };
    ov::ui::OpenSendMessageToTwitterDialogBox(nullptr);
    EXPECT_EQ(T::EncryptDecrypt::UnprotectAccountValue(storedValue("U1")), S("newuser"));
    EXPECT_EQ(labelsAtOpen.back(), S("newuser")); // the next command reads the stored account
    onModal["ov::ui::DlgSendMessageToTwitter_ChangeAccount"] = [](QDialog& d) {
        child<QLineEdit>(d, "tTwitterUsername")->clear();
        child<QLineEdit>(d, "tTwitterPassword")->clear();
        QTest::mouseClick(child<QPushButton>(d, "OKButton"), Qt::LeftButton);
    };
    ov::ui::OpenSendMessageToTwitterDialogBox(nullptr);
    // An empty name is stored as a truly empty value, without the marker, so the send check below
    // can recognise it.
    EXPECT_EQ(storedValue("U1"), QString());
    messages.messages.clear();
    send(S("hello"), false);
    EXPECT_EQ(messageTexts(),
              std::vector<std::string>{"No Twitter username has been specified. Can not post message!"});
}

TEST_F(TwitterWindowsTest, HiddenCommandStillRuns)
{
    ov::ui::MainForm& w = start();
    w.raiseCommand(164);
    EXPECT_EQ(modals, std::vector<std::string>{"ov::ui::DlgSendMessageToTwitter"});
}

} // namespace
