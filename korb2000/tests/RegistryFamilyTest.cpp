#include "korb2000/RegistryFamily.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace reg = orvane::platform::registry;

namespace {

const char* const Key = "Software\\Tarnwick\\Test";

} // namespace

TEST(RegistryFamily, RootCodesOutsideOneToSevenFailWithoutTouchingTheStore)
{
    for (std::int32_t root : {0, 8, -1}) {
        SCOPED_TRACE(root);
        std::int32_t n = 7;
        char buf[850] = "keep";
        EXPECT_EQ(CreateRegKey(root, Key), 0);
        EXPECT_EQ(CreateRegKey64(root, Key), 0);
        EXPECT_EQ(SetRegKeyVal(root, Key, "n", 1), 0);
        EXPECT_EQ(SetRegKeyStr(root, Key, "s", "x"), 0);
        EXPECT_EQ(GetRegKeyVal(root, Key, "n", &n), 0);
        EXPECT_EQ(GetRegKeyStr(root, Key, "s", buf), 0);
        EXPECT_EQ(RegKeyExists(root, ""), 0);
        EXPECT_EQ(DeleteRegKey(root, Key), 0);
        EXPECT_EQ(DeleteRegVal(root, Key, "n"), 0);
        EXPECT_EQ(n, 7);
        EXPECT_STREQ(buf, "keep");
    }
    EXPECT_FALSE(std::filesystem::exists(orvane::platform::prefixDir() / "registry.db"));
}

TEST(RegistryFamily, ValuesAndKeys)
{
    std::int32_t n = 0;
    char buf[850];
    EXPECT_EQ(SetRegKeyVal(2, Key, "n", 5), 0); // writes never create keys
    EXPECT_EQ(RegKeyExists(2, Key), 0);
    EXPECT_EQ(CreateRegKey(2, Key), -1);
    EXPECT_EQ(SetRegKeyVal(2, Key, "n", -2), -1);
    EXPECT_EQ(GetRegKeyVal(2, Key, "N", &n), -1);
    EXPECT_EQ(n, -2);
    EXPECT_EQ(SetRegKeyStr(2, Key, "s", "\xC5sa"), -1);
    EXPECT_EQ(GetRegKeyStr(2, Key, "S", buf), -1);
    EXPECT_STREQ(buf, "\xC5sa");
    EXPECT_EQ(SetRegKeyStr(2, Key, "empty", nullptr), -1);
    std::strcpy(buf, "x");
    EXPECT_EQ(GetRegKeyStr(2, Key, "empty", buf), -1);
    EXPECT_STREQ(buf, "");
    reg::Value v;
    ASSERT_EQ(reg::getValue(reg::Root::CurrentUser, Key, "empty", v), reg::ErrorSuccess);
    EXPECT_EQ(v.data, std::string(1, '\0'));

    // A missing value leaves the caller's default alone.
    n = 42;
    std::strcpy(buf, "default");
    EXPECT_EQ(GetRegKeyVal(2, Key, "missing", &n), 0);
    EXPECT_EQ(GetRegKeyStr(2, Key, "missing", buf), 0);
    EXPECT_EQ(n, 42);
    EXPECT_STREQ(buf, "default");

    EXPECT_EQ(CreateRegKey(2, Key), -1); // an existing key keeps its values
    EXPECT_EQ(GetRegKeyVal(2, Key, "n", &n), -1);
    EXPECT_EQ(RegKeyExists(2, ""), -1);
    EXPECT_EQ(DeleteRegVal(2, Key, "n"), -1);
    EXPECT_EQ(DeleteRegVal(2, Key, "n"), 0);
    EXPECT_EQ(DeleteRegKey(2, "Software\\Tarnwick"), 0); // has a subkey
    EXPECT_EQ(DeleteRegKey(2, Key), -1);
    EXPECT_EQ(RegKeyExists(2, Key), 0);
}

TEST(RegistryFamily, ReadLimitsOfTheViewsAndTheFourByteResult)
{
    ASSERT_EQ(CreateRegKey64(2, Key), -1);
    std::string long300(300, 'a');
    std::string long900(900, 'b');
    ASSERT_EQ(SetRegKeyStr64(2, Key, "300", long300.c_str()), -1);
    ASSERT_EQ(SetRegKeyStr(2, Key, "900", long900.c_str()), -1);
    char buf[1000];
    EXPECT_EQ(GetRegKeyStr64(2, Key, "300", buf), 0);
    EXPECT_EQ(GetRegKeyStr(2, Key, "300", buf), -1);
    EXPECT_EQ(std::string(buf), long300);
    EXPECT_EQ(GetRegKeyStr(2, Key, "900", buf), 0);

    // A long value read as a number fills the 32-bit result and nothing beyond it.
    std::int32_t guarded[3] = {11, 22, 33};
    EXPECT_EQ(GetRegKeyVal(2, Key, "300", &guarded[1]), -1);
    EXPECT_EQ(guarded[0], 11);
    EXPECT_EQ(guarded[1], 0x61616161);
    EXPECT_EQ(guarded[2], 33);
}

