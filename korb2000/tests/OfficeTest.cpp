/*
 * Checks how the library finds Office versions, their names, Outlook's bitness and program paths
 * from the registry. Helpers build .reg text, seed imports it, and the tests compare what the
 * library then reports. The registry is shared between the cases, and an import leaves older keys
 * in place, so tests delete keys wherever leftovers could alter a result. The version comes first
 * in the flow: both the Office name and Outlook's bitness depend on the one found for Word.
 */
#include "korb2000/Office.h"
#include "platform/Registry.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace reg = orvane::platform::registry;

namespace {

// Seeds .reg text (without its header) into a 32-bit program's view.
void seed(const std::string& regText)
{
    // An ASSERT ends only the function it stands in. If the import fails, the failure is recorded,
    // but the calling test goes on without its keys.
    std::string error;
    ASSERT_TRUE(reg::importRegText("REGEDIT4\r\n\r\n" + regText, &error, reg::View::Default)) << error;
}

// Sets the default value of the CurVer key, which .reg text writes as @. The value goes in
// unescaped, so a backslash or quote in it would need escaping by the caller.
std::string curVer(const char* app, const char* value)
{
    return std::string("[HKEY_CLASSES_ROOT\\") + app + ".Application\\CurVer]\r\n@=\"" + value + "\"\r\n";
}

// The path is escaped twice, once for C++ and once for .reg text: four backslashes here become one
// in the registry.
std::string installRoot(const char* version, const char* app)
{
    return std::string("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\") + version + "\\" + app +
           "\\InstallRoot]\r\n\"Path\"=\"C:\\\\Office\\\\\"\r\n";
}

// Removes the keys that curVer, installRoot and the Outlook bitness entries create. The App Paths
// keys are not touched; the tests that use those look after them separately.
void clearOffice()
{
    for (const char* app : {"Word", "Access", "Outlook"})
        reg::deleteTree(reg::Root::ClassesRoot, std::string(app) + ".Application");
    reg::deleteTree(reg::Root::LocalMachine, "Software\\Microsoft\\Office");
}

// The 'x' fill makes an empty result meaningful: it appears only if the call wrote the zero
// itself.
std::string officeName()
{
    char buf[64];
    std::memset(buf, 'x', sizeof buf);
    GetOfficeVersionAsStr(buf);
    return buf;
}

} // namespace

// The number is read from the text after CurVer's last dot and stops at the first other character,
// so 12b gives 12. Text there without a leading number gives 0 and ends the search, even with an
// InstallRoot present. An empty CurVer, one without a dot or one ending in a dot sends the search
// on to InstallRoot, newest version first, where a Path value is required.
TEST(Office, WordVersionFromCurVerThenInstallRoot)
{
    struct Case {
        const char* label;
        std::string keys;
        std::int32_t version;
    } cases[] = {
        {"nothing", "", 0},
        {"CurVer decides", curVer("Word", "Word.Application.16") + installRoot("15.0", "Word"), 16},
        {"CurVer without a number", curVer("Word", "Word.Application") + installRoot("15.0", "Word"), 0},
        {"CurVer with letters after", curVer("Word", "Word.Application.12b"), 12},
        {"CurVer without a dot", curVer("Word", "Word") + installRoot("15.0", "Word"), 15},
        {"CurVer ending in a dot", curVer("Word", "Word.Application.") + installRoot("14.0", "Word"), 14},
        {"empty CurVer", curVer("Word", "") + installRoot("11.0", "Word"), 11},
        {"only 15.0", installRoot("15.0", "Word"), 15},
        {"newest first", installRoot("12.0", "Word") + installRoot("14.0", "Word") + installRoot("9.0", "Word"), 14},
        {"13 is not tested", installRoot("13.0", "Word"), 0},
        {"InstallRoot without Path", "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\16.0\\Word\\InstallRoot]\r\n",
         0},
        {"other programs' keys", curVer("Access", "Access.Application.16") + installRoot("16.0", "Outlook"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this, a CurVer from an earlier case would win over the InstallRoot keys of the
        // next one.
        clearOffice();
        if (!c.keys.empty()) seed(c.keys);
        EXPECT_EQ(GetOfficeVersion(), c.version);
    }
}

// Three different versions are in the registry at once, so a function that read another program's
// key would return the wrong number. GetOfficeVersion goes by Word's keys.
TEST(Office, AccessAndOutlookHaveTheirOwnKeys)
{
    seed(curVer("Access", "Access.Application.15") + installRoot("14.0", "Outlook") + installRoot("16.0", "Word"));
    EXPECT_EQ(GetAccessVersion(), 15);
    EXPECT_EQ(GetOutlookVersion(), 14);
    EXPECT_EQ(GetOfficeVersion(), 16);
    clearOffice();
    seed(curVer("Outlook", "Outlook.Application.12"));
    EXPECT_EQ(GetOutlookVersion(), 12);
    EXPECT_EQ(GetAccessVersion(), 0);
}

// Each case overwrites the same CurVer value, so nothing has to be cleared inside the loop. A
// version without a name, such as 13 or 17, gives an empty text.
TEST(Office, VersionNames)
{
    struct Case {
        const char* curVer;
        const char* name;
    } cases[] = {
        {"Word.Application.9", "Office 2000"},
        {"Word.Application.10", "Office XP"},
        {"Word.Application.11", "Office 2003"},
        {"Word.Application.12", "Office 2007"},
        {"Word.Application.13", ""},
        {"Word.Application.14", "Office 2010"},
        {"Word.Application.15", "Office 2013"},
        {"Word.Application.16", "Office 2016"},
        {"Word.Application.17", ""},
        {"Word.Application", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curVer);
        seed(curVer("Word", c.curVer));
        EXPECT_EQ(officeName(), c.name);
    }
    // With CurVer gone, the name has to come from the version found through InstallRoot.
    clearOffice();
    seed(installRoot("15.0", "Word"));
    EXPECT_EQ(officeName(), "Office 2013");
    GetOfficeVersionAsStr(nullptr);
}

// The version found for Word selects the Office key whose Outlook entry is read, so a Bitness
// value under another version has no effect. Versions 14, 15 and 16 are looked up, with "x64" and
// "x86" matched in exact case. The older versions tested, 9 and 13, give 32 without any Bitness
// value, while no Office and 17 give 0.
TEST(Office, OutlookBitnessFollowsTheWordVersion)
{
    auto bitness = [](const char* version, const char* value) {
        return std::string("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\") + version +
               "\\Outlook]\r\n\"Bitness\"=\"" + value + "\"\r\n";
    };
    struct Case {
        const char* label;
        std::string keys;
        std::int32_t result;
    } cases[] = {
        {"no Office", bitness("16.0", "x64"), 0},
        {"16 x64", curVer("Word", "Word.Application.16") + bitness("16.0", "x64"), 64},
        {"16 x86", curVer("Word", "Word.Application.16") + bitness("16.0", "x86"), 32},
        {"16 other case", curVer("Word", "Word.Application.16") + bitness("16.0", "X64"), 0},
        {"16 missing", curVer("Word", "Word.Application.16") + bitness("15.0", "x64"), 0},
        {"15 reads its own key",
         curVer("Word", "Word.Application.15") + bitness("15.0", "x86") + bitness("16.0", "x64"), 32},
        {"14 x64", installRoot("14.0", "Word") + bitness("14.0", "x64"), 64},
        {"13", curVer("Word", "Word.Application.13"), 32},
        {"9", installRoot("9.0", "Word"), 32},
        {"17", curVer("Word", "Word.Application.17") + bitness("17.0", "x64"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        clearOffice();
        seed(c.keys);
        EXPECT_EQ(GetOutlookBitness(), c.result);
    }
}

// The result is the Path value followed directly by the file name from the default value. No
// backslash is added, so C:\Office16 and PROG.EXE give C:\Office16PROG.EXE. If either value is
// missing, Path is empty or the default value has no folder, the result is empty.
TEST(Office, ProgramPaths)
{
    using PathFn = void (*)(char*) noexcept;
    const struct {
        PathFn fn;
        const char* program;
    } programs[] = {
        {GetAccessAppPath, "msaccess.exe"},
        {GetExcelAppPath, "excel.exe"},
        {GetOutlookAppPath, "outlook.exe"},
        {GetWordAppPath, "winword.exe"},
    };
    struct Case {
        const char* label;
        const char* defaultValue; // nullptr: no default value
        const char* path;         // nullptr: no "Path" value
        const char* result;
    } cases[] = {
        {"both", R"(C:\\Office16\\PROG.EXE)", R"(C:\\Office16\\)", "C:\\Office16\\PROG.EXE"},
        {"path without its backslash", R"(C:\\Office16\\PROG.EXE)", R"(C:\\Office16)", "C:\\Office16PROG.EXE"},
        {"no path", R"(C:\\Office16\\PROG.EXE)", nullptr, ""},
        {"empty path", R"(C:\\Office16\\PROG.EXE)", "", ""},
        {"no default", nullptr, R"(C:\\Office16\\)", ""},
        {"default without a folder", "PROG.EXE", R"(C:\\Office16\\)", ""},
    };
    for (const auto& p : programs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.program) + ": " + c.label);
            const std::string key =
                std::string("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + p.program;
            // An import would not remove a value that the new case leaves out, so the key is
            // deleted first; otherwise "no path" would still see the Path of the case before it.
            reg::deleteTree(reg::Root::LocalMachine, key);
            std::string text = "[HKEY_LOCAL_MACHINE\\" + key + "]\r\n";
            if (c.defaultValue) text += std::string("@=\"") + c.defaultValue + "\"\r\n";
            if (c.path) text += std::string("\"Path\"=\"") + c.path + "\"\r\n";
            seed(text);
            char buf[300];
            std::memset(buf, 'x', sizeof buf);
            p.fn(buf);
            EXPECT_STREQ(buf, c.result);
        }
        p.fn(nullptr);
    }
    // Another program's key does not count.
    char buf[300] = "stale";
    reg::deleteTree(reg::Root::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\excel.exe");
    // The buffer starts with text in it, so the call has to clear it and not merely return.
    GetExcelAppPath(buf);
    EXPECT_STREQ(buf, "");
}

TEST(Office, ProgramPathsStayWithinMaxPath)
{
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\winword.exe";
    // Writes the values directly, so the folder needs no .reg escaping. The ASSERTs leave only
    // this lambda, not the test.
    auto setPath = [&](const std::string& folder) {
        ASSERT_EQ(reg::createKey(reg::Root::LocalMachine, key), 0);
        ASSERT_EQ(reg::setValue(reg::Root::LocalMachine, key, "", reg::RegSz, reg::stringData("C:\\x\\WINWORD.EXE")),
                  0);
        ASSERT_EQ(reg::setValue(reg::Root::LocalMachine, key, "Path", reg::RegSz, reg::stringData(folder)), 0);
    };
    char buf[400];
    // 259 characters fit a MAX_PATH buffer with its zero.
    setPath("C:\\" + std::string(259 - 11 - 4, 'f') + "\\");
    GetWordAppPath(buf);
    EXPECT_EQ(std::strlen(buf), 259u);
    // A longer one would be cut into a wrong path, so none is given.
    setPath("C:\\" + std::string(260 - 11 - 4, 'f') + "\\");
    // Refilling removes the path from the first call, so the empty result must come from the
    // second. The 400-byte buffer has room for the 260-character path too, so only the library's
    // own limit can refuse it.
    std::memset(buf, 'x', sizeof buf);
    GetWordAppPath(buf);
    EXPECT_STREQ(buf, "");
}
