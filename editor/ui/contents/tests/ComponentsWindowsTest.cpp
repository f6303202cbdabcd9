// The components tab and the dialogs of components, sorting and comments, driven offscreen by
// object names; every modal window answered through the seam.
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/contents/ComponentsPage.h"
#include "editor/ui/contents/DlgChCompNr.h"
#include "editor/ui/contents/DlgComments.h"
#include "editor/ui/contents/DlgCompMoreData.h"
#include "editor/ui/contents/DlgCompMoreDataAdv.h"
#include "editor/ui/contents/DlgSortList.h"
#include "editor/ui/contents/FileListRowCommands.h"
#include "editor/ui/contents/ListViewFiles.h"
#include "tests/ContentsUiFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace contentsui;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Finds a widget by type and object name, at any depth below the parent. A missing one throws with
// its name, so the test fails with a readable message instead of using a null pointer.
template <typename T> T& child(QWidget& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name);
    if (!found) throw std::runtime_error("no widget " + name.toStdString());
    return *found;
}

class ComponentsWindowsTest : public ContentsUiTest {
protected:
    // Makes a file row as the list holds it; "a.txt" gets the source path "C:\Src\a.txt". The
    // source path matters, since a row without one counts as a folder row.
    static ov::FileListRow fileRow(const char* name, const char* component = "")
    {
        ov::FileListRow r;
        r.text = q(name);
        r.at(ov::FileColumn::Destination) = q("%DESTDIR");
        r.at(ov::FileColumn::Component) = q(component);
        r.at(ov::FileColumn::SourcePath) = q("C:\\Src\\") + q(name);
        return r;
    }
};

// Follows one tick from the check box to the model, to the controls of its row and to the columns
// of the file list, and then back again. The view and the page live side by side, so the view has
// to pick up the column change by itself.
TEST_F(ComponentsWindowsTest, TickingComponentThreeShowsItsLineAndTheComponentColumn)
{
    ov::mainForm().iDefaultColumn2Width = 3900;
    ov::MainForm::ShowHideComponentColumn();
    ov::ui::ListViewFiles view;
    ov::ui::ComponentsPage page;
    page.readModel();
    EXPECT_EQ(page.objectName(), q("ComponentsPage"));
    EXPECT_TRUE(view.isColumnHidden(7));
    const int destinationBefore = view.columnWidth(1);
    auto& box = child<QCheckBox>(page, q("cComp_3"));
    auto& name = child<QLineEdit>(page, q("tCompName_3"));
    EXPECT_EQ(box.text(), q("# 3"));
    EXPECT_EQ(child<QLabel>(page, q("sCompDir_3")).text(), q("%COMPDIR3 ="));
    EXPECT_FALSE(name.isEnabled());
    EXPECT_EQ(name.palette().color(QPalette::Base), QColor(192, 192, 192));
    // Cleared after the set-up, so that the mark checked below can come only from the click.
    ov::projectData().bProjectChanged = false;

    box.click();
    EXPECT_EQ(ov::mainForm().cComp[3], 1);
    EXPECT_TRUE(ov::projectData().bProjectChanged);
    for (const char* control : {"tCompName_3", "sCompDir_3", "tCompDir_3", "cmdCompData_3"})
        EXPECT_TRUE(child<QWidget>(page, q(control)).isEnabled()) << control;
    // Row 4 is the counter-check: a tick enables the controls of its own row alone.
    EXPECT_FALSE(child<QWidget>(page, q("tCompName_4")).isEnabled());
    EXPECT_EQ(name.palette().color(QPalette::Base), QColor(255, 255, 255));
    // The list's state counts columns from 1 and the view from 0, so columns 8 and 2 here are 7
    // and 1 in the view. The destination column gives up 350 for the component column: 3900 - 350
    // = 3550.
    EXPECT_EQ(list().columnWidth[8], 320);
    EXPECT_EQ(list().columnWidth[2], 3550);
    EXPECT_FALSE(view.isColumnHidden(7));
    // 350 / 15 is an integer division and gives 23; the tolerance of 1 leaves room for rounding in
    // the view's own width.
    EXPECT_NEAR(view.columnWidth(1), destinationBefore - 350 / 15, 1);

    // Typing a name reaches the model; unticking keeps it and hides the column again.
    QTest::keyClicks(&name, q("Help"));
    EXPECT_EQ(ov::mainForm().tCompName[3], q("Help"));
    box.click();
    EXPECT_FALSE(name.isEnabled());
    EXPECT_EQ(ov::mainForm().tCompName[3], q("Help"));
    EXPECT_TRUE(view.isColumnHidden(7));
    // Exact this time: hiding the column must give back the full width, with no rounding loss left
    // over.
    EXPECT_EQ(view.columnWidth(1), destinationBefore);
}