TEST(RegistryFamily, ViewsOnSixtyFourBitWindows)
{
    ASSERT_EQ(CreateRegKey(3, "Software\\Maker"), -1);
    EXPECT_EQ(RegKeyExists64(3, "Software\\Maker"), 0);
    EXPECT_EQ(RegKeyExists64(3, "Software\\WOW6432Node\\Maker"), -1);
    ASSERT_EQ(CreateRegKey64(3, "Software\\Maker64"), -1);
    EXPECT_EQ(SetRegKeyVal64(3, "Software\\Maker64", "v", 9), -1);
    std::int32_t n = 0;
    EXPECT_EQ(GetRegKeyVal64(3, "Software\\Maker64", "v", &n), -1);
    EXPECT_EQ(n, 9);
    EXPECT_EQ(GetRegKeyVal(3, "Software\\Maker64", "v", &n), 0);
    EXPECT_EQ(DeleteRegKey64(3, "Software\\Maker64"), -1);
    EXPECT_EQ(RegKeyExists64(3, "Software\\Maker64"), 0);

    // Without the 64-bit delete function nothing is deleted, and the call says so.
    ASSERT_EQ(CreateRegKey64(3, "Software\\Kept"), -1);
    orvane::test::writeFile(orvane::platform::platformIniPath(), "[System]\r\nMissingFunctions = RegDeleteKeyExA\r\n");
    EXPECT_EQ(DeleteRegKey64(3, "Software\\Kept"), 0);
    EXPECT_EQ(RegKeyExists64(3, "Software\\Kept"), -1);
}

TEST(RegistryFamily, References)
{
    ASSERT_TRUE(reg::importRegText("REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Ref]\r\n@=\"default\"\r\n"
                                   "\"Name\"=\"value\"\r\n"));
    struct Case {
        const char* reference;
        std::int32_t view;
        std::int32_t result;
        const char* text;
    } cases[] = {
        {"HKEY_CURRENT_USER\\Software\\Ref :: Name ", 0, -1, "value"},
        {"HKEY_CURRENT_USER\\Software\\Ref::Name", 64, -1, "value"},
        {"HKEY_CURRENT_USER\\Software\\Ref", 0, -1, "default"},
        {"HKEY_CURRENT_USER\\Software\\Ref::Missing", 0, -1, ""},
        {"hkey_current_user\\Software\\Ref::Name", 0, 0, ""},
        {"HKEY_PERFORMANCE_DATA\\x::y", 0, 0, ""},
        {"HKEY_CURRENT_USER::Name", 0, 0, ""},
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        char buf[850] = "stale";
        EXPECT_EQ(RPGetRegKeyStr(c.reference, c.view, buf), c.result);
        EXPECT_STREQ(buf, c.text);
    }
    std::string tooLong = "HKEY_CURRENT_USER\\" + std::string(3000, 'k') + "::v";
    char buf[850];
    EXPECT_EQ(RPGetRegKeyStr(tooLong.c_str(), 0, buf), 0);
}

TEST(RegistryFamily, TwoProcessesThroughKorbcall)
{
    const std::string k = (orvane::test::binDir() / "korbcall").string() + " ";
    EXPECT_EQ(orvane::test::runCommand(k + "CreateRegKey 2 'Software\\Tarnwick\\Test'"), "-1\n");
    EXPECT_EQ(orvane::test::runCommand(k + "SetRegKeyVal 2 'Software\\Tarnwick\\Test' n 5"), "-1\n");
    EXPECT_EQ(orvane::test::runCommand(k + "GetRegKeyVal 2 'Software\\Tarnwick\\Test' n 0"), "-1\n[4] 5\n");

    orvane::test::writeFile("seed.reg", "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Seeded]\r\n\"T\"=\"from file\"\r\n");
    EXPECT_EQ(orvane::test::runCommand(k + "--import-reg seed.reg"), "");
    EXPECT_EQ(orvane::test::runCommand(k + "GetRegKeyStr 2 'Software\\Seeded' T ''"), "-1\n[4] from file\n");
    EXPECT_NE(orvane::test::runCommand(k + "--import-reg missing.reg 2>&1"), "");
}
