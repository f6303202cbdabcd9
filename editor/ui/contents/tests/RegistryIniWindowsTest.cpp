/*
 * Drives the registry and INI editor pages, and the dialogs they open, by clicking buttons and
 * sending keys as a user would. A click that opens a dialog runs the test's onModal handler with
 * it, so that handler is set before the click and fills in, confirms or cancels the dialog. The
 * tests then compare three shared results: the text in ov::mainForm(), the bProjectChanged mark
 * and the captured messages. That state is global, so cases reset what they check. The last test
 * places both pages in the main window and follows their text into a saved project file.
 */
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/contents/DlgAddINIentry.h"
#include "editor/ui/contents/DlgAddRegKey.h"
#include "editor/ui/contents/DlgDeleteRegKey.h"
#include "editor/ui/contents/DlgRegisterFiles.h"
#include "editor/ui/contents/DlgRegistryViewer.h"
#include "editor/ui/contents/IniFilesPage.h"
#include "editor/ui/contents/RegistryIniInstall.h"
#include "editor/ui/contents/RegistryPage.h"
#include "editor/ui/contents/SyntaxEditor.h"
#include "editor/ui/shell/MainForm.h"
#include "platform/HtmlHelp.h"

#include "tests/ContentsUiFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace contentsui;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Finds a child widget by object name. EXPECT is used because gtest's ASSERT can't stand in a
// function that returns a value; a missing child is logged with its name and comes back as null.
template <typename T> T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Replaces the whole content of a box, so text meant to be appended has to be joined by the
// caller. No key events are sent.
void type(QWidget& w, const char* name, const char* text)
{
    auto* box = child<QLineEdit>(w, name);
    box->setText(q(text));
}

// Sends the focus-out event straight to the widget, so the box's leave rules run at once even when
// the widget never held the focus.
void leave(QWidget& w, const char* name)
{
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(child<QWidget>(w, name), &out);
}

// Adds two hooks to the shared contents fixture: the variable picker is answered here, and
// requested help topics are recorded instead of opened. Both earlier handlers are kept and put
// back in TearDown.
class RegistryIniWindows : public ContentsUiTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the handler it leaves in place is the one saved in
        // m_windows and called for other dialogs.
        ContentsUiTest::SetUp();
        // The variable picker chooses `variable` ("" closes it without a choice); every other
        // window goes to onModal.
        m_windows = seam::setModalHandler([this](QDialog& d) {
            if (d.objectName() != q("DlgVariables")) {
                m_windows(d);
                return;
            }
            ++picks;
            // The choice is set before accept(), so it is there when the opener continues. An
            // empty string is accepted as well and stands for no choice.
            d.setProperty("sSelectedVariable", variable);
            d.accept();
        });
        m_help = orvane::platform::setHtmlHelpHandler(
            [this](std::uintptr_t, std::string_view, unsigned, unsigned topic) { helpTopics.push_back(int(topic)); });
        // The mark is global and could still be set from an earlier test.
        ov::stateData().bProjectChanged = false;
    }
    void TearDown() override
    {
        // Put back before the base cleans up, in the reverse order of SetUp. Both lambdas capture
        // this fixture and must not outlive it.
        seam::setModalHandler(m_windows);
        orvane::platform::setHtmlHelpHandler(m_help);
        ContentsUiTest::TearDown();
    }
    // Answer of the next variable picker; a test sets it before the click that opens the picker.
    QString variable;
    // Counts picker openings, so a test can tell a picker closed without a choice from one that
    // never opened.
    int picks = 0;
    std::vector<int> helpTopics;

private:
    // Handler found at SetUp: it serves the other dialogs during the test and is reinstated
    // afterwards.
    seam::ModalHandler m_windows;
    orvane::platform::HtmlHelpHandler m_help;
};

