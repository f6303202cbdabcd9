/*
 * Exercises the list behind the project manager: summary rows built from project files or from the
 * open project, the ini file that stores the paths, the checks before adding a project, sorting,
 * and the version details. The functions under test take the list's location and the open project
 * from global state, so the fixture resets that state before each test. Tests put small project
 * files and a list file on disk, call the functions, and compare the returned rows or the exact
 * bytes written back.
 */
#include "editor/project/ProjectManagerList.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace PM = ov::ProjectManager;
using ov::text::nativeOf;
using ov::text::windowsPathOf;

QString q(const char* s) { return QString::fromUtf8(s); }

class ProjectManagerListTest : public ::testing::Test {
protected:
    // The order matters. Resetting the settings after the paths were set would wipe them, and
    // listFile is taken last so that writeList targets the same ini file that ReadProjectList and
    // WriteProjectList use.
    void SetUp() override
    {
        ov::editorSettings() = ov::EditorSettings{};
        ov::MainForm::setEditorIniFilePaths();
        ov::MainForm::ResetProjectToDefaults();
        listFile = nativeOf(ov::editorSettings().sProjectManagerIniFile);
    }
    // The settings are one global object that outlives the fixture, so they go back to defaults
    // for whatever test runs next in this process.
    void TearDown() override { ov::editorSettings() = ov::EditorSettings{}; }

    // A small project file, its date set days before now.
    static QString project(const char* file, const std::string& keys, int daysOld)
    {
        // The keys are appended as raw ini text, so each caller supplies its own section headers
        // and CRLF line ends.
        const fs::path path = orvane::test::writeFile(file, "[ID]\r\nApp = Orvane\r\n" + keys);
        // The date has to be set after the write, because writing the file stamps it with the
        // current time. With daysOld = 3 the file counts as 72 hours old, which gives the sorting
        // tests a known order.
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24 * daysOld));
        return windowsPathOf(path);
    }
    void writeList(const std::string& text) { orvane::test::writeFile(listFile, text); }

    std::string listFile;
};

