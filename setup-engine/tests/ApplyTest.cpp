// An installation applies what the project asks beyond the files: registry lines, INI entries,
// shortcuts. The Hello package gets them, is installed headless by the real engine, and taken
// back with /UNINSTALL:, which leaves what was there before as it was.
#include "setup-engine/IniEntryRules.h"
#include "setup-engine/Installer.h"
#include "setup-engine/RunRecord.h"
#include "setup-engine/tests/HelloPackage.h"

#include "platform/IniFile.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace reg = orvane::platform::registry;
using orvane::test::binDir;
using orvane::test::filesBelow;
using orvane::test::randomBytes;
using orvane::test::readFile;
using orvane::test::runForResult;
using orvane::test::shellQuoted;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

// What a project adds to the Hello package: OVSETUP.INF sections put before [FileListInfo].
struct Extras {
    // Both blocks come without a line end after their last line; setupInf() adds it, and for an
    // empty ini it adds none.
    std::string registry; // the [Registry] block, CR LF between the lines
    std::string ini;      // the [INIFiles] block, ">" in front of every line
    std::string programGroup = "Hello";
};

// A line of four dots closes each block. A package made this way also names hello.cmd to be
// started after the installation and a group for the current user, so these take part even when
// Extras is left at its defaults. The heading [FileListInfo] has to be there, since insert()
// throws on npos.
std::string setupInf(const Extras& e, std::size_t files)
{
    std::string inf = hello::setupInf(2, files);
    const std::string sections = "[DesScreen]\r\nDesWidth = 640\r\nDesHeight = 480\r\n\r\n"
                                 "[ProgramGroup]\r\nProgramGroup = " +
                                 e.programGroup +
                                 "\r\nProgramGroupSubMenu = Tools\r\nProgramGroup_CurrentUser = 1\r\n\r\n"
                                 "[RunAppAfter]\r\nAppFileName1 = %DESTDIR\\hello.cmd\r\nAppParam1 = \r\n\r\n"
                                 "[Registry]\r\n" +
                                 e.registry + "\r\n....\r\n\r\n[INIFiles]\r\n" + e.ini + (e.ini.empty() ? "" : "\r\n") +
                                 "....\r\n\r\n";
    inf.insert(inf.find("[FileListInfo]"), sections);
    return inf;
}

struct Result {
    int exitCode;
    std::string output;
};

// Gives a value as text that shows its type, so a number stored as a string does not pass: a DWORD
// 7 reads dword:7, three bytes read binary:3. Nothing comes back when the value cannot be read,
// which is how tests check a deletion.
std::optional<std::string> regString(reg::Root root, const std::string& key, const std::string& name)
{
    reg::Value v;
    if (reg::getValue(root, key, name, v) != reg::ErrorSuccess) return std::nullopt;
    // Only the lowest byte is read, as registry numbers are stored little-endian, so values above
    // 255 would not be told apart.
    if (v.type == reg::RegDword) return "dword:" + std::to_string(static_cast<unsigned char>(v.data[0]));
    if (v.type == reg::RegBinary) return "binary:" + std::to_string(v.data.size());
    // A registry string is stored with a terminating zero; one is taken off so that the text
    // compares with a plain literal.
    if (!v.data.empty() && v.data.back() == '\0') v.data.pop_back();
    return v.data;
}

// The key is made first, because a value needs one to be set in. An existing value is overwritten,
// which lets seedMachine() put back what an earlier round changed.
void seedRegistry(reg::Root root, const std::string& key, const std::string& name, const std::string& text)
{
    ASSERT_EQ(reg::createKey(root, key), reg::ErrorSuccess);
    ASSERT_EQ(reg::setValue(root, key, name, reg::RegSz, reg::stringData(text)), reg::ErrorSuccess);
}

// A project with every kind of entry: registry values written, replaced and deleted, a key
// removed at uninstall, an INI file made and one changed.
Extras everyKind()
{
    // The report counts these as 8 registry entries: the bare key, five values, the DELETE= and
    // the UNINSTALL= line; the // line counts for nothing. Mode and Stale are seeded by
    // seedMachine(), so the first is replaced and the second removed.
    Extras e;
    e.registry = "// written by the setup\r\n"
                 "HKEY_CURRENT_USER\\Software\\Hello\r\n"
                 "HKEY_CURRENT_USER\\Software\\Hello\\Settings :: Folder=\"%DESTDIR\"\r\n"
                 "HKEY_CURRENT_USER\\Software\\Hello\\Settings :: Runs=7\r\n"
                 "HKEY_CURRENT_USER\\Software\\Hello\\Settings :: Bytes=!A2 FF 32\r\n"
                 "HKEY_CURRENT_USER\\Software\\Hello\\Settings :: (Standard)=\"%PRODUCTNAME %PRODUCTVERSION\"\r\n"
                 "HKEY_CURRENT_USER\\Software\\Tarnwick :: Mode=\"new\"\r\n"
                 "DELETE=HKEY_CURRENT_USER\\Software\\Tarnwick :: Stale\r\n"
                 "UNINSTALL=HKEY_CURRENT_USER\\Software\\Hello\\Cache";
    // Three INI entries in two files. HELLO.INI does not exist before and has to vanish
    // afterwards. SHARED.INI has no folder and means the seeded WINDIR/shared.ini, found in spite
    // of its small letters; there Colour is replaced and a [Hello] section added.
    e.ini = ">-- %DESTDIR\\HELLO.INI --\r\n>[Paths]\r\n>Docs=%DESTDIR\\Docs\r\n>\r\n"
            ">-- SHARED.INI --\r\n>[Shared]\r\n>Colour=blue\r\n>[Hello]\r\n>Company=%COMPANY";
    return e;
}