// Each case adds one entry through the dialog to a fresh page holding "a". An accepted entry must
// append a line, mark the project and stay silent; a refused one must leave the text, leave the
// mark clear and show exactly one message.
TEST_F(RegistryIniWindows, AddDialogLinesAndRefusals)
{
    struct Case {
        const char* name;
        const char* root;
        const char* subKey; // typed after choosing the root
        const char* valueName;
        const char* data;
        // Index in ComboType: 1 has its data checked as a DWORD, 2 as binary, and 3 writes the
        // default value under the fixed name (Standard).
        int type;
        const char* message; // "" when OK closes the dialog
        const char* text;    // the registry text afterwards, starting from "a"
    };
    // In the first case "Foo\" is appended to the proposed SOFTWARE path. The final backslash is
    // dropped, and since no name is given, the data "x" does not reach the line. The DWORD case
    // uses 2147483648, one more than the largest signed 32-bit number, 2147483647.
    const Case cases[] = {
        {"proposed SOFTWARE", "HKEY_LOCAL_MACHINE", "Foo\\", "", "x", 0, "", "a\r\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Foo"},
        {"default value", "HKEY_CURRENT_USER", "Bar", "x", "abc", 3, "",
         "a\r\nHKEY_CURRENT_USER\\SOFTWARE\\Bar :: (Standard)=\"abc\""},
        {"DWORD out of range", "HKEY_USERS", "\\k", "n", "2147483648", 1,
         "The text entered at 'Data' is not a valid number!", "a"},
        {"binary without blanks", "HKEY_USERS", "\\k", "n", "A2FF", 2,
         "The text entered at 'Data' is not a valid binary value! A binary value uses hexadecimal values delimited "
         "with spaces. For example: 'A2 FF 32'.",
         "a"},
        {"root in the sub key", "HKEY_USERS", "HKEY_USERS\\x", "", "", 0,
         "You have specified a root key in the 'Sub key' text box. The root key is already specified via the 'HKEY' "
         "combo box so you don't need to enter it at 'Sub key'.",
         "a"},
        {"no sub key", "HKEY_CLASSES_ROOT", "  ", "", "", 0, "No sub key is specified!", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ov::ui::RegistryPage page;
        page.editRegistryList->setText(q("a"));
        messages.messages.clear();
        // Cleared after the setText above, so that the check below sees only what the dialog did.
        ov::stateData().bProjectChanged = false;
        bool stayedOpen = false;
        onModal = [&](QDialog& d) {
            auto& dlg = static_cast<ov::ui::DlgAddRegKey&>(d);
            // The root comes first because choosing it rewrites the sub key box, which would wipe
            // out text typed earlier.
            dlg.ComboHKEY->setCurrentText(q(c.root));
            // Appends to whatever the root proposed, as a user typing at the end of the box would.
            type(d, "tSubKey", (dlg.tSubKey->text() + q(c.subKey)).toUtf8().constData());
            leave(d, "tSubKey");
            dlg.ComboType->setCurrentIndex(c.type);
            // Type 3 fills and disables the name box itself. The "x" in that case's row is
            // therefore never typed, and the expected line has (Standard).
            if (c.type != 3) type(d, "tName", c.valueName);
            type(d, "tValue", c.data);
            click(d, "cmdOK");
            // A refused OK leaves the dialog visible, and Cancel then has to close it. After an
            // accepted OK there is nothing left to cancel.
            stayedOpen = d.isVisible();
            if (stayedOpen) click(d, "cmdCancel");
        };
        click(page, "cmdAddRegistryKey");
        EXPECT_EQ(shown.back(), "DlgAddRegKey");
        EXPECT_EQ(ov::mainForm().editRegistryList, q(c.text));
        // An empty message in the table means acceptance, so this one field decides whether the
        // dialog closed, whether the project is marked and whether a message is due.
        EXPECT_EQ(stayedOpen, *c.message != '\0');
        EXPECT_EQ(ov::stateData().bProjectChanged, *c.message == '\0');
        if (*c.message) {
            // ASSERT stops the test here, so the index below can't read from an empty list.
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, c.message);
        } else {
            EXPECT_TRUE(messages.messages.empty());
        }
    }
}

