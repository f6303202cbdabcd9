/*
 * Starts, finds and ends processes, and drives windows, a desktop policy and the mouse, partly by
 * direct calls and partly through korbcall, which makes a call in a process of its own. Small
 * scripts and renamed copies of sleep serve as the programs, and the scripts leave files behind
 * that the tests look for. Where a start does not wait for the end, the test polls for such a
 * file. The message pump, the window list and the pointer hooks are shared by the process, so
 * tests that set them also remove them. The process functions answer -1 for success or yes and 0
 * for failure or no.
 */
#include "korb2000/WindowsProcesses.h"
#include "korb2000/RegistryFamily.h"
#include "platform/HostWindows.h"
#include "platform/PointerHooks.h"
#include "platform/Prefix.h"
#include "platform/Process.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
namespace platform = orvane::platform;
using orvane::test::readFile;
using orvane::test::runCommand;
using orvane::test::testDir;
using orvane::test::writeFile;

// POSIX leaves it to the program to declare environ; posix_spawn below passes it on to the child.
extern char** environ;

namespace {

// Within single quotes the shell leaves blanks and backslashes alone, which Windows paths need.
// The text itself must not contain a single quote.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The arguments go into the command line as they are, so callers quote what the shell would
// change. The result is the printed text, line end included, such as "-1\n".
std::string korbcall(const std::string& arguments)
{
    return runCommand(quoted((orvane::test::binDir() / "korbcall").string()) + " " + arguments);
}

// Waits for something another process does; the limit only keeps a broken build from hanging.
bool eventually(const std::function<bool()>& condition)
{
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The condition is tested before the limit, so something already true returns without a sleep,
    // and a last test follows the last sleep.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Returns the full path of the script. The first line names the interpreter and the execute bits
// are set, since the kernel needs both to start a text file as a program.
fs::path writeScript(const fs::path& file, const std::string& body)
{
    fs::path p = writeFile(file, "#!/bin/sh\n" + body);
    fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    return p;
}

// Writes its arguments as [a][b] to <script>.out once it is done.
fs::path argumentRecorder(const fs::path& file)
{
    // The rename comes last, so a reader that sees the .out file sees it complete. Creating the
    // .part file first gives a call without arguments an empty record instead of none.
    return writeScript(file, "out=\"$0.out\"\n: > \"$out.part\"\n"
                             "for a in \"$@\"; do printf '[%s]' \"$a\" >> \"$out.part\"; done\n"
                             "mv \"$out.part\" \"$out\"\n");
}

// A copy of sleep under a name no other process has.
fs::path sleeper(const std::string& prefix)
{
    // The test's own process id makes the name unique. A prefix of five letters and at most seven
    // digits also stay within the 15 characters that the kernel keeps of a process name.
    fs::path p = testDir() / (prefix + std::to_string(::getpid()));
    fs::copy_file("/bin/sleep", p);
    return p;
}

// The stat line reads "pid (name) state ...". The name may itself contain blanks and parentheses,
// so the search goes for the last one: in "12 (a) b) Z 1" the state is Z, two characters after it.
// An empty or cut-off text gives '\0'.
char procState(int pid)
{
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? '\0' : stat[close + 2];
}

// A zombie still has its folder in /proc, so this turns true only once the process has ended and
// been reaped.
bool procGone(int pid) { return !fs::exists("/proc/" + std::to_string(pid)); }

// Gives the first process of that name, or 0 when there is none; callers check for 0 before they
// use the id.
int pidOf(const std::string& nativeName)
{
    for (const platform::ProcessEntry& p : platform::runningProcesses())
        if (p.nativeName == nativeName) return p.pid;
    return 0;
}

} // namespace

// In arguments, backslashes matter only before a quote: two make one backslash and leave the quote
// a delimiter, an odd one makes the quote literal. So a\\"b c" becomes a\b c, and a\\\"b becomes
// a\"b. Two quotes inside a quoted part give one quote, and a missing closing quote runs to the
// end of the line.
TEST(WindowsProcesses, CommandLinesSplitLikeTheCRunTime)
{
    struct Case {
        const char* line;
        std::vector<std::string> argv;
    } cases[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"   prog \t a   ", {"prog", "a"}},
        {R"("C:\Program Files\x.exe" "a b" c)", {R"(C:\Program Files\x.exe)", "a b", "c"}},
        {R"(C:\dir\"p q"\x y)", {R"(C:\dir\p q\x)", "y"}}, // the program name knows no escapes
        {R"(p a\\b C:\dir\)", {"p", R"(a\\b)", R"(C:\dir\)"}},
        {R"(p "a\"b")", {"p", R"(a"b)"}},
        {R"(p a\\"b c")", {"p", R"(a\b c)"}},
        {R"(p a\\\"b)", {"p", R"(a\"b)"}},
        {R"(p "a""b" "")", {"p", R"(a"b)", ""}},
        {R"(p "unended  arg)", {"p", "unended  arg"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(platform::splitCommandLine(c.line), c.argv);
    }
}