class ApplyEntries : public testing::Test {
protected:
    fs::path package() const { return testDir() / "pkg"; }
    fs::path target() const { return testDir() / "installed"; }
    // The current user's start menu lies in the prefix and outside target(). Removing the target
    // does not remove shortcuts, so tests clear and check this folder on its own.
    fs::path programs() const
    {
        return orvane::platform::prefixDir() / "drive_c/Users" / orvane::platform::userName() /
               "AppData/Roaming/Microsoft/Windows/Start Menu/Programs";
    }

    // The Hello package (or more files after its own) with a shortcut (in the group's submenu)
    // on hello.cmd.
    void writePackage(const Extras& e, const std::vector<hello::File>& files = hello::files())
    {
        hello::writePackage(package(), files, 2);
        writeFile(package() / "OVSETUP.INF", setupInf(e, files.size()));
        std::string list = hello::fileListInf(files);
        // This has to match, character for character, the line fileListInf() writes for the first
        // file. The ASSERT catches a change of that format, which would otherwise leave the
        // package without its shortcut.
        const std::string plain = "F1=hello.cmd;%DESTDIR;" + std::to_string(files[0].content.size()) + ";" +
                                  files[0].shortFolder + "; ;D ;1; ; ; ; ;0;";
        const std::size_t at = list.find(plain);
        ASSERT_NE(at, std::string::npos);
        // The same line with the shortcut's fields filled in: title, arguments and icon come back
        // as the name of the .lnk file and as its Arguments and Icon lines.
        list.replace(at, plain.size(),
                     "F1=hello.cmd;%DESTDIR;" + std::to_string(files[0].content.size()) + ";" + files[0].shortFolder +
                         ";Icon> ;D ;1;Say hello ;/loud ; ;%DESTDIR\\logo.bmp ;0;");
        writeFile(package() / "FILELIST.INF", list);
    }

    // `environment`: NAME=value settings the engine runs with.
    Result run(const std::string& args, const std::string& environment = "")
    {
        // The engine is started in the package folder and not told where the package is. Both
        // display variables are removed, so an attempt to open a window would find no display.
        auto r = runForResult("cd " + shellQuoted(package()) + " && env -u DISPLAY -u WAYLAND_DISPLAY " + environment +
                              " " + shellQuoted(binDir() / "ovsetup") + " /QUIET " + args);
        return {r.exitCode, r.output};
    }
    Result install() { return run("/TARGET:" + shellQuoted(target())); }
    Result uninstall() { return run("/UNINSTALL:" + shellQuoted(target())); }

    // What the machine holds before: the values and files a setup of everyKind() replaces,
    // deletes or leaves alone.
    void seedMachine()
    {
        // Restores the start for another round. It does not touch Software\Hello, so a round that
        // leaves that key behind shows up in the check after the uninstall.
        fs::remove_all(target());
        fs::remove_all(programs());
        seedRegistry(reg::Root::CurrentUser, "Software\\Tarnwick", "Owner", "kept");
        seedRegistry(reg::Root::CurrentUser, "Software\\Tarnwick", "Mode", "old");
        seedRegistry(reg::Root::CurrentUser, "Software\\Tarnwick", "Stale", "deleted at install");
        // Size has to survive the edit of its neighbour Colour. In the same way notes.txt keeps
        // DESTDIR in use, so the uninstall may not remove that folder.
        writeFile(target() / "WINDIR/shared.ini", "[Shared]\r\nColour=red\r\nSize=2\r\n");
        writeFile(target() / "DESTDIR/notes.txt", "the author's own");
    }
    // After an uninstall: the machine as seedMachine() left it, no record of the target.
    void expectSeededMachineOnly()
    {
        EXPECT_EQ(regString(reg::Root::CurrentUser, "Software\\Tarnwick", "Mode"), "old");
        EXPECT_EQ(regString(reg::Root::CurrentUser, "Software\\Tarnwick", "Stale"), "deleted at install");
        EXPECT_EQ(regString(reg::Root::CurrentUser, "Software\\Tarnwick", "Owner"), "kept");
        EXPECT_NE(reg::keyExists(reg::Root::CurrentUser, "Software\\Hello"), reg::ErrorSuccess);
        EXPECT_EQ(readFile(target() / "WINDIR/shared.ini"), "[Shared]\r\nColour=red\r\nSize=2\r\n");
        EXPECT_EQ(filesBelow(target()), (std::set<std::string>{"DESTDIR/notes.txt", "WINDIR/shared.ini"}));
        // filesBelow() lists files only, so an empty folder left behind has to be looked for
        // separately.
        std::set<std::string> folders;
        for (const auto& entry : fs::recursive_directory_iterator(target()))
            if (entry.is_directory()) folders.insert(entry.path().lexically_relative(target()).string());
        EXPECT_EQ(folders, (std::set<std::string>{"DESTDIR", "WINDIR"}));
        EXPECT_FALSE(fs::exists(programs() / "Hello"));
        EXPECT_FALSE(fs::exists(ovsetup::RunRecord::fileOf(target())));
    }
};

} // namespace

