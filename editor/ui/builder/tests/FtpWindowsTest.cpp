/*
 * Drives the port box, the FTP settings dialog, the upload window and the signing password box as
 * a user would, finding their widgets by object name and checking what each one leaves behind.
 * Windows that would block in a modal loop are answered by a ModalScript, which holds its own
 * handler in DialogSeam for the length of a scope. The upload test sends a real file to an FTP
 * server on the local machine, with the connection data taken from the shared project options.
 * Tests that install an upload runner or a password asker set them back to empty at their end,
 * since these hooks would stay for the next test.
 */
#include "editor/ui/builder/DlgFTPOptions.h"
#include "editor/ui/builder/DlgFTPOptionsPort.h"
#include "editor/ui/builder/DlgFTPTransfer.h"
#include "editor/ui/builder/SigningWindows.h"

#include "controls/ferrylink/tests/FtpServer.h"
#include "editor/builder/CodeSign.h"
#include "editor/builder/FtpUpload.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/Text.h"
#include "editor/ui/project/DialogSeam.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace ov::ui;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

template <typename T> T* child(QWidget& w, const char* name)
{
    // A missing widget is reported by its name before the caller uses the pointer, so a renamed
    // widget can be told from a wrong value.
    T* c = w.findChild<T*>(q(name));
    EXPECT_TRUE(c) << name;
    return c;
}

// Answers every modal window with the steps given, then restores the real windows.
struct ModalScript {
    // The handler in force is kept and put back by the destructor, so scripts can nest. The
    // lambdas capture locals by reference: declare those before the script, so that they outlive
    // it.
    explicit ModalScript(DialogSeam::ModalHandler h) { before = DialogSeam::setModalHandler(std::move(h)); }
    ~ModalScript() { DialogSeam::setModalHandler(before); }
    DialogSeam::ModalHandler before;
};

