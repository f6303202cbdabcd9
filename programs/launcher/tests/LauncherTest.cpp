// Launcher run as a child process: the real program copied into a folder with or without its
// LAUNCHER.MSG; a marker program records the arguments it was started with.
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using orvane::test::binDir;
using orvane::test::readFile;
using orvane::test::shellQuoted;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

struct Outcome {
    // Stays -1 when the child did not exit normally, so it cannot be taken for the expected 0.
    int exitCode = -1;
    std::string err;
};

// Copies Launcher into `folder` and runs it there with the arguments, without a display
// unless `display` names one.
Outcome runLauncher(const fs::path& folder, const std::vector<std::string>& arguments, const std::string& display = "")
{
    fs::create_directories(folder);
    fs::copy_file(binDir() / "launcher", folder / "launcher", fs::copy_options::overwrite_existing);
    fs::path err = testDir() / "launcher.err";
    // The working folder differs from the program's, so a message file looked up in the current
    // directory would not be found.
    fs::create_directories(testDir() / "elsewhere");
    // Both variables are removed because Launcher takes either one, if not empty, as a display;
    // the assignment after them puts back only DISPLAY.
    std::string command = "cd " + shellQuoted(testDir() / "elsewhere") + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                          (display.empty() ? "" : "DISPLAY=" + shellQuoted(display) + " ") +
                          shellQuoted(folder / "launcher");
    for (const std::string& a : arguments)
        command += " " + shellQuoted(a);
    command += " 2>" + shellQuoted(err);
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(err)};
}

fs::path markerOut() { return testDir() / "marker.out"; }

