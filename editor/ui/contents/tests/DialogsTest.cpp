/*
 * The tests play the user on the list's dialogs and compare the dialog's fields, the stored rows,
 * the settings and the messages with what is expected. Most put rows or components into the shared
 * main form first and then construct the window, which reads them. Where a command opens a modal
 * window itself, onModal holds the user's part and runs inside that call, so results are checked
 * once the call has returned.
 */
#include "editor/contents/FileListRefresh.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/contents/DlgChangeSrcPath.h"
#include "editor/ui/contents/DlgCompShortList.h"
#include "editor/ui/contents/DlgDestDirVars_AndPrevDirs.h"
#include "editor/ui/contents/DlgDestinationDirectory.h"
#include "editor/ui/contents/DlgFindReplaceData.h"
#include "editor/ui/contents/DlgShowDestDirectories.h"
#include "editor/ui/contents/FileListCommands.h"
#include "editor/ui/contents/ListViewFiles.h"
#include "editor/ui/contents/RecursiveCollect.h"
#include "editor/ui/contents/RecursiveCollectAdvanced.h"
#include "tests/ContentsUiFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

namespace {

using namespace contentsui;

class DialogsTest : public ContentsUiTest {
protected:
    // The row is built in memory alone, so the source may be empty or name no existing file.
    static ov::FileListRow fileRow(const QString& name, const QString& dest, const QString& src)
    {
        ov::FileListRow r;
        r.text = name;
        r.at(ov::FileColumn::Destination) = dest;
        r.at(ov::FileColumn::SourcePath) = src;
        return r;
    }
};

TEST_F(DialogsTest, DestinationFolderTypingAbbreviationsAndTheRefusedSemicolon)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    // An abbreviation expands at the key that makes it unambiguous: "%COM" fits two variables, so
    // the next letter, M or P, decides. Matching is case-sensitive, which leaves "%pr" alone. In
    // "%DEX" the expansion happens at E, and the X lands behind it.
    const Case cases[] = {{"%PR", "%PROGRAMFILES\\"},  {"%pr", "%pr"},
                          {"%COMM", "%COMMONFILES\\"}, {"%COMP", "%COMPDIR"},
                          {"%DE", "%DESTDIR"},         {"%DEX", "%DESTDIRX"}}; // typing goes on after the expansion
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ov::ui::DlgDestinationDirectory dialog;
        dialog.ctDirectory->setEditText(QString());
        // Sent as single keys to the line edit, because the expansion has to happen in the middle
        // of typing.
        QTest::keyClicks(dialog.ctDirectory->lineEdit(), QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.ctDirectory->currentText().toStdString(), c.shown);
    }
    ov::ui::DlgDestinationDirectory dialog;
    // Shown for real, since the check after the refused OK is that the window is still open.
    dialog.show();
    dialog.setFolderText(QStringLiteral("%DESTDIR;x"));
    click(dialog, "cmdOK");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.OKPressed);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Invalid characters");
    // The system-folder option stores %SYSDIR whatever the box holds, and keeps the recent list.
    dialog.setFolderText(QStringLiteral("%DESTDIR\\Bin"));
    dialog.oSystemDirectory->setChecked(true);
    EXPECT_FALSE(dialog.ctDirectory->isEnabled());
    click(dialog, "cmdOK");
    EXPECT_TRUE(dialog.OKPressed);
    EXPECT_EQ(dialog.sDestinationDirectory, QStringLiteral("%SYSDIR"));
    EXPECT_TRUE(ov::stateData().aRecentDestinationDirs[0].isEmpty());
}

