/*
 * Runs the collector that walks a folder tree and turns its files, or only its folders, into rows
 * of the file list. The tests build a real tree on disk, make a Job from Settings, set its
 * progress callback if they need one, call run, and then read the rows, count, status and refused
 * names. The callback runs in the middle of the walk, and two tests use it to cancel the job or to
 * delete a file at that moment. They show three outcomes: a full walk keeps its rows and returns
 * true even with refused names, a cancelled one takes its rows back, and one stopped by an error
 * keeps what it had.
 */
#include "editor/contents/FolderTreeCollector.h"
#include "editor/builder/ShortNames.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"

#include "tests/ContentsFixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace {

using namespace contentstest;
namespace C = ov::RecursiveCollect;

class FolderTreeCollectorTest : public ContentsTest {
protected:
    // The defaults are the plain case: the start folder itself becomes %DESTDIR, files are
    // collected, and names keep their case.
    static C::Settings settings(const QString& start, C::TreeOption option = C::TreeOption::ReplaceLevel1InTree,
                                bool onlyFolders = false, bool keepCase = true)
    {
        C::Settings s;
        s.sStartDir = start;
        s.sDirVariableName = QStringLiteral("%DESTDIR");
        s.option = option;
        s.bOnlyFolders = onlyFolders;
        s.bKeepCase = keepCase;
        return s;
    }
    // One text per row in list order, so a comparison checks names, destinations and order at
    // once.
    static QStringList rowsAsText()
    {
        QStringList out;
        for (const auto& r : rows())
            out << r.text + QStringLiteral(" -> ") + r.at(ov::FileColumn::Destination);
        return out;
    }
};

TEST_F(FolderTreeCollectorTest, DestinationsBelowTheStartFolder)
{
    struct Case {
        const char* start;
        C::TreeOption option;
        const char* folder;
        const char* expected;
    };
    using O = C::TreeOption;
    // ReplaceLevel1InTree drops the whole start path and adds the rest to %DESTDIR; ConcatTree
    // drops only the drive, so "\Src\App" stays. A closing backslash must not reach the result.
    // The drive root needs cases of its own, because "C:\" already ends in the separator that
    // other start folders lack: "C:\Tools" must give "%DESTDIR\Tools".
    const Case cases[] = {
        {"C:\\Src\\App", O::ReplaceLevel1InTree, "C:\\Src\\App", "%DESTDIR"},
        {"C:\\Src\\App", O::ReplaceLevel1InTree, "C:\\Src\\App\\", "%DESTDIR"},
        {"C:\\Src\\App", O::ReplaceLevel1InTree, "C:\\Src\\App\\Bin\\X", "%DESTDIR\\Bin\\X"},
        {"C:\\", O::ReplaceLevel1InTree, "C:\\", "%DESTDIR"},
        {"C:\\", O::ReplaceLevel1InTree, "C:\\Tools", "%DESTDIR\\Tools"},
        {"C:\\Src\\App", O::ConcatTree, "C:\\Src\\App\\Bin", "%DESTDIR\\Src\\App\\Bin"},
        {"C:\\Src\\App", O::ConcatTree, "C:\\Src\\App\\", "%DESTDIR\\Src\\App"},
        {"C:\\", O::ConcatTree, "C:\\", "%DESTDIR"},
        {"C:\\", O::ConcatTree, "C:\\Tools", "%DESTDIR\\Tools"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.folder);
        EXPECT_EQ(
            str(C::DestinationOf(settings(QString::fromLatin1(c.start), c.option), QString::fromLatin1(c.folder))),
            c.expected);
    }
}

