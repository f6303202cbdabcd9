/*
 * Tests the text editor control by itself, without a page or dialog around it. Text goes in
 * through setText, followText, key events and the clipboard, and comes out through text() with CR
 * LF line ends. Along the way the tests check that characters outside Windows-1252 are dropped,
 * that a key hook sees keys before the editor acts on them, and that the selected scheme colours
 * the lines.
 */
#include "editor/ui/contents/SyntaxEditor.h"
#include "editor/project/MainFormState.h"
#include "editor/ui/contents/SyntaxEditorHighlighter.h"

#include "testsupport/UiTestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

namespace S = ov::SyntaxEditorSchemes;
using ov::ui::SyntaxEditor;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Key presses that carry text, as a keyboard layout gives them.
void typeText(QWidget& w, const char* utf8)
{
    // The key code is 0 and only the text is set, so the editor has to judge the character itself.
    // This also allows characters that QTest's key functions can't type.
    for (QChar c : q(utf8)) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&w, &e);
    }
}

// Widgets need an application object, so it is requested before a test creates its editor.
class SyntaxEditorTest : public ::testing::Test {
protected:
    void SetUp() override { uitest::app(); }
};

// Any mix of line ends comes back as CR LF, while the document itself holds no CR. A final break
// opens one more, empty line: "a\nb\r\n" counts three. Line numbers start at 1, and numbers
// outside the text give an empty string.
TEST_F(SyntaxEditorTest, TextInAndOutWithCrLf)
{
    SyntaxEditor editor;
    const struct {
        const char* in;
        const char* out;
        int lines;
        const char* line2;
    } cases[] = {
        {"a\r\nb", "a\r\nb", 2, "b"},
        {"a\nb\r\n", "a\r\nb\r\n", 3, "b"},
        {"a\rb", "a\r\nb", 2, "b"},
        {"", "", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        editor.setText(q(c.in));
        EXPECT_EQ(editor.text(), q(c.out));
        EXPECT_FALSE(editor.toPlainText().contains(QLatin1Char('\r')));
        EXPECT_EQ(editor.lineCount(), c.lines);
        EXPECT_EQ(editor.line(2), q(c.line2));
    }
    EXPECT_EQ(editor.line(0), QString());
    EXPECT_EQ(editor.line(99), QString());

    // A grown model adds only its tail, as one step of the history.
    editor.setText(q("a"));
    // The new text begins with the old "a", so only the rest is inserted and a single undo returns
    // to "a". Text that does not continue the old one, like "other" below, replaces it.
    editor.followText(q("a\r\nb"));
    EXPECT_EQ(editor.text(), q("a\r\nb"));
    editor.undo();
    EXPECT_EQ(editor.text(), q("a"));
    editor.followText(q("other"));
    EXPECT_EQ(editor.text(), q("other"));
}

// Refused characters are dropped one by one while the rest is kept: "x→y" pastes as "xy". Each
// refusal is signalled and also leaves a note in the status bar.
TEST_F(SyntaxEditorTest, TakesOnlyWindows1252)
{
    SyntaxEditor editor;
    int refusals = 0;
    QObject::connect(&editor, &SyntaxEditor::charactersRefused, [&] { ++refusals; });
    const struct {
        const char* name;
        std::function<void()> act;
        const char* text;
        int refusals;
    } cases[] = {
        {"typed ANSI", [&] { typeText(editor, "å€"); }, "å€", 0},
        {"a key without text", [&] { QTest::keyClick(&editor, Qt::Key_Left); }, "", 0},
        {"typed beyond", [&] { typeText(editor, "a→"); }, "a", 1},
        {"pasted mixed",
         [&] {
             QGuiApplication::clipboard()->setText(q("x→y"));
             editor.paste();
         },
         "xy", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before the counter and the status bar are reset, so that only the case's own
        // action is counted.
        editor.setText(QString());
        refusals = 0;
        ov::mainForm().statusBarText.clear();
        c.act();
        EXPECT_EQ(editor.text(), q(c.text));
        EXPECT_EQ(refusals, c.refusals);
        EXPECT_EQ(ov::mainForm().statusBarText.isEmpty(), c.refusals == 0);
    }
}

// The hook gets Windows key codes and a shift mask with 1 for Shift, 2 for Ctrl and 4 for Alt.
// Alt+Shift+A therefore arrives as 65 with 5.
TEST_F(SyntaxEditorTest, KeyHookSeesWindowsCodes)
{
    SyntaxEditor editor;
    std::vector<std::pair<int, int>> seen;
    // Returning true consumes the key, so the editor never inserts the "q"; returning false lets
    // it act as usual.
    editor.setKeyDownHook([&](int code, int shift) {
        seen.emplace_back(code, shift);
        return code == 'Q'; // consumed
    });
    QTest::keyClick(&editor, Qt::Key_Up);
    QTest::keyClick(&editor, Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(&editor, Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(&editor, Qt::Key_Q);
    QTest::keyClick(&editor, Qt::Key_F1);
    // The modifier keys come first, each as a key of its own (Ctrl 17, Shift 16, Alt 18).
    const std::vector<std::pair<int, int>> expected{{38, 0}, {17, 2}, {45, 2}, {16, 1}, {45, 1},
                                                    {16, 1}, {18, 5}, {65, 5}, {81, 0}, {112, 0}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(editor.text().contains(QLatin1Char('q'))); // consumed
}

TEST_F(SyntaxEditorTest, SchemesColourAndMarkErrors)
{
    SyntaxEditor editor;
    editor.setUp(q(".reg"));
    EXPECT_TRUE(editor.configFile().endsWith(q("\\HtmlScriptEd\\SyntaxEdit-Vista.ini")))
        << editor.configFile().toStdString();
    EXPECT_EQ(editor.scheme(), q(".reg"));
    editor.setText(q("HKEY_USERS\\a :: v=1\r\nhkey_users\\a"));
    // The highlighter puts its colours in the layout of each block and not in the document's own
    // character formats, so they are looked up there by column. A column without a range gives a
    // default format.
    const auto formatAt = [&](int block, int column) {
        for (const QTextLayout::FormatRange& r : editor.document()->findBlockByNumber(block).layout()->formats())
            if (column >= r.start && column < r.start + r.length) return r.format;
        return QTextCharFormat();
    };
    const auto& h = editor.highlighter();
    // The same root name is accepted in capitals and marked as an error in lower case.
    EXPECT_EQ(formatAt(0, 0).foreground(), h.format(S::Part::RootKey).foreground());
    EXPECT_EQ(formatAt(1, 0).foreground(), h.format(S::Part::Error).foreground());

    // INI: a value line is an error only above every file header.
    editor.setScheme(q(".ini"));
    editor.setText(q("k=v\r\n-- A.INI --\r\nk=v"));
    EXPECT_EQ(formatAt(0, 0).foreground(), h.format(S::Part::Error).foreground());
    EXPECT_EQ(formatAt(2, 0).foreground(), h.format(S::Part::ValueName).foreground());
}

} // namespace
