/*
 * Checks what systemProfile() answers by default and with settings from platform.ini, and that
 * concurrent calls don't mix up their results. Tests that need settings write the ini file before
 * they ask, because the answer is built from the file as it stands at the call.
 */
#include "platform/SystemProfile.h"
#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace orvane::platform;

TEST(SystemProfile, DefaultIsWindows10AsAProgramWithoutCompatibilityDeclarationSeesIt)
{
    SystemProfile p = systemProfile();
    EXPECT_EQ(p.name, "Windows10");
    // The reported version is 6.2.9200, while trueMajor and trueBuild hold 10 and 19045; the two
    // sets must stay apart.
    EXPECT_EQ(p.major, 6);
    EXPECT_EQ(p.minor, 2);
    EXPECT_EQ(p.build, 9200);
    EXPECT_EQ(p.trueMajor, 10);
    EXPECT_EQ(p.trueBuild, 19045);
    EXPECT_EQ(p.currentVersion, "6.3");
    EXPECT_TRUE(p.is64Bit);
    EXPECT_TRUE(p.hasFunction("RegDeleteKeyExA"));
}

TEST(SystemProfile, ChosenAndAdjustedInPlatformIni)
{
    orvane::test::writeFile(platformIniPath(), "[System]\r\nProfile = windowsxp\r\nRegisteredOwner = Anna\r\n"
                                               "MissingFunctions = IsWow64Process, GetBinaryTypeA\r\n");
    SystemProfile p = systemProfile();
    EXPECT_EQ(p.name, "WindowsXP");
    EXPECT_EQ(p.major, 5);
    EXPECT_FALSE(p.is64Bit);
    EXPECT_EQ(p.registeredOwner, "Anna");
    // The file spells it IsWow64Process, so the lookup has to ignore case. RegDeleteKeyExA below
    // isn't listed there: the profile itself lacks it.
    EXPECT_FALSE(p.hasFunction("isWow64Process"));
    EXPECT_FALSE(p.hasFunction("RegDeleteKeyExA"));
    EXPECT_TRUE(p.hasFunction("SHAddToRecentDocs"));
    for (const std::string& name : profileNames())
        EXPECT_TRUE(profileByName(name)) << name;
}

// A file written just now is read again at every call, each read replacing the cached copy:
// threads reading the profile at once must each keep the copy they read.
TEST(SystemProfile, ReadFromSeveralThreadsWhileTheFileIsFresh)
{
    orvane::test::writeFile(platformIniPath(), "[System]\r\nProfile = Windows7\r\nRegisteredOwner = Anna\r\n");
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                const SystemProfile p = systemProfile();
                // Threads only count mismatches; the assertion waits for the joins, when the
                // counter no longer changes.
                if (p.name != "Windows7" || p.registeredOwner != "Anna") ++wrong;
            }
        });
    for (std::thread& r : readers)
        r.join();
    EXPECT_EQ(wrong, 0);
}