TEST(WindowsProcesses, RunApplicationExPassesParametersAndTheId)
{
    fs::path tool = argumentRecorder("My Tools/rec");
    struct Case {
        const char* parameters;
        const char* recorded;
    } cases[] = {
        {R"(a "b c" d\"e)", "[a][b c][d\"e]"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameters);
        // Removes the record of the previous case, which would otherwise pass for the result of
        // this one.
        fs::remove(tool.string() + ".out");
        std::int32_t pid = -5;
        // Nothing is quoted: the path with its blank is found by trying its prefixes.
        ASSERT_EQ(RunApplicationEx(tool.c_str(), c.parameters, &pid), -1);
        ASSERT_GT(pid, 0);
        // RunApplicationEx does not wait for the program, so the record may be read only after
        // this.
        auto status = platform::waitForChild(pid);
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        EXPECT_EQ(readFile(tool.string() + ".out"), c.recorded);
    }

    // The odd start value shows that a failed start sets the id to 0 and does not leave it
    // untouched.
    std::int32_t pid = 77;
    EXPECT_EQ(RunApplicationEx((testDir() / "missing").c_str(), "x", &pid), 0);
    EXPECT_EQ(pid, 0);
    // A command line beyond the 519 characters of its buffer starts nothing.
    fs::remove(tool.string() + ".out");
    pid = 77;
    // Path and parameters add up to 519 characters here, and the blank between them makes 520, one
    // more than fits.
    std::string longParameters(519 - tool.string().size(), 'x');
    EXPECT_EQ(RunApplicationEx(tool.c_str(), longParameters.c_str(), &pid), 0);
    EXPECT_EQ(pid, 0);
    EXPECT_FALSE(fs::exists(tool.string() + ".out"));
}

// The mode decides how the first argument is read and how long the call waits. Modes outside 1 to
// 4 start nothing and return 0. After modes 3 and 4 the marker can be checked at once; after 1 and
// 2 the test has to poll for it.
TEST(WindowsProcesses, RunApplicationModes)
{
    fs::path marker = testDir() / "ran";
    fs::path tool = writeScript("tool", "touch '" + marker.string() + "'\n");
    for (int mode : {0, 5, -1}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(RunApplication(tool.c_str(), mode), 0);
    }
    EXPECT_FALSE(fs::exists(marker));

    // Mode 3 waits for the end.
    EXPECT_EQ(RunApplication(tool.c_str(), 3), -1);
    EXPECT_TRUE(fs::exists(marker));

    // Mode 4 lets the host's messages through while it waits.
    fs::remove(marker);
    int pumped = 0;
    platform::setMessagePump([&] { ++pumped; });
    EXPECT_EQ(RunApplication(tool.c_str(), 4), -1);
    // The pump refers to a local variable, so it has to go before this test ends.
    platform::setMessagePump({});
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_GE(pumped, 1);

    // Mode 2 returns once the program runs.
    fs::remove(marker);
    EXPECT_EQ(RunApplication(tool.c_str(), 2), -1);
    EXPECT_TRUE(eventually([&] { return fs::exists(marker); }));

    // Mode 1 reads a command line.
    fs::path recorder = argumentRecorder("rec");
    EXPECT_EQ(RunApplication((recorder.string() + R"( one "two three")").c_str(), 1), -1);
    EXPECT_TRUE(eventually([&] { return fs::exists(recorder.string() + ".out"); }));
    EXPECT_EQ(readFile(recorder.string() + ".out"), "[one][two three]");

    // A Windows name finds the program with the name matched without regard to case and
    // ".exe" left out.
    fs::create_directories(platform::driveCRoot() / "Tools");
    fs::remove(marker);
    writeScript(platform::driveCRoot() / "Tools" / "helper", "touch '" + marker.string() + "'\n");
    EXPECT_EQ(RunApplication(R"(C:\TOOLS\Helper.EXE)", 3), -1);
    EXPECT_TRUE(fs::exists(marker));

    // A program that cannot be found gives 0 in the modes that do not wait as well.
    for (int mode : {1, 2, 3, 4}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(RunApplication(R"(C:\Tools\NoSuchTool.exe)", mode), 0);
    }
    // A file that is no program does not run.
    writeFile("data.txt", "text");
    // The file gets its execute bits on purpose, so that its content, not a missing permission, is
    // what makes the start fail.
    fs::permissions(testDir() / "data.txt", fs::perms::owner_all);
    EXPECT_EQ(RunApplication((testDir() / "data.txt").c_str(), 3), 0);
}