TEST_F(ApplyEntries, InstallsRegistryIniAndShortcutAndUninstallTakesBackOnlyThose)
{
    // What the author's machine holds before: an older value the setup replaces, a value the
    // setup deletes, other values and files it never touches.
    seedMachine();
    writePackage(everyKind());

    Result r = install();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string destdir = orvane::platform::toWindowsPath(target() / "DESTDIR");
    const fs::path shortcut = programs() / "Hello/Tools/Say hello.lnk";

    // Each applied entry is a line of the report; the closing line counts what the run made.
    for (const std::string& line :
         {"Registry value HKEY_CURRENT_USER\\Software\\Hello\\Settings :: Folder = \"" + destdir + "\"",
          std::string("Registry value HKEY_CURRENT_USER\\Software\\Tarnwick :: Mode = \"new\" (replaced \"old\")"),
          std::string("Deleted registry value HKEY_CURRENT_USER\\Software\\Tarnwick :: Stale"),
          "INI entry " + destdir + "\\HELLO.INI [Paths] Docs=" + destdir + "\\Docs",
          std::string("[Shared] Colour=blue (replaced an entry)"), std::string("Shortcut C:\\Users\\"),
          std::string("Say hello.lnk -> ") + destdir + "\\hello.cmd",
          std::string("Run after installation: ") + destdir + "\\hello.cmd not started",
          std::string("Setup finished: 5 files installed, 5 folders created, 8 registry entries, 3 INI entries, "
                      "1 shortcut made.")}) {
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    }

    // Through the platform's registry, as every program of ours reads it.
    EXPECT_EQ(regString(reg::Root::CurrentUser, "Software\\Hello\\Settings", "Folder"), destdir);
    // The name (Standard) stands for the key's unnamed value, which is read with an empty name.
    // The text shows both placeholders replaced.
    EXPECT_EQ(regString(reg::Root::CurrentUser, "Software\\Hello\\Settings", ""), "Hello 1.0");
    EXPECT_EQ(regString(reg::Root::CurrentUser, "Software\\Hello\\Settings", "Runs"), "dword:7");
    EXPECT_EQ(regString(reg::Root::CurrentUser, "Software\\Hello\\Settings", "Bytes"), "binary:3");
    EXPECT_EQ(regString(reg::Root::CurrentUser, "Software\\Tarnwick", "Stale"), std::nullopt);
    // And through the function library from the command line.
    const auto korb = runForResult(shellQuoted(binDir() / "korbcall") +
                                   " GetRegKeyStr 2 'Software\\Hello\\Settings' Folder " + std::string(300, 'x'));
    EXPECT_NE(korb.output.find(destdir), std::string::npos) << korb.output;

    const auto hello = orvane::platform::IniFile::load(target() / "DESTDIR/HELLO.INI");
    EXPECT_EQ(hello.value("Paths", "Docs"), destdir + "\\Docs");
    EXPECT_EQ(readFile(shortcut), "[Shortcut]\nTarget=" + destdir + "\\hello.cmd\nArguments=/loud\nWorkingFolder=" +
                                      destdir + "\nIcon=" + destdir + "\\logo.bmp\n");

    // Something the installed program wrote later, which the project removes at uninstall.
    seedRegistry(reg::Root::CurrentUser, "Software\\Hello\\Cache", "Last", "x");

    // Cache was not written by the setup; only the UNINSTALL= line covers it. If it stayed,
    // Software\Hello would still have a subkey, and the check that this key is gone would fail.
    r = uninstall();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The 7 files are the 5 installed ones, HELLO.INI and the shortcut. shared.ini was there
    // before and is put back rather than removed, so it does not count.
    EXPECT_NE(r.output.find("Uninstall finished: 7 files, 5 folders removed"), std::string::npos) << r.output;

    struct RegistryAfter {
        const char* key;
        const char* name;
        std::optional<std::string> value;
    } registryAfter[] = {
        {"Software\\Hello\\Settings", "Folder", std::nullopt}, {"Software\\Hello\\Settings", "", std::nullopt},
        {"Software\\Hello\\Cache", "Last", std::nullopt},      {"Software\\Tarnwick", "Mode", "old"},
        {"Software\\Tarnwick", "Stale", "deleted at install"}, {"Software\\Tarnwick", "Owner", "kept"},
    };
    for (const RegistryAfter& c : registryAfter) {
        SCOPED_TRACE(std::string(c.key) + " :: " + c.name);
        EXPECT_EQ(regString(reg::Root::CurrentUser, c.key, c.name), c.value);
    }
    EXPECT_NE(reg::keyExists(reg::Root::CurrentUser, "Software\\Hello"), reg::ErrorSuccess);
    EXPECT_EQ(readFile(target() / "WINDIR/shared.ini"), "[Shared]\r\nColour=red\r\nSize=2\r\n");
    EXPECT_EQ(filesBelow(target()), (std::set<std::string>{"DESTDIR/notes.txt", "WINDIR/shared.ini"}));
    EXPECT_FALSE(fs::exists(programs() / "Hello"));

    // The record went with the uninstall.
    r = uninstall();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("there is no record of it"), std::string::npos) << r.output;
}

