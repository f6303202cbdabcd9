/*
 * Drives the registry store through its calls and checks the Windows rules it keeps: error codes
 * as results, names compared without regard to case, values only in keys that exist, and separate
 * 32-bit and 64-bit views. The state lives in a database below prefixDir(), with values of the
 * system profile showing through where the store has none. The last tests fork children to see
 * what reaches the store when two processes write at once or one ends without its exit handlers.
 */
#include "platform/Registry.h"
#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvane::platform;
using namespace orvane::platform::registry;

namespace {
// Turns any failure into "<missing>", so it shows up in a comparison. Otherwise the raw bytes come
// back, and for strings these include the closing NUL.
std::string text(Root root, const std::string& key, const std::string& name, View view = View::Default)
{
    Value v;
    if (getValue(root, key, name, v, view) != ErrorSuccess) return "<missing>";
    return v.data;
}
} // namespace

TEST(Registry, RootCodesMapOneToSeven)
{
    // 0 and 8 lie just outside the valid range, so both of its ends are checked.
    for (int code = 0; code <= 8; ++code) {
        SCOPED_TRACE(code);
        auto r = MapRegistryRoot(code);
        EXPECT_EQ(r.has_value(), code >= 1 && code <= 7);
        if (r) {
            EXPECT_EQ(static_cast<int>(*r), code);
        }
    }
    EXPECT_EQ(rootByName("HKLM"), Root::LocalMachine);
    EXPECT_EQ(rootByName("hkey_current_user"), Root::CurrentUser);
    EXPECT_FALSE(rootByName("HKEY_NOWHERE"));
}

TEST(Registry, ReadingAnEmptyStoreCreatesNothing)
{
    Value v;
    EXPECT_EQ(getValue(Root::CurrentUser, "Software\\X", "v", v), ErrorFileNotFound);
    EXPECT_EQ(keyExists(Root::CurrentUser, "Software"), ErrorFileNotFound);
    // The empty path names the root itself, which exists even without a store.
    EXPECT_EQ(keyExists(Root::CurrentUser, ""), ErrorSuccess);
    // Reads alone must not even create the prefix folder. The test counts on starting without one.
    EXPECT_FALSE(std::filesystem::exists(prefixDir()));
}

TEST(Registry, KeysAndValuesWithWindowsRules)
{
    bool created = false;
    EXPECT_EQ(createKey(Root::CurrentUser, "Software\\Tarnwick\\Orvane", View::Default, &created), ErrorSuccess);
    EXPECT_TRUE(created);
    // Creating the deeper key above also made its parents, so this one is found under another
    // spelling: success, but `created` turns false.
    EXPECT_EQ(createKey(Root::CurrentUser, "SOFTWARE\\tarnwick", View::Default, &created), ErrorSuccess);
    EXPECT_FALSE(created);
    // Writes never create keys; names are compared without regard to case.
    EXPECT_EQ(setValue(Root::CurrentUser, "Software\\Missing", "n", RegDword, dwordData(5)), ErrorFileNotFound);
    EXPECT_EQ(setValue(Root::CurrentUser, "software\\TARNWICK\\orvane", "Name", RegSz, stringData("\xE5sa")),
              ErrorSuccess);
    // Three characters and the closing NUL make the 4 bytes. The escape ends after E5 because "s"
    // is no hex digit.
    EXPECT_EQ(text(Root::CurrentUser, "Software\\Tarnwick\\Orvane", "NAME"), std::string("\xE5sa\0", 4));
    // The same name in another spelling replaces the value, its type included, and the newer
    // spelling is the one listed below.
    EXPECT_EQ(setValue(Root::CurrentUser, "Software\\Tarnwick\\Orvane", "name", RegDword, dwordData(7)), ErrorSuccess);
    Value v;
    ASSERT_EQ(getValue(Root::CurrentUser, "Software\\Tarnwick\\Orvane", "Name", v), ErrorSuccess);
    EXPECT_EQ(v.type, RegDword);
    EXPECT_EQ(v.data, dwordData(7));
    std::vector<std::string> names;
    valueNames(Root::CurrentUser, "Software\\Tarnwick\\Orvane", names);
    EXPECT_EQ(names, std::vector<std::string>{"name"});

    // A key with subkeys is not deleted; values go with their key.
    EXPECT_EQ(deleteKey(Root::CurrentUser, "Software\\Tarnwick"), ErrorAccessDenied);
    EXPECT_EQ(deleteValue(Root::CurrentUser, "Software\\Tarnwick\\Orvane", "nope"), ErrorFileNotFound);
    EXPECT_EQ(deleteKey(Root::CurrentUser, "Software\\Tarnwick\\Orvane"), ErrorSuccess);
    EXPECT_EQ(keyExists(Root::CurrentUser, "Software\\Tarnwick\\Orvane"), ErrorFileNotFound);
    EXPECT_EQ(deleteKey(Root::CurrentUser, "Software\\Tarnwick"), ErrorSuccess);
    // A root cannot be deleted, even when nothing is left below it.
    EXPECT_EQ(deleteKey(Root::CurrentUser, ""), ErrorAccessDenied);
    // One part of a key path may have at most 255 characters, so 256 are refused.
    EXPECT_EQ(createKey(Root::CurrentUser, std::string(256, 'k')), ErrorInvalidParameter);
}

