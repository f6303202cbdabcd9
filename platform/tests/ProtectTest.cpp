/*
 * Checks that sealed data opens again only unchanged and with the key kept in the prefix, a file
 * that its owner alone may read and write. Refused data gives no value at all.
 */
#include "platform/Protect.h"
#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace orvane::platform;

TEST(Protect, RoundTripWithTheUsersOwnKey)
{
    for (std::string plain : {std::string("secret \xE5\xE4\xF6"), std::string(), std::string(5000, 'x')}) {
        SCOPED_TRACE(plain.size());
        auto sealed = protectData(plain);
        ASSERT_TRUE(sealed);
        // Searching for an empty string succeeds at position 0 in any text, so the empty case
        // looks for other bytes instead.
        EXPECT_EQ(sealed->find(plain.empty() ? "\x01\x02\x03" : plain), std::string::npos);
        EXPECT_EQ(unprotectData(*sealed), plain);
    }
    struct stat st {};
    ASSERT_EQ(::stat((prefixDir() / "protect.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Protect, DataOfAnotherKeyOrChangedDataDoesNotComeBack)
{
    auto sealed = protectData("password");
    ASSERT_TRUE(sealed);
    std::string changed = *sealed;
    // A single flipped bit in the last byte is enough for a refusal.
    changed.back() ^= 1;
    EXPECT_FALSE(unprotectData(changed));
    EXPECT_FALSE(unprotectData("password"));
    EXPECT_FALSE(unprotectData(""));
    // Another user's machine: a fresh prefix has another key.
    setenv("ORVANE_PREFIX", (orvane::test::testDir() / "other").c_str(), 1);
    EXPECT_FALSE(unprotectData(*sealed));
    // Opening data where no key exists must fail without creating one.
    EXPECT_FALSE(std::filesystem::exists(orvane::test::testDir() / "other" / "protect.key"));
}
