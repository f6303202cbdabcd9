/*
 * Runs the `ov` program with --dump-defaults and looks for each listed line in its output, so a
 * default that changes or vanishes fails here with the missing line printed.
 */
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

TEST(DumpDefaults, ShowsTheResetProject)
{
    const std::string out = orvane::test::runCommand((orvane::test::binDir() / "ov").string() + " --dump-defaults");
    for (const char* line :
         {"iTargetMedia = 2\n", "sSetupName = \"SETUP.EXE\"\n", "sSelfExtractFilename = \"MYFILES-setup.exe\"\n",
          "lFTPTransferPortNumber = 21\n", "iSignShaAlgorithm = 2\n", "iNET_Language = -1\n",
          "lBackColor1 = 16711680\n", "caption = \"Tarnwick Orvane - [noname]\"\n"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line;
    }
}