// Covers how the boxes depend on each other without pressing OK: the root sets the sub key,
// leaving the sub key box adds a leading backslash, and the type controls the name box.
TEST_F(RegistryIniWindows, AddDialogBoxesFollowTheirRules)
{
    ov::ui::DlgAddRegKey dlg;
    dlg.ComboHKEY->setCurrentText(q("HKEY_CURRENT_USER"));
    EXPECT_EQ(dlg.tSubKey->text(), q("\\SOFTWARE\\"));
    dlg.ComboHKEY->setCurrentText(q("HKEY_USERS"));
    EXPECT_EQ(dlg.tSubKey->text(), QString());
    dlg.tSubKey->setText(q("SOFTWARE\\Foo"));
    leave(dlg, "tSubKey");
    EXPECT_EQ(dlg.tSubKey->text(), q("\\SOFTWARE\\Foo"));

    dlg.ComboType->setCurrentIndex(3);
    EXPECT_EQ(dlg.tName->text(), q("(Standard)"));
    EXPECT_FALSE(dlg.tName->isEnabled());
    // Going back to another type must also clear the fixed name, or (Standard) would stay behind
    // as if the user had typed it.
    dlg.ComboType->setCurrentIndex(0);
    EXPECT_EQ(dlg.tName->text(), QString());
    EXPECT_TRUE(dlg.tName->isEnabled());

    // A chosen variable replaces the box's content, so "old" disappears. The empty choice that
    // follows must leave the box alone.
    variable = q("%JULIANDAY");
    dlg.tValue->setText(q("old"));
    click(dlg, "cmdVariables");
    EXPECT_EQ(dlg.tValue->text(), q("%JULIANDAY"));
    variable.clear();
    click(dlg, "cmdVariables");
    EXPECT_EQ(dlg.tValue->text(), q("%JULIANDAY")); // closed without a choice
    EXPECT_EQ(picks, 2);
}

// Runs three buttons on one page in turn, so later expectations build on the line the first one
// added: a DELETE line, two cancelled attempts, then an UNINSTALL line below it.
TEST_F(RegistryIniWindows, DeleteAndUninstallLines)
{
    ov::ui::RegistryPage page;
    onModal = [&](QDialog& d) {
        // Checked before the cast below, which would otherwise treat a different dialog as this
        // type. Inside a lambda ASSERT leaves only the lambda, not the test.
        ASSERT_EQ(d.objectName(), q("DlgDeleteRegKey"));
        auto& dlg = static_cast<ov::ui::DlgDeleteRegKey&>(d);
        dlg.ComboHKEY->setCurrentText(q("HKEY_CURRENT_USER"));
        type(d, "tSubKey", "\\SOFTWARE\\Foo");
        type(d, "tValue", "Bar");
        click(d, "cmdOK");
    };
    click(page, "cmdDeleteRegistryKey");
    EXPECT_EQ(ov::mainForm().editRegistryList, q("DELETE=HKEY_CURRENT_USER\\SOFTWARE\\Foo :: Bar"));
    EXPECT_TRUE(ov::stateData().bProjectChanged);

    // A root name in the sub key is refused and the dialog stays; Cancel adds nothing.
    bool stayed = false;
    onModal = [&](QDialog& d) {
        type(d, "tSubKey", "HKEY_USERS\\x");
        // Leaving the box turns the text into "\HKEY_USERS\x". The root name must still be
        // recognised behind the added backslash when OK is pressed.
        leave(d, "tSubKey");
        click(d, "cmdOK");
        stayed = d.isVisible();
        EXPECT_EQ(child<QLineEdit>(d, "tSubKey")->text(), q("\\HKEY_USERS\\x"));
        click(d, "cmdCancel");
    };
    click(page, "cmdDeleteRegistryKey");
    EXPECT_TRUE(stayed);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Bad sub key");
    // The same handler runs again, so this is a second refused and cancelled attempt; the text
    // must still hold just the first line.
    click(page, "cmdDeleteRegistryKey");
    EXPECT_EQ(ov::mainForm().editRegistryList, q("DELETE=HKEY_CURRENT_USER\\SOFTWARE\\Foo :: Bar"));

    // "At uninstall..." is the options area's dialog; the editor shows the line it adds.
    onModal = [&](QDialog& d) {
        ASSERT_EQ(d.objectName(), q("DlgUninstallRegKey"));
        auto* root = child<QComboBox>(d, "ComboHKEY");
        // The entry is looked up by its text, so the test does not depend on the order of the
        // list.
        root->setCurrentIndex(root->findText(q("HKEY_USERS")));
        type(d, "tSubKey", "\\x");
        click(d, "cmdOK");
    };
    click(page, "cmdUninstallRegistryKey");
    // Lines count from 1, so this is the line below the DELETE line.
    EXPECT_EQ(page.editRegistryList->line(2), q("UNINSTALL=HKEY_USERS\\x"));
    EXPECT_EQ(ov::mainForm().editRegistryList,
              q("DELETE=HKEY_CURRENT_USER\\SOFTWARE\\Foo :: Bar\r\nUNINSTALL=HKEY_USERS\\x"));
    page.editRegistryList->undo(); // the added line is one step of the editor's history
    EXPECT_EQ(page.editRegistryList->lineCount(), 1);
}

