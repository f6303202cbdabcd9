// A package as the batch build writes it, started as the end user starts it: its own process on a
// display (an Xvfb server of this test's own, no window manager), no switch. The first box comes
// in the package's language, Escape ends the setup with exit code 1, and nothing is installed; a
// package whose screen module is gone says so in a message window instead of installing unseen.
#include "BatchFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace orvane::test;
using namespace std::chrono_literals;

// What starting a package and opening its windows may take on a loaded machine.
constexpr auto Patience = 90s;

// The display of an Xvfb server started for these tests; it ends with them.
class OwnDisplay {
public:
    // Starts the server; the reason in `error` when it can not be started.
    bool start(std::string& error)
    {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string program = "Xvfb";
        std::vector<std::string> args{program, "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = ::posix_spawnp(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            ::close(fds[0]);
            m_pid = 0;
            error = "Xvfb can not be started (scripts/install-deps installs it, Debian xvfb)";
            return false;
        }
        // The server writes its display number once it takes connections.
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty()) {
            error = "Xvfb started but gave no display";
            return false;
        }
        m_display = ":" + number;
        return true;
    }
    ~OwnDisplay()
    {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    const std::string& name() const { return m_display; }

private:
    pid_t m_pid = 0;
    std::string m_display;
};

OwnDisplay* g_display = nullptr;
std::string g_displayError;

// A program of the package running on the test's display, its output in files.
class Started {
public:
    Started(const fs::path& program, const std::string& display)
    {
        const std::string command = "cd " + shellQuoted(testDir()) +
                                    " && exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=" + display + " " +
                                    shellQuoted(program) + " >" + shellQuoted(out()) + " 2>" + shellQuoted(err());
        std::string sh = "/bin/sh", dashC = "-c", line = command;
        char* argv[] = {sh.data(), dashC.data(), line.data(), nullptr};
        if (::posix_spawn(&m_pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) m_pid = 0;
    }
    ~Started()
    {
        if (m_pid > 0 && !ended()) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool running() const { return m_pid > 0; }
    // Whether it has ended, its exit code kept.
    bool ended()
    {
        if (m_code) return true;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) != m_pid) return false;
        m_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }
    int exitCode() const { return m_code.value_or(-1); }
    static fs::path out() { return testDir() / "setup.out"; }
    static fs::path err() { return testDir() / "setup.err"; }

private:
    pid_t m_pid = 0;
    std::optional<int> m_code;
};

std::string xdotool(const std::string& args)
{
    return runCommand("DISPLAY=" + g_display->name() + " xdotool " + args + " 2>/dev/null");
}

// The first visible window whose title is `title`, once it is there; "" when none came.
std::string waitForWindow(const std::string& title)
{
    std::string id;
    waitUntil(
        [&] {
            const std::string found = xdotool("search --onlyvisible --name " + shellQuoted("^" + title + "$"));
            id = found.substr(0, found.find('\n'));
            return !id.empty();
        },
        Patience);
    return id;
}

std::size_t visibleWindows()
{
    const std::string ids = xdotool("search --onlyvisible --name ''");
    return std::size_t(std::count(ids.begin(), ids.end(), '\n'));
}

// A key as the end user presses it: the window takes the focus, then the key arrives from the
// keyboard.
void pressKey(const std::string& window, const char* key)
{
    xdotool("windowfocus " + window);
    waitUntil([&] { return xdotool("getwindowfocus").starts_with(window); }, Patience);
    xdotool(std::string("key ") + key);
}

