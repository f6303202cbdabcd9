/*
 * Runs the file list's menu commands and checks what they leave in the rows, the status bar, the
 * messages and the project's changed flag. Commands are called directly or looked up by id in the
 * command table. The fixture's onPicker, folderAnswer and inputAnswer stand in for the user's
 * choices, and onModal operates the dialog a command opens. Several tests build on rows left by an
 * earlier step, so the order inside a test matters.
 */
#include "editor/ui/contents/FileListCommands.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"

#include "editor/contents/FileListRows.h"
#include "editor/ui/contents/DlgCopyOptions.h"
#include "editor/ui/contents/DlgDestinationDirectory.h"
#include "editor/ui/contents/ListViewFiles.h"
#include "editor/ui/contents/RecursiveCollect.h"
#include "tests/ContentsUiFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace contentsui;
namespace R = ov::FileListRows;

// Adds a way to start a command by its id, so that the command table is tested together with the
// functions behind it.
class FileListCommandsTest : public ContentsUiTest {
protected:
    // Runs a menu command as the main window will: by its id from the command table.
    static void runCommand(int id, ov::ui::CommonDialogs* dialogs = nullptr)
    {
        // Used when the caller passes no dialogs. A test that passes its own keeps the same object
        // over several commands.
        ov::ui::CommonDialogs own;
        // The first entry with the id runs and ends the search, so the failure below is reached
        // only when the table has no such id.
        for (const auto& [commandId, command] : ov::ui::fileListCommands())
            if (ov::shell::id(commandId) == id) return command(nullptr, dialogs ? *dialogs : own);
        ADD_FAILURE() << "no command " << id;
    }
};

// Separates the folder and the file names when the picker returns several files in one string.
const QChar Nul(u'\0');

TEST_F(FileListCommandsTest, AddFilesWithOneAndWithSeveralFiles)
{
    const QString a = file("pick/Lib.dll"), b = file("pick/Font.ttf"), c = file("pick/readme.txt");
    // The folder without its closing backslash, as it stands at the head of a multiple selection.
    const QString dir = a.left(a.lastIndexOf(QLatin1Char('\\')));
    // What the picker returns, how the destination dialog must be preset for it, and the complete
    // list afterwards.
    struct Case {
        const char* what;
        QString returned;
        QString title;
        const char* presetText;
        bool presetSystem;
        QStringList rowsAfter;
    };
    // The cases build on each other, since the list is not cleared between them. Lib.dll from the
    // first is still there in the second, and the third picks it again beside readme.txt, so the
    // list grows from 1 to 2 to 3 rows. New rows appear in name order, not in the order of adding.
    const Case cases[] = {
        {"one dll", a, QStringLiteral("Lib.dll"), "", true, {QStringLiteral("Lib.dll")}},
        {"one font",
         b,
         QStringLiteral("Font.ttf"),
         "%FONTDIR",
         false,
         {QStringLiteral("Font.ttf"), QStringLiteral("Lib.dll")}},
        {"several",
         dir + Nul + QStringLiteral("Lib.dll") + Nul + QStringLiteral("readme.txt"),
         QStringLiteral("Lib.dll"),
         "",
         true,
         {QStringLiteral("Font.ttf"), QStringLiteral("Lib.dll"), QStringLiteral("readme.txt")}},
    };
    // Exists before the first command, so the row counts below prove that its model follows
    // changes of the list.
    ov::ui::ListViewFiles view;
    ov::ui::CommonDialogs dialogs;
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        // Plays the file picker: checks how the command set it up, then fills in the choice.
        // Returning true means OK, false means cancel.
        onPicker = [&](Kind kind, ov::ui::CommonDialogs& d) {
            EXPECT_EQ(kind, Kind::Open);
            EXPECT_EQ(d.DialogTitle, QStringLiteral("Add files"));
            d.FileName = cs.returned;
            d.FileTitle = cs.title;
            return true;
        };
        onModal = [&](QDialog& d) {
            auto& dest = dynamic_cast<ov::ui::DlgDestinationDirectory&>(d);
            EXPECT_EQ(dest.ctDirectory->currentText().toStdString(), cs.presetText);
            EXPECT_EQ(dest.oSystemDirectory->isChecked(), cs.presetSystem);
            click(d, "cmdOK");
        };
        // Reset for each case, so every single add has to set the flag again.
        ov::stateData().bProjectChanged = false;
        runCommand(205, &dialogs);
        EXPECT_EQ(names(), cs.rowsAfter);
        EXPECT_EQ(view.model()->rowCount(), cs.rowsAfter.size());
        EXPECT_TRUE(ov::stateData().bProjectChanged);
        // The status text starts with the number of rows, and it says "items" for one row as well:
        // "1 items,  ".
        EXPECT_TRUE(ov::mainForm().statusBarText.startsWith(QString::number(cs.rowsAfter.size()) +
                                                            QStringLiteral(" items,  ")));
    }
    // After the last case Font.ttf is row 0 and Lib.dll row 1. The dll got its folder from the
    // preset system directory button, the font from the preset text.
    EXPECT_EQ(rows()[1].at(ov::FileColumn::Destination), QStringLiteral("%SYSDIR"));
    EXPECT_EQ(rows()[0].at(ov::FileColumn::Destination), QStringLiteral("%FONTDIR"));
    // The dll chosen twice was refused the second time without a word (several files).
    EXPECT_TRUE(messages.messages.empty());
    // Cancel of the picker ends the command before any window.
    onPicker = [](Kind, ov::ui::CommonDialogs&) { return false; };
    // Still holds the windows of the cases above.
    shown.clear();
    ov::ui::AddFiles(nullptr, dialogs);
    EXPECT_TRUE(shown.empty());
}