// Runs the options dialog, with the advanced dialog opened from inside it, through all four
// combinations of confirming and cancelling the two. The text and the two ticks are stored on the
// outer OK alone, and the advanced flag needs both confirmed.
TEST_F(ComponentsWindowsTest, MoreOptionsOkCopiesBackAndCancelKeepsTheFields)
{
    ov::mainForm().tCompName[2] = q("Samples");
    ov::ui::ComponentsPage page;
    page.readModel();
    child<QCheckBox>(page, q("cComp_2")).click();
    const struct {
        const char* what;
        bool advancedOk;
        bool ok;
        const char* text;
        qint16 onlyUpdate;
    } cases[] = {
        {"cancel", false, false, "Old", 0},
        {"advanced confirmed, then cancel", true, false, "Old", 0},
        {"ok", false, true, "Line 1\r\nLine 2", 0},
        {"advanced and ok", true, true, "Line 1\r\nLine 2", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round starts from the same stored values, so that nothing from an earlier round
        // can pass for a result of this one.
        ov::projectData().aCompText[2] = q("Old");
        ov::projectData().aCompDefault[2] = 0;
        ov::projectData().aCompMustAlwaysBeInstalled[2] = 0;
        ov::projectData().aCompAdvOnlyUpdate[2] = 0;
        ov::projectData().bProjectChanged = false;
        // One handler answers both dialogs and tells them apart by object name. The click on
        // CmdAdvanced opens the inner dialog while the handler is still busy with the outer one,
        // so it is entered a second time and must return early there.
        onModal = [&](QDialog& d) {
            if (d.objectName() == q("DlgCompMoreDataAdv")) {
                auto& adv = static_cast<ov::ui::DlgCompMoreDataAdv&>(d);
                adv.cOnlyUpdate->setChecked(true);
                adv.tUpdateReferenceFile->setText(q("%DESTDIR\\Old.exe"));
                click(d, c.advancedOk ? "OKButton" : "CancelButton");
                return;
            }
            auto& more = static_cast<ov::ui::DlgCompMoreData&>(d);
            EXPECT_EQ(more.sComponent->text(), q("Samples   (# 2)"));
            EXPECT_EQ(more.compText(), q("Old"));
            // Focus can be checked only with an active window, which an offscreen run may not
            // have; the check then passes.
            EXPECT_TRUE(more.tCompText->hasFocus() || !QApplication::activeWindow());
            more.tCompText->clear();
            QTest::keyClicks(more.tCompText, q("Line 1"));
            QTest::keyClick(more.tCompText, Qt::Key_Return);
            QTest::keyClick(more.tCompText, Qt::Key_Return, Qt::ControlModifier); // adds nothing
            QTest::keyClicks(more.tCompText, q("Line 2"));
            // Ticking this box ticks the default as well.
            more.cMustAlwaysBeInstalled->click();
            EXPECT_TRUE(more.cCompDefault->isChecked());
            more.cMustAlwaysBeInstalled->click(); // unticking leaves the default ticked
            EXPECT_TRUE(more.cCompDefault->isChecked());
            // The third click leaves the box ticked, which is why a confirmed round expects 1 for
            // it.
            more.cMustAlwaysBeInstalled->click();
            click(d, "CmdAdvanced");
            click(d, c.ok ? "cmdOK" : "cmdCancel");
        };
        shown.clear();
        child<QPushButton>(page, q("cmdCompData_2")).click();
        // Names are listed in the order of opening, and the advanced dialog opens in every round,
        // also in those that cancel.
        EXPECT_EQ(shown, (std::vector<std::string>{"DlgCompMoreData", "DlgCompMoreDataAdv"}));
        const auto& d = ov::projectData();
        EXPECT_EQ(d.aCompText[2], q(c.text));
        EXPECT_EQ(d.aCompDefault[2], c.ok ? 1 : 0);
        EXPECT_EQ(d.aCompMustAlwaysBeInstalled[2], c.ok ? 1 : 0);
        EXPECT_EQ(d.aCompAdvOnlyUpdate[2], c.onlyUpdate);
        // The advanced OK marks the project changed by itself: the second case expects true here,
        // though its stored values stay as they were.
        EXPECT_EQ(d.bProjectChanged, c.ok || c.advancedOk);
    }
}

// Types a number for two selected rows and checks what both receive. Components 2 and 5 are
// ticked, so these numbers are written; 7, 0, -1 and "x" all end as an empty number, and
// cancelling leaves the "9".
TEST_F(ComponentsWindowsTest, TheComponentNumberDialogChecksItsBox)
{
    ov::mainForm().cComp[2] = 1;
    ov::mainForm().cComp[5] = 1;
    const struct {
        const char* typed;
        const char* button;
        const char* written; // into both selected rows; the third keeps "5"
    } cases[] = {
        {"2", "cmdOK", "2"}, {"7", "cmdOK", ""},  {"-1", "cmdOK", ""},     {"x", "cmdOK", ""},
        {"0", "cmdOK", ""},  {"5", "cmdOK", "5"}, {"2", "cmdCancel", "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.button);
        rows() = {fileRow("a.txt", "9"), fileRow("b.txt", "9"), fileRow("c.txt", "5")};
        // The third row stays unselected. It holds "5" and not "9", so a stray write to it would
        // show in every round except the one that writes "5" itself.
        rows()[0].selected = rows()[1].selected = true;
        list().selectedRow = 1;
        onModal = [&](QDialog& d) {
            auto& dialog = static_cast<ov::ui::DlgChCompNr&>(d);
            EXPECT_EQ(dialog.tInputData->text(), q("9")); // the focused row's number
            dialog.tInputData->setFocus();
            dialog.tInputData->clear();
            QTest::keyClicks(dialog.tInputData, q(c.typed));
            click(d, c.button);
        };
        ov::ui::ChangeComponentNumber(nullptr);
        EXPECT_EQ(rows()[0].at(ov::FileColumn::Component), q(c.written));
        EXPECT_EQ(rows()[1].at(ov::FileColumn::Component), q(c.written));
        EXPECT_EQ(rows()[2].at(ov::FileColumn::Component), q("5"));
    }
    // Leaving the box empties a number of a component not in use at once.
    ov::ui::DlgChCompNr dialog;
    dialog.show();
    dialog.tInputData->setText(q("7"));
    // The dialog is shown without a modal loop, and the signal is sent by hand in place of the
    // user leaving the box.
    emit dialog.tInputData->editingFinished();
    EXPECT_EQ(dialog.tInputData->text(), QString());
    // No dialog on a folder row.
    rows() = {fileRow("a.txt")};
    // An empty source path turns the row into a folder row, for which the command must return
    // without a dialog.
    rows()[0].at(ov::FileColumn::SourcePath).clear();
    list().selectedRow = 0;
    shown.clear();
    ov::ui::ChangeComponentNumber(nullptr);
    EXPECT_TRUE(shown.empty());
}

// Sorts three rows by each option and compares both the order and the stored sort key. By
// extension, DLL, EXE, TXT gives c.dll, b.exe, a.txt; by component, 1, 2, 3 gives b.exe, a.txt,
// c.dll. The cancelled round must keep the order and key it began with.
TEST_F(ComponentsWindowsTest, SortDialogSortsByTheChosenColumnOnly)
{
    const struct {
        const char* option;
        const char* button;
        bool component;
        const char* order;
        int key;
    } cases[] = {
        {"oExtension", "cmdOK", false, "c.dll b.exe a.txt", 9},
        {"oComponents", "cmdOK", true, "b.exe a.txt c.dll", 7},
        {"oDirectory", "cmdCancel", false, "a.txt b.exe c.dll", 0},
        {"oFilename", "cmdOK", false, "a.txt b.exe c.dll", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        ov::mainForm().cComp[1] = c.component ? 1 : 0;
        rows() = {fileRow("a.txt", "2"), fileRow("b.exe", "1"), fileRow("c.dll", "3")};
        rows()[0].at(ov::FileColumn::Extension) = q("TXT");
        rows()[1].at(ov::FileColumn::Extension) = q("EXE");
        rows()[2].at(ov::FileColumn::Extension) = q("DLL");
        list().sortKey = 0;
        ov::projectData().bProjectChanged = false;
        onModal = [&](QDialog& d) {
            auto& dialog = static_cast<ov::ui::DlgSortList&>(d);
            EXPECT_TRUE(dialog.oFilename->isChecked());
            // The component option can be chosen only while a component is in use, so the second
            // case ticks component 1 first.
            EXPECT_EQ(dialog.oComponents->isEnabled(), c.component);
            child<QRadioButton>(dialog, q(c.option)).setChecked(true);
            click(d, c.button);
        };
        ov::ui::OpenSortListDialogBox(nullptr);
        QStringList order;
        // Sorting moves the rows themselves, so the order is read from the stored list and not
        // from a view.
        for (const auto& r : rows())
            order << r.text;
        EXPECT_EQ(order.join(u' '), q(c.order));
        EXPECT_EQ(list().sortKey, c.key);
        // A new order alone does not count as a change of the project.
        EXPECT_FALSE(ov::projectData().bProjectChanged);
    }
}

// Edits the comment of the second row, which is stored with spaces around it. The dialog shows it
// trimmed and stores the new text trimmed, but a cancelled or refused edit must leave the row
// exactly as it was, spaces included.
TEST_F(ComponentsWindowsTest, CommentDialogRefusesThreeColonsAndTrims)
{
    rows() = {fileRow("a.txt"), fileRow("b.txt")};
    rows()[1].at(ov::FileColumn::Comment) = q("  old  ");
    list().selectedRow = 1;
    const struct {
        const char* typed;
        const char* button;
        const char* stored;
        int refusals;
    } cases[] = {
        {"  new comment  ", "cmdOK", "new comment", 0},
        {"a:::b", "cmdOK", "old", 1},
        {"changed", "cmdCancel", "", 0},
        {"", "cmdOK", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        rows()[1].at(ov::FileColumn::Comment) = q("  old  ");
        ov::projectData().bProjectChanged = false;
        messages.messages.clear();
        onModal = [&](QDialog& d) {
            auto& dialog = static_cast<ov::ui::DlgComments&>(d);
            EXPECT_EQ(dialog.tComment->text(), q("old"));
            EXPECT_EQ(dialog.tComment->maxLength(), 190);
            dialog.tComment->setText(q(c.typed));
            click(d, c.button);
            // A refused OK leaves the dialog open, so the handler cancels it to end the call.
            if (c.refusals) { // still open: the author takes the colons out, or gives up
                EXPECT_TRUE(dialog.isVisible());
                click(d, "cmdCancel");
            }
        };
        ov::ui::EditComment(nullptr);
        // The case's stored text counts only when the edit was taken; otherwise the row is
        // compared with the untrimmed "  old  ".
        const bool taken = std::string(c.button) == "cmdOK" && !c.refusals;
        EXPECT_EQ(rows()[1].at(ov::FileColumn::Comment), taken ? q(c.stored) : q("  old  "));
        EXPECT_EQ(rows()[0].at(ov::FileColumn::Comment), QString());
        EXPECT_EQ(ov::projectData().bProjectChanged, taken);
        // An ASSERT, because the lines below read the first message and need it to exist.
        ASSERT_EQ(messages.messages.size(), static_cast<std::size_t>(c.refusals));
        if (c.refusals) {
            EXPECT_EQ(messages.messages[0].text, "A comment can not contain ':::'!");
            EXPECT_EQ(messages.messages[0].title, "Comment");
        }
    }
    // An empty list shows no dialog.
    rows().clear();
    shown.clear();
    ov::ui::EditComment(nullptr);
    EXPECT_TRUE(shown.empty());
}

// Takes rows through the clipboard into a project that was reset in between. Rows 0 and 2 are
// selected and b.txt is not, so finding c.txt as the second pasted row shows that the selection
// alone was copied, in list order.
TEST_F(ComponentsWindowsTest, CopyAndPasteGoThroughTheClipboard)
{
    rows() = {fileRow("a.txt"), fileRow("b.txt"), fileRow("c.txt")};
    QGuiApplication::clipboard()->setText(q("before"));
    ov::ui::CopySelectedRows(nullptr); // nothing selected: the clipboard keeps its text
    EXPECT_EQ(QGuiApplication::clipboard()->text(), q("before"));
    rows()[0].selected = rows()[2].selected = true;
    ov::ui::CopySelectedRows(nullptr);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(q("Orvane\ta.txt\t%DESTDIR\t")));
    // One CR LF for each of the two rows, the last one included.
    EXPECT_EQ(copied.count(q("\r\n")), 2);
    // The status bar counts the whole list, three rows, and not the two copied.
    EXPECT_TRUE(ov::mainForm().statusBarText.startsWith(q("3 items,")));

    // The reset empties the list, so the two rows found after pasting come from the clipboard. The
    // view is made before the paste, so its row count shows that it follows the insertion.
    ov::MainForm::ResetProjectToDefaults();
    ov::projectData().bProjectChanged = false;
    ov::ui::ListViewFiles view;
    ov::ui::PasteRows(nullptr);
    EXPECT_EQ(view.model()->rowCount(), 2);
    // Stops the test here when the count is wrong, since the next lines read the second row.
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(rows()[1].text, q("c.txt"));
    EXPECT_EQ(rows()[1].at(ov::FileColumn::SourcePath), q("C:\\Src\\c.txt"));
    EXPECT_TRUE(ov::projectData().bProjectChanged);
    EXPECT_TRUE(ov::mainForm().statusBarText.startsWith(q("2 items,")));
}

} // namespace