// Presses the same keys in both page editors and checks which ones mark the project. The mark
// follows the key and not the text: arrows and Page Down leave it clear, while Shift or Ctrl alone
// and a plain copy set it although the text stays "ab".
TEST_F(RegistryIniWindows, KeysOfBothEditors)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool changed;
        // Shows double handling too: a paste run by both the page and the editor would give "aXX"
        // instead of "aX".
        const char* text; // after the key, from "ab" with "b" selected and "X" on the clipboard
    } cases[] = {
        {"arrow", Qt::Key_Left, Qt::NoModifier, false, "ab"},
        {"page down", Qt::Key_PageDown, Qt::NoModifier, false, "ab"},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, true, "ab"},
        {"Ctrl alone", Qt::Key_Control, Qt::ControlModifier, true, "ab"},
        {"Ctrl+Insert copies once", Qt::Key_Insert, Qt::ControlModifier, true, "ab"},
        {"Shift+Insert pastes once", Qt::Key_Insert, Qt::ShiftModifier, true, "aX"},
        {"a letter", Qt::Key_C, Qt::NoModifier, true, "ac"},
    };
    // The registry page sits on tab 3 and the INI page on tab 4. Both are reached through their
    // common base class, so the loop body is the same for each.
    for (int tab : {3, 4}) {
        std::unique_ptr<ov::ui::RegistryIniPage> page;
        if (tab == 3)
            page = std::make_unique<ov::ui::RegistryPage>();
        else
            page = std::make_unique<ov::ui::IniFilesPage>();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(tab) + " " + c.name);
            ov::ui::SyntaxEditor& editor = *page->editor();
            editor.setText(q("ab"));
            QTextCursor cursor = editor.textCursor();
            // The anchor goes to position 1 and the caret to 2, which selects the "b" of "ab".
            // Typing "c" then gives "ac", and pasting "X" gives "aX".
            cursor.setPosition(1);
            cursor.setPosition(2, QTextCursor::KeepAnchor);
            editor.setTextCursor(cursor);
            // Set again for each case, because the Ctrl+Insert case leaves "b" on the clipboard
            // and the paste case after it needs "X".
            QGuiApplication::clipboard()->setText(q("X"));
            ov::stateData().bProjectChanged = false;
            QTest::keyClick(&editor, c.key, c.modifiers);
            EXPECT_EQ(ov::stateData().bProjectChanged, c.changed);
            EXPECT_EQ(page->modelText(), q(c.text));
            // A copy leaves the text as it was, so only the clipboard can show that it took place.
            if (c.key == Qt::Key_Insert && c.modifiers == Qt::ControlModifier) {
                EXPECT_EQ(QGuiApplication::clipboard()->text(), q("b"));
            }
        }
    }
}

// Inserts a variable at the caret of the INI editor. The chosen text also stays on the clipboard,
// replacing what was there, and a picker closed without a choice changes neither the text nor the
// mark.
TEST_F(RegistryIniWindows, VariablesGoToTheCaretThroughTheClipboard)
{
    ov::ui::IniFilesPage page;
    page.editINIList->setText(q("k=\r\nx"));
    QTextCursor cursor = page.editINIList->textCursor();
    // Position 2 is right behind "k=", so the variable lands at the end of the first line and not
    // at the end of the text.
    cursor.setPosition(2);
    page.editINIList->setTextCursor(cursor);
    variable = q("%DESTDIR");
    click(page, "cmdVariables2");
    EXPECT_EQ(ov::mainForm().editINIList, q("k=%DESTDIR\r\nx"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), q("%DESTDIR"));
    EXPECT_TRUE(ov::stateData().bProjectChanged);

    ov::stateData().bProjectChanged = false;
    variable.clear();
    click(page, "cmdVariables2");
    EXPECT_EQ(ov::mainForm().editINIList, q("k=%DESTDIR\r\nx"));
    EXPECT_FALSE(ov::stateData().bProjectChanged);
}