TEST_F(DialogsTest, OneReturnPressesOKAlsoForAFolderOfTheRecentList)
{
    struct Case {
        const char* typed;
        const char* accepted;
    };
    // Covers an exact entry, case folding, a prefix of other entries, completion and an unknown
    // folder. "C:\Tools\Da" becomes "C:\Tools\Data", but "C:\Tools" must not grow into it, being
    // an entry itself although it is listed last.
    const Case cases[] = {{"C:\\Tools\\Docs", "C:\\Tools\\Docs"}, // an entry of the list
                          {"c:\\tools\\docs", "C:\\Tools\\Docs"}, // the same in another case, as the list writes it
                          {"C:\\Tools", "C:\\Tools"},             // an entry that begins longer ones listed before it
                          {"C:\\Tools\\Da", "C:\\Tools\\Data"},   // completed to an entry
                          {"C:\\Elsewhere", "C:\\Elsewhere"}};    // not in the list
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Filled again in each pass, so what an accepted dialog stores cannot influence the next
        // case.
        auto& recent = ov::stateData().aRecentDestinationDirs;
        recent[0] = QStringLiteral("C:\\Tools\\Data");
        recent[1] = QStringLiteral("C:\\Tools\\Docs");
        recent[2] = QStringLiteral("C:\\Tools");
        // Typed as the window receives the keys: to the focused widget (the editable box, which
        // hands them to its line edit), one by one.
        ov::ui::DlgDestinationDirectory dialog;
        dialog.show();
        dialog.activateWindow();
        // Keyboard focus needs an active window; without the wait, the focus check below could run
        // too early.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.ctDirectory->setEditText(QString());
        ASSERT_EQ(QApplication::focusWidget(), dialog.ctDirectory);
        for (const char key : std::string(c.typed))
            QTest::keyClick(QApplication::focusWidget(), key);
        // A single Return has to take over the completion and also press OK, hence the checks that
        // the window has closed and that OKPressed is set.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(dialog.OKPressed);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.sDestinationDirectory.toStdString(), c.accepted);
    }
}

TEST_F(DialogsTest, ThePickerOfVariablesAndUsedFolders)
{
    // %DESTDIR occurs twice but is listed once, so three rows give two used folders and row 1 of
    // that list is %DESTDIR\Help.
    rows() = {fileRow(QStringLiteral("a"), QStringLiteral("%DESTDIR"), QString()),
              fileRow(QStringLiteral("b"), QStringLiteral("%DESTDIR\\Help"), QString()),
              fileRow(QStringLiteral("c"), QStringLiteral("%DESTDIR"), QString())};
    struct Case {
        const char* what;
        int list; // 1 variables, 2 used folders, 0 cancel
        int row;
        const char* folder;
    };
    const Case cases[] = {
        {"a variable", 1, 2, "%MYDOCUMENTS"}, {"a used folder", 2, 1, "%DESTDIR\\Help"}, {"cancel", 0, 0, "start"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ov::ui::DlgDestinationDirectory dialog;
        dialog.setFolderText(QStringLiteral("start"));
        // Starts on another option, so that the switch to the user's folder is visible. Cancel
        // must leave both the text "start" and this option as they were.
        dialog.oWindowsDirectory->setChecked(true);
        onModal = [&](QDialog& d) {
            auto& picker = dynamic_cast<ov::ui::DlgDestDirVars_AndPrevDirs&>(d);
            EXPECT_EQ(picker.ListDirectories->count(), 2);
            if (c.list == 0) {
                click(d, "CancelButton");
                return;
            }
            QListWidget* list = c.list == 1 ? picker.ListVariables : picker.ListDirectories;
            list->setFocus();
            QApplication::processEvents();
            // Set after the focus events have been processed, so that they cannot overwrite it.
            // The picker uses this number to tell which of its two lists the choice comes from.
            picker.ListBoxNr = c.list; // the focus may not reach an offscreen window
            list->setCurrentRow(c.row);
            click(d, "OKButton");
        };
        click(dialog, "CmdVarsOrDirs");
        EXPECT_EQ(dialog.ctDirectory->currentText().toStdString(), c.folder);
        EXPECT_EQ(dialog.oUserDirectory->isChecked(), c.list != 0);
    }
    // Counts different destinations, so the repeated %DESTDIR again gives 2 and not 3.
    ov::ui::DlgShowDestDirectories show;
    EXPECT_EQ(show.sNrDirs->text(), QStringLiteral("2"));
}

TEST_F(DialogsTest, ComponentChoiceAndTheCollectorsOptions)
{
    EXPECT_EQ(ov::ui::chooseComponent(nullptr)->variable, QStringLiteral("%DESTDIR"));
    EXPECT_TRUE(shown.empty()); // no component in use: nothing asked
    // Number 4 is used while 1 to 3 stay free, so that a row index cannot be mistaken for a
    // component number: the component sits in row 1 of the list but must come back as %COMPDIR4.
    ov::mainForm().cComp[4] = 1;
    ov::mainForm().tCompName[4] = QStringLiteral("Help");
    onModal = [](QDialog& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("lbCompList"));
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentRow(), 0);
        // A double click chooses and closes in one step. The signal is emitted directly, so no
        // mouse position is needed.
        emit list->itemDoubleClicked(list->item(1));
    };
    const auto choice = ov::ui::chooseComponent(nullptr);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->variable, QStringLiteral("%COMPDIR4"));
    EXPECT_EQ(choice->number, QStringLiteral("4"));
    // Cancel gives an empty optional, which callers can tell from the %DESTDIR choice returned
    // when no component is in use.
    onModal = [](QDialog& d) { click(d, "cmdCancel"); };
    EXPECT_FALSE(ov::ui::chooseComponent(nullptr).has_value());

    ov::ui::RecursiveCollect collector;
    collector.sStartDir = QStringLiteral("C:\\Src");
    collector.sDirVariableName = QStringLiteral("%COMPDIR4");
    collector.Load();
    EXPECT_EQ(collector.oConcatTree->text(), QStringLiteral("&Add tree to '%COMPDIR4'  (%COMPDIR4+tree)"));
    struct Case {
        const char* button;
        bool onlyFolders;
        const char* caption;
    };
    // The order matters because one collector serves all three cases. Cancel must drop the ticked
    // folder option and keep the files caption, OK then switches to folders, and the last OK has
    // to switch back.
    const Case cases[] = {{"cmdCancel", true, "Collect files from folders and sub folders"},
                          {"cmdOK", true, "Collect folders from folders and sub folders"},
                          {"cmdOK", false, "Collect files from folders and sub folders"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.onlyFolders ? " folders" : " files"));
        onModal = [&](QDialog& d) {
            d.findChild<QCheckBox*>(QStringLiteral("cOnlyFolders"))->setChecked(c.onlyFolders);
            d.findChild<QCheckBox*>(QStringLiteral("cKeepCase"))->setChecked(false);
            click(d, c.button);
        };
        // Read before the click, because OK overwrites the setting. After Cancel it must equal
        // this value, after OK the unticked box, which is false.
        const bool keepBefore = ov::editorSettings().bRecursiveCollectKeepCase;
        click(collector, "CmdAdvancedOptions");
        EXPECT_EQ(collector.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(ov::editorSettings().bRecursiveCollectKeepCase,
                  std::string(c.button) == "cmdOK" ? false : keepBefore);
    }
}

