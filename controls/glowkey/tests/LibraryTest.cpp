#include "platform/Loader.h"
#include "platform/Registry.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using orvane::platform::Library;

namespace {

std::unique_ptr<Library> glowkeyLibrary()
{
    std::string error;
    auto lib = Library::load("glowkey", &error);
    EXPECT_TRUE(lib) << error;
    return lib;
}

// Defined functions the library shows to the dynamic linker.
std::set<std::string> visibleFunctions(const std::string& path)
{
    std::string out = orvane::test::runCommand("nm -D --defined-only '" + path + "'");
    std::set<std::string> symbols;
    size_t pos = 0;
    while (pos < out.size()) {
        size_t end = out.find('\n', pos);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(pos, end - pos);
        pos = end + 1;
        size_t sp = line.rfind(' ');
        if (sp == std::string::npos || sp < 2 || line[sp - 1] != 'T') continue;
        symbols.insert(line.substr(sp + 1));
    }
    return symbols;
}

} // namespace

TEST(GlowkeyLibrary, RegistryFunctionsResolveByDecoratedName)
{
    auto lib = glowkeyLibrary();
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->exportCount(), 8);
    const char* decorated[] = {
        "_GetRegKeyVal@16", "_GetRegKeyStr@16", "_SetRegKeyVal@16", "_SetRegKeyStr@16",
        "_CreateRegKey@8",  "_DeleteRegKey@8",  "_DeleteRegVal@12", "_RegKeyExists@8",
    };
    for (const char* name : decorated) {
        SCOPED_TRACE(name);
        EXPECT_NE(lib->resolve(name), nullptr);
    }

    auto create = lib->bind<std::int32_t(std::int32_t, const char*)>("_CreateRegKey@8");
    auto setVal = lib->bind<std::int32_t(std::int32_t, const char*, const char*, std::int32_t)>("_SetRegKeyVal@16");
    auto getVal = lib->bind<std::int32_t(std::int32_t, const char*, const char*, std::int32_t*)>("_GetRegKeyVal@16");
    ASSERT_TRUE(create && setVal && getVal);
    EXPECT_EQ(create(2, "Software\\Tarnwick\\Components\\VIDoziza"), -1);
    EXPECT_EQ(setVal(2, "Software\\Tarnwick\\Components\\VIDoziza", "iStyle", 2), -1);
    std::int32_t style = 0;
    EXPECT_EQ(getVal(2, "Software\\Tarnwick\\Components\\VIDoziza", "iStyle", &style), -1);
    EXPECT_EQ(style, 2);
}

TEST(GlowkeyLibrary, OnlyTheExportsAndTheWidgetAreVisible)
{
    auto lib = glowkeyLibrary();
    ASSERT_TRUE(lib);
    std::set<std::string> table;
    for (int i = 0; i < lib->exportCount(); ++i)
        table.insert(lib->exports()[i].name);
    std::set<std::string> exports, others;
    bool widget = false;
    for (const std::string& name : visibleFunctions(lib->path())) {
        if (name.find("8VIDoziza") != std::string::npos)
            widget = true;
        else if (name.rfind("_ZNSt", 0) == 0 || name.rfind("_ZSt", 0) == 0 || name.rfind("_ZNKSt", 0) == 0)
            continue;
        else if (name != "orvane_export_table")
            exports.insert(name);
    }
    EXPECT_TRUE(widget) << "the VIDoziza class is not visible to programs that link the library";
    EXPECT_EQ(exports, table);
}
