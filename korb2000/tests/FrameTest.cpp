/*
 * Checks that KORB2000's functions can be reached by direct linking, by loading the library at run
 * time and through the korbcall command. Tests that need the loaded library open it through korb()
 * and stop at once if that fails, because their later lines use the pointer. Plain and decorated
 * names must lead to one and the same function.
 */
#include "korb2000/Frame.h"
#include "platform/Loader.h"
#include "testsupport/LibraryChecks.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using orvane::platform::Library;

namespace {

std::unique_ptr<Library> korb() { return orvane::test::loadLibrary("KORB2000.DLL"); }

} // namespace

TEST(Frame, VersionIsTwelvePointThree)
{
    EXPECT_EQ(KORBGetVersion(), 12.3);
    auto lib = korb();
    ASSERT_TRUE(lib);
    auto plain = lib->bind<double()>("KORBGetVersion");
    auto decorated = lib->bind<double()>("_KORBGetVersion@0");
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain, decorated);
    EXPECT_EQ(plain(), 12.3);
}

TEST(Frame, EveryExportResolvesByBothNamesToTheSameFunction)
{
    auto lib = korb();
    ASSERT_TRUE(lib);
    orvane::test::expectExportsResolveByBothNames(*lib);
}

TEST(Frame, ExportTableAndDynamicSymbolsAgree)
{
    auto lib = korb();
    ASSERT_TRUE(lib);
    orvane::test::expectOnlyExportsVisible(*lib);
}

// The number after @ is part of the name and counts argument bytes, so 12 stands for three 4-byte
// arguments and 8 for two. Changing a parameter list changes the name that callers must look up.
TEST(Frame, DecoratedByteCountsFollowTheStackRule)
{
    auto lib = korb();
    ASSERT_TRUE(lib);
    struct Case {
        const char* decorated;
    } cases[] = {{"_KORBGetVersion@0"}, {"_CreatePath@12"}, {"_CreateCompactPath@8"}, {"_InsertDriveName@8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decorated);
        EXPECT_NE(lib->resolve(c.decorated), nullptr);
    }
}

TEST(Frame, KorbcallCallsByPlainAndDecoratedName)
{
    const std::string korbcall = (orvane::test::binDir() / "korbcall").string();
    EXPECT_EQ(orvane::test::runCommand(korbcall + " KORBGetVersion"), "12.3\n");
    EXPECT_EQ(orvane::test::runCommand(korbcall + " _KORBGetVersion@0"), "12.3\n");
    EXPECT_EQ(orvane::test::runCommand(korbcall + " ExtractFilename 'C:\\Program Files\\Maker\\tool.exe' ''"),
              "[2] tool.exe\n");
    EXPECT_EQ(orvane::test::runCommand(korbcall + " NoSuchExport 2>&1"),
              "korbcall: KORB2000 has no export NoSuchExport\n");
}
