/*
 * Checks the text of FILELIST.INF, which WriteFileListFile builds from the rows of the main form's
 * file list and the project's target system. Tests describe rows as short Row values, makeRow
 * spreads them over the real columns, and setRows puts them in the global form state that the
 * writer reads. Source files are created below the native folder that stands for C:. Besides the
 * text, the tests watch the returned error number, the shared counter nFileListInfoFiles and what
 * is left in the output folder.
 */
#include "editor/builder/CreateSetupFile.h"
#include "editor/builder/ShortNames.h"
#include "editor/builder/TargetOsFilter.h"
#include "editor/project/MainFormState.h"

#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"
#include "zipbridge/EntryNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

namespace C = ov::CreateSetupFile;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Row with the columns the writer reads: name, destination (1), shortcut placement (5), install
// flags (6), component (7), source (10), shortcut description, parameters, working folder and
// icon (11-14), viewer (15).
struct Row {
    // The name has no default, while the other columns default to empty. A test can therefore name
    // just the columns it needs, as long as it keeps them in declaration order, which designated
    // initializers require.
    const char* name;
    const char* dest = "";
    const char* source = "";
    const char* viewer = "";
    const char* component = "";
    const char* shortcut = "";
    const char* flags = "";
    const char* description = "";
    const char* parameters = "";
    const char* workingFolder = "";
    const char* icon = "";
};

ov::FileListRow makeRow(const Row& r)
{
    ov::FileListRow row;
    row.text = q(r.name);
    row.at(ov::FileColumn::Destination) = q(r.dest);
    row.at(ov::FileColumn::ShortcutPlacement) = q(r.shortcut);
    row.at(ov::FileColumn::InstallFlags) = q(r.flags);
    row.at(ov::FileColumn::Component) = q(r.component);
    row.at(ov::FileColumn::SourcePath) = q(r.source);
    row.at(ov::FileColumn::ShortcutDescription) = q(r.description);
    row.at(ov::FileColumn::ShortcutParameters) = q(r.parameters);
    row.at(ov::FileColumn::ShortcutWorkDir) = q(r.workingFolder);
    row.at(ov::FileColumn::ShortcutIconFile) = q(r.icon);
    row.at(ov::FileColumn::DocumentViewer) = q(r.viewer);
    row.at(ov::FileColumn::Size) = q("1"); // size and date columns are not written
    row.at(ov::FileColumn::Date) = q("2024-05-01");
    return row;
}

// The fixed start of the file, up to and including the [FileList] section line. Tests append the
// expected rows and end marker to it, so a change in the writer's header must be repeated here.
const std::string Header = "[Origin]\r\nCreator = Tarnwick Orvane\r\n\r\n[ID]\r\nApp = Orvane\r\nVer = 12.1.1\r\n"
                           "Lng = ENG\r\nFileType = FileList\r\n\r\n[FileList]\r\n";