TEST_F(FileListCommandsTest, AddTreeCancelledMidwayLeavesListAndFlagAsBefore)
{
    // 6 folders with 25 files make 150, enough for the walk to be interrupted partway.
    for (int d = 0; d < 6; ++d)
        for (int f = 0; f < 25; ++f)
            file("tree/D" + std::to_string(d) + "/f" + std::to_string(f) + ".txt");
    folderAnswer = folder("tree");
    struct Case {
        const char* how;
        std::function<void(QDialog&)> close;
    };
    // Three ways for a user to leave the window; they must all cancel alike.
    const Case cases[] = {
        {"Close", [](QDialog& d) { click(d, "cmdClose"); }},
        {"Esc", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ov::FileListRow keep;
        keep.text = QStringLiteral("keep.txt");
        keep.at(ov::FileColumn::Destination) = QStringLiteral("%DESTDIR");
        // Replaces the whole list, so each way of closing starts from the same single row.
        rows() = {keep};
        // Brings the status text in line with the one row before it is remembered for the
        // comparison.
        ov::MainForm::UpdateStatusBar();
        const QString statusBefore = ov::mainForm().statusBarText;
        ov::stateData().bProjectChanged = false;
        // -1 means the window has not been closed yet; later it holds the count at that moment.
        int countWhenClosed = -1;
        bool stillOpen = true;
        onModal = [&](QDialog& d) {
            auto& collector = dynamic_cast<ov::ui::RecursiveCollect&>(d);
            QTimer watcher;
            // While it walks, the window gets events: it is closed once some files are counted.
            QObject::connect(&watcher, &QTimer::timeout, &collector, [&] {
                const int count = collector.sNumberFiles->text().toInt();
                // The second condition lets the window be closed once only, although the timer may
                // fire again before the walk stops.
                if (count >= 25 && countWhenClosed < 0) {
                    countWhenClosed = count;
                    c.close(collector);
                }
            });
            // A timer with interval 0 fires whenever events are processed, so it gets its turn as
            // soon as the walking code lets events through.
            watcher.start(0);
            // The walk runs inside this click. When it returns, the walk has ended and the window
            // must already be gone.
            click(d, "cmdStart");
            stillOpen = collector.isVisible();
        };
        ov::ui::AddFolderTree(nullptr);
        EXPECT_GE(countWhenClosed, 25);
        // Fewer than 150 proves that the walk was really cut short; a finished one would make the
        // checks below worthless.
        EXPECT_LT(countWhenClosed, 150);
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(names(), QStringList{QStringLiteral("keep.txt")});
        EXPECT_EQ(ov::mainForm().statusBarText, statusBefore);
        EXPECT_FALSE(ov::stateData().bProjectChanged);
    }

    // Uncancelled, the same tree lands whole.
    onModal = [](QDialog& d) {
        click(d, "cmdStart");
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("sSearchStatus"))->text(), QStringLiteral("Ready!"));
        click(d, "cmdClose");
    };
    ov::ui::AddFolderTree(nullptr);
    // 150 files from the tree plus keep.txt, which is left over from the last cancelled case.
    EXPECT_EQ(rows().size(), 151);
    EXPECT_TRUE(ov::stateData().bProjectChanged);
}