TEST_F(ApplyEntries, AnEntryThatCanNotBeAppliedFailsTheRunAndLeavesNothingBehind)
{
    // The bad entries follow good ones, so a run that stops at one may already have applied
    // others. The value Mode, which a good line replaces, has to read old again.
    const std::string good = "HKEY_CURRENT_USER\\Software\\Hello :: Path=\"%DESTDIR\"\r\n"
                             "HKEY_CURRENT_USER\\Software\\Tarnwick :: Mode=\"new\"";
    const std::string goodIni = ">-- %DESTDIR\\HELLO.INI --\r\n>[Paths]\r\n>Docs=x";
    struct Case {
        const char* name;
        std::string registry, ini, programGroup;
        const char* message;
    } cases[] = {
        {"unknown registry root", good + "\r\nHKEY_NOWHERE\\Software\\X :: a=\"1\"", goodIni, "Hello",
         "the registry root \"HKEY_NOWHERE\" is not one this system knows"},
        {"data in no form", good + "\r\nHKEY_CURRENT_USER\\Software\\X :: a=12abc", goodIni, "Hello",
         "is neither text in quotes"},
        {"a key without a root", good + "\r\nHKEY_CURRENT_USER :: a=\"1\"", goodIni, "Hello",
         "names no key below the root"},
        {"INI path that is a folder", good, goodIni + "\r\n>-- %DESTDIR\\DOCS --\r\n>[S]\r\n>k=v", "Hello",
         "a folder of that name is in the way"},
        {"INI value before any section", good, goodIni + "\r\n>-- %DESTDIR\\B.INI --\r\n>k=v", "Hello",
         "comes before any section line"},
        {"shortcut folder that is a file", good, goodIni, "Blocked", "can not be made"},
        // Entries an INI file can not keep: written, they would never be found again.
        {"INI section name holding ]", good, goodIni + "\r\n>[Pa]ths]\r\n>k=v", "Hello",
         "The INI line 4 \"[Pa]ths]\" can not be applied: the section name holds \"]\", which an INI file can not "
         "keep."},
        {"INI section name holding [", good, goodIni + "\r\n>[[Paths]\r\n>k=v", "Hello",
         "\"[[Paths]\" can not be applied: the section name holds \"[\""},
        {"INI section name holding a carriage return", good, goodIni + "\r\n>[Pa\rths]\r\n>k=v", "Hello",
         "can not be applied: the section name holds a carriage return"},
        {"INI key holding [", good, goodIni + "\r\n>Do[cs=y", "Hello",
         "The INI line 4 \"Do[cs=y\" can not be applied: the key holds \"[\""},
        {"INI key holding ]", good, goodIni + "\r\n>Do]cs=y", "Hello", "the key holds \"]\""},
        {"INI key that reads as a section", good, goodIni + "\r\n>[x]=y", "Hello",
         "\"[x]=y\" can not be applied: the key holds \"[\""},
        {"INI value holding a carriage return", good, goodIni + "\r\n>Notes=one\rtwo", "Hello",
         "can not be applied: the value holds a carriage return"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target must not exist before, since the check below asks for it to be gone entirely
        // and not only empty.
        fs::remove_all(target());
        fs::remove_all(programs());
        seedRegistry(reg::Root::CurrentUser, "Software\\Tarnwick", "Mode", "old");
        // A folder cannot be made where a file of that name lies. Only the case with the group
        // Blocked runs into it; in the others the file has to stay as the only one below Programs.
        writeFile(programs() / "Blocked", "a file where the group folder would be");
        Extras e;
        e.registry = c.registry;
        e.ini = c.ini;
        e.programGroup = c.programGroup;
        writePackage(e);

        const Result r = install();
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("Removed what this run had made"), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(target())) << r.output;
        EXPECT_NE(reg::keyExists(reg::Root::CurrentUser, "Software\\Hello"), reg::ErrorSuccess);
        EXPECT_EQ(regString(reg::Root::CurrentUser, "Software\\Tarnwick", "Mode"), "old");
        EXPECT_EQ(filesBelow(programs()), (std::set<std::string>{"Blocked"}));
        // Either there is no folder of records at all or it is empty: a failed run may not leave a
        // record for a later uninstall.
        EXPECT_FALSE(fs::exists(orvane::platform::prefixDir() / "setup-records") &&
                     !fs::is_empty(orvane::platform::prefixDir() / "setup-records"));
    }
}

// Argument names count in capital and small letters alike, quotes around a folder are taken off,
// and a closing slash is kept as given.
TEST(SetupArguments, QuietAndUninstall)
{
    struct Case {
        std::vector<std::string> args;
        bool quiet;
        std::optional<std::string> uninstall; // the folder, or nothing
        const char* error;                    // "" when the arguments are accepted
    } cases[] = {
        {{"/quiet", "/TARGET:/tmp/x"}, true, std::nullopt, ""},
        {{"/UNINSTALL:/tmp/x/", "/QUIET"}, true, "/tmp/x/", ""},
        {{"/uninstall:\"/tmp/a b\""}, false, "/tmp/a b", ""},
        {{"/UNINSTALL:"}, false, std::nullopt, "/UNINSTALL: needs a folder"},
        {{"/UNINSTALL:/tmp/x", "/TARGET:/tmp/y"}, false, std::nullopt, "can not be given together"},
        {{"/UNINSTALL:/tmp/x", "/TEST"}, false, std::nullopt, "can not be given together"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::string error;
        const auto options = ovsetup::parseArguments(c.args, error);
        if (*c.error) {
            EXPECT_FALSE(options);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->quiet, c.quiet);
        EXPECT_EQ(options->uninstall ? std::optional<std::string>(options->uninstall->string()) : std::nullopt,
                  c.uninstall);
    }
}

TEST_F(ApplyEntries, QuietShowsNoWindowEvenWithADisplay)
{
    writePackage(Extras{});
    // A display that is there for the engine, but no window may open on it.
    const auto r = runForResult("cd " + shellQuoted(package()) + " && DISPLAY=:424242 QT_QPA_PLATFORM=xcb " +
                                shellQuoted(binDir() / "ovsetup") + " /PREVIEW /QUIET");
    // With xcb chosen, Qt ends the program when it cannot connect to the display, so an exit code
    // of 0 shows that no window was attempted on display 424242.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Setup screen of \"Hello\""), std::string::npos) << r.output;
}

TEST_F(ApplyEntries, TheUninstallAsksThroughItsHookAndKeepsEverythingWhenRefused)
{
    writePackage(Extras{});
    ovsetup::Options options;
    options.packageFolders = {package()};
    // Quiet is set for the installation only. The options of the uninstall leave it off, so the
    // question is put, and the hook answers in place of a window.
    options.quiet = true;
    options.target = target();
    std::ostringstream out, err;
    ASSERT_EQ(ovsetup::run(options, out, err), 0) << out.str() << err.str();
    const std::set<std::string> installed = filesBelow(target());

    std::vector<ovsetup::UninstallQuestion> asked;
    // The refusal comes first, because the confirmed round removes what both need. The hook refers
    // to the answer of the current round and is dropped with undo at the end of it.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        ovsetup::Options undo;
        undo.uninstall = target();
        undo.confirmUninstall = [&](const ovsetup::UninstallQuestion& q) {
            asked.push_back(q);
            return yes;
        };
        EXPECT_EQ(ovsetup::run(undo, out, err), yes ? 0 : 1) << out.str() << err.str();
        EXPECT_EQ(filesBelow(target()), yes ? std::set<std::string>{} : installed);
    }
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].project, "Hello");
    EXPECT_EQ(asked[0].target, target());
}