// Directory iteration has no fixed order, so the result is fit for comparing with an empty list or
// a single name, which is how the tests use it.
std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class FileListWriter : public testing::Test {
protected:
    // The project data and the form state are globals that outlive a test, so both are put back to
    // their defaults. The file list therefore starts empty and the counter does not carry over.
    void SetUp() override
    {
        ov::projectData() = ov::ProjectData{};
        ov::mainForm() = ov::MainFormState{};
        m_c = orvane::platform::driveCRoot();
    }

    // The cast to char8_t makes the path constructor read the bytes as UTF-8, whatever the locale.
    // Names such as the one with Swedish letters depend on it.
    fs::path cPath(const char* relative) const { return m_c / fs::path(reinterpret_cast<const char8_t*>(relative)); }
    void file(const char* relative, std::size_t length)
    {
        // The content is only filler: the length is what a test chooses, and 0 gives an empty
        // file.
        orvane::test::writeFile(cPath(relative), std::string(length, 'x'));
    }
    void setRows(const std::vector<Row>& rows)
    {
        auto& list = ov::mainForm().ListViewFiles.rows;
        // Rows of an earlier call are dropped first, so a test can call this once per case without
        // mixing them.
        list.clear();
        for (const Row& r : rows)
            list.append(makeRow(r));
    }

    // Sources (in lower case, as the file list keeps them) under C:.
    void buildFixture()
    {
        file("Program Files/Acme Tools/Acme Editor.exe", 1234);
        file("Program Files/Acme Tools/Docs/readme.txt", 0);
        file("Program Files/Acme Tools/Help File.hlp", 77);
        file("Guide.wri", 10);
        file("Program Files (x86)/Acme Shared/Notes.rtf", 5);
        file("Program Files/Acme Tools/Data Files/R\u00e4ksm\u00f6rg\u00e5s.txt", 3);
        // With value 1 the writer leaves out the msvcrt.dll row below, whose source is never
        // created. With value 0 the row would be included and the missing source would come into
        // play.
        ov::projectData().iTargetOperatingSystem = 1;
        setRows({
            {.name = "Acme Editor.exe",
             .dest = "%DESTDIR",
             .source = "c:\\program files\\acme tools\\acme editor.exe",
             .viewer = "<No>",
             .component = "1",
             .shortcut = "IconP",
             .flags = "R",
             .description = "Acme Editor",
             .parameters = "/safe",
             .workingFolder = "%DESTDIR",
             .icon = "%DESTDIR\\Acme Editor.exe"},
            {.name = "readme.txt",
             .dest = "%DESTDIR\\Docs",
             .source = "c:\\program files\\acme tools\\docs\\readme.txt",
             .viewer = "Notepad",
             .shortcut = "IconD",
             .description = "Read me"},
            {.name = "<Dir>", .dest = "%DESTDIR\\Logs"},
            // Left out for Windows 2000 and later; its source is not even looked at.
            {.name = "msvcrt.dll", .dest = "%SYSDIR", .source = "c:\\windows\\system32\\msvcrt.dll"},
            {.name = "Help File.hlp",
             .dest = "%DESTDIR\\Help",
             .source = "c:\\program files\\acme tools\\help file.hlp",
             .viewer = "Winhelp",
             .component = "9",
             .flags = "S"},
            {.name = "Guide.wri", .dest = "%DESTDIR", .source = "c:\\guide.wri", .viewer = "Write"},
            {.name = "Notes.rtf",
             .dest = "%DESTDIR",
             .source = "c:\\program files (x86)\\acme shared\\notes.rtf",
             .viewer = "WordPad",
             .flags = "NS"},
            {.name = "R\u00e4ksm\u00f6rg\u00e5s.txt",
             .dest = "%DESTDIR\\Data Files",
             .source = "c:\\program files\\acme tools\\data files\\r\u00e4ksm\u00f6rg\u00e5s.txt",
             .viewer = "notepad",
             .shortcut = "IconS",
             .description = "Sm\u00f6rg\u00e5s"},
        });
    }

    fs::path m_c;
};

} // namespace

