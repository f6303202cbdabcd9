/*
 * Runs the built batchrun program through a shell and compares its exit code and output with what
 * a batch file's lines should give. The batch files call real system tools: printf makes argument
 * boundaries visible, and touch leaves a marker that proves a later line ran. Two tests go through
 * tables of cases by way of a shared helper; the PAUSE test builds its own shell command, because
 * it needs a standard input that stays open.
 */
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using orvane::test::binDir;
using orvane::test::runForResult;
using orvane::test::shellQuoted;
using orvane::test::testDir;
using orvane::test::writeFile;

// Standard error is merged into the output, so the message about a program that cannot start can
// be matched too.
orvane::test::CommandResult runBatch(const std::string& bytes, const std::string& stdinFrom = "/dev/null")
{
    const fs::path file = writeFile("RUN.BAT", bytes);
    return runForResult(shellQuoted(binDir() / "batchrun") + " " + shellQuoted(file) + " <" + stdinFrom + " 2>&1");
}

TEST(BatchRunTest, ArgumentsFollowTheWindowsRulesAndDoublePercentsAreOne)
{
    const struct {
        const char* name;
        std::string arguments;
        std::string printed;
    } cases[] = {
        {"quotes group blanks", R"("a b" c)", "[a b][c]"},
        {"a doubled percent is one", R"("100%%" x%%y)", "[100%][x%y]"},
        {"doubled backslashes before a closing quote", R"("C:\dir\\" next)", R"([C:\dir\][next])"},
        {"lone backslashes stay", R"(C:\a\b "C:\x y\z")", R"([C:\a\b][C:\x y\z])"},
        {"an escaped quote is literal", R"(say\"hi\")", R"([say"hi"])"},
        {"an empty quoted argument counts", R"("" end)", "[][end]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file holds "[%%s]", which the runner reads as "[%s]"; printf repeats that format for
        // each argument, so "a b" c prints [a b][c].
        const auto r = runBatch("Z:\\usr\\bin\\printf \"[%%s]\" " + c.arguments + "\r\n");
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.output, c.printed) << "nothing but the program's own output";
    }
}

TEST(BatchRunTest, EveryLineRunsAndTheFirstFailureGivesTheExitCode)
{
    const fs::path marker = testDir() / "last line ran";
    // Arguments reach the program as written: a native path for a native program.
    const std::string touchLast = "Z:\\usr\\bin\\touch \"" + marker.string() + "\"\r\n";
    // An empty printed text is found in any output, so such a case checks only the exit code and
    // the marker. 9009 & 0xFF is 49.
    const struct {
        const char* name;
        std::string lines;
        int exitCode;
        const char* printed; // part of the output
    } cases[] = {
        {"all succeed", "Z:\\bin\\true\r\n", 0, ""},
        {"the first failure counts", "Z:\\bin\\sh -c \"exit 3\"\r\nZ:\\bin\\sh -c \"exit 5\"\r\n", 3, ""},
        // 9009 does not fit an exit status: its low byte, never 0.
        {"a program that cannot start", "C:\\none\\tool.exe -x\r\n", 9009 & 0xFF,
         "'C:\\none\\tool.exe' is not recognized"},
        {"LF line ends as well", "Z:\\bin\\false\n", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker left by the case before would make this one pass without its last line running.
        fs::remove(marker);
        const auto r = runBatch(c.lines + touchLast);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.output.find(c.printed), std::string::npos) << r.output;
        EXPECT_TRUE(fs::exists(marker)) << "a failed line does not stop the file";
    }
}

TEST(BatchRunTest, PauseDoesNotWaitWithoutATerminal)
{
    // Standard input a fifo that stays open: a PAUSE that read from it would never end.
    const auto start = std::chrono::steady_clock::now();
    const fs::path file = writeFile("PAUSE.BAT", "Z:\\usr\\bin\\printf done\r\npause\r\n");
    const fs::path fifo = testDir() / "stdin";
    // The background sleep holds the fifo's write end open. timeout ends a hanging run with a
    // failure code, and rc is saved before kill so that the subshell returns the runner's code.
    const auto r = runForResult("mkfifo " + shellQuoted(fifo) + " && ( sleep 30 >" + shellQuoted(fifo) +
                                " & w=$!; timeout 10 " + shellQuoted(binDir() / "batchrun") + " " + shellQuoted(file) +
                                " <" + shellQuoted(fifo) + " 2>&1; rc=$?; kill $w; exit $rc )");
    EXPECT_EQ(r.exitCode, 0);
    // This also shows that no prompt is printed without a terminal.
    EXPECT_EQ(r.output, "done");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
}

TEST(BatchRunTest, AMissingBatchFileFails)
{
    const auto r =
        runForResult(shellQuoted(binDir() / "batchrun") + " " + shellQuoted(testDir() / "NONE.BAT") + " 2>&1");
    EXPECT_NE(r.exitCode, 0);
}

} // namespace