// The same few queries serve every call; a store emptied under the process is opened afresh.
TEST(Registry, ATreeGoesWholeAndAnEmptiedStoreStartsAfresh)
{
    for (const char* key : {"Software\\T\\A\\B", "Software\\T\\A\\C", "Software\\T\\D"}) {
        ASSERT_EQ(createKey(Root::CurrentUser, key), ErrorSuccess);
        // Each value holds its own key's path, so a value read from the wrong key would show.
        ASSERT_EQ(setValue(Root::CurrentUser, key, "v", RegSz, stringData(key)), ErrorSuccess);
    }
    EXPECT_EQ(text(Root::CurrentUser, "Software\\T\\A\\C", "v"), stringData("Software\\T\\A\\C"));
    EXPECT_EQ(deleteTree(Root::CurrentUser, "Software\\T\\A"), ErrorSuccess);
    for (const char* gone : {"Software\\T\\A", "Software\\T\\A\\B", "Software\\T\\A\\C"})
        EXPECT_EQ(keyExists(Root::CurrentUser, gone), ErrorFileNotFound) << gone;
    std::vector<std::string> names;
    EXPECT_EQ(subkeys(Root::CurrentUser, "Software\\T", names), ErrorSuccess);
    EXPECT_EQ(names, std::vector<std::string>{"D"});
    EXPECT_EQ(text(Root::CurrentUser, "Software\\T\\D", "v"), stringData("Software\\T\\D"));

    // Takes the store away after this process has used it. The next read must miss the old key
    // instead of answering from what was open before, and the next create starts a new store.
    std::filesystem::remove_all(prefixDir());
    EXPECT_EQ(keyExists(Root::CurrentUser, "Software\\T"), ErrorFileNotFound);
    ASSERT_EQ(createKey(Root::CurrentUser, "Software\\T"), ErrorSuccess);
    EXPECT_EQ(subkeys(Root::CurrentUser, "Software\\T", names), ErrorSuccess);
    // `names` still held "D" from the earlier call, so this also shows that subkeys empties the
    // list first.
    EXPECT_TRUE(names.empty());
}