TEST_F(FileListWriter, FixtureMatchesGoldenFile)
{
    // The eight rows cover the variations in one go: each kind of viewer, a folder row without a
    // source, an empty file, a file directly under C:\, spaces in folder names and letters outside
    // ASCII.
    buildFixture();
    fs::create_directories(cPath("Package"));
    ASSERT_EQ(C::WriteFileListFile(q("C:\\Package\\FILELIST.INF")), 0);
    const fs::path golden = orvane::test::sourceDir() / "editor/builder/tests/data/FILELIST-fixture.INF";
    const std::string expected = orvane::test::readFile(golden);
    // An empty golden file would mean that there is nothing to compare with, so the test stops
    // here.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(orvane::test::readFile(cPath("Package/FILELIST.INF")), expected);
    // The fixture has eight rows and msvcrt.dll is left out, which gives seven. The counter counts
    // rows written, not rows in the list.
    EXPECT_EQ(ov::projectData().nFileListInfoFiles, 7);
    // The output must be the sole entry, so a temporary file left behind by the writer would show
    // up here.
    EXPECT_EQ(filesIn(cPath("Package")), std::vector<std::string>{"FILELIST.INF"});

    // Written anew over an earlier file.
    ov::projectData().nFileListInfoFiles = 0;
    // The last row is the one written as F7, so removing it must shorten the file by exactly that
    // line.
    ov::mainForm().ListViewFiles.rows.removeLast();
    ASSERT_EQ(C::WriteFileListFile(q("C:\\Package\\FILELIST.INF")), 0);
    const std::string second = orvane::test::readFile(cPath("Package/FILELIST.INF"));
    // Everything before "F7=" must be unchanged, followed directly by the closing lines. Leftover
    // bytes of the longer earlier file would break the comparison.
    EXPECT_EQ(second, expected.substr(0, expected.find("F7=")) + "....\r\n\r\n-(EOF)-\r\n\r\n");
}

// The setup program has to find packed files by the folder in FILELIST.INF, so that folder and the
// archive entry name must be shortened in the same way. The test derives the folder from the entry
// name and compares it with the written field.
TEST_F(FileListWriter, ShortFoldersAgreeWithArchiveEntryNames)
{
    buildFixture();
    fs::create_directories(cPath("Package"));
    ASSERT_EQ(C::WriteFileListFile(q("C:\\Package\\FILELIST.INF")), 0);
    const std::string text = orvane::test::readFile(cPath("Package/FILELIST.INF"));

    // Field 4 of each row line, by file name (field 1).
    std::map<std::string, std::string> field4;
    // The match begins at the CRLF before a line, so at + 2 is the letter F. Searching on from
    // there still finds the CRLF that ends this line, which may introduce the next row.
    for (std::size_t at = text.find("\r\nF"); at != std::string::npos; at = text.find("\r\nF", at + 2)) {
        const std::string line = text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
        if (line.size() < 2 || line[1] < '0' || line[1] > '9') continue; // FileType = ...
        std::vector<std::string> fields;
        std::size_t start = line.find('=') + 1;
        // Each field is closed by a semicolon, the last one too, so twelve semicolons give twelve
        // fields and nothing after the last is lost. The row "F1=<Dir>;%DESTDIR\\A;0;; ; ;0; ; ; ;
        // ;0;" splits this way, with an empty fourth field.
        for (std::size_t semi; (semi = line.find(';', start)) != std::string::npos; start = semi + 1)
            fields.push_back(line.substr(start, semi - start));
        ASSERT_EQ(fields.size(), 12u) << line;
        // File names serve as keys, so two rows with the same name would collapse into one. The
        // size check below would notice.
        field4[fields[0]] = fields[3];
    }
    ASSERT_EQ(field4.size(), 7u);

    // The packed file's entry is the lower-case short path without drive: its folder part is
    // what the row line carries.
    for (const ov::FileListRow& row : ov::mainForm().ListViewFiles.rows) {
        const QString& source = row.at(ov::FileColumn::SourcePath);
        // Folder rows have no source and left-out rows have no line in the file, so neither has
        // anything to compare.
        if (source.isEmpty() || !C::IncludeFileForTargetOS(row.text)) continue;
        SCOPED_TRACE(source.toStdString());
        const std::optional<QString> shortForm = ov::ShortNames::shortPath(source);
        ASSERT_TRUE(shortForm.has_value());
        const std::string entry = zipbridge::archiveEntryName(ov::text::ansi(ov::text::ansiLower(*shortForm)), true);
        const std::size_t slash = entry.rfind('/');
        std::string folder = slash == std::string::npos ? std::string() : entry.substr(0, slash);
        for (char& c : folder)
            if (c == '/') c = '\\';
        // Archive names use forward slashes and the list uses backslashes, hence the conversion
        // above. A row missing from the map makes at() throw, which fails the test.
        EXPECT_EQ(folder, field4.at(ov::text::ansi(row.text)));
    }
}

