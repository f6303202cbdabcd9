// The example project's two setup files, compared with golden files.
#include "editor/builder/CreateSetupFile.h"

#include "HelloExample.h"
#include "editor/project/ProjectData.h"

#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(HelloSetupFiles, MatchTheGoldenFiles)
{
    setenv("ORVANE_NOW", "2026-01-02T10:00:00", 1);
    hello::load();
    ASSERT_EQ(ov::mainForm().ListViewFiles.rows.size(), 5);
    fs::create_directories(orvane::platform::toNativePath("C:\\Package"));
    ov::projectData().nFileListInfoFiles = 0;
    ASSERT_EQ(ov::CreateSetupFile::WriteFileListFile(QStringLiteral("C:\\Package\\FILELIST.INF")), 0);
    ASSERT_EQ(ov::CreateSetupFile::WriteSetupInfFile(QStringLiteral("C:\\Package\\OVSETUP.INF"), false, false), 0);
    for (const char* name : {"FILELIST.INF", "OVSETUP.INF"}) {
        SCOPED_TRACE(name);
        const std::string written =
            orvane::test::readFile(orvane::platform::toNativePath(std::string("C:\\Package\\") + name));
        const std::string golden = orvane::test::readFile(hello::SourceDir / "editor" / "builder" / "tests" / "data" /
                                                          (std::string("hello-") + name));
        EXPECT_EQ(written, golden);
    }
}
