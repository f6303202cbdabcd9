// Damaged project files and hostile log paths in a batch build: the real ov as a child process,
// each case starting from the example project with its file or the log path changed.
#include "BatchFixture.h"
#include "editor/project/MainFormState.h"

#include <functional>
#include <random>

namespace {

using namespace orvane::test;
using DamagedProject = BatchFixture;

const std::string CrLf = "\r\n";

std::string damagedMessage(const std::string& what)
{
    return "The project file is damaged or wrong!\r\nC:\\Hello\\Hello.ovp\r\n" + what + CrLf;
}

const std::string NotAProject = "Can not open! The file is not a Orvane project file.\r\nC:\\Hello\\Hello.ovp\r\n";

// The text up to (not including) the first occurrence of `mark`, plus `more` chars of it.
std::string cutAt(const std::string& text, const std::string& mark, std::size_t more = 0)
{
    const std::size_t at = text.find(mark);
    EXPECT_NE(at, std::string::npos) << mark;
    return text.substr(0, at + more);
}

std::string without(std::string text, const std::string& part)
{
    const std::size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    return text.erase(at, part.size());
}

// The line of the file list that starts with `start`, with its CR LF.
std::string rowLine(const std::string& text, const std::string& start)
{
    const std::size_t at = text.find(CrLf + start);
    EXPECT_NE(at, std::string::npos) << start;
    return text.substr(at + 2, text.find(CrLf, at + 2) - at);
}

std::string utf16(const std::string& text)
{
    std::string out = "\xFF\xFE";
    for (char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

std::string randomBytes(std::size_t n)
{
    std::mt19937 random(34);
    std::string out(n, '\0');
    for (char& c : out)
        c = char(random() & 0xFF);
    return out;
}

std::string lfOnly(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

// A project file that is not a project or was cut short stops the batch build after the read:
// exit 1, the reader's message alone in the log, no package, nothing else touched.
TEST_F(DamagedProject, DamagedFilesStopTheBuildWithTheReadersMessage)
{
    const std::string original = readFile(projectFile());
    const std::string row3 = rowLine(original, "F3=");
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> damage;
        std::string log;
    } cases[] = {
        {"cut inside the list", [](const std::string& t) { return cutAt(t, CrLf + "F3=", 40); },
         damagedMessage("Row 3 of the 5 rows of the file list is cut short.")},
        {"cut after a row", [](const std::string& t) { return cutAt(t, "F4="); },
         damagedMessage("The file ends after 3 of the 5 rows of the file list.")},
        {"cut before the list", [](const std::string& t) { return cutAt(t, "[FileList]"); },
         damagedMessage("The section [FileList] is missing.")},
        {"cut inside a block", [](const std::string& t) { return cutAt(t, "[INIFiles]", 20); },
         damagedMessage("The section [INIFiles] has no \"....\" end line.")},
        {"fewer rows than Files", [&](const std::string& t) { return without(t, row3); },
         damagedMessage("The file list holds 4 of its 5 rows.")},
        {"no end line",
         [](const std::string& t) {
             const std::string last = rowLine(t, "F5=");
             std::string out = t;
             return out.replace(out.find(last + "....\r\n"), last.size() + 6, last);
         },
         damagedMessage("The file list has no \"....\" end line after its 5 rows.")},
        {"a row without \";\"",
         [&](const std::string& t) {
             std::string out = t;
             return out.replace(out.find(row3), row3.size(), "F3=hello.cmd" + CrLf);
         },
         damagedMessage("Row 3 of the 5 rows of the file list has no \";\".")},
        {"random bytes", [](const std::string&) { return randomBytes(4096); }, NotAProject},
        {"UTF-16 copy", [](const std::string& t) { return utf16(t); }, NotAProject},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restoreExample();
        const std::string damaged = c.damage(original);
        writeFile(projectFile(), damaged);
        EXPECT_EQ(build("/CD"), 1);
        EXPECT_EQ(readFile(log()), c.log);
        EXPECT_FALSE(fs::exists(package()));
        EXPECT_EQ(readFile(projectFile()), damaged);
        expectSentinelsIntact();
    }
}

// A copy whose lines end with LF alone builds the package the original builds.
TEST_F(DamagedProject, LfOnlyCopyBuildsAsTheOriginal)
{
    ASSERT_EQ(build("/CD"), 0) << readFile(log());
    const std::set<std::string> files = filesBelow(package());
    const std::string fileList = readFile(package() / "FILELIST.INF");

    restoreExample();
    writeFile(projectFile(), lfOnly(readFile(projectFile())));
    ASSERT_EQ(build("/CD"), 0) << readFile(log());
    EXPECT_FALSE(fs::exists(log()));
    EXPECT_EQ(filesBelow(package()), files);
    EXPECT_EQ(readFile(package() / "FILELIST.INF"), fileList);
    expectSentinelsIntact();
}

// Every message of a run stays in the log, in the order it came.
TEST_F(DamagedProject, LogKeepsEveryMessageInOrder)
{
    changeProject([] { ov::mainForm().ListViewFiles.rows.clear(); });
    setProjectLine("DialogBoxes", "DlgBitmap", "C:\\Missing\\picture.bmp");
    EXPECT_EQ(build("/CD"), 1);
    EXPECT_EQ(readFile(log()),
              "Can not locate dialog box picture. Press OK to continue reading other data from the project file.\r\n"
              "Can not create! There are no files in the file list!\r\n");
    expectSentinelsIntact();
}

// A log path that names the project (however spelt) or a folder is refused before anything is
// deleted or built: exit 1 and the reason on stderr.
TEST_F(DamagedProject, LogThatIsTheProjectOrAFolderIsRefused)
{
    const fs::path folder = testDir() / "logs";
    const struct {
        const char* what;
        std::string log;
        const char* reason;
    } cases[] = {
        {"the project", ProjectPath, "is the project file."},
        {"the project in other case", "c:\\HELLO\\hello.OVP", "is the project file."},
        {"the project by its native path", (cDrive() / "Hello/../Hello/./Hello.ovp").string(), "is the project file."},
        {"a link to the project", (testDir() / "link.log").string(), "is the project file."},
        {"an empty folder", folder.string(), "is a folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restoreExample();
        fs::remove(testDir() / "link.log");
        fs::create_symlink(projectFile(), testDir() / "link.log");
        fs::create_directories(folder);
        const std::string project = readFile(projectFile());
        const fs::path errors = testDir() / "stderr.txt";
        EXPECT_EQ(exitCodeOf("env -u DISPLAY -u WAYLAND_DISPLAY '" + (binDir() / "ov").string() + "' '" + ProjectPath +
                             "' /BUILD /CD '/BUILDFOLDER:" + package().string() + "' '/LOG:" + c.log +
                             "' >/dev/null 2>'" + errors.string() + "'"),
                  1);
        const std::string said = readFile(errors);
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_EQ(readFile(projectFile()), project);
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_TRUE(fs::is_symlink(testDir() / "link.log"));
        EXPECT_FALSE(fs::exists(package()));
        expectSentinelsIntact();
    }
}

} // namespace