class ShownPackage : public BatchFixture {
public:
    static void SetUpTestSuite()
    {
        g_display = new OwnDisplay;
        if (!g_display->start(g_displayError)) {
            delete g_display;
            g_display = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete g_display;
        g_display = nullptr;
    }

protected:
    void SetUp() override
    {
        BatchFixture::SetUp();
        ASSERT_TRUE(g_display) << g_displayError;
    }
    // Where the example installs itself without /TARGET: (a 32-bit program).
    static fs::path destination() { return cDrive() / "Program Files (x86)" / "Hello"; }
    static fs::path records() { return fs::path(std::getenv("ORVANE_PREFIX")) / "setup-records"; }
    static void expectNothingInstalled()
    {
        EXPECT_FALSE(fs::exists(destination())) << filesBelow(cDrive()).size() << " files on C:";
        EXPECT_TRUE(!fs::exists(records()) || fs::is_empty(records()));
    }
};

struct PackageCase {
    const char* name;
    const char* media;
    const char* program;      // in the package folder
    const char* languageFile; // chosen in the project
    const char* welcomeLine;  // what the engine says of the welcome box
};

void PrintTo(const PackageCase& c, std::ostream* os) { *os << c.name; }

class ShownPackageRun : public ShownPackage, public testing::WithParamInterface<PackageCase> {};

TEST_P(ShownPackageRun, ShowsTheFirstBoxInItsLanguageAndEscapeLeavesNothing)
{
    const PackageCase& c = GetParam();
    setProjectLine("Language", "LanguageFile", c.languageFile);
    ASSERT_EQ(build(c.media), 0) << readFile(log());

    Started setup(package() / c.program, g_display->name());
    ASSERT_TRUE(setup.running());
    const std::string box = waitForWindow("Welcome to Hello");
    ASSERT_FALSE(box.empty()) << readFile(Started::out()) << readFile(Started::err());
    EXPECT_GE(visibleWindows(), 2u) << "the setup screen under the box";
    pressKey(box, "Escape");
    ASSERT_TRUE(waitUntil([&] { return setup.ended(); }, Patience));

    EXPECT_EQ(setup.exitCode(), 1);
    const std::string out = readFile(Started::out());
    EXPECT_NE(out.find(c.welcomeLine), std::string::npos) << out;
    EXPECT_NE(readFile(Started::err()).find("The setup was cancelled."), std::string::npos);
    expectNothingInstalled();
}

INSTANTIATE_TEST_SUITE_P(Packages, ShownPackageRun,
                         testing::Values(PackageCase{"CdEnglish", "/CD", "SETUP.EXE", "ENGLISH.LNG",
                                                     "Box \"Welcome to Hello\": Next > | Cancel"},
                                         PackageCase{"CdGerman", "/CD", "SETUP.EXE", "GERMAN.LNG",
                                                     "Box \"Welcome to Hello\": Weiter > | Abbrechen"},
                                         PackageCase{"InternetEnglish", "/INTERNET", "Hello-setup.exe", "ENGLISH.LNG",
                                                     "Box \"Welcome to Hello\": Next > | Cancel"},
                                         PackageCase{"InternetGerman", "/INTERNET", "Hello-setup.exe", "GERMAN.LNG",
                                                     "Box \"Welcome to Hello\": Weiter > | Abbrechen"}),
                         [](const testing::TestParamInfo<PackageCase>& p) { return std::string(p.param.name); });

TEST_F(ShownPackage, AMissingOrDamagedScreenModuleIsSaidInAWindowAndNothingIsInstalled)
{
    const struct {
        const char* name;
        const char* module; // OVS32X.BIN's bytes; null: none
        const char* said;
    } cases[] = {
        {"missing", nullptr,
         "The setup can not show its windows: the package carries no setup screen module (OVS32X.BIN)"},
        {"damaged", "not an engine", "The setup can not show its windows: the setup screen module "},
    };
    ASSERT_EQ(build("/CD"), 0) << readFile(log());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(package() / "OVS32X.BIN");
        if (c.module) writeFile(package() / "OVS32X.BIN", c.module);

        Started setup(package() / "SETUP.EXE", g_display->name());
        ASSERT_TRUE(setup.running());
        const std::string message = waitForWindow("Setup");
        ASSERT_FALSE(message.empty()) << readFile(Started::err());
        EXPECT_FALSE(setup.ended()) << "the message waits for the end user";
        pressKey(message, "Return");
        ASSERT_TRUE(waitUntil([&] { return setup.ended(); }, Patience));

        EXPECT_EQ(setup.exitCode(), 1);
        EXPECT_NE(readFile(Started::err()).find(c.said), std::string::npos) << readFile(Started::err());
        expectNothingInstalled();
    }
}

} // namespace