TEST_F(DialogsTest, CopySettingsReplacementTypesOnlyCapitals)
{
    ov::ui::DlgFindReplaceData dialog(ov::SearchReplace::Column::CopyOptions);
    EXPECT_FALSE(dialog.cPartOfText->isEnabled());
    EXPECT_EQ(dialog.tReplaceWith->maxLength(), 10);
    // Letters turn into capitals and other keys into X: d, 1, a and + give "DXAX". Backspace does
    // not delete here but adds one more X, which makes "DXAXX".
    QTest::keyClicks(dialog.tReplaceWith, QStringLiteral("d1a+"));
    QTest::keyClick(dialog.tReplaceWith, Qt::Key_Backspace);
    EXPECT_EQ(dialog.tReplaceWith->text(), QStringLiteral("DXAXX"));
    // The contrast case: for the source column the same box takes lower case, colon and backslash
    // as typed.
    ov::ui::DlgFindReplaceData folders(ov::SearchReplace::Column::Source);
    QTest::keyClicks(folders.tReplaceWith, QStringLiteral("d:\\b"));
    EXPECT_EQ(folders.tReplaceWith->text(), QStringLiteral("d:\\b"));
}

TEST_F(DialogsTest, ChangeSourcePathRenamesOnYesAndRefusesAMissingFile)
{
    // Both files are created on disk, because a typed path is accepted only if the file exists.
    const QString oldFile = file("src/app.exe"), newFile = file("src/app2.exe");
    struct Case {
        const char* what;
        QString typed;
        int answer;
        const char* nameAfter;
        QString sourceAfter;
        const char* message;
    };
    // The answer concerns the row's name alone: with No the source path still changes, but the row
    // stays "app.exe". A path differing just in case is lowered to the old one, so nothing is
    // asked. The missing file and the semicolon leave the row untouched. A null message means that
    // none may appear.
    const Case cases[] = {
        {"new name, yes", newFile, orvane::platform::IdYes, "app2.exe", newFile.toLower(), "New filename?"},
        {"new name, no", newFile, orvane::platform::IdNo, "app.exe", newFile.toLower(), "New filename?"},
        {"case only", oldFile.toUpper(), orvane::platform::IdYes, "app.exe", oldFile.toLower(), nullptr},
        {"missing", oldFile + QStringLiteral(".gone"), orvane::platform::IdYes, "app.exe", oldFile.toLower(),
         "Warning"},
        {"semicolon", QStringLiteral("c:\\a;b.exe"), orvane::platform::IdYes, "app.exe", oldFile.toLower(),
         "Invalid characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same row and an empty message list, since the case before may
        // have renamed the row.
        rows() = {fileRow(QStringLiteral("app.exe"), QStringLiteral("%DESTDIR"), oldFile.toLower())};
        list().selectedRow = 0;
        messages.messages.clear();
        messages.answers = {c.answer};
        onModal = [&](QDialog& d) {
            auto& dialog = dynamic_cast<ov::ui::DlgChangeSrcPath&>(d);
            EXPECT_EQ(dialog.tFileSrcPath->text(), oldFile.toLower());
            EXPECT_TRUE(dialog.cConvertToLCase->isChecked());
            // The two leading spaces must not reach the stored path, so each case also checks the
            // trimming.
            dialog.tFileSrcPath->setText(QStringLiteral("  ") + c.typed);
            click(d, "OKButton");
            // After a refusal the window is still open, and Cancel then leaves it without changing
            // the row.
            if (dialog.isVisible()) click(d, "CancelButton");
        };
        ov::ui::ChangeSourcePath(nullptr);
        EXPECT_EQ(rows()[0].text.toStdString(), c.nameAfter);
        EXPECT_EQ(rows()[0].at(ov::FileColumn::SourcePath), c.sourceAfter);
        EXPECT_EQ(messages.messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages.messages[0].title, c.message);
        }
    }
}

