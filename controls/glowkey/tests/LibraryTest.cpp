/*
 * Loads the built library as a client program would and checks its export table. The registry
 * functions are found by name, called through bound signatures and must work together on one key;
 * a second test guards against further symbols becoming visible.
 */
#include "platform/Loader.h"
#include "platform/Registry.h"
#include "testsupport/LibraryChecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using orvane::platform::Library;

namespace {

std::unique_ptr<Library> glowkeyLibrary() { return orvane::test::loadLibrary("glowkey"); }

} // namespace

TEST(GlowkeyLibrary, RegistryFunctionsResolveByDecoratedName)
{
    auto lib = glowkeyLibrary();
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->exportCount(), 8);
    // In these names the number after "@" is the size of the arguments in bytes, at 4 for each:
    // two arguments give @8, four give @16.
    const char* decorated[] = {
        "_GetRegKeyVal@16", "_GetRegKeyStr@16", "_SetRegKeyVal@16", "_SetRegKeyStr@16",
        "_CreateRegKey@8",  "_DeleteRegKey@8",  "_DeleteRegVal@12", "_RegKeyExists@8",
    };
    for (const char* name : decorated) {
        SCOPED_TRACE(name);
        EXPECT_NE(lib->resolve(name), nullptr);
    }
    orvane::test::expectExportsResolveByBothNames(*lib);

    auto create = lib->bind<std::int32_t(std::int32_t, const char*)>("_CreateRegKey@8");
    auto setVal = lib->bind<std::int32_t(std::int32_t, const char*, const char*, std::int32_t)>("_SetRegKeyVal@16");
    auto getVal = lib->bind<std::int32_t(std::int32_t, const char*, const char*, std::int32_t*)>("_GetRegKeyVal@16");
    ASSERT_TRUE(create && setVal && getVal);
    // The key has to be created first, because setting a value does not create a missing key.
    // Success is -1, not 1.
    EXPECT_EQ(create(2, "Software\\Tarnwick\\Components\\VIDoziza"), -1);
    EXPECT_EQ(setVal(2, "Software\\Tarnwick\\Components\\VIDoziza", "iStyle", 2), -1);
    std::int32_t style = 0;
    EXPECT_EQ(getVal(2, "Software\\Tarnwick\\Components\\VIDoziza", "iStyle", &style), -1);
    EXPECT_EQ(style, 2);
}

TEST(GlowkeyLibrary, OnlyTheExportsAndTheWidgetAreVisible)
{
    // The class name is given in its mangled form, with its length of 8 in front.
    auto lib = glowkeyLibrary();
    ASSERT_TRUE(lib);
    // The VIDoziza class is visible to programs that link the library.
    orvane::test::expectOnlyExportsVisible(*lib, {"8VIDoziza"});
}
