/*
 * Compares what a library says it exports with what can really be reached in it. One check goes
 * through the export table and resolves each entry by its plain and its decorated name; the other
 * reads the symbols that nm lists and compares them with the table in both directions. Mismatches
 * are reported as gtest failures, so the calls belong inside a running test.
 */
#include "LibraryChecks.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

namespace orvane::test {

namespace {

// Instances of the standard library's templates are its own business.
bool isStandardLibrary(const std::string& name)
{
    // These are the starts of mangled C++ names in namespace std; rfind with position 0 matches
    // only at the start.
    return name.rfind("_ZNSt", 0) == 0 || name.rfind("_ZSt", 0) == 0 || name.rfind("_ZNKSt", 0) == 0;
}

// "Foo" with 8 bytes of arguments becomes "_Foo@8".
std::string decorated(const OrvaneExport& e, int argBytes)
{
    return "_" + std::string(e.name) + "@" + std::to_string(argBytes);
}

} // namespace

std::unique_ptr<platform::Library> loadLibrary(std::string_view name)
{
    std::string error;
    auto library = platform::Library::load(name, &error);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a null library still
    // reaches the caller.
    EXPECT_TRUE(library) << name << ": " << error;
    return library;
}

std::set<std::string> expectExportsResolveByBothNames(const platform::Library& library)
{
    // Without this an empty table would pass, as the loop would check nothing.
    EXPECT_GT(library.exportCount(), 0) << library.path();
    std::set<std::string> names;
    for (int i = 0; i < library.exportCount(); ++i) {
        const OrvaneExport& e = library.exports()[i];
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(names.insert(e.name).second) << "exported twice";
        void* plain = library.resolve(e.name);
        EXPECT_NE(plain, nullptr);
        EXPECT_EQ(plain, library.resolve(decorated(e, e.argBytes)));
        // The byte count must matter: if "_Name@8" resolves, "_Name@12" must not.
        EXPECT_EQ(library.resolve(decorated(e, e.argBytes + 4)), nullptr);
    }
    return names;
}

std::set<std::string> visibleFunctions(const std::string& path)
{
    std::string out = runCommand("nm -D --defined-only '" + path + "'");
    std::set<std::string> symbols;
    std::size_t pos = 0;
    while (pos < out.size()) {
        std::size_t end = out.find('\n', pos);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(pos, end - pos);
        pos = end + 1;
        // "<address> T <name>": only functions count.
        std::size_t sp = line.rfind(' ');
        // The type letter stands just before the last blank. Weak symbols, marked "W", are left
        // out as well.
        if (sp == std::string::npos || sp < 2 || line[sp - 1] != 'T') continue;
        symbols.insert(line.substr(sp + 1));
    }
    return symbols;
}

void expectOnlyExportsVisible(const platform::Library& library, const std::vector<std::string>& alsoVisible)
{
    std::set<std::string> table;
    for (int i = 0; i < library.exportCount(); ++i)
        table.insert(library.exports()[i].name);
    std::set<std::string> symbols;
    std::vector<bool> seen(alsoVisible.size(), false);
    for (const std::string& name : visibleFunctions(library.path())) {
        bool allowed = false;
        for (std::size_t i = 0; i < alsoVisible.size(); ++i) {
            // The loop goes on after a match, so one symbol can mark several entries as seen. A
            // matching symbol stays out of `symbols`; a table name containing such a text would
            // therefore be reported as "in the table only".
            if (name.find(alsoVisible[i]) == std::string::npos) continue;
            seen[i] = true;
            allowed = true;
        }
        // The table function itself is not an export.
        if (!allowed && !isStandardLibrary(name) && name != "orvane_export_table") symbols.insert(name);
    }
    for (std::size_t i = 0; i < alsoVisible.size(); ++i)
        EXPECT_TRUE(seen[i]) << alsoVisible[i] << " is not visible to programs that link the library";
    // Stops here, or empty nm output would give one failure for each table entry.
    ASSERT_FALSE(symbols.empty()) << "nm printed nothing";
    for (const std::string& name : symbols)
        EXPECT_TRUE(table.count(name)) << name << " is exported outside the table";
    for (const std::string& name : table)
        EXPECT_TRUE(symbols.count(name)) << name << " is in the table only";
}

} // namespace orvane::test