// The folder Z:\nowhere\UpdateVerInfo does not exist; Verstamp.exe is found by its file name
// alone, without regard to case, as verstamp beside the running korbcall.
TEST(WindowsProcesses, EditorFolderProgramsAnswerToTheirWindowsNames)
{
    // A korbcall of its own, so that its folder is an editor folder we may fill.
    fs::create_directories(testDir() / "bin");
    fs::copy_file(orvane::test::binDir() / "korbcall", testDir() / "bin/korbcall");
    // The copy needs lib next to its bin folder, in the same place relative to it as for the
    // original.
    fs::create_symlink(fs::canonical(orvane::test::binDir() / "../lib"), testDir() / "lib");
    fs::path marker = testDir() / "verstamp.ran";
    writeScript("bin/verstamp", "touch '" + marker.string() + "'\n");

    std::string out = runCommand(quoted((testDir() / "bin/korbcall").string()) +
                                 R"( RunApplication 'Z:\nowhere\UpdateVerInfo\Verstamp.exe' 3)");
    EXPECT_EQ(out, "-1\n");
    EXPECT_TRUE(fs::exists(marker));
}

TEST(WindowsProcesses, KorbcallSeesAHiddenHelperUntilItEnds)
{
    fs::path helper = sleeper("orvsl");
    const std::string name = helper.filename().string();
    // Taken before the start, this 0 shows that the later -1 comes from the helper alone.
    EXPECT_EQ(korbcall("IsExeFileRunning " + name + ".exe"), "0\n");

    // korbcall ends at once; the helper lives on without it and without its output pipe.
    EXPECT_EQ(korbcall("RunApplicationInvisible " + quoted(helper.string()) + " 600"), "-1\n");
    struct Case {
        std::string asked;
        const char* seen;
    } cases[] = {
        {name + ".EXE", "-1\n"},
        {name, "-1\n"},
        {quoted(R"(C:\Tools\)" + name + ".exe"), "0\n"}, // a folder in front never matches
        {name + "x.exe", "0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(korbcall("IsExeFileRunning " + c.asked), c.seen);
    }

    // The helper was started by a korbcall that has ended, so it is no child of this test and its
    // id has to come from the process list.
    int pid = pidOf(name);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(korbcall("IsApplicationActive " + std::to_string(pid)), "-1\n");
    // This korbcall did not start the helper either: ending a process works for one that is not
    // the caller's child.
    EXPECT_EQ(korbcall("TerminateApplication " + std::to_string(pid) + " 5000"), "-1\n");
    EXPECT_EQ(korbcall("IsExeFileRunning " + name + ".exe"), "0\n");
    EXPECT_EQ(korbcall("IsApplicationActive " + std::to_string(pid)), "0\n");
}

TEST(WindowsProcesses, EndedProcessesNeverCount)
{
    // A zombie: a child that ended and that nobody reaped.
    fs::path helper = sleeper("orvzb");
    const std::string name = helper.filename().string();
    std::string program = helper.string(), zero = "0";
    char* argv[] = {program.data(), zero.data(), nullptr};
    pid_t zombie = 0;
    // Started directly and not through RunApplicationEx, whose children are reaped by themselves
    // and would not stay zombies.
    ASSERT_EQ(posix_spawn(&zombie, program.c_str(), nullptr, nullptr, argv, environ), 0);
    // "sleep 0" ends almost at once, but the zombie state has to be reached before the checks mean
    // anything.
    ASSERT_TRUE(eventually([&] { return procState(zombie) == 'Z'; }));
    EXPECT_EQ(IsExeFileRunning((name + ".exe").c_str()), 0);
    EXPECT_EQ(IsApplicationActive(zombie), 0);
    EXPECT_EQ(TerminateApplication(zombie, 0), -1); // it has ended already
    int status = 0;
    // Succeeds only if none of the calls above reaped the child, which belongs to this test.
    EXPECT_EQ(waitpid(zombie, &status, 0), zombie);

    // Our own children are reaped without anybody asking about them.
    std::int32_t pid = 0;
    ASSERT_EQ(RunApplicationEx(helper.c_str(), "0", &pid), -1);
    EXPECT_TRUE(eventually([&] { return procGone(pid); }));
    EXPECT_EQ(IsApplicationActive(pid), 0);
}

// Å is the single byte C5 in the ANSI code page and C3 85 in UTF-8, and å is E5. The comparison
// must therefore convert the native name and lower the case of letters beyond ASCII. Only a whole
// ".exe" may be left off or added: ".ex" does not match, and ".exe" alone leaves no name to look
// for.
TEST(WindowsProcesses, IsExeFileRunningComparesWithAnsiLowerCasing)
{
    // The native name is UTF-8 "orvÅ<pid>"; the argument is ANSI.
    const std::string digits = std::to_string(::getpid());
    fs::copy_file("/bin/sleep", testDir() / ("orv\xC3\x85" + digits));
    const std::string ansiPath = testDir().string() + "/orv\xC5" + digits;
    std::int32_t pid = 0;
    ASSERT_EQ(RunApplicationEx(ansiPath.c_str(), "600", &pid), -1);

    struct Case {
        std::string asked;
        std::int32_t running;
    } cases[] = {
        {"ORV\xC5" + digits + ".EXE", -1},
        {"orv\xE5" + digits, -1},
        {"orv\xE5" + digits + ".ex", 0},
        {"C:\\orv\xE5" + digits + ".exe", 0},
        {".exe", 0},
        {"", 0},
        {std::string(400, 'a'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(IsExeFileRunning(c.asked.c_str()), c.running);
    }
    EXPECT_EQ(IsExeFileRunning(nullptr), 0);
    // Ends the helper, which would otherwise sleep on for 600 seconds after the test.
    EXPECT_EQ(TerminateApplication(pid, 5000), -1);
}

TEST(WindowsProcesses, ScriptsAnswerToTheirWholeNames)
{
    // The kernel keeps 15 characters of a name; a script runs in its interpreter's image.
    const std::string name = "orv-long-script-" + std::to_string(::getpid());
    fs::path fifo = testDir() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a fifo for reading blocks until somebody writes to it, and nobody does. The shell
    // thus stays alive by itself, with no child process that would be left over when it is ended.
    fs::path script = writeScript(name, "read line < '" + fifo.string() + "'\n");
    std::int32_t pid = 0;
    ASSERT_EQ(RunApplicationEx(script.c_str(), "", &pid), -1);
    EXPECT_EQ(IsExeFileRunning((name + ".exe").c_str()), -1);
    // The fixed part of the name has 16 characters, so these 15 are exactly what the kernel keeps.
    // The shortened name must not count as a match.
    EXPECT_EQ(IsExeFileRunning(name.substr(0, 15).c_str()), 0);
    EXPECT_EQ(TerminateApplication(pid, 5000), -1);
    EXPECT_EQ(IsExeFileRunning((name + ".exe").c_str()), 0);
}

TEST(WindowsProcesses, TerminateApplicationAsksFirstAndForcesAfterTheTime)
{
    fs::path helper = sleeper("orvtm");
    std::int32_t pid = 0;
    ASSERT_EQ(RunApplicationEx(helper.c_str(), "600", &pid), -1);
    EXPECT_EQ(IsApplicationActive(pid), -1);
    EXPECT_EQ(TerminateApplication(pid, 5000), -1);
    EXPECT_TRUE(procGone(pid)); // ended and reaped
    // The process is already reaped, yet its exit status can still be fetched, without any
    // waiting. SIGTERM in it shows that the polite request was enough.
    auto status = platform::waitForChild(pid, std::chrono::milliseconds(0));
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);

    // A program that does not listen is ended by force once the time is up.
    fs::path deaf = writeScript("deaf", "trap '' TERM\nexec '" + helper.string() + "' 600\n");
    ASSERT_EQ(RunApplicationEx(deaf.c_str(), "", &pid), -1);
    // The name changes from the script's to the helper's at the exec, after the trap is set. A
    // SIGTERM before that point could still end the shell, and the status would not show SIGKILL.
    ASSERT_TRUE(eventually([&] {
        return readFile("/proc/" + std::to_string(pid) + "/comm") == "orvtm" + std::to_string(::getpid()) + "\n";
    }));
    EXPECT_EQ(TerminateApplication(pid, 50), -1);
    EXPECT_TRUE(procGone(pid));
    status = platform::waitForChild(pid, std::chrono::milliseconds(0));
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL);

    // Ids that name no process; 0 and -1 would otherwise reach whole process groups.
    int unused = 4194304;
    while (unused > 300 && fs::exists("/proc/" + std::to_string(unused)))
        --unused;
    for (int id : {0, -1, unused}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(TerminateApplication(id, 0), 0);
        EXPECT_EQ(IsApplicationActive(id), 0);
    }
    EXPECT_EQ(IsApplicationActive(::getpid()), -1);
}

namespace {

// Registered windows of a pretend host, removed again after each test.
class WindowsProcessesWindows : public testing::Test {
protected:
    void TearDown() override
    {
        // The list of windows belongs to the process, and the callbacks of these windows point
        // into this fixture. They have to be gone before the fixture is destroyed.
        for (platform::WindowHandle h : m_handles)
            platform::unregisterWindow(h);
    }
    // The window's callback only notes what was asked of it, so a test can compare handle and
    // request in the order they came.
    platform::WindowHandle add(const char* className, const char* title)
    {
        auto record = [this](platform::WindowHandle w, platform::WindowRequest r) { requests.push_back({w, r}); };
        platform::WindowHandle h = platform::registerWindow(className, title, record);
        m_handles.push_back(h);
        return h;
    }
    std::vector<std::pair<platform::WindowHandle, platform::WindowRequest>> requests;

private:
    std::vector<platform::WindowHandle> m_handles;
};

} // namespace

// The class name matches without regard to case, while an empty name or null finds nothing even
// with a window registered.
TEST_F(WindowsProcessesWindows, IsWindowActiveAndExecuteWinFindTheClass)
{
    EXPECT_EQ(IsWindowActive("OvMainWnd"), 0);
    platform::WindowHandle main = add("OvMainWnd", "Orvane - project.ovp");
    EXPECT_EQ(IsWindowActive("ovmainwnd"), -1);
    EXPECT_EQ(IsWindowActive(""), 0);
    EXPECT_EQ(IsWindowActive(nullptr), 0);

    // An existing window gets the focus and the command line is not run.
    EXPECT_EQ(ExecuteWin("OvMainWnd", (testDir() / "missing").c_str()), 0); // nothing had the focus
    // The result tells whether some window had the focus before: the first call gives 0, the
    // second -1 because the first gave it to this window. Running the missing program would give 0
    // and leave no request.
    EXPECT_EQ(ExecuteWin("OvMainWnd", (testDir() / "missing").c_str()), -1);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].first, main);
    EXPECT_EQ(requests[0].second, platform::WindowRequest::Focus);

    // Without such a window, or with an empty class name, the command line runs.
    fs::path recorder = argumentRecorder("rec");
    // The window is still registered here, so the empty name is what sends the call on to the
    // command line.
    EXPECT_EQ(ExecuteWin("", (recorder.string() + " x").c_str()), -1);
    EXPECT_TRUE(eventually([&] { return fs::exists(recorder.string() + ".out"); }));
    EXPECT_EQ(readFile(recorder.string() + ".out"), "[x]");
    EXPECT_EQ(ExecuteWin("NoSuchClass", (testDir() / "missing").c_str()), 0);
}