TEST(Registry, ThirtyTwoBitViewOfSixtyFourBitWindows)
{
    ASSERT_EQ(createKey(Root::LocalMachine, "Software\\Maker\\App"), ErrorSuccess);
    // The default view is the 32-bit one: what it calls Software\Maker lies under
    // Software\WOW6432Node\Maker, and the 64-bit view has to spell that out.
    EXPECT_EQ(keyExists(Root::LocalMachine, "Software\\WOW6432Node\\Maker\\App", View::Key64), ErrorSuccess);
    EXPECT_EQ(keyExists(Root::LocalMachine, "Software\\Maker\\App", View::Key64), ErrorFileNotFound);
    EXPECT_EQ(keyExists(Root::LocalMachine, "Software\\Maker\\App", View::Key32), ErrorSuccess);
    // HKCU is not redirected.
    ASSERT_EQ(createKey(Root::CurrentUser, "Software\\Maker"), ErrorSuccess);
    EXPECT_EQ(keyExists(Root::CurrentUser, "Software\\Maker", View::Key64), ErrorSuccess);
    // A 32-bit Windows has one view.
    orvane::test::writeFile(platformIniPath(), "[System]\r\nProfile = WindowsXP\r\n");
    // The profile changes in the middle of the test and counts from the next call on: this key is
    // no longer redirected, so Key64 finds it under the same path.
    ASSERT_EQ(createKey(Root::LocalMachine, "Software\\Other"), ErrorSuccess);
    EXPECT_EQ(keyExists(Root::LocalMachine, "Software\\Other", View::Key64), ErrorSuccess);
}

TEST(Registry, MachineValuesOfTheSystemProfile)
{
    const std::string key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    // Nothing has been written yet, so this key and its values come from the system profile.
    EXPECT_EQ(keyExists(Root::LocalMachine, key), ErrorSuccess);
    EXPECT_EQ(text(Root::LocalMachine, key, "CurrentVersion"), std::string("6.3\0", 4));
    EXPECT_EQ(text(Root::LocalMachine, key, "CurrentVersion", View::Key64), std::string("6.3\0", 4));
    // What the store holds wins.
    ASSERT_EQ(setValue(Root::LocalMachine, key, "CurrentVersion", RegSz, stringData("6.2")), ErrorSuccess);
    EXPECT_EQ(text(Root::LocalMachine, key, "CurrentVersion"), std::string("6.2\0", 4));
    Value mhz;
    ASSERT_EQ(getValue(Root::LocalMachine, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "~MHz", mhz),
              ErrorSuccess);
    // Only the type is checked; the number itself is left open.
    EXPECT_EQ(mhz.type, RegDword);
}

