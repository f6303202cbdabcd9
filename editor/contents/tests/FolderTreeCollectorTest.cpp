#include "editor/contents/FolderTreeCollector.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"

#include "tests/ContentsFixture.h"

namespace {

using namespace contentstest;
namespace C = ov::RecursiveCollect;

class FolderTreeCollectorTest : public ContentsTest {
protected:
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
        rows().clear();
        list().sorted = false; // rows in the order the walk adds them
        C::Job job(settings(start, c.option, c.onlyFolders));
        int progressCalls = 0;
        job.progress = [&](int, const QString&) { ++progressCalls; };
        EXPECT_TRUE(job.run());
        EXPECT_EQ(rowsAsText(), c.expected);
        EXPECT_EQ(job.count(), c.count);
        EXPECT_EQ(str(job.status()), "Ready!");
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
    for (int d = 0; d < 5; ++d)
        for (int f = 0; f < 20; ++f)
            file("big/D" + std::to_string(d) + "/f" + std::to_string(f) + ".txt");
    rows() = {row(QStringLiteral("keep.txt"), QStringLiteral("%DESTDIR"))};
    list().selectedRow = 0;
    ov::mainForm().statusBarText = QStringLiteral("1 items,   0.0 kb");
    ov::stateData().bProjectChanged = false;
    C::Job job(settings(folder("big")));
    int seen = 0;
    job.progress = [&](int count, const QString&) {
        seen = std::max(seen, count);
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
        if (count >= 1) fs::remove(native(root));
    };
    EXPECT_FALSE(job.run());
    EXPECT_EQ(str(job.status()), "Error occurred!");
    EXPECT_EQ(names(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(FolderTreeCollectorTest, RefusedNamesAreNamedOnceAtTheEnd)
{
    file("names/ok.txt");
    file("names/greek \u03a9.txt");
    file("names/back\\slash.txt");
    file("names/Twin.txt");
    file("names/TWIN.txt");
    file("names/sub\u03a9/inner.txt");
    C::Job job(settings(folder("names")));
    EXPECT_TRUE(job.run());
    EXPECT_EQ(names(), QStringList{QStringLiteral("ok.txt")});
    QStringList refused = job.bulk().refused;
    refused.sort();
    ASSERT_EQ(refused.size(), 5);
    EXPECT_TRUE(std::any_of(refused.begin(), refused.end(),
                            [](const QString& r) { return r.endsWith(QStringLiteral("\\sub\u03a9")); }));
    EXPECT_TRUE(messages.messages.empty()); // the caller shows the box
}

} // namespace
