// Builds into a folder that already holds a package, or that another build is using: the folder
// holds the old package or the new one, whole, whatever happens to the build; a second build
// into a busy folder is refused; a killed build leaves nothing the next build trips over.
#include "BatchFixture.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <sstream>

extern char** environ;

namespace {

using namespace orvane::test;
using BuildFolder = BatchFixture;

// Every file of a folder with its contents.
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : filesBelow(folder))
        files[name] = readFile(folder / name);
    return files;
}

// What builds left beside the package folder (work folders, lock file).
std::vector<std::string> besidePackage()
{
    std::vector<std::string> names;
    for (const std::string& name : namesIn(testDir()))
        if (name.rfind(".pkg.", 0) == 0) names.push_back(name);
    return names;
}

std::string lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The archive entries FILELIST.INF promises ("folder/name", lower case), from its F rows.
std::set<std::string> listedEntries(const std::string& fileList)
{
    std::set<std::string> entries;
    std::istringstream in(fileList);
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 2 || line[0] != 'F' || !std::isdigit(static_cast<unsigned char>(line[1]))) continue;
        std::vector<std::string> fields;
        std::istringstream row(line.substr(line.find('=') + 1));
        for (std::string field; std::getline(row, field, ';');)
            fields.push_back(field);
        if (fields.size() < 4) continue;
        std::string folder = fields[3];
        std::replace(folder.begin(), folder.end(), '\\', '/');
        entries.insert(lower(folder + "/" + fields[0]));
    }
    return entries;
}