TEST(DlgFTPOptionsPortTest, ATextThatIsNoNumberBecomes21)
{
    uitest::app();
    // The text counts as a number only as a whole and after trimming: " 990 " gives 990, while
    // "12x" falls back to 21. The range is not checked, so 0 and -5 go through as typed.
    const struct {
        const char* typed;
        const char* port;
    } cases[] = {{"2121", "2121"}, {" 990 ", "990"}, {"abc", "21"}, {"", "21"},
                 {"0", "0"},       {"-5", "-5"},     {"12x", "21"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DlgFTPOptionsPort dlg;
        EXPECT_EQ(dlg.windowTitle(), q("Port number (FTP)"));
        EXPECT_EQ(child<QLineEdit>(dlg, "tPort")->maxLength(), 8);
        child<QLineEdit>(dlg, "tPort")->setText(q(c.typed));
        child<QPushButton>(dlg, "OKButton")->click();
        EXPECT_TRUE(dlg.OKPressed);
        EXPECT_EQ(dlg.port(), q(c.port));
    }
    DlgFTPOptionsPort dlg;
    // Set beforehand, so that the check below fails unless Cancel really clears it.
    dlg.OKPressed = true;
    child<QPushButton>(dlg, "CancelButton")->click();
    EXPECT_FALSE(dlg.OKPressed);
}

TEST(DlgFTPOptionsTest, ADomainNeedsADotAndFiveCharacters)
{
    uitest::app();
    // Both conditions are tried apart: "ftpserver" is long enough but has no dot, "a.bc" has a dot
    // but four characters, and "ab.cd" just passes with five. An empty name is accepted, as no
    // server need be given.
    const struct {
        const char* server;
        bool accepted;
    } cases[] = {{"", true}, {"ftpserver", false}, {"a.bc", false}, {"ab.cd", true}, {"ftp.example.com", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        DlgFTPOptions dlg;
        dlg.show();
        child<QLineEdit>(dlg, "tFtpServer")->setText(q(c.server));
        // Must exist before the click, because the refusal is shown while the click is still being
        // handled.
        uitest::ScriptedMessages messages;
        child<QPushButton>(dlg, "OKButton")->click();
        EXPECT_EQ(dlg.OKPressed, c.accepted);
        EXPECT_EQ(dlg.isVisible(), !c.accepted) << "a refused name keeps the dialog open";
        // ASSERT rather than EXPECT, since messages[0] is read below and must exist.
        ASSERT_EQ(messages.messages.size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            EXPECT_EQ(messages.messages[0].text, "Invalid domain name!");
            EXPECT_EQ(messages.messages[0].title, "Error");
            EXPECT_EQ(messages.messages[0].flags, 48u);
        }
    }
}

TEST(DlgFTPOptionsTest, PortAndPreviousSettings)
{
    uitest::app();
    // Each case starts from port 4021, so Cancel has to leave 4021 while the unreadable "x" has to
    // end at 21.
    const struct {
        const char* typed; // nullptr: Cancel
        int port;
    } cases[] = {{"2121", 2121}, {"x", 21}, {"0", 0}, {nullptr, 4021}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "Cancel");
        DlgFTPOptions dlg;
        dlg.PortNumber = 4021;
        QString shown;
        // Runs inside the click on CmdPort, while the port box is open. The text is noted before
        // anything is typed, which shows that the box was opened with the dialog's current port.
        ModalScript script([&](QDialog& port) {
            shown = port.findChild<QLineEdit*>(q("tPort"))->text();
            if (c.typed == nullptr) return port.findChild<QPushButton*>(q("CancelButton"))->click();
            port.findChild<QLineEdit*>(q("tPort"))->setText(q(c.typed));
            port.findChild<QPushButton*>(q("OKButton"))->click();
        });
        child<QPushButton>(dlg, "CmdPort")->click();
        EXPECT_EQ(shown, q("4021"));
        EXPECT_EQ(dlg.PortNumber, c.port);
        // The number has to be readable by its property name as well. An unknown property would
        // read as 0 here, which the cases other than "0" would catch.
        EXPECT_EQ(dlg.property("PortNumber").toInt(), c.port);
    }

    // What the reader leaves alone stays.
    DlgFTPOptions dlg(nullptr, [](FtpFields& f) {
        // This reader stands in for the stored settings. It sets the server, empties the path and
        // does not touch the user name or the port. An emptied field counts as a change, so "/old"
        // gives way to an empty text, while "me" and 99 stay.
        f.server = q("ftp.example.com");
        f.serverPath.clear();
    });
    child<QLineEdit>(dlg, "tFtpUsername")->setText(q("me"));
    child<QLineEdit>(dlg, "tFtpServerPath")->setText(q("/old"));
    dlg.PortNumber = 99;
    child<QPushButton>(dlg, "CmdGetPreviousSettings")->click();
    EXPECT_EQ(child<QLineEdit>(dlg, "tFtpServer")->text(), q("ftp.example.com"));
    EXPECT_EQ(child<QLineEdit>(dlg, "tFtpUsername")->text(), q("me"));
    EXPECT_EQ(child<QLineEdit>(dlg, "tFtpServerPath")->text(), QString());
    EXPECT_EQ(dlg.PortNumber, 99);
    EXPECT_EQ(child<QLineEdit>(dlg, "tFtpPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child<QPushButton>(dlg, "CmdGetPreviousSettings")->toolTip(),
              q(" Retrieving the settings that were used last time "));
}

TEST(DlgFTPTransferTest, EachUploadRunsInAFreshWindowThatHidesItself)
{
    uitest::app();
    // Without a server to talk to, the cases below would fail for the wrong reason, so the test
    // stops here.
    ASSERT_TRUE(ferrylink::test::ftpServerAvailable());
    const fs::path root = orvane::test::testDir() / "ftproot";
    fs::create_directories(root);
    ferrylink::test::LocalServer server;
    std::string error;
    ASSERT_TRUE(server.startFtp(root, &error)) << error;
    // 5000 bytes are 4.88 KB; the window drops the fraction, hence the "4 KB" expected below.
    const fs::path program = orvane::test::writeFile("SETUP.EXE", orvane::test::randomBytes(5000, 1));
    // RunUpload is given just a name and a path. The rest of the connection comes from these
    // options, so they are filled before the first case; the password follows for each case.
    ov::ProjectOptionsData& p = ov::optionsData();
    p.sFTPTransferServer = q("127.0.0.1");
    p.sFTPTransferUsername = q(ferrylink::test::FtpUser);
    p.sFTPTransferServerPath = q("/");
    p.lFTPTransferPortNumber = server.port();

    InstallUploadWindow();
    // The order matters: a success, a refused login, then a success again. The third case shows
    // that neither the error text nor the error result of the second is carried into the next
    // upload.
    const struct {
        const char* password;
        bool error;
        const char* info; // what the window shows at its end
    } cases[] = {{ferrylink::test::FtpPassword, false,
                  "Uploading 'SETUP.EXE'  (size: 4 KB) to server... It can take a few minutes..."},
                 {"wrong", true, "Can not establish connection with the server!"},
                 {ferrylink::test::FtpPassword, false,
                  "Uploading 'SETUP.EXE'  (size: 4 KB) to server... It can take a few minutes..."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        // Without this the second case would find the file uploaded by the first and the check for
        // its absence would fail. Removing a file that is not there is no error.
        fs::remove(root / "SETUP.EXE");
        p.sFTPTransferPassword = q(c.password);
        QString title, server_, start, end;
        // Takes the place of the modal loop. The first texts are read before any event is handled,
        // and qWaitFor then runs the event loop so that the upload can go on. The window has to
        // hide itself within 10 seconds; its last text can still be read because the dialog object
        // exists until the handler returns.
        ModalScript script([&](QDialog& dlg) {
            title = dlg.windowTitle();
            server_ = dlg.findChild<QLabel*>(q("labServer"))->text();
            start = dlg.findChild<QLabel*>(q("labInfo"))->text();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 10000));
            end = dlg.findChild<QLabel*>(q("labInfo"))->text();
        });
        const ov::FtpUpload::Result r = ov::FtpUpload::RunUpload(q("SETUP.EXE"), ov::text::windowsPathOf(program));
        EXPECT_EQ(title, q("Uploading..."));
        EXPECT_EQ(server_, q("127.0.0.1"));
        EXPECT_EQ(start, q("Opens connection to server..."));
        EXPECT_EQ(end, q(c.info));
        EXPECT_EQ(r.bWasError, c.error);
        // The result alone is not trusted: the file must be in the server's folder after a success
        // and must not be there after a refused login.
        EXPECT_EQ(fs::exists(root / "SETUP.EXE"), !c.error);
    }
    ov::FtpUpload::setRunner({});
}

} // namespace

