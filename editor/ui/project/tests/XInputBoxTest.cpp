/*
 * Checks the one-line input box, first as a bare XInputBox and then through the inputBox function,
 * which runs it modally. For the modal cases whenShown queues an action that finds the visible
 * box, reads or edits its controls and closes it, after which inputBox returns. It must be called
 * before inputBox, since that call blocks until the box is closed.
 */
#include "editor/ui/project/XInputBox.h"
#include "editor/ui/project/HelpTopic.h"

#include "testsupport/UiTestApp.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

void pressEscape(QWidget& w)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &escape);
}

using ov::ui::XInputBox;

// inputBox keeps its dialog to itself, so the box is found among the visible top-level widgets;
// null means that none is shown.
XInputBox* shownBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<XInputBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

// Acts on the box once the modal loop shows it.
void whenShown(std::function<void(XInputBox&)> act)
{
    // The action is copied into the lambda because whenShown returns before the timer fires.
    // Whatever the action itself refers to must live until inputBox returns.
    QTimer::singleShot(0, [act] {
        XInputBox* box = shownBox();
        if (!box) {
            ADD_FAILURE() << "no input box shown";
            // Ends the event loops, so that a missing box fails the test instead of hanging it.
            QCoreApplication::exit(1);
            return;
        }
        act(*box);
    });
}

TEST(XInputBox, LoadsEmptyWithItsControls)
{
    uitest::app();
    XInputBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Title"));
    EXPECT_FALSE(box.OKPressed);
    EXPECT_EQ(box.tInputData->text(), QString());
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("InfoText")), box.InfoText);
    EXPECT_EQ(box.findChild<QLineEdit*>(QStringLiteral("tInputData")), box.tInputData);
    EXPECT_EQ(box.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), QStringLiteral("OK"));
    EXPECT_EQ(box.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("Cancel"));
}

// An empty answer can mean Cancel or OK on an empty field, so only the ok flag tells the two
// apart. The text typed before Cancel, Escape or a close from the title bar is dropped.
TEST(XInputBox, TheAnswerAfterEachWayOfClosing)
{
    uitest::app();
    struct Case {
        const char* name;
        const char* typed; // replaces the start text; nullptr keeps it
        std::function<void(XInputBox&)> close;
        const char* text;
        bool okPressed;
    } cases[] = {
        {"OK keeps the typed text", "Setup files", [](XInputBox& b) { b.cmdOK->click(); }, "Setup files", true},
        {"OK keeps the start text", nullptr, [](XInputBox& b) { b.cmdOK->click(); }, "Start", true},
        {"OK on an empty field", "", [](XInputBox& b) { b.cmdOK->click(); }, "", true},
        {"Cancel after typing", "Setup files", [](XInputBox& b) { b.cmdCancel->click(); }, "", false},
        {"Escape after typing", "Setup files", [](XInputBox& b) { pressEscape(b); }, "", false},
        {"title-bar box", "Setup files", [](XInputBox& b) { b.close(); }, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString caption, prompt;
        whenShown([&](XInputBox& box) {
            caption = box.windowTitle();
            prompt = box.InfoText->text();
            if (c.typed) {
                // insert adds at the cursor, so without the clear the typed text would be joined
                // to "Start". An empty typed string therefore leaves the field empty, while
                // nullptr skips this block.
                box.tInputData->clear();
                box.tInputData->insert(QString::fromUtf8(c.typed));
            }
            c.close(box);
        });
        // Starts as the opposite of the expected value, so the check below fails if inputBox
        // leaves the flag untouched.
        bool ok = !c.okPressed;
        const QString text = ov::ui::inputBox(nullptr, QStringLiteral("New section"), QStringLiteral("&Section:"),
                                              QStringLiteral("Start"), 0, &ok);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_EQ(ok, c.okPressed);
        EXPECT_EQ(caption, QStringLiteral("New section"));
        EXPECT_EQ(prompt, QStringLiteral("&Section:"));
    }
}

TEST(XInputBox, MaximumLengthCutsTheStartTextAndTheCallersTopicIsBound)
{
    uitest::app();
    // Neither of the expected topics, 144 and 0, so a callback that never ran would show up.
    int topic = -1;
    whenShown([&](XInputBox& box) {
        topic = ov::ui::helpTopic(box);
        box.cmdOK->click();
    });
    // With a maximum of 5 the eight letters "ABCDEFGH" are cut to "ABCDE" without any typing. The
    // null pointer shows that a caller may leave out the ok flag.
    EXPECT_EQ(ov::ui::inputBox(nullptr, QStringLiteral("Key"), QStringLiteral("&Key:"), QStringLiteral("ABCDEFGH"), 5,
                               nullptr, 144),
              QStringLiteral("ABCDE"));
    EXPECT_EQ(topic, 144);
    whenShown([&](XInputBox& box) {
        topic = ov::ui::helpTopic(box);
        box.cmdOK->click();
    });
    ov::ui::inputBox(nullptr, QStringLiteral("Key"), QStringLiteral("&Key:"), QString());
    // A caller that names no topic gets 0, not the 144 of the box before.
    EXPECT_EQ(topic, 0);
}

} // namespace