std::set<std::string> archiveEntries(const fs::path& archive)
{
    std::set<std::string> entries;
    std::istringstream in(runCommand("unzip -Z1 " + shellQuoted(archive) + " 2>/dev/null"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) entries.insert(lower(line));
    return entries;
}

// "" when the folder holds one package whose FILELIST.INF and FILEDATA.DAT belong together
// (for a self-extracting program: the two inside it); else what is wrong.
std::string packageProblem(const fs::path& folder)
{
    fs::path files = folder;
    if (fs::exists(folder / "Hello-setup.exe")) {
        files = testDir() / "unpacked";
        fs::remove_all(files);
        fs::create_directories(files);
        runCommand("unzip -qo " + shellQuoted(folder / "Hello-setup.exe") + " FILELIST.INF FILEDATA.DAT -d " +
                   shellQuoted(files) + " 2>/dev/null");
    }
    if (!fs::exists(files / "FILELIST.INF")) return "no FILELIST.INF";
    if (!fs::exists(files / "OVSETUP.INF") && files == folder) return "no OVSETUP.INF";
    const std::set<std::string> listed = listedEntries(readFile(files / "FILELIST.INF"));
    const std::set<std::string> packed = archiveEntries(files / "FILEDATA.DAT");
    if (listed.empty()) return "FILELIST.INF lists nothing";
    if (listed != packed) return "FILELIST.INF and FILEDATA.DAT disagree";
    return "";
}

// The real ov started in the background, as build() runs it; its process id.
pid_t startBuild(const std::string& switches)
{
    const std::string command = "exec env -u DISPLAY -u WAYLAND_DISPLAY " + shellQuoted(binDir() / "ov") + " '" +
                                ProjectPath + "' /BUILD " + switches + " " +
                                shellQuoted("/BUILDFOLDER:" + BatchFixture::package().string()) + " " +
                                shellQuoted("/LOG:" + BatchFixture::log().string()) + " >/dev/null 2>&1";
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return 0;
    return pid;
}

int exitCodeOfChild(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A work folder of a running build that has written its setup files (it is packing now).
bool buildIsPacking()
{
    for (const std::string& name : besidePackage())
        if (name.find(".ovbuild-") != std::string::npos && fs::exists(testDir() / name / "OVSETUP.INF")) return true;
    return false;
}

// The project with one more listed file, big and random, so that packing it takes a while.
void addBigFile()
{
    writeFile(BatchFixture::cDrive() / "Hello/files/big.bin", randomBytes(std::size_t(96) << 20, 7));
    BatchFixture::changeProject([] {
        QList<ov::FileListRow>& rows = ov::mainForm().ListViewFiles.rows;
        ov::FileListRow row = rows[1];
        row.text = QStringLiteral("big.bin");
        row.at(ov::FileColumn::SourcePath) = QStringLiteral("C:\\Hello\\files\\big.bin");
        rows.append(row);
    });
}

// The lock a build takes on its folder, held by the test as another build would hold it.
class HeldLock {
public:
    HeldLock() : m_fd(::open((testDir() / ".pkg.ovlock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
    }
    ~HeldLock()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

// The message of a refused build, naming the folder as the author gave it (Windows form).
std::string inUseMessage()
{
    return "The build folder is in use by another build: " + orvane::platform::toWindowsPath(BatchFixture::package());
}

TEST_F(BuildFolder, SecondBuildIntoABusyFolderIsRefused)
{
    for (const char* medium : {"/CD", "/INTERNET", "/USB"}) {
        SCOPED_TRACE(medium);
        restoreExample();
        ASSERT_EQ(build("/CD"), 0) << readFile(log());
        const auto before = snapshot(package());
        {
            HeldLock other;
            ASSERT_TRUE(other.held());
            EXPECT_EQ(build(medium), 1);
            const std::string text = readFile(log());
            EXPECT_NE(text.find(inUseMessage()), std::string::npos) << text;
            EXPECT_EQ(snapshot(package()), before) << "the old package is untouched";
        }
        EXPECT_EQ(besidePackage(), std::vector<std::string>{".pkg.ovlock"}) << "only the test's own lock file";
        fs::remove(testDir() / ".pkg.ovlock");
        expectSentinelsIntact();
    }
}

TEST_F(BuildFolder, RebuildLeavesOnePackageWhole)
{
    struct Case {
        const char* what;
        std::function<void()> first;
        const char* firstSwitches;
        std::function<void()> second;
        const char* secondSwitches;
        std::set<std::string> files;
    };
    const auto nothing = [] {};
    const auto keepApart = [] { changeProject([] { ov::stateData().iCompressionKeepCompressedFilesOneAndOne = 1; }); };
    const auto keepTogether = [] {
        changeProject([] { ov::stateData().iCompressionKeepCompressedFilesOneAndOne = 0; });
    };
    const auto fewerFiles = [] { changeProject([] { ov::mainForm().ListViewFiles.rows.removeAt(1); }); };
    const auto authorsFile = [] { writeFile(package() / "burn-me-too.txt", "the author's"); };
    const std::set<std::string> cd = plus(EveryPackage, {"FILEDATA.DAT"});
    const Case cases[] = {
        {"CD over Internet", nothing, "/INTERNET", nothing, "/CD", plus(cd, {"Hello-setup.exe"})},
        {"Internet over CD", nothing, "/CD", nothing, "/INTERNET", {"Hello-setup.exe"}},
        {"USB over Internet", nothing, "/INTERNET", nothing, "/USB", {"Hello-setup.exe"}},
        {"packed together over files kept apart", keepApart, "/CD", keepTogether, "/CD", cd},
        {"another project's files", nothing, "/CD", fewerFiles, "/CD", cd},
        {"the author's own file stays", nothing, "/CD", authorsFile, "/CD", plus(cd, {"burn-me-too.txt"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restoreExample();
        c.first();
        ASSERT_EQ(build(c.firstSwitches), 0) << readFile(log());
        c.second();
        ASSERT_EQ(build(c.secondSwitches), 0) << readFile(log());
        EXPECT_EQ(filesBelow(package()), c.files);
        EXPECT_EQ(packageProblem(package()), "");
        EXPECT_TRUE(besidePackage().empty());
        expectSentinelsIntact();
    }
}

TEST_F(BuildFolder, FailedInternetBuildLeavesTheFolderAsItWas)
{
    struct Case {
        const char* what;
        const char* before; // "" for none
        std::set<std::string> files;
    };
    const Case cases[] = {
        {"new folder", "", {}},
        {"over a CD package", "/CD", plus(EveryPackage, {"FILEDATA.DAT"})},
        {"over an Internet package", "/INTERNET", {"Hello-setup.exe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restoreExample();
        fs::create_directories(package());
        if (*c.before) {
            ASSERT_EQ(build(c.before), 0) << readFile(log());
        }
        const auto before = snapshot(package());

        // The self-extractor's program is missing: the build fails after the setup files.
        const fs::path tree = editorTree();
        fs::remove(tree / "bin/Release/OVSFX.BIN");
        EXPECT_EQ(build("/INTERNET", tree / "bin/ov"), 1);
        EXPECT_NE(readFile(log()).find("Can not create HELLO-SETUP.EXE!"), std::string::npos) << readFile(log());
        EXPECT_EQ(filesBelow(package()), c.files);
        EXPECT_EQ(snapshot(package()), before);
        EXPECT_TRUE(besidePackage().empty());

        // The folder is not "not empty" for the next build.
        ASSERT_EQ(build("/INTERNET"), 0) << readFile(log());
        EXPECT_EQ(filesBelow(package()), std::set<std::string>{"Hello-setup.exe"});
        EXPECT_EQ(packageProblem(package()), "");
        EXPECT_TRUE(besidePackage().empty());
        expectSentinelsIntact();
    }
}

// A failed build leaves the folder as it found it: one it had to make goes again (it is still
// empty), one that was there stays with what it held. A destination variable the setup engine
// does not know stops the build before anything is made.
TEST_F(BuildFolder, FailedBuildLeavesNoFolderItMade)
{
    struct Case {
        const char* what;
        const char* before;   // "" for no folder, "empty", or the medium of an earlier package
        bool unknownVariable; // else the setup engine's runtime file is missing from Release
        const char* log;
    };
    const char* const unknown = "The file 'README.TXT' in the file list can not be installed by the setup: its "
                                "destination folder '%FOO\\x' holds the variable %FOO, which this setup does not know";
    const char* const missing = "Error! Can not copy OVS32X.EXE!";
    const Case cases[] = {
        {"unknown variable, no folder", "", true, unknown},
        {"unknown variable, over a package", "/CD", true, unknown},
        {"runtime file missing, no folder", "", false, missing},
        {"runtime file missing, empty folder", "empty", false, missing},
        {"runtime file missing, over a package", "/INTERNET", false, missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restoreExample();
        if (std::string(c.before) == "empty") {
            fs::create_directories(package());
        } else if (*c.before) {
            ASSERT_EQ(build(c.before), 0) << readFile(log());
        }
        const bool existed = fs::exists(package());
        const auto before = existed ? snapshot(package()) : std::map<std::string, std::string>{};

        fs::path program = binDir() / "ov";
        if (c.unknownVariable) {
            changeProject([] {
                ov::mainForm().ListViewFiles.rows[1].at(ov::FileColumn::Destination) = QStringLiteral("%FOO\\x");
            });
        } else {
            const fs::path tree = editorTree();
            fs::remove(tree / "bin/Release/Small32/OVS32X.EXE");
            program = tree / "bin/ov";
        }
        EXPECT_EQ(build("/CD", program), 1);
        EXPECT_NE(readFile(log()).find(c.log), std::string::npos) << readFile(log());
        EXPECT_EQ(fs::exists(package()), existed);
        if (existed) {
            EXPECT_EQ(snapshot(package()), before);
        }
        EXPECT_TRUE(besidePackage().empty());
        expectSentinelsIntact();
    }
}

TEST_F(BuildFolder, KilledBuildLeavesTheOldPackageWhole)
{
    for (const char* medium : {"/CD", "/INTERNET"}) {
        SCOPED_TRACE(medium);
        restoreExample();
        ASSERT_EQ(build(medium), 0) << readFile(log());
        const auto before = snapshot(package());
        addBigFile();

        const pid_t pid = startBuild(medium);
        ASSERT_GT(pid, 0);
        orvane::test::waitUntil([&] { return buildIsPacking(); }, std::chrono::minutes(2));
        ::kill(pid, SIGSTOP);
        const bool packing = buildIsPacking();

        // While it runs, a second build into the folder is refused.
        EXPECT_EQ(build(medium), 1);
        EXPECT_NE(readFile(log()).find(inUseMessage()), std::string::npos) << readFile(log());

        ::kill(pid, SIGKILL);
        exitCodeOfChild(pid);
        ASSERT_TRUE(packing) << "the build was not caught while packing";
        EXPECT_EQ(snapshot(package()), before);
        EXPECT_FALSE(besidePackage().empty()) << "the killed build's work folder is still there";

        // The next build clears what the killed one left and replaces the package.
        ASSERT_EQ(build(medium), 0) << readFile(log());
        EXPECT_TRUE(besidePackage().empty());
        EXPECT_EQ(packageProblem(package()), "");
        const std::string fileList =
            std::string(medium) == "/CD"
                ? readFile(package() / "FILELIST.INF")
                : runCommand("unzip -p " + shellQuoted(package() / "Hello-setup.exe") + " FILELIST.INF 2>/dev/null");
        EXPECT_NE(fileList.find("big.bin"), std::string::npos);
        expectSentinelsIntact();
    }
}

} // namespace