// Builds a small INI text with the three buttons, each adding a complete line at the end. The
// answer "setup" becomes the header "-- SETUP.INI --", "Options" becomes "[Options]", and the name
// and value become "a=1".
TEST_F(RegistryIniWindows, IniButtons)
{
    ov::ui::IniFilesPage page;
    inputAnswer = q("setup");
    click(page, "cmdNewINIfile");
    inputAnswer = q("Options");
    click(page, "cmdAddINIsection");
    onModal = [](QDialog& d) {
        type(d, "tName", "a");
        type(d, "tValue", "1");
        click(d, "cmdOK");
    };
    click(page, "cmdAddINIvalue");
    EXPECT_EQ(ov::mainForm().editINIList, q("-- SETUP.INI --\r\n[Options]\r\na=1\r\n"));
    EXPECT_TRUE(ov::stateData().bProjectChanged);

    // A value without a name is refused and the dialog stays; Cancel empties it.
    const QString before = ov::mainForm().editINIList;
    bool stayed = false;
    onModal = [&](QDialog& d) {
        // Only the value is filled in; the name box stays empty, which is what makes OK refuse.
        type(d, "tValue", "1");
        click(d, "cmdOK");
        stayed = d.isVisible();
        click(d, "cmdCancel");
        // Read after Cancel has closed the dialog: the box must be empty, not still hold the "1"
        // typed above.
        EXPECT_EQ(child<QLineEdit>(d, "tValue")->text(), QString());
    };
    click(page, "cmdAddINIvalue");
    EXPECT_TRUE(stayed);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "You must specify a name!");
    EXPECT_EQ(messages.messages[0].title, "Information");
    // No answer at all differs from an empty one: it is how the fixture reports a cancelled input
    // box, and both buttons must then add nothing.
    inputAnswer = std::nullopt; // Cancel in the input box
    click(page, "cmdNewINIfile");
    click(page, "cmdAddINIsection");
    EXPECT_EQ(ov::mainForm().editINIList, before);
}

// Imports a file below existing INI text. The file name becomes an upper-case header after a blank
// line, and the file's last line break is dropped, so "k=v" grows to end in "x=1". A refusal shows
// one message and leaves "k=v".
TEST_F(RegistryIniWindows, ImportIniFile)
{
    ov::ui::IniFilesPage page;
    ov::ui::CommonDialogs dialogs;
    const QString good = file("Temp/app.ini", "[A]\r\nx=1\r\n");
    // The three bytes are the UTF-8 form of the arrow U+2192, a character with no place in
    // Windows-1252, so the file exists but can't be taken in.
    const QString bad = file("Temp/arrow.ini", "x=\xE2\x86\x92\r\n");
    struct Case {
        const char* name;
        int tab;
        // Holds a path even in the "another tab" case, which shows that the tab alone stops that
        // import.
        std::optional<QString> chosen; // none: Cancel
        const char* text;              // from "k=v"
        const char* message;
    };
    const Case cases[] = {
        {"imported", 4, good, "k=v\r\n\r\n-- APP.INI --\r\n[A]\r\nx=1", ""},
        {"another tab", 3, good, "k=v", ""},
        {"cancel", 4, std::nullopt, "k=v", ""},
        {"a character Windows-1252 lacks", 4, bad, "k=v", "Can not open INI file!"},
        {"a missing file", 4, q("C:\\nowhere\\x.ini"), "k=v", "Can not open INI file!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.editINIList->setText(q("k=v"));
        ov::mainForm().selectedTab = c.tab;
        messages.messages.clear();
        // Stays empty unless the picker opens, which is how the check below tells that no picker
        // was shown on tab 3.
        QString title;
        onPicker = [&](Kind kind, ov::ui::CommonDialogs& d) {
            EXPECT_EQ(kind, Kind::Open);
            title = d.DialogTitle;
            EXPECT_EQ(d.Filter, q("INI files (*.ini)|*.ini"));
            // Returning false is the picker's Cancel; FileName is left untouched then.
            if (!c.chosen) return false;
            d.FileName = *c.chosen;
            return true;
        };
        ov::ui::ImportIniFile(dialogs, &page);
        EXPECT_EQ(ov::mainForm().editINIList, q(c.text));
        EXPECT_EQ(title, c.tab == 4 ? q("Öppna INI-fil") : QString());
        if (*c.message) {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, c.message);
            EXPECT_EQ(messages.messages[0].title, "Error");
        } else {
            EXPECT_TRUE(messages.messages.empty());
        }
    }
}