// The taskbar is the window of this class with an empty title. Any flag but 0 hides it, and 0
// shows it.
TEST_F(WindowsProcessesWindows, HideWinTaskBarHidesAndShowsTheTrayWindow)
{
    EXPECT_EQ(HideWinTaskBar(1), 0);
    add("Shell_TrayWnd", "Start"); // a titled window of the class is not the taskbar
    EXPECT_EQ(HideWinTaskBar(1), 0);
    platform::WindowHandle bar = add("Shell_TrayWnd", "");
    EXPECT_NE(HideWinTaskBar(7), 0);
    // Looks for an empty title in any class, which passes over the window titled "Start".
    EXPECT_FALSE(platform::findWindow(std::nullopt, std::string_view())->visible);
    EXPECT_NE(HideWinTaskBar(0), 0);
    EXPECT_TRUE(platform::findWindow(std::nullopt, std::string_view())->visible);
    // Two requests in all: the calls that returned 0 did not touch the titled window.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], std::make_pair(bar, platform::WindowRequest::Hide));
    EXPECT_EQ(requests[1], std::make_pair(bar, platform::WindowRequest::Show));
}

TEST(WindowsProcesses, HideWinDesktopWritesThePolicyIntoAnExistingKey)
{
    const char* key = R"(Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
    // Without the key the call fails and does not create it, as the next check confirms.
    EXPECT_EQ(HideWinDesktop(1), 0);
    EXPECT_EQ(RegKeyExists(2, key), 0);
    ASSERT_EQ(CreateRegKey(2, key), -1);
    struct Case {
        std::int32_t flag, stored;
    } cases[] = {{5, 1}, {0, 0}, {-1, 1}};
    // Any flag but 0 is stored as 1, so 5 and -1 both give 1. The order 1, 0, 1 makes each call
    // change the stored value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        EXPECT_EQ(HideWinDesktop(c.flag), -1);
        std::int32_t value = -7;
        EXPECT_EQ(GetRegKeyVal(2, key, "NoDesktop", &value), -1);
        EXPECT_EQ(value, c.stored);
    }
}