TEST_F(DialogsTest, TheListViewFollowsTheModel)
{
    for (const char* name : {"b.txt", "a.txt", "c.txt"}) {
        ov::FileListRow r = fileRow(QString::fromLatin1(name), QStringLiteral("%DESTDIR"), QString());
        r.at(ov::FileColumn::Size) = QStringLiteral("1.0");
        rows().append(r);
    }
    // The selection flag and the current row are separate values, so both are set. The view has to
    // take over each of them, which the current index and the selection count below confirm.
    rows()[2].selected = true;
    list().selectedRow = 2;
    ov::ui::ListViewFiles view;
    EXPECT_EQ(view.model()->rowCount(), 3);
    EXPECT_EQ(view.model()->headerData(16, Qt::Horizontal).toString(), QStringLiteral("Comments"));
    // At 15 twips to a pixel, 1440 / 15 = 96.
    EXPECT_EQ(view.columnWidth(0), 96);  // 1440 twips
    EXPECT_TRUE(view.isColumnHidden(8)); // "Signed" is 0 wide
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_EQ(view.selectionModel()->selectedRows().size(), 1);
    // A selection made in the view reaches the rows.
    view.selectAll();
    EXPECT_EQ(ov::MainForm::GetFileListSelCount(), 3);
    // Moving the current index also replaces the selection, so the count drops from three to one
    // while selectedRow follows to 1.
    view.setCurrentIndex(view.model()->index(1, 0));
    EXPECT_EQ(list().selectedRow, 1);
    EXPECT_EQ(ov::MainForm::GetFileListSelCount(), 1);
    // The rows are as high as the icon also when the first row has none.
    rows()[1].smallIcon = 2;
    view.readModel();
    view.resize(600, 300);
    // The rectangles are measured on a shown window of fixed size, with room for all three rows.
    view.show();
    const int iconHeight = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    for (int r = 0; r < 3; ++r)
        EXPECT_GE(view.visualRect(view.model()->index(r, 0)).height(), iconHeight) << r;
}

} // namespace