// A program that writes each of its arguments, each followed by "|", to markerOut().
fs::path writeMarker()
{
    fs::path program = testDir() / "bin/marker";
    // The text goes to a ".part" file that is then renamed, so markerOut() appears only when
    // complete and waitForMarker() cannot read half of it.
    writeFile(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > " + shellQuoted(markerOut()) +
                           ".part && mv " + shellQuoted(markerOut()) + ".part " + shellQuoted(markerOut()) + "\n");
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

// Launcher does not wait for what it starts, so the marker may still be running when runLauncher()
// returns. This polls up to 500 times at 20 ms, about 10 seconds, before giving up with a text
// that no expected output equals.
std::string waitForMarker()
{
    for (int i = 0; i < 500 && !fs::exists(markerOut()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return fs::exists(markerOut()) ? readFile(markerOut()) : std::string("(not started)");
}

} // namespace

TEST(Launcher, ShowsTheFirstLineOfItsMessageFileWhenNothingStarts)
{
    struct Case {
        const char* name;
        const char* fileName; // nullptr: no message file
        // A std::string with an explicit length where needed: the "binary" case holds a NUL, and a
        // plain literal would end there instead of giving all 10 bytes.
        std::string content;
        std::string shown; // UTF-8
    };
    // An empty file leaves the default text in place, while an empty first line replaces it with
    // nothing. The reader stops at 250 - 1 = 249 bytes, so 300 characters are cut to 249, and with
    // exactly 249 it stops before reaching the CR. In the Windows-1252 case the "e" is written
    // \x65, since a plain "e" would be read as another digit of the \xDF escape.
    const Case cases[] = {
        {"no file", nullptr, "", "Can't start application!"},
        {"empty file", "LAUNCHER.MSG", "", "Can't start application!"},
        {"CR LF", "LAUNCHER.MSG", "Please insert disc 2.\r\nSecond line\r\n", "Please insert disc 2."},
        {"several lines", "LAUNCHER.MSG", "first\nsecond\nthird\n", "first"},
        {"300 characters", "LAUNCHER.MSG", std::string(300, 'a') + "\r\n", std::string(249, 'a')},
        {"249 characters and CR LF", "LAUNCHER.MSG", std::string(249, 'b') + "\r\nx", std::string(249, 'b')},
        {"binary", "LAUNCHER.MSG", std::string("bin\0ary\x01\x02\n", 10), "bin"},
        {"empty first line", "LAUNCHER.MSG", "\r\nsecond\r\n", ""},
        {"lone CR kept", "LAUNCHER.MSG", "a\rb\n", "a\rb"},
        {"Windows-1252", "LAUNCHER.MSG", "Gr\xFC\xDF\x65 \x80\n", "Grüße €"},
        {"name in lower case", "launcher.msg", "found anyway\n", "found anyway"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = testDir() / c.name;
        if (c.fileName) writeFile(folder / c.fileName, c.content);
        Outcome run = runLauncher(folder, {"no-such-program.exe", "/x"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "Info: " + c.shown + "\n");
    }
}

TEST(Launcher, AnEmptyCommandLineShowsTheMessage)
{
    // Without arguments CommandLineOf() gives an empty command line, which must count as a failed
    // start.
    Outcome run = runLauncher(testDir() / "cd", {});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "Info: Can't start application!\n");
}

TEST(Launcher, WithoutItsBoxHelperADisplayStillGetsTheTextOnStandardError)
{
    // Only Launcher is copied: launcherbox is not beside it.
    writeFile(testDir() / "cd/LAUNCHER.MSG", "Not here\n");
    // Launcher only looks whether DISPLAY is set, so ":97" needs no server behind it. It tries the
    // box, gets no exit status 0 from the helper, and prints the text instead.
    Outcome run = runLauncher(testDir() / "cd", {"no-such-program.exe"}, ":97");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "Info: Not here\n");
}

TEST(Launcher, ArgumentsArriveUnchanged)
{
    // These cover the quoting rules and the characters a shell would expand. For example, in the
    // seventh the single backslash before the first quote becomes three and the two before the
    // last become five, each run doubled plus one to escape the quote. The trailing backslash
    // argument has no blank or quote and so goes through as it is.
    const std::vector<std::string> arguments = {
        "plain",
        "two words",
        "",
        "quote\"inside",
        "back\\slash",
        "trailing\\",
        "\\\"both\\\\\"",
        "tab\there",
        "/D:C:\\Program Files\\App",
        "Grüße",
        "'single'",
        "$HOME",
        "*",
    };
    std::vector<std::string> command = {writeMarker().string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    writeFile(testDir() / "cd/LAUNCHER.MSG", "not shown\n");
    Outcome run = runLauncher(testDir() / "cd", command);
    EXPECT_EQ(run.exitCode, 0);
    // Nothing on standard error shows that the start succeeded and the message file was not used.
    EXPECT_EQ(run.err, "");
    std::string expected;
    for (const std::string& a : arguments)
        expected += a + "|";
    EXPECT_EQ(waitForMarker(), expected);
}

TEST(Launcher, AProgramPathWithBlanksStarts)
{
    fs::path marker = writeMarker();
    // The blanks make CommandLineOf() put quotes around the program name; without them the name
    // would end at "my".
    fs::path spaced = testDir() / "my programs/the marker";
    fs::create_directories(spaced.parent_path());
    fs::copy_file(marker, spaced);
    Outcome run = runLauncher(testDir() / "cd", {spaced.string(), "arg one"});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(waitForMarker(), "arg one|");
}

TEST(Launcher, ReadsTheMessageBesideItWhateverTheLengthOfItsPath)
{
    // Every folder on the way down holds a message file: a path cut short would find one of them.
    fs::path folder = testDir() / "cd";
    // Each turn adds a separator and 40 characters, so the path grows past 300 while each folder
    // name stays short enough for the file system.
    while (folder.string().size() < 300) {
        writeFile(folder / "LAUNCHER.MSG", "wrong folder\n");
        folder /= std::string(40, 'd');
    }
    writeFile(folder / "LAUNCHER.MSG", "right folder\n");
    Outcome run = runLauncher(folder, {"no-such-program.exe"});
    EXPECT_EQ(run.err, "Info: right folder\n");
}