TEST_F(FileListWriter, EmptyListGivesHeaderAndEndOnly)
{
    fs::create_directories(cPath("Package"));
    ASSERT_EQ(C::WriteFileListFile(q("C:\\Package\\FILELIST.INF")), 0);
    // Without rows the "...." line that otherwise closes the list is absent as well, and the end
    // marker follows the section line directly.
    EXPECT_EQ(orvane::test::readFile(cPath("Package/FILELIST.INF")), Header + "-(EOF)-\r\n\r\n");
    EXPECT_EQ(ov::projectData().nFileListInfoFiles, 0);
}

TEST_F(FileListWriter, FailuresLeaveNoFile)
{
    file("Present/here.txt", 4);
    fs::create_directories(cPath("Present/Sub folder"));
    struct Case {
        const char* what;
        // These cases expect 76 when a folder on the way is missing or the source is on a network
        // share, and 53 when the folder exists but holds no such file. A folder given as source
        // counts as a missing file.
        std::vector<Row> rows;
        const char* target; // below C:\Out<n> unless absolute
        qint16 error;
        // The number of rows finished before the failure. In "listed file missing" here.txt is
        // counted and gone.txt stops the writer, so 1 remains even though no file is produced.
        qint32 counter;
    };
    const Case cases[] = {
        {"target folder missing",
         {{.name = "<Dir>", .dest = "%DESTDIR\\Logs"}},
         "C:\\No such folder\\FILELIST.INF",
         76,
         0},
        {"listed file missing",
         {{.name = "here.txt", .dest = "%DESTDIR", .source = "c:\\present\\here.txt"},
          {.name = "gone.txt", .dest = "%DESTDIR", .source = "c:\\present\\gone.txt"}},
         nullptr,
         53,
         1},
        {"source folder missing",
         {{.name = "x.txt", .dest = "%DESTDIR", .source = "c:\\absent\\x.txt"}},
         nullptr,
         76,
         0},
        {"source is a folder",
         {{.name = "Sub folder", .dest = "%DESTDIR", .source = "c:\\present\\sub folder"}},
         nullptr,
         53,
         0},
        {"network source",
         {{.name = "x.txt", .dest = "%DESTDIR", .source = "\\\\server\\share\\x.txt"}},
         nullptr,
         76,
         0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, Out1, Out2 and so on, so that the check for emptiness
        // cannot be disturbed by an earlier case. The next line relies on n having been increased
        // here.
        const QString outFolder = QStringLiteral("C:\\Out%1").arg(++n);
        const fs::path nativeOut = m_c / ("Out" + std::to_string(n));
        fs::create_directories(nativeOut);
        setRows(c.rows);
        ov::projectData().nFileListInfoFiles = 0;
        const QString target = c.target ? q(c.target) : outFolder + QStringLiteral("\\FILELIST.INF");
        EXPECT_EQ(C::WriteFileListFile(target), c.error);
        EXPECT_EQ(ov::projectData().nFileListInfoFiles, c.counter);
        EXPECT_TRUE(filesIn(nativeOut).empty());
    }
    // The writer must not create a missing target folder on its own.
    EXPECT_FALSE(fs::exists(cPath("No such folder")));
}

TEST_F(FileListWriter, FailureKeepsAnEarlierFile)
{
    fs::create_directories(cPath("Package"));
    orvane::test::writeFile(cPath("Package/FILELIST.INF"), "earlier build");
    // The source folder is the package folder itself, which exists, so the error is 53 for the
    // file and not 76 for the folder. The failure comes after the target is known, yet the earlier
    // file must stay untouched.
    setRows({{.name = "gone.txt", .dest = "%DESTDIR", .source = "c:\\package\\gone.txt"}});
    EXPECT_EQ(C::WriteFileListFile(q("C:\\Package\\FILELIST.INF")), 53);
    EXPECT_EQ(orvane::test::readFile(cPath("Package/FILELIST.INF")), "earlier build");
    EXPECT_EQ(filesIn(cPath("Package")), std::vector<std::string>{"FILELIST.INF"});
}

TEST_F(FileListWriter, MoreRowsThanASixteenBitIndexOverflow)
{
    fs::create_directories(cPath("Package"));
    auto& rows = ov::mainForm().ListViewFiles.rows;
    // This resizes the list to 32768 equal rows, one more than the 32767 that a signed 16-bit
    // number can hold.
    rows.fill(makeRow({.name = "<Dir>", .dest = "%DESTDIR\\Logs"}), 32768);
    EXPECT_EQ(C::WriteFileListFile(q("C:\\Package\\FILELIST.INF")), 6);
    EXPECT_TRUE(filesIn(cPath("Package")).empty());
    // The count is still 0 here, so the refusal comes before any row is counted and not at the row
    // that overflows.
    EXPECT_EQ(ov::projectData().nFileListInfoFiles, 0);

    // With one row fewer the highest number is 32767, which still fits, so this pins the limit
    // from the other side.
    rows.removeLast();
    EXPECT_EQ(C::WriteFileListFile(q("C:\\Package\\FILELIST.INF")), 0);
    EXPECT_EQ(ov::projectData().nFileListInfoFiles, 32767);
}

TEST_F(FileListWriter, OldRuntimeFilesLeftOutOnlyForWindows2000AndLater)
{
    // The names are in mixed case on purpose, because the comparison must ignore case.
    const char* oldFiles[] = {"OLEAUT32.DLL", "olepro32.dll", "AsycFilt.dll", "COMCAT.DLL",
                              "msvcrt.dll",   "MFC42.DLL",    "Stdole2.tlb"};
    for (const char* name : oldFiles) {
        SCOPED_TRACE(name);
        ov::projectData().iTargetOperatingSystem = 1;
        EXPECT_FALSE(C::IncludeFileForTargetOS(q(name)));
        ov::projectData().iTargetOperatingSystem = 0;
        EXPECT_TRUE(C::IncludeFileForTargetOS(q(name)));
    }
    ov::projectData().iTargetOperatingSystem = 1;
    // The whole name has to match: a further extension, a missing extension, a longer name or a
    // trailing space makes it another file, which is kept.
    for (const char* name : {"msvcrt.dll.bak", "msvcrt", "MSVCRT20.DLL", "stdole2.tlb "})
        EXPECT_TRUE(C::IncludeFileForTargetOS(q(name)));

    // With every Windows as target the row is written and numbered in turn.
    fs::create_directories(cPath("Package"));
    ov::projectData().iTargetOperatingSystem = 0;
    // The middle row would leave a gap if it were skipped, so the numbers F1 to F3 show that it is
    // counted like the others. It has no source, so no file has to exist for it.
    setRows({{.name = "<Dir>", .dest = "%DESTDIR\\A"},
             {.name = "MSVCRT.DLL", .dest = "%SYSDIR"},
             {.name = "<Dir>", .dest = "%DESTDIR\\B"}});
    ASSERT_EQ(C::WriteFileListFile(q("C:\\Package\\FILELIST.INF")), 0);
    EXPECT_EQ(orvane::test::readFile(cPath("Package/FILELIST.INF")), Header +
                                                                         "F1=<Dir>;%DESTDIR\\A;0;; ; ;0; ; ; ; ;0;\r\n"
                                                                         "F2=MSVCRT.DLL;%SYSDIR;0;; ; ;0; ; ; ; ;0;\r\n"
                                                                         "F3=<Dir>;%DESTDIR\\B;0;; ; ;0; ; ; ; ;0;\r\n"
                                                                         "....\r\n\r\n-(EOF)-\r\n\r\n");
    EXPECT_EQ(ov::projectData().nFileListInfoFiles, 3);
}
