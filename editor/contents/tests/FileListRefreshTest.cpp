/*
 * Compares the file list with the disk after files have vanished, come back or been signed, and
 * checks column widths, the size total and the lookup of sources whatever their letter case. Rows
 * are added while their files exist, then the disk is changed, then UpdateFileList,
 * RefreshFileList or RunSignCheck runs and the cells, colours, status text, messages and change
 * flag are read. Settings, target system, current tab and batch mode are global, so they have to
 * be set before the call that depends on them.
 */
#include "editor/contents/FileListRefresh.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/contents/AddDataToFileListView.h"
#include "tests/ContentsFixture.h"
#include "testsupport/PeFixture.h"

namespace {

using namespace contentstest;
namespace A = ov::AddDataToFileListView;
namespace R = ov::FileListRows;

class FileListRefreshTest : public ContentsTest {
protected:
    // The name is what follows the last backslash; without one, lastIndexOf gives -1 and the whole
    // string is used. ASSERT_EQ needs a function returning void and on failure leaves only this
    // helper, not the test that called it.
    static void add(const QString& src)
    {
        const QString name = src.mid(src.lastIndexOf(QLatin1Char('\\')) + 1);
        ASSERT_EQ(
            A::AddFileToFileListView(name, src, QStringLiteral("%DESTDIR"), false, true, false, QString(), false, false)
                .outcome,
            A::Outcome::Added);
    }
    // Gives the first row with this text, or an empty static row when there is none, so a lookup
    // that fails shows up as wrong values and not as a crash. The reference points into rows():
    // look the row up again after anything that may add, remove or reorder rows.
    static ov::FileListRow& rowNamed(const char* name)
    {
        for (auto& r : rows())
            if (r.text == QLatin1String(name)) return r;
        static ov::FileListRow none;
        return none;
    }
};

TEST_F(FileListRefreshTest, AMissingSourceIsMarkedAndComesBackWithAnEmptyDestination)
{
    ov::editorSettings().bAllowedToShowSignedColumn = true;
    const QString gone = file("r/gone.txt", std::string(3000, 'g'));
    const QString plainDll =
        file("r/plain.dll", orvane::test::pe::programWithVersion({{u"FileVersion", u"1.0"}}, true));
    add(gone);
    add(plainDll);
    // A folder row has no source that could be missing, so its destination "Data" must come
    // through the update as it is.
    ov::FileListRow emptyFolder = row(QStringLiteral("<Dir>"), QStringLiteral("Data"));
    R::insertRow(list(), emptyFolder);
    ov::FileListRow& g = rowNamed("gone.txt");
    // Flags and comment get values of their own to prove that marking a row as missing replaces
    // only destination, size, date, time and colour.
    g.at(ov::FileColumn::InstallFlags) = QStringLiteral("VA5+");
    g.at(ov::FileColumn::Comment) = QStringLiteral("note");

    fs::remove(native(gone));
    ov::stateData().bProjectChanged = false;
    ov::MainForm::UpdateFileList(false);
    const ov::FileListRow& missing = rowNamed("gone.txt");
    EXPECT_EQ(missing.at(ov::FileColumn::Destination), R::missingMark());
    EXPECT_EQ(str(missing.at(ov::FileColumn::Size)), "0");
    EXPECT_TRUE(missing.at(ov::FileColumn::Date).isEmpty());
    EXPECT_TRUE(missing.at(ov::FileColumn::Time).isEmpty());
    EXPECT_EQ(str(missing.at(ov::FileColumn::InstallFlags)), "VA5+");
    EXPECT_EQ(str(missing.at(ov::FileColumn::Comment)), "note");
    EXPECT_EQ(missing.foreColor, R::ColorMissing);
    EXPECT_EQ(rowNamed("plain.dll").foreColor, R::ColorUnsigned); // purple stays purple
    EXPECT_EQ(str(rowNamed("<Dir>").at(ov::FileColumn::Destination)), "Data");
    // Marking a row as missing does not count as a change to the project. Further down, the
    // refresh that finds the file again does set the flag.
    EXPECT_FALSE(ov::stateData().bProjectChanged);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Files are missing");
    // The missing file still counts as an item, so the status names all three rows.
    EXPECT_EQ(str(ov::mainForm().statusBarText).rfind("3 items,  ", 0), 0u);

    // The file returns with the same 3000 bytes, which refills the size cell (3000 / 1024 gives
    // 2.9). The old "%DESTDIR" was overwritten by the missing mark, so the destination comes back
    // empty.
    orvane::test::writeFile(native(gone), std::string(3000, 'g'));
    ov::MainForm::RefreshFileList();
    const ov::FileListRow& back = rowNamed("gone.txt");
    EXPECT_TRUE(back.at(ov::FileColumn::Destination).isEmpty());
    EXPECT_EQ(back.at(ov::FileColumn::Size), R::formatSize(3000, R::CellFormat::current()));
    EXPECT_EQ(back.foreColor, R::ColorSigned);
    EXPECT_TRUE(ov::stateData().bProjectChanged);
    // Still the one message from the first update: a refresh that finds every file adds none.
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST_F(FileListRefreshTest, NothingHappensInABatchBuildOffTheTabOrOnAnEmptyList)
{
    struct Case {
        const char* what;
        bool batch;
        int tab;
        bool rows;
    };
    // Each case breaks one condition and keeps the other two, so each of the three has to stop the
    // refresh on its own.
    const Case cases[] = {
        {"batch build", true, 0, true}, {"other tab", false, 2, true}, {"empty list", false, 0, false}};
    const QString src = file("n/gone.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rows().clear();
        // The row must be added before its file is removed. With the source gone, a refresh that
        // did run would replace "%DESTDIR" with the missing mark.
        if (c.rows) add(src);
        fs::remove(native(src));
        ov::bBatchBuildMode = c.batch;
        ov::mainForm().selectedTab = c.tab;
        // A text that no refresh would write, so any update of the status bar shows.
        ov::mainForm().statusBarText = QStringLiteral("before");
        ov::stateData().bProjectChanged = false;
        ov::MainForm::RefreshFileList();
        // The flag is global and is cleared right after the call, before a failed check or the
        // next case can meet it.
        ov::bBatchBuildMode = false;
        EXPECT_EQ(str(ov::mainForm().statusBarText), "before");
        EXPECT_FALSE(ov::stateData().bProjectChanged);
        EXPECT_TRUE(messages.messages.empty());
        if (c.rows) {
            EXPECT_EQ(str(rows()[0].at(ov::FileColumn::Destination)), "%DESTDIR");
        }
        // Puts the file back, because the next case adds the same source again.
        orvane::test::writeFile(native(src), "x");
    }
}

TEST_F(FileListRefreshTest, SignatureCheckAndColumns)
{
    const QString exe = file("s/app.exe", orvane::test::pe::programWithVersion({{u"FileVersion", u"1.0"}}));
    const fs::path signedExe = native(exe).parent_path() / "signed.exe";
    // The signed copy is written beside the unsigned program, so the two rows differ in name and
    // signature. Without it the colours below would prove nothing, hence the assert.
    ASSERT_TRUE(orvane::test::pe::signProgram(native(exe), signedExe));
    add(exe);
    add(ov::text::windowsPathOf(signedExe));
    add(file("s/readme.txt"));
    // Added while the file exists and removed on the next line, so the check meets a dll it cannot
    // open: the row gets ColorMissing and an empty mark.
    add(file("s/lost.dll"));
    fs::remove(native(file("s/lost.dll")));
    ov::FileListRow folderRow = row(QStringLiteral("<Dir>"), QStringLiteral("X"));
    folderRow.at(ov::FileColumn::Extension) = QStringLiteral("exe"); // no source: never checked
    R::insertRow(list(), folderRow);

    // Having programs in the list is not enough: the check is needed only once the signed column
    // is allowed as well.
    ov::stateData().bFileListHasExeDllOcx = true;
    EXPECT_FALSE(ov::MainForm::SignCheckNeeded());
    ov::editorSettings().bAllowedToShowSignedColumn = true;
    EXPECT_TRUE(ov::MainForm::SignCheckNeeded());
    ov::MainForm::RunSignCheck();
    struct Case {
        const char* name;
        const char* mark;
        qint32 color;
    };
    const Case cases[] = {{"app.exe", "", R::ColorUnsigned},
                          {"signed.exe", "Signed", R::ColorSigned},
                          {"readme.txt", "", R::ColorDefault},
                          {"lost.dll", "", R::ColorMissing},
                          {"<Dir>", "", R::ColorDefault}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str(rowNamed(c.name).at(ov::FileColumn::Signed)), c.mark);
        EXPECT_EQ(rowNamed(c.name).foreColor, c.color);
    }

    // Only the source path setting is switched on, so column 11 gets its width while the comments
    // column, 17, stays at 0.
    ov::editorSettings().bShowAlsoSourcePathInFileList = true;
    ov::MainForm::ShowHideSourcePathColumn();
    ov::MainForm::ShowHideCommentsColumn();
    EXPECT_EQ(list().columnWidth[11], 6000);
    EXPECT_EQ(list().columnWidth[17], 0);

    // Only the files of the target system count in the package's total.
    rows().clear();
    // These rows have no files behind them: the total comes from the size cells. For target system
    // 1 MSVCRT.DLL is left out and 2.4 gives 2; for 0 both count and 102.4 gives 102.
    ov::FileListRow big = row(QStringLiteral("MSVCRT.DLL"));
    big.at(ov::FileColumn::Size) = QStringLiteral("100.0");
    ov::FileListRow small = row(QStringLiteral("app.exe"));
    small.at(ov::FileColumn::Size) = QStringLiteral("2.4");
    rows() = {big, small};
    ov::stateData().iTargetOperatingSystem = 1;
    EXPECT_EQ(ov::MainForm::GetTotalSizeOfFilesX(), 2);
    ov::stateData().iTargetOperatingSystem = 0;
    EXPECT_EQ(ov::MainForm::GetTotalSizeOfFilesX(), 102);
    rows()[1].selected = true;
    EXPECT_EQ(ov::MainForm::GetFileListSelCount(), 1);
}

// The list keeps sources in lower case: a refresh finds each file whatever the case of its
// folders on disk, through folders of plain and of ANSI names and folders that differ only in
// case, and marks the one whose folder went.
TEST_F(FileListRefreshTest, SourcesAreFoundWhateverTheCaseOfTheirFolders)
{
    struct Case {
        const char* file;
        int size;
        const char* source; // as the row holds it, "" for the lower-case form of the path
        bool found;
    };
    const Case cases[] = {
        {"Case/Mixed/Deep/a.txt", 3000, "", true},
        {"Case/Mixed/b.txt", 5000, "", true},
        {"Case/Mixed/e.txt", 7000, "CASE\\MIXED\\E.TXT", true},
        {"Case/\u00c4rger/c.txt", 9000, "", true},
        {"Case/Tw/x.txt", 1100, "", true},
        {"Case/TW/x.txt", 1100, "", true},
        {"Case/Mixed/Gone/d.txt", 1300, "", false},
    };
    const QString base = folder("Case");
    for (const Case& c : cases) {
        const QString src = file(c.file, std::string(static_cast<std::size_t>(c.size), 'x'));
        // base ends in "Case", so cutting four characters leaves its parent folder, to which the
        // upper-case source is added. The other rows hold the path in lower case.
        ov::FileListRow r = row(QString::number(c.size), QStringLiteral("%DESTDIR"),
                                *c.source ? base.left(base.size() - 4) + QString::fromUtf8(c.source) : src.toLower());
        rows().append(r);
    }
    // Removed only after all files are written. Its parent "Mixed" stays, so a.txt, b.txt and
    // e.txt must still be found while d.txt is marked.
    fs::remove_all(native(base) / "Mixed" / "Gone");
    ov::MainForm::UpdateFileList(false);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file);
        // The rows were appended straight to the list in the order of the cases, so row i belongs
        // to case i.
        const ov::FileListRow& r = rows()[static_cast<qsizetype>(i)];
        if (c.found) {
            EXPECT_EQ(r.at(ov::FileColumn::Size), R::formatSize(c.size, R::CellFormat::current()));
            EXPECT_EQ(str(r.at(ov::FileColumn::Destination)), "%DESTDIR");
        } else {
            EXPECT_EQ(r.at(ov::FileColumn::Destination), R::missingMark());
        }
    }
}

} // namespace
