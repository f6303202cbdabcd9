// The example project's two setup files, compared with golden files.
#include "editor/builder/CreateSetupFile.h"

#include "editor/project/LoadSaveProjects.h"
#include "editor/project/ProjectData.h"

#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path SourceDir = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();

// The example at C:\Examples\Hello, so the source folders in FILELIST.INF do not depend on
// where the clone lives.
void loadHello()
{
    const fs::path to = orvane::platform::toNativePath("C:\\Examples\\Hello");
    fs::create_directories(to.parent_path());
    fs::copy(SourceDir / "examples" / "hello", to, fs::copy_options::recursive);
    ov::MainForm::ResetProjectToDefaults();
    ov::projectData().sProjectFilePath = QStringLiteral("C:\\Examples\\Hello\\Hello.ovp");
    ov::mainForm().ListViewFiles.rows.clear();
    ov::LoadSaveProjects::ReadProjectFile();
}

} // namespace

TEST(HelloSetupFiles, MatchTheGoldenFiles)
{
    setenv("ORVANE_NOW", "2026-01-02T10:00:00", 1);
    loadHello();
    ASSERT_EQ(ov::mainForm().ListViewFiles.rows.size(), 5);
    fs::create_directories(orvane::platform::toNativePath("C:\\Package"));
    ov::projectData().nFileListInfoFiles = 0;
    ASSERT_EQ(ov::CreateSetupFile::WriteFileListFile(QStringLiteral("C:\\Package\\FILELIST.INF")), 0);
    ASSERT_EQ(ov::CreateSetupFile::WriteSetupInfFile(QStringLiteral("C:\\Package\\OVSETUP.INF"), false, false), 0);
    for (const char* name : {"FILELIST.INF", "OVSETUP.INF"}) {
        SCOPED_TRACE(name);
        const std::string written = orvane::test::readFile(orvane::platform::toNativePath(std::string("C:\\Package\\") + name));
        const std::string golden =
            orvane::test::readFile(SourceDir / "editor" / "builder" / "tests" / "data" / (std::string("hello-") + name));
        EXPECT_EQ(written, golden);
    }
}
