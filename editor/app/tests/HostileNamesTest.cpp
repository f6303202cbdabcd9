// Hostile and broken names in a shared project, built by the real ov as a child process: each
// case starts from the example project with one field or file changed. A name the builder
// joins to a folder never leads out of it, and a row the setup could not install stops the
// build by name before anything is written.
#include "BatchFixture.h"

#include <functional>

namespace {

using namespace orvane::test;
using HostileNames = BatchFixture;

// One project the builder must refuse. `change` spoils the restored example, `switches` go to the
// build, and `message` is searched for in the log, so a case may give only the telling part.
struct Case {
    const char* what;
    std::function<void(HostileNames&)> change;
    const char* switches;
    std::string message; // a part of the logged message
};

// Restores the example before applying the change, so cases don't build on each other and can run
// in any order. A refusal means exit code 1, the expected message in the log, untouched sentinel
// files and an empty package folder. These are all EXPECT checks, so one failing case doesn't stop
// the rest.
void expectRefused(HostileNames& t, const Case& c)
{
    SCOPED_TRACE(c.what);
    t.restoreExample();
    c.change(t);
    EXPECT_EQ(t.build(c.switches), 1);
    const std::string log = readFile(HostileNames::log());
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    HostileNames::expectSentinelsIntact();
    EXPECT_TRUE(filesBelow(HostileNames::package()).empty()) << "nothing is written before the checks pass";
}

// The text of the example project with `from` replaced by `to` (first occurrence).
void replaceInProject(const std::string& from, const std::string& to)
{
    std::string text = readFile(HostileNames::projectFile());
    const std::size_t at = text.find(from);
    // Without this check a text that no longer matches would leave the project unchanged, and the
    // case would build the plain example. The assertion leaves only this helper; the caller
    // carries on.
    ASSERT_NE(at, std::string::npos) << from;
    writeFile(HostileNames::projectFile(), text.replace(at, from.size(), to));
}

// Must match the row in the example project character for character, because replaceInProject
// searches for it literally.
const std::string ReadmeRow = "F2=readme.txt;%DESTDIR;0.2;2024-05-01;12:00;;D;1;txt;.\\files\\readme.txt;";

// The same row with only name, destination and component exchanged; the source path stays
// .\files\readme.txt. With "readme.txt", "%DESTDIR" and "1" it gives ReadmeRow again.
std::string readmeRowWith(const std::string& name, const std::string& destination, const std::string& component)
{
    return "F2=" + name + ";" + destination + ";0.2;2024-05-01;12:00;;D;" + component + ";txt;.\\files\\readme.txt;";
}

TEST_F(HostileNames, NamesJoinedToAFolderStayInIt)
{
    // Returns the change for a case instead of making it, since expectRefused must restore the
    // example first. The captured pointers are to string literals, which outlive the closure.
    auto line = [](const char* section, const char* key, const char* value) {
        return [=](HostileNames&) { setProjectLine(section, key, value); };
    };
    const Case cases[] = {
        {"self-extracting program up and out",
         line("InstallOptionsInternet", "SelfExtractFilename", "..\\..\\..\\victim\\a.txt"), "/INTERNET",
         "([InstallOptionsInternet] SelfExtractFilename) is not a plain file name!"},
        {"self-extracting program beside the package",
         line("InstallOptionsInternet", "SelfExtractFilename", "..\\victim\\a.txt"), "/USB",
         "([InstallOptionsInternet] SelfExtractFilename) is not a plain file name!"},
        {"setup program up and out", line("InstallOptions", "SetupName", "..\\victim\\a.txt"), "/CD",
         "The name of the setup program '..\\victim\\a.txt' ([InstallOptions] SetupName) is not a plain file name!"},
        {"setup program on a drive", line("InstallOptions", "SetupName", "C:\\victim.exe"), "/CD",
         "([InstallOptions] SetupName) is not a plain file name!"},
        {"setup program a device", line("InstallOptions", "SetupName", "NUL.exe"), "/CD",
         "([InstallOptions] SetupName) is not a plain file name!"},
        {"language file up and out", line("Language", "LanguageFile", "..\\..\\..\\victim\\a.txt"), "/CD",
         "The language file '..\\..\\..\\victim\\a.txt' ([Language] LanguageFile) is not a plain file name!"},
        {"language file by a slash", line("Language", "LanguageFile", "../../../victim/a.txt"), "/CD",
         "([Language] LanguageFile) is not a plain file name!"},
        {"destination out of the folder structure",
         [](HostileNames&) {
             // The row alone is not the whole case: the editor settings and
             // KeepCompressedFilesOneAndOne are set as well, so that the destination has to map to
             // a folder inside the package. The three ".." steps then climb out of it.
             writeEditorSettings(true, true);
             setProjectLine("Compression", "KeepCompressedFilesOneAndOne", "1");
             replaceInProject(ReadmeRow, readmeRowWith("readme.txt", "%DESTDIR\\..\\..\\..\\victim", "1"));
         },
         "/CD",
         "The destination folder '%DESTDIR\\..\\..\\..\\victim' of the file 'README.TXT' does not map to a folder "
         "inside the setup package!"},
        {"destination on a drive in the folder structure",
         [](HostileNames&) {
             // Unlike the case above, the first setting is off and the destination names a drive
             // instead of climbing with "..".
             writeEditorSettings(false, true);
             setProjectLine("Compression", "KeepCompressedFilesOneAndOne", "1");
             replaceInProject(ReadmeRow, readmeRowWith("readme.txt", "%Z:\\tmp", "1"));
         },
         "/CD", "does not map to a folder inside the setup package!"},
    };
    for (const Case& c : cases)
        expectRefused(*this, c);
}

TEST_F(HostileNames, SourcesAreNeverDroppedSilently)
{
    // A relative source whose absolute path is longer than 255 bytes is packed and installed.
    const std::string longName(130, 'n');
    // Two nested folders of 130 characters each: every single name stays below the usual limit of
    // 255 bytes for a file name, while the path as a whole exceeds it.
    const fs::path deep = cDrive() / "Hello/files" / longName / longName;
    fs::create_directories(deep);
    fs::copy_file(m_example / "files/docs/guide.txt", deep / "guide.txt");
    const std::string relative = ".\\files\\" + longName + "\\" + longName + "\\guide.txt";
    // Dropping the leading dot and adding C:\Hello gives 8 + 278 = 286 characters. The check makes
    // sure the case really passes 255 if the names are ever shortened.
    ASSERT_GT(("C:\\Hello" + relative.substr(1)).size(), 255u);
    replaceInProject(".\\files\\docs\\guide.txt", relative);
    ASSERT_EQ(build("/CD"), 0) << readFile(log());
    const fs::path target = testDir() / "installed";
    // Installs the package just built, so a row that was packed but not installed is caught too.
    // Both builds and installs are asserted, as the comparison below needs the installed file.
    ASSERT_EQ(
        exitCodeOf("'" + (package() / "SETUP.EXE").string() + "' /QUIET '/TARGET:" + target.string() + "' >/dev/null"),
        0);
    // Compared with the untouched example rather than with the deep copy the build read.
    EXPECT_EQ(readFile(target / "DESTDIR/Docs/guide.txt"), readFile(m_example / "files/docs/guide.txt"));
    expectSentinelsIntact();

    // A source that is not there stops the checks by the row's name.
    const Case cases[] = {
        {"relative source missing", [](HostileNames&) { fs::remove(cDrive() / "Hello/files/docs/guide.txt"); }, "/CD",
         "The file 'GUIDE.TXT' is not at its source path 'C:\\Hello\\files\\docs\\guide.txt'. One or more files in "
         "the file list are not in their specified source paths!"},
        {"source folder missing", [](HostileNames&) { fs::remove_all(cDrive() / "Hello/files/docs"); }, "/INTERNET",
         "The file 'GUIDE.TXT' is not at its source path 'C:\\Hello\\files\\docs\\guide.txt'. One source folder to a "
         "file in the file list doesn't exists!"},
    };
    // The restore in expectRefused also undoes the long path set above; otherwise the row would
    // not point at the file these cases delete.
    for (const Case& c : cases)
        expectRefused(*this, c);
}

TEST_F(HostileNames, RowsTheSetupWouldRefuseStopTheBuild)
{
    // Takes its strings by value and copies them into the closure, which runs only after this call
    // has returned.
    auto readmeRow = [](std::string name, std::string destination, std::string component) {
        return [=](HostileNames&) { replaceInProject(ReadmeRow, readmeRowWith(name, destination, component)); };
    };
    const std::string canNot = "in the file list can not be installed by the setup: ";
    // The length 12 in the NUL case counts "readme.txt" (10), the NUL and the "x"; without it the
    // string would end at the NUL and be the correct name. The long destination is "%DESTDIR\" (9)
    // plus 2 << 20 (2097152) letters, hence the 2097161 bytes in its message. Component 12 is a
    // number but outside 0 to 9, while "x" is no number at all.
    const Case cases[] = {
        {"name other than the source's", readmeRow("setup.inf", "%DESTDIR", "1"), "/CD",
         "The file 'SETUP.INF' " + canNot + "its name is not the name of its source file 'readme.txt'!"},
        {"name up a folder", readmeRow("..\\readme.txt", "%DESTDIR", "1"), "/CD",
         "its name is not the name of its source file 'readme.txt'!"},
        {"empty name", readmeRow("", "%DESTDIR", "1"), "/CD",
         "The file '' " + canNot + "its name is not the name of its source file"},
        {"name with a NUL", readmeRow(std::string("readme.txt\0x", 12), "%DESTDIR", "1"), "/CD",
         "its name is not the name of its source file"},
        {"component 12", readmeRow("readme.txt", "%DESTDIR", "12"), "/CD",
         "The file 'README.TXT' " + canNot + "its component '12' is not a number from 0 to 9!"},
        {"component not a number", readmeRow("readme.txt", "%DESTDIR", "x"), "/INTERNET",
         "its component 'x' is not a number from 0 to 9!"},
        {"destination of megabytes", readmeRow("readme.txt", "%DESTDIR\\" + std::string(2 << 20, 'd'), "1"), "/CD",
         "the destination folder is 2097161 bytes long, more than 1024!"},
    };
    for (const Case& c : cases)
        expectRefused(*this, c);
}

} // namespace