namespace {

// The Hello package's files and more, up to `count`, in a Data folder below the program's.
std::vector<hello::File> manyFiles(std::size_t count)
{
    // The Hello files come first and keep their places, and the loop starts behind them, so count
    // is the total and not the number added.
    std::vector<hello::File> files = hello::files();
    for (std::size_t i = files.size(); i < count; ++i) {
        const std::string name = "f" + std::to_string(i) + ".dat";
        // The size runs from 100 to 5099 at most: for i = 13, 13 * 397 = 5161, which modulo 5000
        // is 161 and gives 261 bytes.
        files.push_back({name, "%DESTDIR\\Data", "hello\\files\\data", randomBytes(100 + i * 397 % 5000, unsigned(i)),
                         "DESTDIR/Data/" + name});
    }
    return files;
}

// everyKind() with `values` more registry values.
Extras everyKindAnd(std::size_t values)
{
    Extras e = everyKind();
    // Each line begins with CR LF because the block it is added to ends without one. The value is
    // its own number, without quotes like Runs=7, and so a DWORD.
    for (std::size_t i = 0; i < values; ++i)
        e.registry += "\r\nHKEY_CURRENT_USER\\Software\\Hello\\Many :: v" + std::to_string(i) + "=" + std::to_string(i);
    return e;
}

std::size_t linesOf(const fs::path& file)
{
    const std::string text = readFile(file);
    return std::size_t(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST_F(ApplyEntries, RunsIntoOneTargetAreAllTakenBackByOneUninstall)
{
    for (int runs : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(runs) + " runs");
        seedMachine();
        writePackage(everyKind());
        // The second and third runs find values the first one wrote. The uninstall still has to
        // bring back old and red, which stood there before the first run, and not the new and blue
        // a later run found.
        for (int i = 0; i < runs; ++i) {
            const Result r = install();
            ASSERT_EQ(r.exitCode, 0) << r.output;
        }
        Result r = uninstall();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // The counts are those of a single run: repeating it may not count a file twice.
        EXPECT_NE(r.output.find("Uninstall finished: 7 files, 5 folders removed"), std::string::npos) << r.output;
        expectSeededMachineOnly();
        r = uninstall();
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.output.find("there is no record of it"), std::string::npos) << r.output;
    }
}

// Killed as kill -9 would kill it, at moments a seeded generator chooses among the steps its
// record is written ahead in, one in each sixth of them: during the files, the registry lines,
// the INI entries, the shortcut. The uninstall alone, or a new run and its uninstall, leave the machine as before.
TEST_F(ApplyEntries, AKilledRunIsTakenBackByTheUninstallOrByTheNextRunAndItsUninstall)
{
    // A full run first tells how many steps there are. It is taken back before the killed runs
    // begin, so they start from the seeded machine.
    const std::vector<hello::File> files = manyFiles(100);
    seedMachine();
    writePackage(everyKindAnd(40), files);
    Result r = install();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The record gets a line for each step, and three of its lines are not counted as steps. The
    // ASSERT below asks for more than 300, which keeps the sixths wide enough to fall into
    // different parts of the run.
    const std::size_t steps = linesOf(ovsetup::RunRecord::fileOf(target())) - 3;
    ASSERT_GT(steps, 3 * files.size());
    ASSERT_EQ(uninstall().exitCode, 0);

    // Step 3 is the first file's, written under its temporary name and not yet renamed.
    std::vector<std::pair<std::size_t, bool>> kills{{3, false}, {3, true}}; // step, a new run before the uninstall
    // A fixed seed gives the same kill points each time, so a failure can be repeated.
    std::mt19937 pick(51);
    // The ranges meet without gap or overlap: with 360 steps, i = 0 picks from 1 to 60 and i = 5
    // from 301 to 360. Rounds with an odd i make a new run before the uninstall, the even ones go
    // straight to it.
    for (std::size_t i = 0; i < 6; ++i)
        kills.emplace_back(std::uniform_int_distribution<std::size_t>(steps * i / 6 + 1, steps * (i + 1) / 6)(pick),
                           i % 2 == 1);
    for (const auto& [step, nextRunFirst] : kills) {
        SCOPED_TRACE("killed at step " + std::to_string(step) + " of " + std::to_string(steps) +
                     (nextRunFirst ? ", then a new run" : ""));
        seedMachine();
        r = run("/TARGET:" + shellQuoted(target()), "OVSETUP_TEST_HOOK_KILL_AT_STEP=" + std::to_string(step));
        // A shell reports a program ended by a signal as 128 plus the signal's number, 137 for
        // SIGKILL. Another code means that the step was not reached or that the run failed by
        // itself.
        EXPECT_EQ(r.exitCode, 128 + SIGKILL) << r.output;
        // Shows that the kill really fell between writing and renaming; otherwise the clean-up of
        // temporary files would be checked on a run that left none.
        if (step == 3) {
            const std::set<std::string> left = filesBelow(target());
            EXPECT_TRUE(std::any_of(left.begin(), left.end(),
                                    [](const std::string& f) { return f.find(".ovsetup-") != std::string::npos; }));
        }
        // The new run finds a half-done state and the record of it. The uninstall then has to take
        // back the work of both, since the check at the end is the same.
        if (nextRunFirst) {
            r = install();
            ASSERT_EQ(r.exitCode, 0) << r.output;
            // The killed run's temporary files went with the next run.
            for (const std::string& file : filesBelow(target()))
                EXPECT_EQ(file.find(".ovsetup-"), std::string::npos) << file;
        }
        r = uninstall();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        expectSeededMachineOnly();
    }
}

// One run at a time per target: one that finds another setup at work stops, naming the target,
// and changes nothing; two started at once leave nothing behind the uninstall.
TEST_F(ApplyEntries, OneRunAtATimeIntoATarget)
{
    seedMachine();
    // The 100 files give two runs started together more time to overlap.
    writePackage(everyKind(), manyFiles(100));
    const std::string busy = "The target folder is in use by another setup: " + target().string();
    {
        // Held as another setup holds it.
        const fs::path lock = ovsetup::RunRecord::lockOf(target());
        fs::create_directories(lock.parent_path());
        // flock() locks go with the open file, and an inherited descriptor would keep the lock
        // held after the close below. O_CLOEXEC keeps it out of the engines started meanwhile.
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        // The uninstall has no record to work from here and still has to name the busy folder, so
        // the lock is looked at before the record.
        for (const bool uninstalling : {false, true}) {
            SCOPED_TRACE(uninstalling ? "uninstall" : "install");
            const Result r = uninstalling ? uninstall() : install();
            EXPECT_EQ(r.exitCode, 1) << r.output;
            EXPECT_NE(r.output.find(busy), std::string::npos) << r.output;
            EXPECT_EQ(filesBelow(target()), (std::set<std::string>{"DESTDIR/notes.txt", "WINDIR/shared.ini"}));
            EXPECT_EQ(regString(reg::Root::CurrentUser, "Software\\Tarnwick", "Mode"), "old");
            EXPECT_FALSE(fs::exists(ovsetup::RunRecord::fileOf(target())));
        }
        ::close(fd);
    }

    // Which of the two gets the lock first is up to chance, so it is tried more than once.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE("two at once, attempt " + std::to_string(attempt + 1));
        seedMachine();
        const std::string one = "cd " + shellQuoted(package()) + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                                shellQuoted(binDir() / "ovsetup") + " /QUIET /TARGET:" + shellQuoted(target());
        // Both run in the background of one shell, and wait holds it until both have ended. Each
        // echoes its own exit code, because the shell's covers neither.
        const auto both = runForResult("(" + one + "; echo \"first=$?\") & (" + one + "; echo \"second=$?\") & wait");
        const bool firstDone = both.output.find("first=0") != std::string::npos;
        const bool secondDone = both.output.find("second=0") != std::string::npos;
        // One may start its work after the other has finished, so two successes are allowed, but
        // two refusals are not.
        EXPECT_TRUE(firstDone || secondDone) << both.output;
        // One that did not run says why, and nothing else went wrong.
        if (!firstDone || !secondDone) {
            EXPECT_NE(both.output.find(busy), std::string::npos) << both.output;
        }
        const Result r = uninstall();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        expectSeededMachineOnly();
    }
}