TEST_F(FileListCommandsTest, CopyOptionsKeepTheSuffixAndTheMarks)
{
    // The flags in the row, the boxes to click and the flags expected after OK.
    struct Case {
        const char* flags;
        std::vector<const char*> clicks;
        const char* after;
    };
    // With no clicks the flags must come back unchanged, suffix included. Ticking the date check
    // replaces V by D, as the two exclude each other. New letters go before the trailing digit:
    // "VRA5" becomes "VRAE*5". Unticking the version check in "VE" takes the E along and leaves
    // nothing.
    const Case cases[] = {
        {"VRA:[NET4][t]+", {}, "VRA:[NET4][t]+"},
        {"VRA:[NET4][t]+", {"cDateTimeCheck"}, "DRA:[NET4][t]+"},
        {"VRA5", {"cNoUninstall", "cVersionNoCopyIfEqual"}, "VRAE*5"},
        {"VE", {"cVersionCheck"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ov::FileListRow row;
        row.text = QStringLiteral("x.dll");
        row.at(ov::FileColumn::InstallFlags) = QString::fromLatin1(c.flags);
        row.at(ov::FileColumn::SourcePath) = QStringLiteral("c:\\x\\x.dll");
        row.selected = true;
        rows() = {row};
        list().selectedRow = 0;
        onModal = [&](QDialog& d) {
            auto& dialog = dynamic_cast<ov::ui::DlgCopyOptions&>(d);
            // rfind with position 0 tests whether the flags begin with "VRA:", which holds for the
            // first two cases.
            if (std::string(c.flags).rfind("VRA:", 0) == 0) {
                // The suffix's own capitals tick nothing.
                EXPECT_TRUE(dialog.cVersionCheck->isChecked());
                EXPECT_TRUE(dialog.cRegisterFile->isChecked());
                EXPECT_TRUE(dialog.cActiveFile->isChecked());
                EXPECT_FALSE(dialog.cNeverReplace->isChecked());
                EXPECT_FALSE(dialog.cVersionNoCopyIfEqual->isChecked());
            }
            // A click toggles a box and does not set it, so in the last case it removes the tick
            // that V had put there.
            for (const char* box : c.clicks)
                click(d, box);
            click(d, "cmdOK");
        };
        ov::ui::OpenCopyOptionsDialogBox(nullptr);
        EXPECT_EQ(rows()[0].at(ov::FileColumn::InstallFlags).toStdString(), c.after);
    }
    // Without rows the command can only tell the user so. The single message also proves that none
    // of the cases above raised one.
    rows().clear();
    ov::ui::OpenCopyOptionsDialogBox(nullptr);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Information");
}

TEST_F(FileListCommandsTest, RefreshAfterASourceIsDeleted)
{
    // 5000 bytes, so that the size of 0 expected later must come from the refresh.
    const QString src = file("refresh/app.txt", std::string(5000, 'a'));
    ov::AddDataToFileListView::AddFileToFileListView(QStringLiteral("app.txt"), src, QStringLiteral("%DESTDIR"), false,
                                                     true, false, QString(), false, false);
    ov::ui::ListViewFiles view;
    // Deleted after the row was added, so the list still believes in the file until the refresh
    // command runs.
    fs::remove(native(src));
    runCommand(124);
    const QAbstractItemModel& model = *view.model();
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("<File is missing>"));
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("0"));
    // The missing row is drawn in red; three columns are sampled, and the number is printed if one
    // of them differs.
    for (int column : {0, 1, 10})
        EXPECT_EQ(model.data(model.index(0, column), Qt::ForegroundRole).value<QBrush>().color(), QColor(200, 0, 0))
            << column;
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Files are missing");
    EXPECT_EQ(messages.messages[0].text,
              "One or more files have been removed from their source folders! All files marked with the text '<File "
              "is missing>' are missing.");
    EXPECT_TRUE(ov::stateData().bProjectChanged);
}