namespace {

TEST(SigningWindowsTest, ThePasswordIsAskedMaskedAndCancelGivesNone)
{
    uitest::app();
    ov::ui::InstallSigningAndUpload();
    // A stored password would be used without asking, and the box would not appear.
    ov::optionsData().sSignP.clear();
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        QString title;
        // Starts with values the box must not have, so the checks below also fail if no box was
        // shown.
        QLineEdit::EchoMode mode = QLineEdit::Normal;
        int maxLength = 0;
        ModalScript script([&](QDialog& box) {
            title = box.windowTitle();
            auto* field = box.findChild<QLineEdit*>(q("tInputData"));
            mode = field->echoMode();
            maxLength = field->maxLength();
            // Typed in the Cancel case too, so that Cancel has to throw away a text that is really
            // there.
            field->setText(q("typed"));
            box.findChild<QPushButton*>(q(ok ? "cmdOK" : "cmdCancel"))->click();
        });
        EXPECT_EQ(ov::CodeSign::GetSigningPassword(), ok ? q("typed") : QString());
        EXPECT_EQ(title, q("Code signing - Password"));
        EXPECT_EQ(mode, QLineEdit::Password);
        EXPECT_EQ(maxLength, 200);
    }
    ov::CodeSign::setPasswordAsker({});
    ov::FtpUpload::setRunner({});
}

TEST(SigningWindowsTest, APasswordThatWouldBreakTheSignerLineIsRefusedAndAskedAgain)
{
    uitest::app();
    ov::ui::InstallSigningAndUpload();
    ov::optionsData().sSignP.clear();
    struct Step {
        const char* typed;
        bool ok;
    };
    // Each case scripts one answer for each showing of the box. In "two refusals" the quotation
    // mark and the line break are both refused and "pass" is taken, which makes three showings and
    // two messages. The last case shows that an apostrophe, a space, a percent sign and a
    // backslash are allowed.
    const struct {
        const char* name;
        std::vector<Step> steps; // one a showing of the box
        const char* answer;
    } cases[] = {
        {"a quotation mark", {{"pa\"ss", true}, {"pass", true}}, "pass"},
        {"a carriage return, then Cancel", {{"pa\rss", true}, {"", false}}, ""},
        {"a line feed", {{"pa\nss", true}, {"pass", true}}, "pass"},
        {"two refusals", {{"\"", true}, {"a\r\nb", true}, {"pass", true}}, "pass"},
        {"a plain one goes through", {{"pa'ss %x\\", true}}, "pa'ss %x\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::ScriptedMessages messages;
        size_t shown = 0;
        ModalScript script([&](QDialog& box) {
            // One showing more than scripted fails here instead of reading past the end of the
            // steps.
            ASSERT_LT(shown, c.steps.size());
            const Step& step = c.steps[shown++];
            box.findChild<QLineEdit*>(q("tInputData"))->setText(q(step.typed));
            box.findChild<QPushButton*>(q(step.ok ? "cmdOK" : "cmdCancel"))->click();
        });
        EXPECT_EQ(ov::CodeSign::GetSigningPassword(), q(c.answer));
        EXPECT_EQ(shown, c.steps.size());
        // Every showing but the last ends in a refusal, also where the last one is a Cancel, so
        // there is one message fewer than there are steps.
        ASSERT_EQ(messages.messages.size(), c.steps.size() - 1);
        for (const uitest::RecordedMessage& m : messages.messages) {
            EXPECT_EQ(m.text, "Invalid character found in the password!\r\n\r\nThe password that is specified in "
                              "the 'Code signing - Password' box can not contain a quotation mark or a line break. You "
                              "need to create a new password, without a quotation mark or a line break.");
            EXPECT_EQ(m.title, "Invalid Character");
        }
    }
    ov::CodeSign::setPasswordAsker({});
    ov::FtpUpload::setRunner({});
}

} // namespace