TEST_F(FolderTreeCollectorTest, CollectsFilesAndFoldersOfARealTree)
{
    file("tree/App/a.txt");
    file("tree/App/Doc/b.txt");
    file("tree/App/Doc/.hidden.txt");
    file("tree/App/.git/config");
    file("tree/App/ZZ/c.txt");
    file("tree/outside/d.txt");
    // The link sits inside the start folder and points to a folder outside it. If the walk
    // followed it, d.txt would show up in the rows and the count would be 4.
    fs::create_directory_symlink(orvane::test::testDir() / "src/tree/outside",
                                 orvane::test::testDir() / "src/tree/App/link");
    const QString start = folder("tree/App");
    const QString base = start.mid(2); // the concatenated tree starts below the drive
    struct Case {
        const char* what;
        C::TreeOption option;
        bool onlyFolders;
        QStringList expected;
        int count;
    };
    const Case cases[] = {
        {"files, root level replaced",
         C::TreeOption::ReplaceLevel1InTree,
         false,
         {QStringLiteral("c.txt -> %DESTDIR\\ZZ"), QStringLiteral("b.txt -> %DESTDIR\\Doc"),
          QStringLiteral("a.txt -> %DESTDIR")},
         3},
        {"files, tree added",
         C::TreeOption::ConcatTree,
         false,
         {QStringLiteral("c.txt -> %DESTDIR") + base + QStringLiteral("\\ZZ"),
          QStringLiteral("b.txt -> %DESTDIR") + base + QStringLiteral("\\Doc"),
          QStringLiteral("a.txt -> %DESTDIR") + base},
         3},
        {"folders",
         C::TreeOption::ReplaceLevel1InTree,
         true,
         {QStringLiteral("<Dir> -> %DESTDIR\\ZZ"), QStringLiteral("<Dir> -> %DESTDIR\\Doc"),
          QStringLiteral("<Dir> -> %DESTDIR")},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows left by the case before would bring the duplicate tests into play, so each walk
        // starts with an empty list.
        rows().clear();
        list().sorted = false; // rows in the order the walk adds them
        C::Job job(settings(start, c.option, c.onlyFolders));
        int progressCalls = 0;
        job.progress = [&](int, const QString&) { ++progressCalls; };
        EXPECT_TRUE(job.run());
        EXPECT_EQ(rowsAsText(), c.expected);
        EXPECT_EQ(job.count(), c.count);
        EXPECT_EQ(str(job.status()), "Ready!");
        // How often progress is reported is left open; it only has to happen.
        EXPECT_GT(progressCalls, 0);
    }
    // Sub folders are walked from the last to the first, then the folder itself; hidden folders,
    // hidden files and folder links are left out.
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(FolderTreeCollectorTest, DuplicateTestsOnlyWhenTheListHadRows)
{
    file("dup/App/a.txt");
    file("dup/App/Doc/b.txt");
    const QString start = folder("dup/App");
    // Files mode: a second collection into the filled list adds nothing more.
    C::Job first(settings(start));
    ASSERT_TRUE(first.run());
    C::Job again(settings(start));
    ASSERT_TRUE(again.run());
    EXPECT_EQ(rows().size(), 2);
    // The second run adds no row but still counts two files: count tells what the walk came
    // across, not how many rows are new.
    EXPECT_EQ(again.count(), 2);

    // Folders mode: a file row with destination %DESTDIR\Doc already stands for that folder.
    rows() = {row(QStringLiteral("b.txt"), QStringLiteral("%destdir\\doc"))};
    C::Job folders(settings(start, C::TreeOption::ReplaceLevel1InTree, true));
    ASSERT_TRUE(folders.run());
    EXPECT_EQ(rowsAsText(),
              (QStringList{QStringLiteral("<Dir> -> %DESTDIR"), QStringLiteral("b.txt -> %destdir\\doc")}));
    EXPECT_EQ(folders.count(), 2);
}

TEST_F(FolderTreeCollectorTest, CancelTakesThisCollectionsRowsBack)
{
    // Five folders of 20 files make 100, enough for the cancel at 30 to fall well inside the walk.
    for (int d = 0; d < 5; ++d)
        for (int f = 0; f < 20; ++f)
            file("big/D" + std::to_string(d) + "/f" + std::to_string(f) + ".txt");
    rows() = {row(QStringLiteral("keep.txt"), QStringLiteral("%DESTDIR"))};
    list().selectedRow = 0;
    // Status text, current row and change flag are set to known values beforehand, because a
    // cancelled run must leave all of them as they were, along with the row that was already
    // there.
    ov::mainForm().statusBarText = QStringLiteral("1 items,   0.0 kb");
    ov::stateData().bProjectChanged = false;
    C::Job job(settings(folder("big")));
    int seen = 0;
    job.progress = [&](int count, const QString&) {
        seen = std::max(seen, count);
        // Cancelling from inside the callback does not have to stop the walk at exactly 30. The
        // checks below only ask that it reached 30 and ended before all 100 files were counted.
        if (count >= 30) job.cancel();
    };
    EXPECT_FALSE(job.run());
    EXPECT_TRUE(job.cancelled());
    EXPECT_GE(seen, 30);
    EXPECT_LT(seen, 100);
    EXPECT_EQ(names(), QStringList{QStringLiteral("keep.txt")});
    EXPECT_EQ(list().selectedRow, 0);
    EXPECT_EQ(str(ov::mainForm().statusBarText), "1 items,   0.0 kb");
    EXPECT_FALSE(ov::stateData().bProjectChanged);
}

TEST_F(FolderTreeCollectorTest, AFileThatVanishesEndsTheWalkKeepingItsRows)
{
    const QString root = file("vanish/r.txt");
    file("vanish/A/a.txt");
    file("vanish/B/b.txt");
    C::Job job(settings(folder("vanish")));
    // The start folder is listed before its sub folders are walked; its file goes meanwhile.
    job.progress = [&](int count, const QString&) {
        // The callback may run again after the file has gone: fs::remove then just returns false
        // and does not throw.
        if (count >= 1) fs::remove(native(root));
    };
    EXPECT_FALSE(job.run());
    EXPECT_EQ(str(job.status()), "Error occurred!");
    // Unlike a cancel, an error leaves the rows already collected in the list: both sub folders
    // were finished before the walk came to the missing r.txt.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(FolderTreeCollectorTest, RefusedNamesAreNamedOnceAtTheEnd)
{
    file("names/ok.txt");
    file("names/greek \u03a9.txt");
    // A Linux file name may contain a backslash, but in a Windows path it would read as a folder
    // separator, so the name is refused.
    file("names/back\\slash.txt");
    file("names/Twin.txt");
    file("names/TWIN.txt");
    // A refused folder is reported once under its own name, and inner.txt below it gets no entry.
    file("names/sub\u03a9/inner.txt");
    C::Job job(settings(folder("names")));
    // Refused names are no failure: the walk goes on to the end and run returns true.
    EXPECT_TRUE(job.run());
    EXPECT_EQ(names(), QStringList{QStringLiteral("ok.txt")});
    QStringList refused = job.bulk().refused;
    refused.sort();
    // The five are the two names with an omega, the one with a backslash, and both twins, since
    // neither of the pair can be preferred.
    ASSERT_EQ(refused.size(), 5);
    EXPECT_TRUE(std::any_of(refused.begin(), refused.end(), [](const QString& r) {
        return r.startsWith(QStringLiteral("sub\u03a9 in ")) && r.endsWith(QStringLiteral("invalid characters"));
    }));
    EXPECT_TRUE(messages.messages.empty()); // the caller shows the box
}

// Every cell of every row, the refused names and the outcome for a tree of the cases that
// decide a row: long and 8.3 names, types with their own copy options, a font, a link to a file,
// links that are left out, case twins among files and folders, names and a path the package
// cannot carry, hidden entries, ANSI names.
TEST_F(FolderTreeCollectorTest, RowsOfATreeOfEveryKindCellByCell)
{
    const std::string t = "kinds/Top/";
    file(t + "Readme.txt");
    // 3000 bytes show as 2.9 in the size cell.
    file(t + "libCore1234.DLL", std::string(3000, 'd'));
    file(t + "libCore1235.dll");
    // 52 * 1024 + 51 bytes is the last size that still shows as 52.0; one byte more would round up
    // to 52.1.
    file(t + "Setup.Exe", std::string(52 * 1024 + 51, 'e'));
    file(t + "ICON.ocx");
    file(t + "font.TTF");
    file(t + "archive.tar.gz");
    file(t + "Makefile");
    file(t + "plain \u00e9\u20ac.txt");
    file(t + "greek \u03a9.txt");
    file(t + "semi;colon.txt");
    file(t + "Twin.txt");
    file(t + "TWIN.txt");
    file(t + ".hidden.txt");
    file(t + ".hid/inner.txt");
    file(t + "Sub/a.dat");
    file(t + "Sub/Deeper/B.HLP");
    file(t + "Twins/x.txt");
    file(t + "TWINS/y.txt");
    file(t + "sub\u03a9/z.txt");
    file(t + "\u00c4rger/\u00e4.ini");
    // 24 folders of seven characters, each with a separator, make 192, and "\deep.txt" adds 9.
    // That is over the limit of 199 even before the start folder is counted. The names already fit
    // 8.3, so no short form makes the path shorter.
    std::string deep = t;
    for (int i = 0; i < 24; ++i)
        deep += "level" + std::to_string(10 + i) + "/";
    file(deep + "deep.txt");
    file("kinds/outside/real.dll");
    const fs::path top = orvane::test::testDir() / "src" / "kinds" / "Top";
    // Link targets are relative to the folder that holds the link. The link to a file gives a row
    // under the link's own name, link.dll; the link to a folder and the one to nowhere give
    // neither a row nor a refusal.
    fs::create_symlink("../outside/real.dll", top / "link.dll");
    fs::create_directory_symlink("../outside", top / "dirlink");
    fs::create_symlink("nowhere", top / "dangling.txt");
    // One modification time for every file, so the date and time cells are known.
    const std::time_t when = 981173106; // 2001-02-03 04:05:06 UTC
    // Starts one level above Top so that outside/real.dll gets the time too: the row of link.dll
    // shows the date of the file it points to. The links themselves are skipped.
    for (const auto& entry : fs::recursive_directory_iterator(top.parent_path()))
        if (entry.is_regular_file() && !entry.is_symlink()) {
            const struct timespec times[2] = {{when, 0}, {when, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, entry.path().c_str(), times, 0), 0);
        }
    // The cells show local time, so the expected text is worked out in the local zone and the test
    // holds in any of them. The "|" in the format matches the one that joins the date and time
    // cells.
    struct tm local {};
    ::localtime_r(&when, &local);
    char dateTime[32];
    std::strftime(dateTime, sizeof dateTime, "%Y-%m-%d|%H:%M", &local);
    const QString start = folder("kinds/Top");
    // The same 24 levels in the Windows form that the refused list uses, to be replaced by
    // "<deep>".
    QString deepFolder = start;
    for (int i = 0; i < 24; ++i)
        deepFolder += QStringLiteral("\\level") + QString::number(10 + i);

    struct Case {
        const char* what;
        const char* start; // below "kinds/Top"
        C::TreeOption option;
        bool keepCase;
        const char* rows; // name|destination|size|date|time|icon placement|flags|component|signed|
                          // extension|source|5 shortcut cells|comment|icon|colour, one a line
        const char* refused;
    };
    // Names keep their case in the first column while the source is always lower case. The type
    // decides flags and place: dll gets DA, ocx gets VRA, the others D, and the font goes to
    // %FONTDIR with icon 4. x.txt and y.txt are refused because their folders, not their own
    // names, differ only in case. With keepCase off B.HLP becomes B.hlp: only the extension
    // changes.
    const Case cases[] = {
        {"keep case, root level replaced", "", C::TreeOption::ReplaceLevel1InTree, true,
         "a.dat|%DESTDIR\\Sub|0.0|@||D|||dat|<src>\\sub\\a.dat|||||||0|-1\n"
         "archive.tar.gz|%DESTDIR|0.0|@||D|||gz|<src>\\archive.tar.gz|||||||0|-1\n"
         "B.HLP|%DESTDIR\\Sub\\Deeper|0.0|@||D|||HLP|<src>\\sub\\deeper\\b.hlp|||||||0|-1\n"
         "font.TTF|%FONTDIR|0.0|@||D|||TTF|<src>\\font.ttf|||||||4|-1\n"
         "ICON.ocx|%DESTDIR|0.0|@||VRA|||ocx|<src>\\icon.ocx|||||||0|-1\n"
         "libCore1234.DLL|%DESTDIR|2.9|@||DA|||DLL|<src>\\libcore1234.dll|||||||0|-1\n"
         "libCore1235.dll|%DESTDIR|0.0|@||DA|||dll|<src>\\libcore1235.dll|||||||0|-1\n"
         "link.dll|%DESTDIR|0.0|@||DA|||dll|<src>\\link.dll|||||||0|-1\n"
         "Makefile|%DESTDIR|0.0|@||D||||<src>\\makefile|||||||0|-1\n"
         "plain \u00e9\u20ac.txt|%DESTDIR|0.0|@||D|||txt|<src>\\plain \u00e9\u20ac.txt|||||||0|-1\n"
         "Readme.txt|%DESTDIR|0.0|@||D|||txt|<src>\\readme.txt|||||||0|-1\n"
         "Setup.Exe|%DESTDIR|52.0|@||D|||Exe|<src>\\setup.exe|||||||0|-1\n"
         "\u00e4.ini|%DESTDIR\\\u00c4rger|0.0|@||D|||ini|<src>\\\u00e4rger\\\u00e4.ini|||||||0|-1\n",
         // Each refused file (or folder) with where it is and why.
         "y.txt in <src>\\TWINS: the source path can not be used in a setup package. Its name, or the name of a folder "
         "in its source path, and another name in the same "
         "folder differ only in case.\n"
         "x.txt in <src>\\Twins: the source path can not be used in a setup package. Its name, or the name of a folder "
         "in its source path, and another name in the same "
         "folder differ only in case.\n"
         "sub\u03a9 in <src>: the source path contains invalid characters\n"
         "deep.txt in <deep>: the source path can not be used in a setup package\n"
         "greek \u03a9.txt in <src>: the source path contains invalid characters\n"
         "semi;colon.txt in <src>: the source path contains invalid characters\n"
         "Twin.txt in <src>: the source path can not be used in a setup package. Its name, or the name of a folder in "
         "its source path, and another name in the same "
         "folder differ only in case.\n"
         "TWIN.txt in <src>: the source path can not be used in a setup package. Its name, or the name of a folder in "
         "its source path, and another name in the same "
         "folder differ only in case."},
        {"upper case, tree added", "\\Sub", C::TreeOption::ConcatTree, false,
         "a.dat|%DESTDIR<base>\\Sub|0.0|@||D|||dat|<src>\\sub\\a.dat|||||||0|-1\n"
         "B.hlp|%DESTDIR<base>\\Sub\\Deeper|0.0|@||D|||hlp|<src>\\sub\\deeper\\b.hlp|||||||0|-1\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rows().clear();
        const QString from = start + QString::fromUtf8(c.start);
        C::Job job(settings(from, c.option, false, c.keepCase));
        EXPECT_TRUE(job.run());
        QString got;
        for (const ov::FileListRow& r : rows()) {
            // The cells are joined in the order of AllFileColumns, between the name in front and
            // icon and colour at the end, so a new or moved column changes every expected line.
            QStringList cells{r.text};
            for (const ov::FileColumn column : ov::AllFileColumns)
                cells << r.at(column);
            cells << QString::number(r.smallIcon) << QString::number(r.foreColor);
            got += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
        // Source cells hold the start path in lower case, and destinations of an added tree hold
        // it in mixed case without the drive. The two replacements therefore never touch each
        // other's text.
        got.replace(start.toLower(), QStringLiteral("<src>"));
        got.replace(start.mid(2), QStringLiteral("<base>"));
        got.replace(QString::fromLatin1(dateTime), QStringLiteral("@"));
        EXPECT_EQ(str(got), c.rows);
        // Not sorted here, unlike in the test before, so the expected text also fixes the order of
        // the walk: sub folders from the last to the first, then the start folder's own files.
        QString refused = job.bulk().refused.join(QLatin1Char('\n'));
        // The deep path begins with the start path, so it has to be replaced first; otherwise
        // "<src>" would break it up and "<deep>" would never match.
        refused.replace(deepFolder, QStringLiteral("<deep>"));
        refused.replace(start, QStringLiteral("<src>"));
        EXPECT_EQ(str(refused), c.refused);
        EXPECT_TRUE(messages.messages.empty());
    }
}

TEST_F(FolderTreeCollectorTest, AFileThatCannotBeReadEndsTheWalk)
{
    if (::geteuid() == 0) GTEST_SKIP() << "every file can be read by root";
    file("locked/a.txt");
    const QString locked = file("locked/b.txt");
    // The file can still be listed but no longer opened, so the error comes when the walk reaches
    // it and not when it lists the folder.
    fs::permissions(native(locked), fs::perms::none);
    C::Job job(settings(folder("locked")));
    EXPECT_FALSE(job.run());
    EXPECT_EQ(str(job.status()), "Error occurred!");
    // a.txt was added before the walk reached b.txt, and its row stays.
    EXPECT_EQ(names(), QStringList{QStringLiteral("a.txt")});
    // Gives the owner access again, so that the file can be read or written by whatever uses the
    // folder next.
    fs::permissions(native(locked), fs::perms::owner_all);
}

// A file is carried when its folder's short form, a backslash and its own short name take at
// most 199 characters: at the edge, a name whose short form is 12 characters long is refused
// where one of 5 still fits.
TEST_F(FolderTreeCollectorTest, ShortFormsAtTheEdgeOf199Characters)
{
    struct Case {
        int folderLength; // of the folder's short form
        QStringList expected;
    };
    // The names have short forms of 5, 12 and 12 characters; "Long name.txt" shrinks to eight, a
    // dot and three. With a folder of 186, 186 + 1 + 12 is 199 and all three fit. With 187 the
    // long ones reach 200 and are refused, while a.txt takes only 193.
    const Case cases[] = {
        {186, {QStringLiteral("a.txt"), QStringLiteral("abcdefgh.txt"), QStringLiteral("Long name.txt")}},
        {187, {QStringLiteral("a.txt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folderLength);
        const std::string base = "edge" + std::to_string(c.folderLength);
        // The length of the test folder depends on the machine, so its short form is measured
        // first and only the rest is filled up.
        const auto baseForm = ov::ShortNames::shortPath(folder(base));
        ASSERT_TRUE(baseForm.has_value());
        // Folders of valid 8.3 names, which are their own short names, up to the length wanted.
        std::string below = base;
        for (qsizetype left = c.folderLength - baseForm->size(); left > 0;) {
            // A folder takes its name and one separator, with eight characters at most. If 10 are
            // left, a name of 8 would leave 1, room for a separator but no name, so 6 is taken: 10
            // - 7 leaves 3, and a name of 2 ends at 0. With 11 left, 8 and then 1 fit exactly.
            const qsizetype part = left - 1 > 8 && left - 1 - 8 < 2 ? 6 : std::min<qsizetype>(8, left - 1);
            below += "/" + std::string(static_cast<std::size_t>(part), 'd');
            left -= part + 1;
        }
        for (const char* name : {"a.txt", "abcdefgh.txt", "Long name.txt"})
            file(below + "/" + name);
        const QString inner = folder(below);
        // Makes sure the length was met exactly before the edge is tested. It also fails if the
        // test folder alone is already longer than wanted, since the loop then adds nothing.
        ASSERT_EQ(ov::ShortNames::shortPath(inner)->size(), c.folderLength);
        rows().clear();
        C::Job job(settings(inner));
        EXPECT_TRUE(job.run());
        EXPECT_EQ(names(), c.expected);
    }
}

} // namespace