TEST(WindowsProcesses, MouseChangesTheDesktopOnlyWhenAllowed)
{
    // The result is the display count after the change. From a count of n the calls give n + 1, n,
    // n - 1 and n, so the test leaves the count as it found it.
    int before = MouseShowCursor(1) - 1;
    EXPECT_EQ(MouseShowCursor(0), before);
    EXPECT_EQ(MouseShowCursor(0), before - 1);
    EXPECT_EQ(MouseShowCursor(5), before);

    std::vector<std::string> calls;
    platform::setPointerHooks({
        [&](int x, int y) {
            calls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
            return true;
        },
        [&](int l, int t, int r, int b) {
            calls.push_back("clip " + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
                            std::to_string(b));
            return true;
        },
        [&](bool right) { calls.push_back(right ? "right" : "left"); },
    });
    // The same four calls run before and after the permission is given, so the setting is the only
    // difference.
    auto exercise = [] {
        std::vector<std::int32_t> results{MouseSetCursorPos(10, 20), MouseClipCursor(1, 2, 3, 4)};
        MouseClickLeftButton();
        MouseClickRightButton();
        return results;
    };
    EXPECT_EQ(exercise(), (std::vector<std::int32_t>{0, 0}));
    EXPECT_TRUE(calls.empty());

    // Only the pretend host's hooks are reached, never the real desktop.
    writeFile(platform::platformIniPath(), "[System]\r\nAllowDesktopChanges = 1\r\n");
    // The calls were refused a moment ago in this same process, so the setting has to take effect
    // without a restart.
    EXPECT_EQ(exercise(), (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(calls, (std::vector<std::string>{"move 10,20", "clip 1,2,3,4", "left", "right"}));
    // The hooks write into a local vector and must not outlive it. The permission still stands, so
    // the 0 that follows comes from having no hooks.
    platform::setPointerHooks({});
    EXPECT_EQ(MouseSetCursorPos(1, 1), 0);
}

TEST(WindowsProcesses, RunApplicationInvisibleOpensDocumentsAndUrlsWithTheDesktop)
{
    // A stand-in xdg-open on PATH records what it was asked to open.
    fs::path opened = testDir() / "opened";
    // The rename at the end makes the file appear with its full content, which the polling below
    // relies on.
    writeScript("fakebin/xdg-open", "printf '%s' \"$1\" > '" + opened.string() + ".part'\nmv '" + opened.string() +
                                        ".part' '" + opened.string() + "'\n");
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", ((testDir() / "fakebin").string() + ":" + oldPath).c_str(), 1);

    writeFile("notes.txt", "hello");
    // A relative file name reaches the desktop as a full path, while a URL is passed on unchanged.
    struct Case {
        const char* file;
        std::string expected;
    } cases[] = {
        {"notes.txt", (testDir() / "notes.txt").string()},
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove(opened);
        EXPECT_EQ(RunApplicationInvisible(c.file, ""), -1);
        EXPECT_TRUE(eventually([&] { return fs::exists(opened); }));
        EXPECT_EQ(readFile(opened), c.expected);
    }
    EXPECT_EQ(RunApplicationInvisible("missing.txt", ""), 0);
    // A Windows program without a native stand-in is not handed to the desktop.
    writeFile(platform::driveCRoot() / "setup.exe", "MZ");
    // The file exists, so this 0 is not the one for a missing document.
    EXPECT_EQ(RunApplicationInvisible(R"(C:\setup.exe)", ""), 0);
    EXPECT_EQ(RunApplicationInvisible(nullptr, ""), 0);
    setenv("PATH", oldPath.c_str(), 1);
}
