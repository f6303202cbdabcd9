/*
 * Tests the exported registry functions directly, all under one test key of the current user. They
 * report success as -1 and failure as 0, and a failed read must leave the caller's buffer as it
 * was. Where the functions cannot show enough themselves, the platform registry is used to seed
 * odd values or to look at the stored bytes.
 */
#include "controls/glowkey/Glowkey.h"

#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace reg = orvane::platform::registry;

namespace {

constexpr std::int32_t HKCU = 2;
const char* const Key = "Software\\Tarnwick\\Test";

// Importing creates the key as well, so a test that seeds does not call CreateRegKey first.
void seed(const std::string& body)
{
    ASSERT_TRUE(reg::importRegText("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Test]\r\n" + body));
}

} // namespace

TEST(GlowkeyRegistry, BadRootCodesTouchNothing)
{
    // The codes lie below, above and far from the valid 2. All eight functions must refuse them,
    // and the two reads must not touch number or buffer.
    for (std::int32_t root : {0, 8, -1}) {
        SCOPED_TRACE(root);
        std::int32_t number = 5;
        char buffer[850] = "keep";
        EXPECT_EQ(CreateRegKey(root, Key), 0);
        EXPECT_EQ(RegKeyExists(root, ""), 0);
        EXPECT_EQ(SetRegKeyVal(root, Key, "n", 1), 0);
        EXPECT_EQ(SetRegKeyStr(root, Key, "s", "x"), 0);
        EXPECT_EQ(GetRegKeyVal(root, Key, "n", &number), 0);
        EXPECT_EQ(GetRegKeyStr(root, Key, "s", buffer), 0);
        EXPECT_EQ(DeleteRegVal(root, Key, "n"), 0);
        EXPECT_EQ(DeleteRegKey(root, Key), 0);
        EXPECT_EQ(number, 5);
        EXPECT_STREQ(buffer, "keep");
    }
    EXPECT_EQ(RegKeyExists(HKCU, Key), 0);
}

TEST(GlowkeyRegistry, WritesGoOnlyIntoExistingKeysAndReadBack)
{
    EXPECT_EQ(SetRegKeyVal(HKCU, Key, "n", 7), 0);
    EXPECT_EQ(RegKeyExists(HKCU, Key), 0);

    EXPECT_EQ(CreateRegKey(HKCU, Key), -1);
    EXPECT_EQ(SetRegKeyVal(HKCU, Key, "n", -2), -1);
    // A null string is stored as an empty one: a RegSz value whose data is a single terminating
    // zero, as the raw read below confirms.
    EXPECT_EQ(SetRegKeyStr(HKCU, Key, "empty", nullptr), -1);
    EXPECT_EQ(CreateRegKey(HKCU, Key), -1); // opening it again keeps its values

    std::int32_t number = 0;
    EXPECT_EQ(GetRegKeyVal(HKCU, Key, "n", &number), -1);
    EXPECT_EQ(number, -2);
    char buffer[850];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetRegKeyStr(HKCU, Key, "empty", buffer), -1);
    EXPECT_STREQ(buffer, "");
    reg::Value raw;
    ASSERT_EQ(reg::getValue(reg::Root::CurrentUser, Key, "empty", raw), reg::ErrorSuccess);
    EXPECT_EQ(raw.type, reg::RegSz);
    EXPECT_EQ(raw.data, std::string(1, '\0'));

    EXPECT_EQ(RegKeyExists(HKCU, ""), -1); // the root itself
    EXPECT_EQ(DeleteRegVal(HKCU, Key, "n"), -1);
    // Deleting a value that is already gone is reported as a failure.
    EXPECT_EQ(DeleteRegVal(HKCU, Key, "n"), 0);
}

TEST(GlowkeyRegistry, ReadsStayWithinTheirLimits)
{
    seed("\"long\"=\"" + std::string(900, 'a') + "\"\r\n\"wide\"=hex:01,02,03,04,05,06\r\n\"short\"=hex:09\r\n");

    char buffer[1000] = "keep";
    // A string of 900 characters is too long to be read; the call fails and writes no shortened
    // text, so "keep" survives.
    EXPECT_EQ(GetRegKeyStr(HKCU, Key, "long", buffer), 0);
    EXPECT_EQ(GetRegKeyStr(HKCU, Key, "missing", buffer), 0);
    EXPECT_STREQ(buffer, "keep");

    // A number read never writes past its 4 bytes, and a missing value leaves it alone.
    std::int32_t numbers[2] = {0, 0x11111111};
    EXPECT_EQ(GetRegKeyVal(HKCU, Key, "wide", numbers), -1);
    // The first four of the six stored bytes are taken, lowest first: 01 02 03 04 reads as
    // 0x04030201.
    EXPECT_EQ(numbers[0], 0x04030201);
    EXPECT_EQ(numbers[1], 0x11111111);
    // The stored single byte replaces the low byte alone and 0x7F stays on top, so a caller should
    // set the variable before reading.
    std::int32_t one = 0x7F000000;
    EXPECT_EQ(GetRegKeyVal(HKCU, Key, "short", &one), -1);
    EXPECT_EQ(one, 0x7F000009);
    std::int32_t untouched = 42;
    EXPECT_EQ(GetRegKeyVal(HKCU, Key, "missing", &untouched), 0);
    EXPECT_EQ(untouched, 42);
    EXPECT_EQ(GetRegKeyVal(HKCU, Key, "short", nullptr), 0);
}

TEST(GlowkeyRegistry, KeysWithSubkeysAreNotDeleted)
{
    // Creating the child also creates its parent. Deletion then has to go from the child upwards.
    ASSERT_EQ(CreateRegKey(HKCU, "Software\\Tarnwick\\Test\\Child"), -1);
    EXPECT_EQ(DeleteRegKey(HKCU, Key), 0);
    EXPECT_EQ(DeleteRegKey(HKCU, "Software\\Tarnwick\\Test\\Child"), -1);
    EXPECT_EQ(DeleteRegKey(HKCU, Key), -1);
    EXPECT_EQ(RegKeyExists(HKCU, Key), 0);
}