// A file the end user changed since the setup wrote it is theirs: the uninstall keeps it and says
// so. One changed back to what the setup wrote goes.
TEST_F(ApplyEntries, TheUninstallKeepsAFileChangedSinceTheSetupWroteIt)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        bool kept;
    } cases[] = {
        {"a line appended in place", [](const fs::path& f) { std::ofstream(f, std::ios::app) << "my own note\r\n"; },
         true},
        {"cut short in place", [](const fs::path& f) { fs::resize_file(f, 10); }, true},
        {"the same bytes written again in place",
         [](const fs::path& f) {
             // Read before the stream is opened, because opening with trunc empties the file. The
             // same bytes with a new time count as unchanged: what matters is the content.
             const std::string bytes = readFile(f);
             std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
         },
         false},
        {"replaced by another file",
         [](const fs::path& f) {
             // The rename puts another file with its own inode under the name, unlike the cases
             // that write in place.
             writeFile(f.string() + ".new", "another text");
             fs::rename(f.string() + ".new", f);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seedMachine();
        writePackage(everyKind());
        ASSERT_EQ(install().exitCode, 0);
        const fs::path readme = target() / "DESTDIR/readme.txt";
        struct stat before {};
        ASSERT_EQ(::stat(readme.c_str(), &before), 0);
        c.change(readme);
        const std::string changed = readFile(readme);

        const Result r = uninstall();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::string said = "Kept " + readme.string() + ": it was changed after the setup wrote it";
        EXPECT_EQ(r.output.find(said) != std::string::npos, c.kept) << r.output;
        EXPECT_EQ(fs::exists(readme), c.kept);
        if (c.kept) {
            EXPECT_EQ(readFile(readme), changed);
        }
        std::set<std::string> expected{"DESTDIR/notes.txt", "WINDIR/shared.ini"};
        if (c.kept) expected.insert("DESTDIR/readme.txt");
        EXPECT_EQ(filesBelow(target()), expected);
        // A kept file does not hold back the rest: the registry is cleaned and the exit code is 0
        // all the same.
        EXPECT_NE(reg::keyExists(reg::Root::CurrentUser, "Software\\Hello"), reg::ErrorSuccess);
    }
}

namespace {

// A record line for a file as the engine writes one, with the identity it has now.
std::string fileLine(const fs::path& file)
{
    // Device, inode, size and hash are read from the real file, so the line is right in all but
    // the place it names. A refusal can then only come from the path.
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const auto content = ovsetup::contentOf(fd);
    ::close(fd);
    return "file\t" + file.parent_path().string() + "\t" + file.filename().string() + "\t" + std::to_string(st.st_dev) +
           "\t" + std::to_string(st.st_ino) + "\t" + std::to_string(content ? content->size : 0) + "\t" +
           (content ? content->hash : "") + "\t0\n";
}

} // namespace

// The uninstall trusts no more of its record than a run into the target could have written: a
// line naming another place, or one that is no record line, is refused and reported and removes
// nothing; the rest of the record is taken back.
TEST_F(ApplyEntries, TheUninstallRefusesRecordLinesNamingPlacesNoRunWroteTo)
{
    const fs::path elsewhere = testDir() / "elsewhere";
    struct Case {
        const char* name;
        // A function and not a text, because the inode is known only after the files have been
        // made anew in each round.
        std::function<std::string()> line; // appended to the record
        const char* refused;
    } cases[] = {
        {"a file outside the target", [&] { return fileLine(elsewhere / "mine.txt"); }, "outside the target folder"},
        {"a folder outside the target", [&] { return "folder\t" + testDir().string() + "\telsewhere-empty\t1\t1\n"; },
         "outside the target folder"},
        {"an INI entry outside the target",
         [&] { return "ini\t" + (elsewhere / "my.ini").string() + "\tMine\tKey\t0\t\t0\n"; },
         "outside the target folder"},
        {"an INI file outside the target", [&] { return "inifile\t" + (elsewhere / "empty.ini").string() + "\n"; },
         "outside the target folder"},
        {"temporary files outside the target",
         [&] { return "temp\t" + elsewhere.string() + "\t.mine.txt.ovsetup-1-\n"; }, "outside the target folder"},
        {"a path through \"..\"", [&] { return fileLine(target() / "../elsewhere/mine.txt"); }, "is malformed"},
        {"a bad escape", [] { return std::string("file\t%ZZ\tx\t1\t1\t1\t00\t0\n"); }, "is malformed"},
        {"a line of no kind", [] { return std::string("erase\t/\n"); }, "is malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seedMachine();
        fs::remove_all(elsewhere);
        writeFile(elsewhere / "mine.txt", "the end user's own");
        writeFile(elsewhere / "my.ini", "[Mine]\r\nKey=1\r\n");
        writeFile(elsewhere / "empty.ini", "");
        // Its name begins with the text of the temp line, .mine.txt.ovsetup-1-, so it would go if
        // that line were obeyed.
        writeFile(elsewhere / ".mine.txt.ovsetup-1-0", "looks like a temporary file");
        fs::create_directories(testDir() / "elsewhere-empty");
        writePackage(everyKind());
        ASSERT_EQ(install().exitCode, 0);
        // Added behind the engine's own lines once the installation has ended, so the record is
        // complete apart from this line and has to be taken back.
        std::ofstream(ovsetup::RunRecord::fileOf(target()), std::ios::app) << c.line();

        const Result r = uninstall();
        // One refused line makes the exit code 1 even though the rest was undone, as the last
        // check of the round shows.
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("Refused line"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.refused), std::string::npos) << r.output;
        EXPECT_EQ(filesBelow(elsewhere),
                  (std::set<std::string>{".mine.txt.ovsetup-1-0", "empty.ini", "mine.txt", "my.ini"}));
        EXPECT_EQ(readFile(elsewhere / "my.ini"), "[Mine]\r\nKey=1\r\n");
        EXPECT_TRUE(fs::exists(testDir() / "elsewhere-empty"));
        expectSeededMachineOnly();
    }
}

// A record belongs to the target it is stored for: one copied under another folder's name is
// refused whole, and the files of one made to name that folder lie outside it and stay.
TEST_F(ApplyEntries, ARecordIsBoundToItsTarget)
{
    const fs::path other = testDir() / "other";
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "its target line changed to the other folder" : "copied as it is");
        seedMachine();
        fs::remove_all(other);
        writeFile(other / "DESTDIR/readme.txt", "the other folder's own");
        writePackage(everyKind());
        ASSERT_EQ(install().exitCode, 0);
        std::string record = readFile(ovsetup::RunRecord::fileOf(target()));
        // Only the line naming the target is changed; the file lines still name the first folder.
        // That gets past the check of the record's owner, and then those files lie outside the
        // folder asked for.
        if (renamed) {
            const std::string line = "target\t" + target().string() + "\n";
            record.replace(record.find(line), line.size(), "target\t" + other.string() + "\n");
        }
        writeFile(ovsetup::RunRecord::fileOf(other), record);

        Result r = run("/UNINSTALL:" + shellQuoted(other));
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(renamed ? "outside the target folder" : "belongs to " + target().string()),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(filesBelow(other), (std::set<std::string>{"DESTDIR/readme.txt"}));
        // The 5 installed files, HELLO.INI, and the seeded notes.txt and shared.ini make 8; the
        // shortcut lies elsewhere.
        EXPECT_EQ(filesBelow(target()).size(), 8u);
        // A record refused whole leaves the shortcut as well. It lies outside both folders, so
        // nothing is asked about it when the refusal is for places outside the target.
        if (!renamed) {
            EXPECT_TRUE(fs::exists(programs() / "Hello"));
        }
        fs::remove(ovsetup::RunRecord::fileOf(other));

        // The refused try may not have damaged the true record: the uninstall of the first folder
        // still works in full.
        r = uninstall();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        expectSeededMachineOnly();
    }
}