// Loads five lines into the viewer and clicks through its tree. The form of the data decides the
// type shown: a bare 1 is REG_DWORD, quoted text is REG_SZ with its quotes kept, and a leading "!"
// is REG_BINARY with the mark removed.
TEST_F(RegistryIniWindows, ViewerLabelAndValues)
{
    const QString text =
        q("HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo :: Ver=1\r\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Foo :: Name=\"X\"\r\n"
          "HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo :: Bin=!A2 FF\r\nHKEY_CURRENT_USER\\SOFTWARE :: U=2\r\n"
          "DELETE=HKEY_USERS\\gone :: v");
    ov::ui::DlgRegistryViewer viewer(text);
    EXPECT_EQ(viewer.LabelKeyPath->text(), q("- - -"));
    viewer.show(); // the activation reads the lines
    EXPECT_EQ(viewer.LabelKeyPath->text(), q("- - -"));
    EXPECT_EQ(viewer.currentNode(), viewer.nodeItem(q("HKEY_DYN_DATA")));
    // The DELETE line names a key below HKEY_USERS but must not create a node there, since it
    // describes a removal.
    EXPECT_EQ(viewer.nodeItem(q("HKEY_USERS"))->childCount(), 0);

    // Joins the three columns of each row with "|", so a whole list can be compared at once and a
    // mismatch prints readably.
    const auto rows = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < viewer.ListViewData->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = viewer.ListViewData->topLevelItem(i);
            out.push_back((r->text(0) + q("|") + r->text(1) + q("|") + r->text(2)).toStdString());
        }
        return out;
    };
    // A key lists only its own values: SOFTWARE under HKEY_LOCAL_MACHINE is empty even though Foo
    // below it has three. Root is no key, so its label is empty.
    const struct {
        const char* node;
        const char* label;
        std::vector<std::string> rows;
    } clicks[] = {
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo",
         "HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo",
         {"Ver|REG_DWORD|1", "Name|REG_SZ|\"X\"", "Bin|REG_BINARY|A2 FF"}},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE", "HKEY_LOCAL_MACHINE\\SOFTWARE", {}},
        {"HKEY_CURRENT_USER\\SOFTWARE", "HKEY_CURRENT_USER\\SOFTWARE", {"U|REG_DWORD|2"}},
        {"Root", "", {}},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.node);
        // Calls the click handler directly, so no mouse position is needed. The handler must also
        // make the node current, as checked below.
        viewer.TreeViewX_NodeClick(viewer.nodeItem(q(c.node)));
        EXPECT_EQ(viewer.LabelKeyPath->text(), q(c.label));
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(viewer.currentNode(), viewer.nodeItem(q(c.node)));
    }
    // Expanding shows the path and the open picture; collapsing the closed one.
    QTreeWidgetItem* hklm = viewer.nodeItem(q("HKEY_LOCAL_MACHINE"));
    viewer.TreeViewX->expandItem(hklm);
    EXPECT_EQ(viewer.LabelKeyPath->text(), q("HKEY_LOCAL_MACHINE"));
    // QIcon has no equality operator. Equal cache keys show that the node uses the very icon
    // stored in the image list.
    EXPECT_EQ(hklm->icon(0).cacheKey(), viewer.ImageListNodePictures.value(q("open")).cacheKey());
    viewer.TreeViewX->collapseItem(hklm);
    EXPECT_EQ(hklm->icon(0).cacheKey(), viewer.ImageListNodePictures.value(q("closed")).cacheKey());
    viewer.hide();
}