TEST(Registry, ImportOfRegText)
{
    const char* reg = "Windows Registry Editor Version 5.00\r\n"
                      "\r\n"
                      "[HKEY_CURRENT_USER\\Software\\Seed]\r\n"
                      "@=\"default\"\r\n"
                      "\"Text\"=\"say \\\"hi\\\" C:\\\\x\"\r\n"
                      "\"Num\"=dword:0000001f\r\n"
                      "\"Bin\"=hex:01,02,\\\r\n"
                      "  ff\r\n"
                      "\"Exp\"=hex(2):25,00,41,00,00,00\r\n"
                      "\r\n"
                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full]\r\n"
                      "\"Release\"=dword:00080ea8\r\n"
                      "[-HKEY_CURRENT_USER\\Software\\Gone]\r\n";
    // The last line of the text, with its minus sign, removes this key together with its subkey,
    // where deleteKey would refuse.
    createKey(Root::CurrentUser, "Software\\Gone\\Sub");
    std::string error;
    ASSERT_TRUE(importRegText(reg, &error)) << error;
    EXPECT_EQ(text(Root::CurrentUser, "Software\\Seed", ""), std::string("default\0", 8));
    // The backslash escapes are undone: 13 characters and the closing NUL give 14 bytes.
    EXPECT_EQ(text(Root::CurrentUser, "Software\\Seed", "Text"), std::string("say \"hi\" C:\\x\0", 14));
    // The digits after "dword:" are hexadecimal, so 1f is 31.
    EXPECT_EQ(text(Root::CurrentUser, "Software\\Seed", "Num"), dwordData(31));
    EXPECT_EQ(text(Root::CurrentUser, "Software\\Seed", "Bin"), "\x01\x02\xff");
    // hex(2) lists UTF-16 bytes, low byte first: 25 00, 41 00 and 00 00 become "%", "A" and the
    // NUL, 3 bytes in the store.
    EXPECT_EQ(text(Root::CurrentUser, "Software\\Seed", "Exp"), std::string("%A\0", 3));
    // Found in the 64-bit view under the path just as the text spells it. 80ea8 in hexadecimal is
    // 528040.
    EXPECT_EQ(
        text(Root::LocalMachine, "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full", "Release", View::Key64),
        dwordData(528040));
    EXPECT_EQ(keyExists(Root::CurrentUser, "Software\\Gone"), ErrorFileNotFound);

    // An unknown root, a value before any key line, and a dword whose digits are not hexadecimal.
    for (const char* bad :
         {"[HKEY_NOWHERE\\x]\r\n", "\"v\"=\"x\"\r\n", "[HKEY_CURRENT_USER\\x]\r\n\"v\"=dword:xyz\r\n"}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(importRegText(bad, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Registry, TwoProcessesWritingAtOnceLoseNothing)
{
    // The key has to exist before the children start, because setValue does not create it.
    ASSERT_EQ(createKey(Root::CurrentUser, "Software\\Race"), ErrorSuccess);
    constexpr int PerProcess = 150;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            // An expectation that fails in a child would not reach the parent's results, so the
            // child counts failures and reports them through its exit status.
            int failures = 0;
            for (int i = 0; i < PerProcess; ++i) {
                // The child's number is part of the name, p0_0 to p1_149, so the two never write
                // the same value and a missing name means a lost write.
                std::string name = "p" + std::to_string(c) + "_" + std::to_string(i);
                if (setValue(Root::CurrentUser, "Software\\Race", name, RegDword, dwordData(static_cast<unsigned>(i))))
                    ++failures;
                Value v;
                if (getValue(Root::CurrentUser, "Software\\Race", name, v)) ++failures;
            }
            // Ends the child here, without exit handlers, so it does not run on into the rest of
            // the test program.
            _exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::string> names;
    ASSERT_EQ(valueNames(Root::CurrentUser, "Software\\Race", names), ErrorSuccess);
    // 2 * 150 = 300 names, all of them distinct.
    EXPECT_EQ(names.size(), 2u * PerProcess);
}

// Every first opener reads the whole log a process left behind: a process that ends normally
// folds its log into the store, and one that could not (killed) has it folded in by the next.
TEST(Registry, NoLogOutlivesTheProcessesThatWroteIt)
{
    // SQLite keeps its write-ahead log in a file of this name beside the database.
    const std::filesystem::path log = prefixDir() / "registry.db-wal";
    // A log that does not exist counts as an empty one, since a clean close may remove the file.
    auto logSize = [&log] {
        std::error_code ec;
        const auto size = std::filesystem::file_size(log, ec);
        return ec ? std::uintmax_t{0} : size;
    };
    struct Case {
        const char* what;
        bool normalEnd;
    } cases[] = {{"ended normally", true}, {"ended without its exit handlers, as if killed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The parent only looks at the log's size until both children are done. If it opened the
        // store earlier, it would itself be the next opener that folds the log in.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            long r = createKey(Root::CurrentUser, "Software\\Log");
            if (r == ErrorSuccess) r = setValue(Root::CurrentUser, "Software\\Log", c.what, RegSz, stringData("x"));
            // std::exit runs the exit handlers, which give the store its chance to fold the log
            // in; _exit skips them and leaves the log as it is.
            if (c.normalEnd) std::exit(r == ErrorSuccess ? 0 : 1);
            _exit(r == ErrorSuccess ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (c.normalEnd)
            EXPECT_EQ(logSize(), 0u);
        else
            EXPECT_GT(logSize(), 0u); // what the next opener has to read
    }
    // The next opener folds the killed writer's log in; both values are there.
    EXPECT_EQ(text(Root::CurrentUser, "Software\\Log", "ended normally"), stringData("x"));
    EXPECT_EQ(text(Root::CurrentUser, "Software\\Log", "ended without its exit handlers, as if killed"),
              stringData("x"));
    // The parent has not ended yet, so the log was folded in by opening the store, not by closing
    // it.
    EXPECT_EQ(logSize(), 0u);
}
