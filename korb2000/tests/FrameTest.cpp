#include "korb2000/Frame.h"
#include "platform/Loader.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

using orvane::platform::Library;

namespace {

std::unique_ptr<Library> korb()
{
    std::string error;
    auto lib = Library::load("KORB2000.DLL", &error);
    EXPECT_TRUE(lib) << error;
    return lib;
}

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
    ASSERT_GT(lib->exportCount(), 0);
    std::set<std::string> names;
    for (int i = 0; i < lib->exportCount(); ++i) {
        const OrvaneExport& e = lib->exports()[i];
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(names.insert(e.name).second) << "exported twice";
        void* plain = lib->resolve(e.name);
        void* decorated = lib->resolve("_" + std::string(e.name) + "@" + std::to_string(e.argBytes));
        EXPECT_NE(plain, nullptr);
        EXPECT_EQ(plain, decorated);
        EXPECT_EQ(lib->resolve("_" + std::string(e.name) + "@" + std::to_string(e.argBytes + 4)), nullptr);
    }
}

TEST(Frame, ExportTableAndDynamicSymbolsAgree)
{
    auto lib = korb();
    ASSERT_TRUE(lib);
    std::set<std::string> table;
    for (int i = 0; i < lib->exportCount(); ++i) table.insert(lib->exports()[i].name);
    std::set<std::string> symbols;
    std::string out = orvane::test::runCommand("nm -D --defined-only '" + lib->path() + "'");
    size_t pos = 0;
    while (pos < out.size()) {
        size_t end = out.find('\n', pos);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(pos, end - pos);
        pos = end + 1;
        // "<address> T <name>": only functions count; the table function itself is not an export.
        size_t sp = line.rfind(' ');
        if (sp == std::string::npos || sp < 2 || line[sp - 1] != 'T') continue;
        std::string name = line.substr(sp + 1);
        // Instances of the standard library's templates are its own business.
        if (name.rfind("_ZNSt", 0) == 0 || name.rfind("_ZSt", 0) == 0 || name.rfind("_ZNKSt", 0) == 0) continue;
        if (name != "orvane_export_table") symbols.insert(name);
    }
    ASSERT_FALSE(symbols.empty()) << "nm printed nothing";
    for (const std::string& name : symbols) EXPECT_TRUE(table.count(name)) << name << " is exported outside the table";
    for (const std::string& name : table) EXPECT_TRUE(symbols.count(name)) << name << " is in the table only";
}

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
    EXPECT_EQ(orvane::test::runCommand(korbcall + " ExtractFilename 'C:\\Program Files\\Maker\\tool.exe' ''"), "[2] tool.exe\n");
    EXPECT_EQ(orvane::test::runCommand(korbcall + " NoSuchExport 2>&1"), "korbcall: KORB2000 has no export NoSuchExport\n");
}