// A record the engine wrote before it kept sizes and hashes (files known by their identity on the
// disk alone) is still taken back, by the uninstall alone and after a new run into the folder.
TEST_F(ApplyEntries, ARecordWithoutHashesIsStillTakenBack)
{
    for (const bool nextRunFirst : {false, true}) {
        SCOPED_TRACE(nextRunFirst ? "a new run first" : "the uninstall alone");
        seedMachine();
        writePackage(everyKind());
        ASSERT_EQ(install().exitCode, 0);
        // The record as that engine wrote it: its own first line, files as folder, name, device, inode.
        const fs::path file = ovsetup::RunRecord::fileOf(target());
        std::istringstream in(readFile(file));
        std::string older = "ovsetup record 1\n";
        // Drops the present first line and the kinds file?, folder?, temp and place. The question
        // mark keeps the plain file lines from being caught, as these go on with a tab.
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("ovsetup record", 0) == 0 || line.rfind("file?", 0) == 0 || line.rfind("folder?", 0) == 0 ||
                line.rfind("temp\t", 0) == 0 || line.rfind("place\t", 0) == 0)
                continue;
            if (line.rfind("file\t", 0) == 0) {
                // The fifth tab stands behind the inode: the ones before it follow the word file,
                // the folder, the name and the device. Cutting there removes the size, the hash
                // and the last field.
                std::size_t tab = 0;
                for (int field = 0; field < 5; ++field)
                    tab = line.find('\t', tab + 1);
                line.resize(tab);
            }
            older += line + "\n";
        }
        writeFile(file, older);
        // The new run meets a record without hashes and has to go on from it, or the uninstall
        // could not restore what stood before the first run.
        if (nextRunFirst) {
            ASSERT_EQ(install().exitCode, 0);
        }
        const Result r = uninstall();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        expectSeededMachineOnly();
    }
}

