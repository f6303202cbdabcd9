// The options every program answers before anything else, run as a user runs them: no display,
// a prefix that does not exist yet and must stay so.
#include "BatchFixture.h"

#include <algorithm>

namespace {

using namespace orvane::test;

fs::path freshPrefix() { return testDir() / "fresh-prefix"; }

Outcome runProgram(const char* program, const std::string& arguments)
{
    return runWithoutDisplay("ORVANE_PREFIX=" + shellQuoted(freshPrefix()) + " " + shellQuoted(binDir() / program) +
                             " " + arguments);
}

TEST(ProgramOptions, HelpAndVersionNeedNoDisplayAndTouchNoFile)
{
    const std::string version = ov::AppVersionText().toStdString();
    for (const char* program : {"ov", "ovsetup", "chooserpad", "probeapp", "korbcall", "selector", "verstamp",
                                "batchrun", "signtool", "pvk2pfx", "launcherbox"}) {
        for (const char* option : {"--help", "-h", "'/?'", "--version"}) {
            SCOPED_TRACE(std::string(program) + " " + option);
            const std::set<std::string> before = filesBelow(testDir());
            const Outcome r = runProgram(program, option);
            EXPECT_EQ(r.exitCode, 0) << r.err;
            if (std::string(option) == "--version")
                EXPECT_EQ(r.out, std::string(program) + " " + version + "\n");
            else
                EXPECT_TRUE(r.out.starts_with(std::string("usage: ") + program)) << r.out;
            EXPECT_EQ(r.err, "");
            EXPECT_FALSE(fs::exists(freshPrefix()));
            EXPECT_EQ(filesBelow(testDir()), before);
        }
    }
}

// The window programs say in one line that there is no display instead of aborting.
TEST(ProgramOptions, WindowProgramWithoutDisplaySaysSo)
{
    const struct {
        const char* program;
        const char* arguments;
    } cases[] = {
        {"ov", ""},
        {"ov", "Hello.ovp"},
        {"chooserpad", ""},
        {"probeapp", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments);
        const Outcome r = runProgram(c.program, c.arguments);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.starts_with(std::string(c.program) + ": no display")) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(freshPrefix()));
    }
}

} // namespace