// Checks that the viewer gets the text now in the editor, and that merely looking at it does not
// mark the project.
TEST_F(RegistryIniWindows, PreviewButtonShowsTheEditorsText)
{
    ov::ui::RegistryPage page;
    page.editRegistryList->setText(q("HKEY_USERS\\a :: v=1"));
    ov::stateData().bProjectChanged = false;
    // Starts at -1, which can't come from a tree with at least seven nodes, so a viewer that never
    // opened fails the check.
    int keyNodes = -1;
    onModal = [&](QDialog& d) {
        // The 7 discounts the nodes that do not come from the text; the single line then leaves 8
        // - 7 = 1.
        keyNodes = int(static_cast<ov::ui::DlgRegistryViewer&>(d).model().nodes().size()) - 7;
        click(d, "CmdClose");
    };
    click(page, "cmdRegistryViewer");
    EXPECT_EQ(keyNodes, 1);
    EXPECT_FALSE(ov::stateData().bProjectChanged);
}

// The first part opens the dialog through its public function and compares the project's list
// after OK and Cancel. The second part works on a dialog object of its own and sends keys to its
// editor.
TEST_F(RegistryIniWindows, RegisterFilesOkAndCancel)
{
    // A file row the fill button picks up: its destination and name are joined to
    // "%SYSDIR\MSCOMCTL.OCX" and added below the entries already in the list.
    ov::FileListRow marked;
    marked.text = q("MSCOMCTL.OCX");
    marked.at(ov::FileColumn::Destination) = q("%SYSDIR");
    marked.at(ov::FileColumn::InstallFlags) = q("VRA");
    marked.at(ov::FileColumn::Extension) = q("OCX");
    rows().append(marked);
    ov::optionsData().sRegisterFileList = q("%DESTDIR\\first.dll");

    const struct {
        const char* name;
        const char* button; // pressed before the closing one, "" for none
        const char* close;
        const char* list;
        bool changed;
    } cases[] = {
        {"OK unchanged still marks the project", "", "cmdOK", "%DESTDIR\\first.dll", true},
        {"Cancel after an edit keeps the list", "cmdGetRFiles", "cmdCancel", "%DESTDIR\\first.dll", false},
        {"OK after the fill", "cmdGetRFiles", "cmdOK", "%DESTDIR\\first.dll\r\n%SYSDIR\\MSCOMCTL.OCX\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ov::stateData().bProjectChanged = false;
        const QString before = ov::optionsData().sRegisterFileList;
        QString shownText;
        onModal = [&](QDialog& d) {
            auto& dlg = static_cast<ov::ui::DlgRegisterFiles&>(d);
            // The editor is set up some time after the dialog opens, so its text is read only once
            // the flag reports it ready.
            EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.bSyntaxEditIsInitialized; }));
            shownText = dlg.tRegFileList->text();
            if (*c.button) click(d, c.button);
            click(d, c.close);
        };
        ov::ui::OpenRegisterFilesDialogBox(nullptr);
        EXPECT_EQ(shownText, before); // every opening starts from the project's list
        EXPECT_EQ(ov::optionsData().sRegisterFileList, q(c.list));
        EXPECT_EQ(ov::stateData().bProjectChanged, c.changed);
    }

    // The editor's keys: each runs once, and typing leaves the project as it was.
    ov::ui::DlgRegisterFiles dlg;
    ov::ui::SyntaxEditor& editor = *dlg.tRegFileList;
    ov::stateData().bProjectChanged = false;
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // A key handled twice would show here: a double paste gives "abcXX", and a double undo
        // would take back more than the "c".
        const char* text; // from "ab" after typing "c" at the end, "X" on the clipboard
    } keys[] = {
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, "ab"},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "abcX"},
        {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, "abcX"},
        {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier, "abc"},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        editor.setText(q("ab"));
        // setText does not promise where the caret ends up, so it is moved to the end before "c"
        // is typed.
        editor.moveCursor(QTextCursor::End);
        QTest::keyClick(&editor, Qt::Key_C);
        QGuiApplication::clipboard()->setText(q("X"));
        QTest::keyClick(&editor, k.key, k.modifiers);
        EXPECT_EQ(editor.text(), q(k.text));
    }
    // Goes on from the last case, where Ctrl+Insert left "abc": undo takes it to "ab" and redo
    // brings the "c" back.
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), q("abc")); // undone and redone once
    EXPECT_FALSE(ov::stateData().bProjectChanged);

    click(dlg, "cmdHelp");
    // Compares the whole vector, so a second help request from the one click would fail as well.
    EXPECT_EQ(helpTopics, std::vector<int>{162});
    EXPECT_EQ(dlg.property("OKPressed").toBool(), false);
}