TEST(IniEntryRules, WhatAnIniFileCanNotKeep)
{
    using ovsetup::inirules::Part;
    // What is refused depends on the part: = is kept in a section name but not in a key, and
    // brackets are kept in a value. A line feed is refused in all three, and an empty value is
    // kept.
    struct {
        Part part;
        const char* text;
        const char* refused; // nullptr: kept
    } cases[] = {
        {Part::SectionName, "Paths", nullptr},
        {Part::SectionName, "Pa]ths", "\"]\""},
        {Part::SectionName, "[Paths", "\"[\""},
        {Part::SectionName, "a=b", nullptr},
        {Part::SectionName, "Pa\rths", "a carriage return"},
        {Part::SectionName, "Pa\nths", "a line feed"},
        {Part::Key, "Docs", nullptr},
        {Part::Key, "Do=cs", "\"=\""},
        {Part::Key, "Do[cs", "\"[\""},
        {Part::Key, "Docs]", "\"]\""},
        {Part::Key, "Do\ncs", "a line feed"},
        {Part::Value, "a [b] = c", nullptr},
        {Part::Value, "one\rtwo", "a carriage return"},
        {Part::Value, "one\ntwo", "a line feed"},
        {Part::Value, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const char* refused = ovsetup::inirules::refusedCharacter(c.part, c.text);
        // Both pointers become strings, so the texts are compared and not the addresses, and null
        // reads as empty.
        EXPECT_EQ(refused ? std::string(refused) : "", c.refused ? std::string(c.refused) : "");
    }
    EXPECT_EQ(ovsetup::inirules::refusal(Part::Key, "Do=cs"), "the key holds \"=\", which an INI file can not keep");
    EXPECT_EQ(ovsetup::inirules::refusal(Part::Value, "plain"), "");

    // Lines of a block, read as the engine reads them.
    struct {
        // Blanks around a line do not count, and its form decides. [a=b] ends with ] and is a
        // section, and [Pa]ths] is one named Pa]ths; [x]=y is a key holding [. The first = parts
        // key and value, so k = [one] = two keeps its brackets in the value. The line naming the
        // file, a line starting with ; and text without = are not refused.
        const char* line;
        const char* refusal; // "" kept
    } lines[] = {
        {"-- %DESTDIR\\[A]=B.INI --", ""},
        {";[x]=y", ""},
        {"just text", ""},
        {"  [Pa]ths]\t", "the section name holds \"]\", which an INI file can not keep"},
        {"[a=b]", ""},
        {" Do[cs = x", "the key holds \"[\", which an INI file can not keep"},
        {"[x]=y", "the key holds \"[\", which an INI file can not keep"},
        {"k = [one] = two", ""},
        {"k = one\rtwo ", "the value holds a carriage return, which an INI file can not keep"},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line);
        EXPECT_EQ(ovsetup::inirules::lineRefusal(l.line), l.refusal);
    }
}