TEST_F(ProjectManagerListTest, SummaryRow)
{
    // TotalSize is divided by 1024 and shown with one decimal: 1587 / 1024 = 1.549, hence 1.5,
    // where dividing by 1000 would give 1.6. A missing or non-numeric size shows as 0.0, but a
    // missing Files key leaves the column empty instead of showing 0. Without a TargetMedia key
    // the row shows the same medium as for 3.
    const struct {
        const char* keys;
        const char* media;
        const char* files;
        const char* size;
    } cases[] = {
        {"[Media]\r\nTargetMedia = 3\r\n[FileListInfo]\r\nFiles = 12\r\nTotalSize = 2048\r\n", "CD/DVD", "12", "2.0"},
        {"[Media]\r\nTargetMedia = 5\r\n[FileListInfo]\r\nTotalSize = 1587\r\n", "USB", "", "1.5"},
        {"[Media]\r\nTargetMedia = 4\r\n", "Internet", "", "0.0"},
        {"[FileListInfo]\r\nTotalSize = lots\r\n", "CD/DVD", "", "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const QString path =
            project("Sum/Project.ovp", std::string("[ProjectName]\r\nProjectName = Sum\r\n") + c.keys, 0);
        const PM::ProjectRow row = PM::SummaryOfProjectFile(path);
        EXPECT_EQ(row.name, q("Sum"));
        EXPECT_EQ(row.system, q("Win32"));
        EXPECT_EQ(row.media, q(c.media));
        EXPECT_EQ(row.files, q(c.files));
        EXPECT_EQ(row.sizeMB, q(c.size));
        EXPECT_EQ(row.projectFile, q("Project.ovp"));
        EXPECT_EQ(row.path, path);
        // The date is that of the file just written, so it changes from run to run; only its
        // length is fixed, as in 2024-01-02.
        EXPECT_EQ(row.date.size(), 10);
    }
}

TEST_F(ProjectManagerListTest, VanishedEntryIsDroppedAtTheNextClose)
{
    const QString one = project("A/One.ovp", "[ProjectName]\r\nProjectName = One\r\n", 3);
    const QString three = project("A/Three.ovp", "[ProjectName]\r\nProjectName = Three\r\n", 1);
    // Only the path is made here and no file is written, so PF2 points at a project that does not
    // exist.
    const QString gone = windowsPathOf(orvane::test::testDir() / "A" / "Gone.ovp");
    writeList("[ProjectManager]\r\nProjectFiles=3\r\nPF1=" + ov::text::ansi(one) + "\r\nPF2=" + ov::text::ansi(gone) +
              "\r\nPF3=" + ov::text::ansi(three) + "\r\n");

    const PM::ListContents list = PM::ReadProjectList();
    // A vanished file is skipped and reading goes on to PF3. That differs from an empty entry,
    // which ends the list and sets this flag.
    EXPECT_FALSE(list.endedAtEmptyEntry);
    ASSERT_EQ(list.rows.size(), 2);
    EXPECT_EQ(list.rows[0].name, q("Three")) << "newest first";
    EXPECT_EQ(list.rows[1].name, q("One"));

    PM::WriteProjectList({list.rows[0].path, list.rows[1].path});
    const std::string written = orvane::test::readFile(listFile);
    // Writing updates keys in place and does not clear the section. PF1 and PF2 are replaced and
    // the count drops to 2, while the old PF3 stays behind. It still names an existing project, so
    // a reader that ignored ProjectFiles would show Three twice.
    EXPECT_EQ(written, "[ProjectManager]\r\nProjectFiles=2\r\nPF1=" + ov::text::ansi(three) +
                           "\r\nPF2=" + ov::text::ansi(one) + "\r\nPF3=" + ov::text::ansi(three) + "\r\n");
    EXPECT_TRUE(fs::exists(nativeOf(ov::editorSettings().sEditorIniFile))) << "the settings are written too";

    // Only PF1..PF2 count now.
    EXPECT_EQ(PM::ReadProjectList().rows.size(), 2);
}

TEST_F(ProjectManagerListTest, ReadingStops)
{
    const QString one = project("B/One.ovp", "[ProjectName]\r\nProjectName = One\r\n", 5);
    const QString two = project("B/Two.ovp", "[ProjectName]\r\nProjectName = Two\r\n", 1);
    const std::string a = ov::text::ansi(one), b = ov::text::ansi(two);
    // Reading has two limits, the ProjectFiles count and the first empty PF entry. With a count of
    // 3 and PF3 empty, the two rows before it are still returned. A missing list file gives an
    // empty list, not an error.
    const struct {
        const char* name;
        std::string text;
        int rows;
        bool endedAtEmpty;
    } cases[] = {
        {"no list file", "", 0, false},
        {"a count of 0", "[ProjectManager]\r\nProjectFiles=0\r\nPF1=" + a + "\r\n", 0, false},
        {"an empty entry ends the list, unsorted",
         "[ProjectManager]\r\nProjectFiles=3\r\nPF1=" + a + "\r\nPF2=" + b + "\r\nPF3=\r\n", 2, true},
        {"higher keys are never read", "[ProjectManager]\r\nProjectFiles=1\r\nPF1=" + a + "\r\nPF2=" + b + "\r\n", 1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without the previous list, since leftover keys could change the result.
        // Removing a file that is not there is no error for this overload, and the first case then
        // runs with no list file at all.
        fs::remove(listFile);
        if (!c.text.empty()) writeList(c.text);
        const PM::ListContents list = PM::ReadProjectList();
        EXPECT_EQ(list.rows.size(), c.rows);
        EXPECT_EQ(list.endedAtEmptyEntry, c.endedAtEmpty);
        // One is 5 days old and Two is 1 day old, so sorting newest first would put Two on top.
        // Finding One there shows that the sort is skipped when an empty entry ends the list.
        if (c.endedAtEmpty) {
            EXPECT_EQ(list.rows[0].name, q("One")) << "file order kept";
        }
    }
}

TEST_F(ProjectManagerListTest, AddingTheCurrentProject)
{
    const QString saved = windowsPathOf(orvane::test::testDir() / "Mine.ovp");
    PM::ProjectRow listed;
    // Upper case makes the stored path differ from the current one in letters only, so a match
    // proves that the duplicate check ignores case, as Windows paths require.
    listed.path = saved.toUpper();
    const struct {
        const char* name;
        QString path;
        const char* projectName;
        QList<PM::ProjectRow> rows;
        const char* refusal;
    } cases[] = {
        {"never saved",
         q("noname"),
         "Mine",
         {},
         "Before you add a project to the project manager you must save the project on your harddisk!"},
        {"no name", saved, "", {}, "Before you add a project to the project manager you must specify a project name!"},
        {"listed in other letter case", saved, "Mine", {listed}, "The project file has already been added!"},
        {"added", saved, "Mine", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ov::stateData().sProjectFilePath = c.path;
        ov::mainForm().tProjectName = q(c.projectName);
        const std::optional<QString> refusal = PM::AddActiveProjectRefusal(c.rows);
        // No refusal and a null expectation both turn into a null QString, so one comparison
        // covers the accepted case and the refused ones.
        EXPECT_EQ(refusal.value_or(QString()), c.refusal ? q(c.refusal) : QString());
    }
    // Relies on the path and name left by the last case above. The row comes from memory, so the
    // file count is 0 here, while a project file without the Files key gives an empty text.
    ov::stateData().iTargetMedia = 5;
    const PM::ProjectRow row = PM::SummaryOfCurrentProject();
    EXPECT_EQ(row.name, q("Mine"));
    EXPECT_EQ(row.media, q("USB"));
    EXPECT_EQ(row.files, q("0"));
    EXPECT_EQ(row.projectFile, q("Mine.ovp"));
}

TEST_F(ProjectManagerListTest, SortingByColumn)
{
    const auto row = [](const char* name, const char* size, const char* date) {
        PM::ProjectRow r;
        r.name = q(name);
        r.sizeMB = q(size);
        r.date = q(date);
        return r;
    };
    const QList<PM::ProjectRow> rows{row("beta", "1.0", "2024-01-02"), row("Alpha", "9.0", "2023-05-01"),
                                     row("gamma", "2.0", "2025-03-04")};
    const auto names = [](const QList<PM::ProjectRow>& list) {
        QStringList out;
        for (const auto& r : list)
            out << r.name;
        return out.join(u',');
    };
    // Names sort ascending and dates newest first. For the other two columns SortByColumn returns
    // false and must leave the rows in the order they came.
    const struct {
        int column;
        bool sorts;
        const char* order;
    } cases[] = {{PM::ColName, true, "Alpha,beta,gamma"},
                 {PM::ColDate, true, "gamma,beta,Alpha"},
                 {PM::ColSize, false, "beta,Alpha,gamma"},
                 {PM::ColFiles, false, "beta,Alpha,gamma"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // SortByColumn works in place, so each case takes its own copy; otherwise the unsorted
        // expectations would see the order left by the date case.
        QList<PM::ProjectRow> sorted = rows;
        EXPECT_EQ(PM::SortByColumn(sorted, c.column), c.sorts);
        EXPECT_EQ(names(sorted), q(c.order));
    }
}

TEST_F(ProjectManagerListTest, MoreInfo)
{
    const QString other = project("I/Other.ovp",
                                  "[Version]\r\nCompanyName = Firm\r\nProductName = Tool\r\nDescription = Does it\r\n"
                                  "ProductVersion = 1.2\r\nComments = none\r\n",
                                  0);
    // The open project is not this file yet, so the values have to come from the file on disk.
    const PM::VersionInfo fromFile = PM::MoreInfo(other);
    EXPECT_EQ(fromFile.company, q("Firm"));
    EXPECT_EQ(fromFile.version, q("1.2"));
    EXPECT_EQ(fromFile.path, other);

    // The current project: the values in memory, not the file's.
    ov::stateData().sProjectFilePath = other;
    ov::optionsData().sCompanyName = q("In memory");
    // The lower-case argument must still be recognised as the open project. The result carries the
    // path as the project state spells it, not as the caller passed it.
    const PM::VersionInfo current = PM::MoreInfo(other.toLower());
    EXPECT_EQ(current.company, q("In memory"));
    EXPECT_EQ(current.path, other);
}

} // namespace
