#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace orvane::platform;
using orvane::test::testDir;

namespace {

struct LayoutCase {
    const char* name;
    const char* buildTree; // below <test>/build
    const char* installed; // below <test>/prefix
};

} // namespace

// The build's tree keeps every folder beside the program; an installed tree splits the native
// programs (lib/orvane) from the data (share/orvane). A bin/ folder without share/orvane beside it
// (a build with a bin/ of its own, a program copied elsewhere) keeps the build's rule.
TEST(EditorFolder, EachFolderInBothLayouts)
{
    const fs::path build = testDir() / "build" / "bin";
    const fs::path prefix = testDir() / "prefix";
    fs::create_directories(build);
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "orvane");
    const LayoutCase cases[] = {
        {"Release", "Release", "lib/orvane/Release"},
        {"Res", "Res", "share/orvane/Res"},
        {"VThemes", "VThemes", "share/orvane/VThemes"},
        {"Language", "Language", "share/orvane/Language"},
        {"Examples", "Examples", "share/orvane/Examples"},
        {"HtmlScriptEd", "HtmlScriptEd", "share/orvane/HtmlScriptEd"},
        {"OV.pdf", "OV.pdf", "share/orvane/OV.pdf"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(editorFolderIn(build, c.name), build / c.buildTree);
        EXPECT_EQ(editorFolderIn(prefix / "bin", c.name), prefix / c.installed);
    }
    EXPECT_EQ(libraryDirIn(build), testDir() / "build" / "lib");
    EXPECT_EQ(libraryDirIn(prefix / "bin"), prefix / "lib" / "orvane");

    // Without share/orvane the same bin/ is a build's tree.
    fs::remove_all(prefix / "share");
    EXPECT_EQ(editorFolderIn(prefix / "bin", "Release"), prefix / "bin" / "Release");
    EXPECT_EQ(libraryDirIn(prefix / "bin"), prefix / "lib");
}

TEST(EditorFolder, RunningProgramUsesItsOwnFolder)
{
    // The test program runs in the build's tree (build/tests).
    EXPECT_EQ(editorFolder("Res"), editorDir() / "Res");
}
