// The example project's two setup files, compared with golden files.
#include "editor/builder/CreateSetupFile.h"
#include "editor/project/MainFormState.h"

#include "HelloExample.h"
#include "editor/project/ProjectStateData.h"

#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Makes carriage returns readable in a failure message. Each one becomes two characters, a
// backslash and an r, so the search goes on two places further.
std::string visible(std::string line)
{
    for (std::size_t at = line.find('\r'); at != std::string::npos; at = line.find('\r', at + 2))
        line.replace(at, 1, "\\r");
    return line;
}

// The first line (from 1) where two texts part, with both versions; empty when they are equal.
std::string firstDifference(const std::string& expected, const std::string& actual)
{
    std::size_t e = 0, a = 0;
    for (int line = 1;; ++line) {
        // When no newline is left, find gives npos and min turns it into the text's size. The
        // position then moves to size + 1, which marks the text as used up.
        const std::size_t eEnd = std::min(expected.find('\n', e), expected.size());
        const std::size_t aEnd = std::min(actual.find('\n', a), actual.size());
        const std::string eLine = e <= expected.size() ? expected.substr(e, eEnd - e) : "<end of file>";
        const std::string aLine = a <= actual.size() ? actual.substr(a, aEnd - a) : "<end of file>";
        // The second test is for a line that really reads "<end of file>", which would otherwise
        // equal the marker.
        if (eLine != aLine || (e > expected.size()) != (a > actual.size()))
            return "line " + std::to_string(line) + "\n  expected: " + visible(eLine) +
                   "\n  actual:   " + visible(aLine);
        if (e > expected.size() && a > actual.size()) return {};
        e = eEnd + 1;
        a = aEnd + 1;
    }
}

} // namespace

TEST(HelloSetupFiles, MatchTheGoldenFiles)
{
    // Golden files are fixed text, so the time is pinned before anything is loaded or written.
    setenv("ORVANE_NOW", "2026-01-02T10:00:00", 1);
    hello::load();
    ASSERT_EQ(ov::mainForm().ListViewFiles.rows.size(), 5);
    fs::create_directories(orvane::platform::toNativePath("C:\\Package"));
    ov::stateData().nFileListInfoFiles = 0;
    ASSERT_EQ(ov::CreateSetupFile::WriteFileListFile(QStringLiteral("C:\\Package\\FILELIST.INF")), 0);
    ASSERT_EQ(ov::CreateSetupFile::WriteSetupInfFile(QStringLiteral("C:\\Package\\OVSETUP.INF"), false, false), 0);
    for (const char* name : {"FILELIST.INF", "OVSETUP.INF"}) {
        SCOPED_TRACE(name);
        const std::string written =
            orvane::test::readFile(orvane::platform::toNativePath(std::string("C:\\Package\\") + name));
        const std::string golden = orvane::test::readFile(orvane::test::sourceDir() / "editor" / "builder" / "tests" /
                                                          "data" / (std::string("hello-") + name));
        // Comparing inside EXPECT_TRUE keeps both whole files out of the failure message, which
        // shows just the first line that differs.
        EXPECT_TRUE(written == golden) << firstDifference(golden, written);
    }
}
