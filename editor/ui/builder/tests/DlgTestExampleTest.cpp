// The test installation of the bundled example, started from its dialog with the real setup
// engine of the Release folder: it reports what would go where and copies nothing.
#include "editor/ui/builder/DlgTest.h"

#include "editor/builder/TestInstallation.h"
#include "editor/builder/tests/HelloExample.h"
#include "platform/Prefix.h"
#include "platform/Process.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

TEST(DlgTestExample, WritesTheTestFilesAndTheEngineReportsTheExampleCopyingNothing)
{
    uitest::app();
    uitest::ScriptedMessages messages;
    hello::load();
    hello::useEditorFolder(orvane::test::binDir());

    ov::ui::DlgTest dlg;
    dlg.show();
    dlg.cmdStartTest->click();
    EXPECT_FALSE(dlg.isVisible());
    ASSERT_TRUE(messages.messages.empty()) << messages.messages.front().text;

    const fs::path folder = orvane::platform::tempDir() / "OVTEST";
    for (const char* name : {"FILELIST.INF", "OVSETUP.INF", "ENGLISH.LNG", "OVS32X.EXE.manifest", "OVS32X.EXE"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_regular_file(folder / name));
    }
    EXPECT_EQ(orvane::test::readFile(folder / "OVS32X.EXE"),
              orvane::test::readFile(orvane::test::binDir() / "Release" / "Full32" / "OVS32X.EXE"));

    const int pid = ov::DlgTest::LastEnginePid();
    ASSERT_NE(pid, 0);
    const auto status = orvane::platform::waitForChild(pid);
    ASSERT_TRUE(status && WIFEXITED(*status));
    const std::string report = orvane::test::readFile(folder / "OVTEST.LOG");
    EXPECT_EQ(WEXITSTATUS(*status), 0) << report;
    EXPECT_NE(report.find("Test run finished: 5 files would be installed, 0 folders would be created; nothing was "
                          "copied."),
              std::string::npos)
        << report;

    // The report names where each of the example's files would go; nothing is below the test target.
    const fs::path target = folder / "TARGET" / "DESTDIR";
    for (const char* name : {"hello.cmd", "readme.txt", "license.txt", "logo.bmp", "Docs/guide.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(report.find(" -> " + (target / name).string() + " ("), std::string::npos) << report;
    }
    EXPECT_FALSE(fs::exists(folder / "TARGET"));
    // Nothing went to the real destination.
    EXPECT_FALSE(fs::exists(orvane::platform::driveCRoot() / "Program Files" / "Hello"));
}
