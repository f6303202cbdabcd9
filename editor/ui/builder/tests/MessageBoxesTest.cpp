/*
 * Checks the translation between Windows message box flags and QMessageBox in both directions:
 * flags to buttons and icon, and the pressed button back to a Windows answer. The first test
 * builds boxes without showing them, the second runs real modal boxes through the platform's
 * message handler, and the third checks the scripted replacement that UI tests use in place of
 * real boxes.
 */
#include "editor/ui/builder/MessageBoxes.h"

#include "testsupport/ScriptedMessages.h"
#include "testsupport/UiTestApp.h"

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

namespace P = orvane::platform;
using B = QMessageBox;

TEST(MessageBoxes, StyleGivesButtonsAndIcon)
{
    uitest::app();
    struct Case {
        unsigned flags;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        int unanswered; // closed without a button
    };
    // The low values choose the buttons and the added 16, 32, 48 or 64 the icon; with none added
    // there is no icon. A box closed without a button answers Cancel where it has one and
    // otherwise its first button, so MbYesNo gives IdYes.
    const Case cases[] = {
        {P::MbOk, B::Ok, B::NoIcon, P::IdOk},
        {P::MbOkCancel | 16, B::Ok | B::Cancel, B::Critical, P::IdCancel},
        {P::MbYesNo | 32, B::Yes | B::No, B::Question, P::IdYes},
        {P::MbYesNoCancel | 48, B::Yes | B::No | B::Cancel, B::Warning, P::IdCancel},
        {P::MbRetryCancel | 64, B::Retry | B::Cancel, B::Information, P::IdCancel},
        {P::MbAbortRetryIgnore | 16, B::Abort | B::Retry | B::Ignore, B::Critical, P::IdAbort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The texts come in as single-byte Western characters, 0xE9 for é and 0xEE for î, and must
        // arrive in the box as Unicode.
        auto box = ov::ui::makeMessageBox("Caf\xe9 is open", "T\xeetle", c.flags);
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Tîtle"));
        EXPECT_EQ(box->text(), QString::fromUtf8("Café is open"));
        EXPECT_EQ(box->standardButtons(), c.buttons);
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(ov::ui::messageAnswer(*box, c.flags), c.unanswered);
    }
}

// Presses a button of the box that is shown modally next.
void pressLater(QMessageBox::StandardButton which)
{
    // Has to be called before the box is opened, because showMessage blocks. The zero timer fires
    // once the box runs its own event loop, when it is the active modal widget.
    QTimer::singleShot(0, [which] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(which)->click();
    });
}

TEST(MessageBoxes, HandlerShowsTheBoxAndReturnsTheWindowsAnswer)
{
    uitest::app();
    const P::MessageHandler before = ov::ui::installMessageBoxHandler();
    const struct {
        unsigned flags;
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {
        {P::MbYesNoCancel | 32, B::No, P::IdNo},
        {P::MbRetryCancel, B::Retry, P::IdRetry},
        {P::MbAbortRetryIgnore, B::Ignore, P::IdIgnore},
        {P::MbOkCancel, B::Cancel, P::IdCancel},
        {P::MbOk | 64, B::Ok, P::IdOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        pressLater(c.press);
        EXPECT_EQ(P::showMessage("Go on?", "Question", c.flags), c.answer);
    }
    // The handler is shared by the whole process, so the earlier one goes back for the tests that
    // follow.
    P::setMessageHandler(before);
}

TEST(MessageBoxes, ScriptedAnswersAreTakenInOrderAndMessagesRecorded)
{
    uitest::ScriptedMessages script;
    script.answers = {P::IdNo, P::IdCancel};
    EXPECT_EQ(P::showMessage("one", "A", P::MbYesNo), P::IdNo);
    EXPECT_EQ(P::showMessage("two", "B", P::MbOkCancel | 48), P::IdCancel);
    EXPECT_EQ(P::showMessage("three", "C", P::MbYesNo), P::IdYes); // queue empty: first button
    ASSERT_EQ(script.messages.size(), 3u);
    EXPECT_EQ(script.messages[1].text, "two");
    EXPECT_EQ(script.messages[1].title, "B");
    EXPECT_EQ(script.messages[1].flags, P::MbOkCancel | 48u);
}

} // namespace