TEST_F(FileListCommandsTest, EmptyFoldersDestinationsAndReplacements)
{
    // The first folder is accepted, the second is refused for its semicolon, so one row and one
    // message remain. The row is named "<Dir>", and the folder itself stands in the destination
    // column.
    inputAnswer = QStringLiteral("Data\\Logs");
    ov::ui::AddEmptyFolder(nullptr);
    inputAnswer = QStringLiteral("Data;Logs");
    ov::ui::AddEmptyFolder(nullptr);
    EXPECT_EQ(names(), QStringList{QStringLiteral("<Dir>")});
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Invalid characters found in destination folder!");

    rows()[0].selected = true;
    onModal = [](QDialog& d) {
        auto& dest = dynamic_cast<ov::ui::DlgDestinationDirectory&>(d);
        EXPECT_EQ(dest.ctDirectory->currentText(), QStringLiteral("Data\\Logs"));
        // The closing backslash is typed on purpose: the row stores the folder without it, while
        // the list of recent folders keeps the text as entered.
        dest.ctDirectory->setEditText(QStringLiteral("%DESTDIR\\Logs\\"));
        click(d, "cmdOK");
    };
    ov::ui::ChangeDestinationFolder(nullptr);
    EXPECT_EQ(rows()[0].at(ov::FileColumn::Destination), QStringLiteral("%DESTDIR\\Logs"));
    EXPECT_EQ(ov::stateData().aRecentDestinationDirs[0], QStringLiteral("%DESTDIR\\Logs\\"));

    // 209 refuses a replacement holding ";" and stays open; a good one replaces.
    std::vector<const char*> replacements = {"%X;Y", "%PROGRAMFILES\\App"};
    onModal = [&](QDialog& d) {
        // The search starts from the current row's folder.
        auto* find = d.findChild<QLineEdit*>(QStringLiteral("tFindThis"));
        EXPECT_EQ(find->text(), QStringLiteral("%DESTDIR\\Logs"));
        find->setText(QStringLiteral("%DESTDIR"));
        // Both replacements are tried in the same window, which works because the refused first
        // one leaves it open.
        for (const char* r : replacements) {
            d.findChild<QLineEdit*>(QStringLiteral("tReplaceWith"))->setText(QString::fromLatin1(r));
            // Needed because the search text is just a part of the destination: in "%DESTDIR\Logs"
            // the first part is exchanged, which gives "%PROGRAMFILES\App\Logs".
            d.findChild<QCheckBox*>(QStringLiteral("cPartOfText"))->setChecked(true);
            click(d, "OKButton");
        }
    };
    // The message about the empty folder is still recorded; without this the count below would be
    // 2.
    messages.messages.clear();
    ov::ui::ReplaceDestinationFolders(nullptr);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Invalid characters found in destination folder!");
    EXPECT_EQ(rows()[0].at(ov::FileColumn::Destination), QStringLiteral("%PROGRAMFILES\\App\\Logs"));
}

} // namespace

