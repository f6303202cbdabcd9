// A handler of the dialog seam answers for the input box and the folder picker, and no window
// opens while it is there.
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/SelectDir.h"
#include "editor/ui/project/XInputBox.h"

#include "testsupport/UiTestApp.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace seam = ov::ui::DialogSeam;

// Runs both functions with handlers installed and then without them, so the second half also
// proves that the watcher would have noticed a window in the first.
TEST(DialogSeam, HandlersAnswerInPlaceOfTheWindows)
{
    uitest::app();
    bool windowOpened = false;
    QTimer watch;
    // With an interval of 0 it fires whenever an event loop is running, the one of a modal window
    // included. Closing the window keeps the test from hanging.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget()) {
            windowOpened = true;
            QApplication::activeModalWidget()->close();
        }
    });
    watch.start(0);

    QString asked;
    seam::setFolderHandler([&](QWidget*, const QString& prompt, const QString& preset) {
        asked = prompt + u'|' + preset;
        return QStringLiteral("D:\\Chosen");
    });
    // Captured by reference below, so each case changes the handler's answer by assigning to it.
    std::optional<QString> input = QStringLiteral("abcdef");
    seam::setInputHandler([&](QWidget*, const QString& caption, const QString& prompt, const QString& start) {
        asked = caption + u'|' + prompt + u'|' + start;
        return input;
    });

    EXPECT_EQ(ov::ui::pickFolder(nullptr, QStringLiteral("Pick"), QStringLiteral("C:\\Start")),
              QStringLiteral("D:\\Chosen"));
    EXPECT_EQ(asked, QStringLiteral("Pick|C:\\Start"));

    const struct {
        std::optional<QString> answer;
        int maxLength;
        QString text;
        bool ok;
    } cases[] = {
        {QStringLiteral("abcdef"), 0, QStringLiteral("abcdef"), true},
        {QStringLiteral("abcdef"), 3, QStringLiteral("abc"), true}, // the box's length limit still holds
        {QString(), 0, QString(), true},                            // an empty entry is not Cancel
        {std::nullopt, 0, QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxLength);
        input = c.answer;
        // Starts as the opposite of the expected value, so the check fails if inputBox() never
        // writes the flag.
        bool ok = !c.ok;
        EXPECT_EQ(ov::ui::inputBox(nullptr, QStringLiteral("New section"), QStringLiteral("&Section:"),
                                   QStringLiteral("start"), c.maxLength, &ok),
                  c.text);
        EXPECT_EQ(ok, c.ok);
    }
    // Holds the last call's texts, passed on unchanged, with the ampersand still in the prompt.
    EXPECT_EQ(asked, QStringLiteral("New section|&Section:|start"));
    EXPECT_FALSE(windowOpened);

    // Without handlers the windows are back.
    seam::setFolderHandler({});
    // Both handlers refer to local variables, so they must be gone before the test returns.
    seam::setInputHandler({});
    // The real picker opens now and the watcher closes it, which counts as Cancel and gives an
    // empty path.
    EXPECT_EQ(ov::ui::pickFolder(nullptr, QStringLiteral("Pick"), QStringLiteral("C:\\")), QString());
    EXPECT_TRUE(windowOpened);
}

} // namespace
