// An installation applies what the project asks beyond the files: registry lines, INI entries,
// shortcuts. The Hello package gets them, is installed headless by the real engine, and taken
// back with /UNINSTALL:, which leaves what was there before as it was.
#include "setup-engine/Installer.h"
#include "setup-engine/tests/HelloPackage.h"

#include "platform/IniFile.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace reg = orvane::platform::registry;
using orvane::test::binDir;
using orvane::test::filesBelow;
using orvane::test::readFile;
using orvane::test::runForResult;
using orvane::test::shellQuoted;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

// What a project adds to the Hello package: OVSETUP.INF sections put before [FileListInfo].
struct Extras {
    std::string registry; // the [Registry] block, CR LF between the lines
    std::string ini;      // the [INIFiles] block, ">" in front of every line
    std::string programGroup = "Hello";
};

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

class ApplyEntries : public testing::Test {
protected:
    fs::path package() const { return testDir() / "pkg"; }
    fs::path target() const { return testDir() / "installed"; }
    fs::path programs() const
    {
        return orvane::platform::prefixDir() / "drive_c/Users" / orvane::platform::userName() /
               "AppData/Roaming/Microsoft/Windows/Start Menu/Programs";
    }

    // The Hello package with a shortcut (in the group's submenu) on hello.cmd.
    void writePackage(const Extras& e)
    {
        const std::vector<hello::File> files = hello::files();
        hello::writePackage(package(), files, 2);
        writeFile(package() / "OVSETUP.INF", setupInf(e, files.size()));
        std::string list = hello::fileListInf(files);
        const std::string plain = "F1=hello.cmd;%DESTDIR;" + std::to_string(files[0].content.size()) + ";" +
                                  files[0].shortFolder + "; ;D ;1; ; ; ; ;0;";
        const std::size_t at = list.find(plain);
        ASSERT_NE(at, std::string::npos);
        list.replace(at, plain.size(),
                     "F1=hello.cmd;%DESTDIR;" + std::to_string(files[0].content.size()) + ";" + files[0].shortFolder +
                         ";Icon> ;D ;1;Say hello ;/loud ; ;%DESTDIR\\logo.bmp ;0;");
        writeFile(package() / "FILELIST.INF", list);
    }

    Result run(const std::string& args)
    {
        auto r = runForResult("cd " + shellQuoted(package()) + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                              shellQuoted(binDir() / "ovsetup") + " /QUIET " + args);
        return {r.exitCode, r.output};
    }
    Result install() { return run("/TARGET:" + shellQuoted(target())); }
    Result uninstall() { return run("/UNINSTALL:" + shellQuoted(target())); }
};

std::optional<std::string> regString(reg::Root root, const std::string& key, const std::string& name)
{
    reg::Value v;
    if (reg::getValue(root, key, name, v) != reg::ErrorSuccess) return std::nullopt;
    if (v.type == reg::RegDword) return "dword:" + std::to_string(static_cast<unsigned char>(v.data[0]));
    if (v.type == reg::RegBinary) return "binary:" + std::to_string(v.data.size());
    if (!v.data.empty() && v.data.back() == '\0') v.data.pop_back();
    return v.data;
}

void seedRegistry(reg::Root root, const std::string& key, const std::string& name, const std::string& text)
{
    ASSERT_EQ(reg::createKey(root, key), reg::ErrorSuccess);
    ASSERT_EQ(reg::setValue(root, key, name, reg::RegSz, reg::stringData(text)), reg::ErrorSuccess);
}

} // namespace

TEST_F(ApplyEntries, InstallsRegistryIniAndShortcutAndUninstallTakesBackOnlyThose)
{
    // What the author's machine holds before: an older value the setup replaces, a value the
    // setup deletes, other values and files it never touches.
    seedRegistry(reg::Root::CurrentUser, "Software\\Tarnwick", "Owner", "kept");
    seedRegistry(reg::Root::CurrentUser, "Software\\Tarnwick", "Mode", "old");
    seedRegistry(reg::Root::CurrentUser, "Software\\Tarnwick", "Stale", "deleted at install");
    writeFile(target() / "WINDIR/shared.ini", "[Shared]\r\nColour=red\r\nSize=2\r\n");
    writeFile(target() / "DESTDIR/notes.txt", "the author's own");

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
    e.ini = ">-- %DESTDIR\\HELLO.INI --\r\n>[Paths]\r\n>Docs=%DESTDIR\\Docs\r\n>\r\n"
            ">-- SHARED.INI --\r\n>[Shared]\r\n>Colour=blue\r\n>[Hello]\r\n>Company=%COMPANY";
    writePackage(e);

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

    r = uninstall();
    ASSERT_EQ(r.exitCode, 0) << r.output;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(target());
        fs::remove_all(programs());
        seedRegistry(reg::Root::CurrentUser, "Software\\Tarnwick", "Mode", "old");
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
        EXPECT_FALSE(fs::exists(orvane::platform::prefixDir() / "setup-records") &&
                     !fs::is_empty(orvane::platform::prefixDir() / "setup-records"));
    }
}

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
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Setup screen of \"Hello\""), std::string::npos) << r.output;
}

TEST_F(ApplyEntries, TheUninstallAsksThroughItsHookAndKeepsEverythingWhenRefused)
{
    writePackage(Extras{});
    ovsetup::Options options;
    options.packageFolders = {package()};
    options.quiet = true;
    options.target = target();
    std::ostringstream out, err;
    ASSERT_EQ(ovsetup::run(options, out, err), 0) << out.str() << err.str();
    const std::set<std::string> installed = filesBelow(target());

    std::vector<ovsetup::UninstallQuestion> asked;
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