namespace {

TEST_F(FileListCommandsTest, OperatingSystemAndRunAsAdministrator)
{
    // Makes rows that are all marked as selected, so a test can tell commands for the selection
    // from those for the focused row.
    auto fileRow = [](const char* name, const char* flags) {
        ov::FileListRow row;
        row.text = QString::fromLatin1(name);
        row.at(ov::FileColumn::InstallFlags) = QString::fromLatin1(flags);
        row.at(ov::FileColumn::SourcePath) = QStringLiteral("c:\\x\\") + row.text;
        row.selected = true;
        return row;
    };
    // The starting rows, the entry the box must show on opening, the entry to choose and the flags
    // afterwards.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> rows; // name, flags
        int shownIndex;
        int chosen;
        std::vector<const char*> after;
    };
    // Entry 1 is stored as 5 and entry 2 as 6. Two rows open at entry 0 even though one holds a 5,
    // and choosing entry 2 gives both a 6. For one row, "VA6+" opens at 2; choosing 1 removes the
    // 6 and puts the 5 at the end, giving "VA+5". Entry 0 removes the digits, so "VA56" becomes
    // "VA".
    const Case cases[] = {
        {"two rows start at all versions", {{"a.exe", "VRA5"}, {"b.txt", "D"}}, 0, 2, {"VRA6", "D6"}},
        {"one row shows its letter", {{"a.exe", "VA6+"}}, 2, 1, {"VA+5"}},
        {"all versions removes both", {{"a.exe", "VA56"}}, 2, 0, {"VA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rows().clear();
        for (const auto& [name, flags] : c.rows)
            rows().append(fileRow(name, flags));
        list().selectedRow = 0;
        onModal = [&](QDialog& d) {
            auto* os = d.findChild<QComboBox*>(QStringLiteral("cbOS"));
            EXPECT_EQ(os->currentIndex(), c.shownIndex);
            EXPECT_EQ(os->itemText(2), QStringLiteral("Windows Vista"));
            os->setCurrentIndex(c.chosen);
            click(d, "cmdOK");
        };
        ov::ui::OpenOSVerDialogBox(nullptr);
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(rows()[static_cast<int>(i)].at(ov::FileColumn::InstallFlags).toStdString(), c.after[i]);
    }

    // Run as administrator acts on the focused row only; ticked twice leaves one "+".
    rows() = {fileRow("a.exe", "VA"), fileRow("b.exe", "D")};
    list().selectedRow = 0;
    // The second tick meets a "+" that is already there and must not add another; the last pass
    // takes it away again.
    for (bool tick : {true, true, false}) {
        onModal = [&](QDialog& d) {
            d.findChild<QCheckBox*>(QStringLiteral("cRunAsAdmin"))->setChecked(tick);
            click(d, "cmdOK");
        };
        ov::ui::RunAsAdministrator(nullptr);
        EXPECT_EQ(rows()[0].at(ov::FileColumn::InstallFlags), tick ? QStringLiteral("VA+") : QStringLiteral("VA"));
    }
    // This row is selected too but not focused, so it keeps its flags.
    EXPECT_EQ(rows()[1].at(ov::FileColumn::InstallFlags), QStringLiteral("D"));
}

} // namespace

namespace {

TEST_F(FileListCommandsTest, DepFileAndAllFilesOfAFolder)
{
    file("dep/bin/a.dll");
    file("dep/bin/b.dll");
    file("dep/bin/main.exe");
    const QString bin = folder("dep/bin");
    // Two of the listed files exist beside the program; gone.dll does not and must lead to a
    // message.
    orvane::test::writeFile(native(bin) / "main.dep", "[main.exe]\nUses1=a.dll\nUses2=b.dll\nUses3=gone.dll\n");
    std::vector<std::string> titles;
    // The command asks twice, so the number of titles recorded so far tells which question this
    // is: the first gets the .dep file, the second the program.
    onPicker = [&](Kind, ov::ui::CommonDialogs& d) {
        titles.push_back(d.DialogTitle.toStdString());
        d.FileName = bin + (titles.size() == 1 ? QStringLiteral("\\main.dep") : QStringLiteral("\\main.exe"));
        return true;
    };
    onModal = [](QDialog& d) {
        auto& dest = dynamic_cast<ov::ui::DlgDestinationDirectory&>(d);
        EXPECT_TRUE(dest.oSystemDirectory->isChecked());
        click(d, "cmdOK");
    };
    runCommand(208);
    EXPECT_EQ(titles, (std::vector<std::string>{"Select .DEP file", "Select binary file"}));
    // The dependencies are added, but not main.exe itself.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("a.dll"), QStringLiteral("b.dll")}));
    EXPECT_EQ(rows()[0].at(ov::FileColumn::Destination), QStringLiteral("%SYSDIR"));
    ASSERT_EQ(messages.messages.size(), 1u); // gone.dll, with its key
    EXPECT_NE(messages.messages[0].text.find("'Uses3='"), std::string::npos);

    // All files of a folder: the visible ones, not those of sub folders, into the chosen folder.
    rows().clear();
    // Two files that must be added, followed by a hidden one and one in a sub folder that must be
    // left out.
    file("all/One.txt");
    file("all/two.txt");
    file("all/.hidden");
    file("all/sub/three.txt");
    folderAnswer = folder("all");
    onModal = [](QDialog& d) {
        auto& dest = dynamic_cast<ov::ui::DlgDestinationDirectory&>(d);
        EXPECT_EQ(dest.ctDirectory->currentText(), QStringLiteral("%DESTDIR"));
        dest.ctDirectory->setEditText(QStringLiteral("%DESTDIR\\All"));
        click(d, "cmdOK");
    };
    runCommand(212);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("One.txt"), QStringLiteral("two.txt")}));
    EXPECT_EQ(rows()[1].at(ov::FileColumn::Destination), QStringLiteral("%DESTDIR\\All"));
    // The chosen folder is remembered in the project's state.
    EXPECT_EQ(ov::stateData().sLastAddFolderDir, folderAnswer);
}

} // namespace