// The pages in the main window: tabs 3 and 4, their editors set up by the start-up timer, the
// import (107) and the register list (122) dispatched by id.
TEST_F(RegistryIniWindows, InstalledInTheMainWindow)
{
    // Replaces the exit action with an empty one while the window exists. The inner block destroys
    // the form before the previous handler is put back.
    const auto exitBefore = ov::ui::MainForm::setExitHandler([](int) {});
    {
        ov::ui::MainForm form;
        ov::ui::installRegistryAndIniTabs(form);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.startupComplete(); }, 5000));
        // The cast doubles as a check that the installed page has the right type: a different page
        // gives null and stops the test.
        auto* registry = dynamic_cast<ov::ui::RegistryPage*>(form.page(3));
        auto* ini = dynamic_cast<ov::ui::IniFilesPage*>(form.page(4));
        ASSERT_NE(registry, nullptr);
        ASSERT_NE(ini, nullptr);
        // The editors get their scheme from a timer that may fire after start-up counts as
        // complete, hence a second wait of up to two seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !registry->editRegistryList->scheme().isEmpty(); }, 2000));
        EXPECT_EQ(registry->editRegistryList->scheme(), q(".reg"));
        EXPECT_EQ(ini->editINIList->scheme(), q(".ini"));

        // The import acts only while tab 4 is selected, so the tab must be chosen before the
        // command runs.
        form.SelectTab(4);
        const QString path = file("app.ini", "[A]\r\nx=1\r\n");
        onPicker = [&](Kind, ov::ui::CommonDialogs& d) {
            d.FileName = path;
            return true;
        };
        EXPECT_TRUE(form.commands().execute(107));
        EXPECT_EQ(ini->editINIList->text(), q("-- APP.INI --\r\n[A]\r\nx=1"));
        EXPECT_EQ(ov::mainForm().editINIList, ini->editINIList->text());

        // Typed lines and the imported file are what a save writes.
        form.SelectTab(3);
        registry->editRegistryList->moveCursor(QTextCursor::End);
        QTest::keyClicks(registry->editRegistryList, q("HKEY_CURRENT_USER\\x :: v=1"));
        ov::stateData().sProjectFilePath = ov::text::windowsPathOf(orvane::test::testDir() / "Saved.ovp");
        ASSERT_TRUE(ov::LoadSaveProjects::WriteProjectFile());
        const std::string saved = orvane::test::readFile(orvane::test::testDir() / "Saved.ovp");
        // Each section ends with a line of four dots. The INI lines are stored with a ">" in
        // front, the registry lines without one.
        EXPECT_NE(saved.find("[Registry]\r\nHKEY_CURRENT_USER\\x :: v=1\r\n....\r\n"), std::string::npos);
        EXPECT_NE(saved.find("[INIFiles]\r\n>-- APP.INI --\r\n>[A]\r\n>x=1\r\n....\r\n"), std::string::npos);

        // The Edit menu's paste and undo change the text without a key in the editor: the
        // project still counts as changed, so closing asks to save.
        QGuiApplication::clipboard()->setText(q("HKEY_CURRENT_USER\\y :: w=2"));
        for (const int command : {137, 304}) {
            ov::stateData().bProjectChanged = false;
            // Read anew for each command: undo can bring back the text from before the paste, so
            // it has to be compared with the pasted text.
            const QString before = ov::mainForm().editRegistryList;
            EXPECT_TRUE(form.commands().execute(command)) << command;
            EXPECT_NE(ov::mainForm().editRegistryList, before) << command;
            EXPECT_TRUE(ov::stateData().bProjectChanged) << command;
        }

        // Cancels at once; the test only needs to know that the command opened the right dialog.
        onModal = [](QDialog& d) { click(d, "cmdCancel"); };
        EXPECT_TRUE(form.commands().execute(122));
        EXPECT_EQ(shown.back(), "DlgRegisterFiles");
    }
    ov::ui::MainForm::setExitHandler(exitBefore);
}

} // namespace
