/*
 * Runs the checks made before a setup is built and pins down what each one reports. A check
 * returns true to stop the build and speaks through a message box or, in batch mode, through the
 * build log. Many tests are tables: a row starts from reset(), changes the global project state
 * through its arrange function, calls a check and compares the result, the text and the title. The
 * order matters, because reset() wipes what arrange sets and also turns batch mode off, so batch()
 * has to come after both. The later tables go through expectStops, which compares only the start
 * of the text.
 */
#include "editor/builder/BuildChecks.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"

#include "editor/project/Korb2000Bindings.h"
#include "platform/Registry.h"

#include "BuildFixture.h"

#include <cstring>

namespace {

using namespace buildtest;
namespace C = ov::CreateSetupFile;

// The using lines make protected fixture members public. The case lambdas and the free function
// expectStops reach them through a BuildChecks reference, where protected access would not
// compile.
class BuildChecks : public BuildTest {
public:
    using BuildTest::addFile;
    using BuildTest::messages;
    using BuildTest::reset;

    // Batch mode with a build log on C:.
    void batch()
    {
        // Call this after reset(), which clears both the mode and the command line. Recorded
        // messages and queued answers are left as they are.
        ov::bBatchBuildMode = true;
        // The log path lies outside the folders reset() removes, so text from an earlier case
        // would still be there if the log were not deleted here.
        ov::BatchBuild::setCommandLine({q("p.ovp"), q("/BUILD"), q("/LOG:C:\\build.log")});
        ov::ErrorMessageWithLog::DeleteLogFile(); // as each batch run starts: the log gathers one run
    }
    // The raw bytes of the whole log, line ends included. Tests compare it in full, so one extra
    // logged line makes them fail.
    std::string logText() const { return orvane::test::readFile(cPath("build.log")); }
    // After reset() row 0 is readme.txt and row 1 is app.exe; the first file a test adds becomes
    // row 2. Fetch the row again after addFile, since appending may move the rows.
    ov::FileListRow& row(int i) { return ov::mainForm().ListViewFiles.rows[i]; }
};

// Each stopping case runs twice, first as in the editor and then as a batch build, so that both
// ways of reporting carry the same text. Cases that let the build go on run only the first half.
TEST_F(BuildChecks, MessagesThatStop)
{
    // The lambdas capture nothing and get the fixture as an argument, so the table can be built
    // before any project state is arranged. The text has two uses: it is the expected message, and
    // being empty or not it gives the expected return value.
    struct Case {
        const char* what;
        std::function<void(BuildChecks&)> arrange;
        std::function<bool()> check;
        const char* text; // "" when the check lets the build go on
        const char* title;
    };
    // The word passed in becomes part of the message: "simulate" gives "Can not simulate!".
    auto projectReady = [] { return C::CheckProjectReady(q("simulate")); };
    const Case cases[] = {
        {"ready", [](BuildChecks&) {}, projectReady, "", ""},
        {"no files", [](BuildChecks&) { ov::mainForm().ListViewFiles.rows.clear(); }, projectReady,
         "Can not simulate! There are no files in the file list!", "Error"},
        {"no main folder", [](BuildChecks&) { ov::mainForm().tDestinationDirectory.clear(); }, projectReady,
         "Can not simulate! No main destination folder is specified!", "Error"},
        {"no project name", [](BuildChecks&) { ov::mainForm().tProjectName.clear(); }, projectReady,
         "Can not simulate! You must first specify a project name!", "Error"},
        {"language file missing", [](BuildChecks&) { ov::optionsData().sLanguageFile = q("GERMAN.LNG"); },
         C::CheckLanguageFileExists,
         "Can not find specified language file (GERMAN.LNG). This error may occur if you have moved your project file "
         "(.OVP file) to another computer, but you have not copied the language file to that computer. ",
         "Error"},
        {"64-bit main folder", [](BuildChecks&) {}, [] { return C::CheckMainFolderVariables(q("%PROGRAMFILES64\\X")); },
         "The %PROGRAMFILES32 and %PROGRAMFILES64 variables can not be used with the main destination folder! Only the "
         "%PROGRAMFILES variable is allowed. You must update the main destination folder before you can create a setup "
         "package.",
         "Bad variable"},
        {"no destination", [](BuildChecks& t) { t.row(1).at(ov::FileColumn::Destination).clear(); },
         C::CheckEveryFileHasDestination,
         "The file 'APP.EXE' has no destination folder! All files must have a destination folder. Aborting!", "Error"},
        {"marked missing", [](BuildChecks& t) { t.row(0).at(ov::FileColumn::Destination) = q("<File is missing>"); },
         C::CheckNoMissingFiles,
         "The file 'README.TXT' is marked with '<File is missing>'! Aborting! Update the file list and try again.",
         "Error"},
        {"UNC source",
         [](BuildChecks& t) { t.row(0).at(ov::FileColumn::SourcePath) = q("\\\\server\\share\\readme.txt"); },
         C::CheckNoUncSourcePaths,
         "The source file path to the file 'README.TXT' is a UNC path (starts with '\\\\')! Orvane does not support "
         "UNC "
         "paths. You must choose the file from a drive that has a drive letter. If needed you can copy the file to "
         "another drive. Or you can add (map) a drive letter to the drive (e.g. 'Z:').",
         "Error"},
        {"uninstall icon without shortcuts",
         [](BuildChecks&) {
             // The two rows from reset() have no shortcut placement, so with these options the
             // uninstall icon would be the only shortcut in the project.
             ov::optionsData().bUninstallSupport = true;
             ov::optionsData().bCreateUninstallIcon = true;
         },
         C::CheckUninstallIcon,
         "Can not create! You have chosen to create an uninstall icon (shortcut) but there are no icons specified for "
         "others files in the file list. At least one more file must have an icon (shortcut).",
         "Bad combination"},
        {"uninstall icon with an old-style shortcut",
         [](BuildChecks& t) {
             // Same options as the case before; the placement text in row 1 is the only
             // difference, and it is enough to let the build go on.
             ov::optionsData().bUninstallSupport = true;
             ov::optionsData().bCreateUninstallIcon = true;
             t.row(1).at(ov::FileColumn::ShortcutPlacement) = q("Ikon");
         },
         C::CheckUninstallIcon, "", ""},
        {"INI file named with %SYSDIR64",
         [](BuildChecks&) { ov::mainForm().editINIList = q("-- %SYSDIR64\\a.ini --\r\n[S]\r\nk=v\r\n"); },
         C::CheckIniSysDir64,
         "The %SYSDIR64 variable can not be used with an INI filename or INI file section! The %SYSDIR64 variable can "
         "only be used when setting av value. You must update the contents of the 'INI files' tab.",
         "Bad variable found"},
        {"INI variable in small letters", [](BuildChecks&) { ov::mainForm().editINIList = q("[%sysdir64\\x]\r\n"); },
         C::CheckIniSysDir64, "", ""},
        {"INI section with %PROGRAMFILES64",
         [](BuildChecks&) { ov::mainForm().editINIList = q("-- a.ini --\r\n[%PROGRAMFILES64\\x]\r\n"); },
         C::CheckIniProgramFiles64,
         "The %PROGRAMFILES64 variable can not be used with an INI filename or INI file section! The %PROGRAMFILES64 "
         "variable can only be used when setting av value. You must update the contents of the 'INI files' tab.",
         "Bad variable found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Arrange functions change global state, so without this a case would inherit the changes
        // of the one before it.
        reset();
        c.arrange(*this);
        const bool stop = c.check();
        // Looks at the first character of the text: an empty string begins with its terminating
        // zero, so the check is then expected to return false.
        EXPECT_EQ(stop, *c.text != 0);
        if (!stop) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        // An ASSERT, because the next lines index messages[0]. It leaves the whole test, so the
        // remaining cases do not run after a failure here.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(messages[0].title, c.title);

        // In a batch build the same message goes to the log.
        reset();
        // The reset just above undid the arrangement, so it is made again before the mode is
        // switched.
        c.arrange(*this);
        batch();
        EXPECT_TRUE(c.check());
        EXPECT_TRUE(messages.empty());
        // The log takes the text and a line end but not the title, which belongs to the message
        // box alone.
        EXPECT_EQ(logText(), std::string(c.text) + "\r\n");
        // reset() cleared this flag, so it can only have been set since then, in the batch half of
        // the case.
        EXPECT_TRUE(ov::bBatchBuildError);
    }
}

// Covers a system file sent elsewhere than %SYSDIR. Here Yes means go on and No means stop.
TEST_F(BuildChecks, SystemFileDestinations)
{
    // A system file that goes to %SYSDIR raises no question. The same row is then moved to
    // %SYSDIR32, which does count as another folder.
    addFile("olepro32.dll", "%SYSDIR", "Sys/olepro32.dll");
    EXPECT_FALSE(C::CheckSystemFileDestinations());
    row(2).at(ov::FileColumn::Destination) = q("%SYSDIR32");
    addFile("MFC42.DLL", "%DESTDIR", "Sys/mfc42.dll");

    // The editor asks; Yes accepts this and every later file without asking again.
    answers = {orvane::platform::IdYes};
    // Two rows are now out of place but one answer is queued and one message expected: the Yes
    // given for olepro32.dll also covers MFC42.DLL.
    EXPECT_FALSE(C::CheckSystemFileDestinations());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Bad destination folder");
    EXPECT_EQ(messages[0].flags, unsigned(orvane::platform::MbYesNo) | 48u);
    answers = {orvane::platform::IdNo};
    // The earlier Yes lasts for one call only. This call asks again, gets No and stops.
    EXPECT_TRUE(C::CheckSystemFileDestinations());

    // A batch build cannot ask: it stops with the statement logged.
    batch();
    // The run ends at the first misplaced file, so the log names OLEPRO32.DLL and has no line for
    // MFC42.DLL.
    EXPECT_TRUE(C::CheckSystemFileDestinations());
    EXPECT_EQ(logText(), "You have specified another folder than the system directory (%SYSDIR) for the system file "
                         "'OLEPRO32.DLL'. You should always copy a system file to the system directory in Windows to "
                         "avoid problems.\r\n");
}

// The question is whether to cancel, so the answers work the other way round than for system file
// destinations: Yes gives true and stops, No lets the build go on.
TEST_F(BuildChecks, LanguageFileThatIsNotAnsi)
{
    // Replaces the plain file reset() wrote with one that starts with the UTF-8 byte order mark EF
    // BB BF and holds a two-byte UTF-8 letter, C3 A5.
    writeC("Editor/Language/ENGLISH.LNG", "\xEF\xBB\xBF[Language]\r\nName=\xC3\xA5\r\n");
    answers = {orvane::platform::IdYes};
    EXPECT_TRUE(C::CheckLanguageFileIsAnsi());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("\r\n\r\nDo you want to cancel the creation process?"), std::string::npos);
    answers = {orvane::platform::IdNo};
    EXPECT_FALSE(C::CheckLanguageFileIsAnsi());
    // Nobody can answer in a batch build: the test is skipped.
    batch();
    // batch() keeps the messages recorded so far, so they are dropped by hand before the test that
    // none is added.
    messages.clear();
    EXPECT_FALSE(C::CheckLanguageFileIsAnsi());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(ov::bBatchBuildError);
}

// Names are matched without regard to case and handed back in capitals: "Setup.exe.manifest" is
// found as "SETUP.EXE.MANIFEST".
TEST_F(BuildChecks, ReservedFileNames)
{
    struct Case {
        const char* name;
        const char* found; // "" when not reserved
    };
    const Case cases[] = {{"setup.exe", "SETUP.EXE"},
                          {"Setup.exe.manifest", "SETUP.EXE.MANIFEST"},
                          {"ENGLISH.LNG", "ENGLISH.LNG"},
                          {"w6u.man", "W6U.MAN"},
                          {"filedata.dat", "FILEDATA.DAT"},
                          {"LICENSE.RTF", ""},
                          {"AUTORUN.INF", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the name of the same row, so no reset is needed between them. Row
        // 0 keeps readme.txt, which is not reserved.
        row(1).text = q(c.name);
        // Starts with a value no case expects, so a match that failed to fill in the name would
        // show. When nothing is found the content is left unchecked.
        QString found = q("junk");
        EXPECT_EQ(C::FindReservedFileName(found), *c.found != 0);
        if (*c.found) {
            EXPECT_EQ(found, q(c.found));
        }
    }
}

// The stages build on each other without a reset: a copy from the system folder with no
// replacement at hand, the same row once a replacement folder is known, and then a file that is
// refused from any folder.
TEST_F(BuildChecks, RuntimeFilesFromTheSystemFolder)
{
    const QString systemDir = ov::KORB2000::GetSystemDir();
    // The empty source makes addFile write nothing; the next line points the row at the system
    // folder instead.
    addFile("OLEAUT32.DLL", "%SYSDIR", "");
    row(2).at(ov::FileColumn::SourcePath) = systemDir + q("\\oleaut32.dll");

    // Without the development environment's redistributables: stop (batch) or ask (editor).
    answers = {orvane::platform::IdNo};
    EXPECT_FALSE(C::CheckSystemRuntimeFiles());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Bad system file");
    batch();
    // The row is unchanged since the editor run, where No let the build go on. With nobody to ask,
    // the same finding now stops it.
    EXPECT_TRUE(C::CheckSystemRuntimeFiles());
    EXPECT_EQ(logText(), "You have added 'OLEAUT32.DLL' from Windows system folder to the file list. This file should "
                         "never be distributed to other versions of Windows because every Windows has its own version "
                         "of the file.\r\n");

    // With them the source quietly becomes their copy, and the project is changed.
    ov::bBatchBuildMode = false;
    // The text is escaped twice, once for C++ and once for the .reg format. The stored default
    // value is "C:\Program Files\VB98\VB6.EXE" "%1", with the quotes as part of it.
    ASSERT_TRUE(orvane::platform::registry::importRegText(
        "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\VisualBasic.Project\\shell\\open\\command]\r\n"
        "@=\"\\\"C:\\\\Program Files\\\\VB98\\\\VB6.EXE\\\" \\\"%1\\\"\"\r\n"));
    // The folder is derived from that command: the quoted program path loses VB6.EXE and gets
    // Wizards\PDWizard\Redist added.
    EXPECT_EQ(ov::MainForm::GetDirectoryToVB6RedistDir(), q("C:\\Program Files\\VB98\\Wizards\\PDWizard\\Redist"));
    messages.clear();
    // Cleared first, so that finding it true afterwards proves the check itself marked the project
    // as changed.
    ov::stateData().bProjectChanged = false;
    EXPECT_FALSE(C::CheckSystemRuntimeFiles());
    EXPECT_TRUE(messages.empty());
    // The comparison is exact, case included: the folder comes back in small letters, followed by
    // the file name OLEAUT32.dll.
    EXPECT_EQ(row(2).at(ov::FileColumn::SourcePath),
              q("c:\\program files\\vb98\\wizards\\pdwizard\\redist\\OLEAUT32.dll"));
    EXPECT_TRUE(ov::stateData().bProjectChanged);

    // SHDOCVW.DLL is never taken along, wherever it comes from.
    addFile("shdocvw.dll", "%SYSDIR", "Sys/shdocvw.dll");
    // Yes cancels here, so the check returns true, although this file comes from the project's own
    // Sys folder and not from the system folder.
    answers = {orvane::platform::IdYes};
    EXPECT_TRUE(C::CheckSystemRuntimeFiles());
    // The question is 22 characters long, so this compares the end of the newest message and
    // leaves the wording before it open.
    EXPECT_EQ(messages.back().text.substr(messages.back().text.size() - 22), "Do you want to cancel?");
}

// A section name, key or value an INI file can not keep is written but never found again: the
// build stops on it first, naming the line, and shows the INI files tab.
TEST_F(BuildChecks, IniEntriesAnIniFileCanNotKeep)
{
    const std::string file = "-- %DESTDIR\\HELLO.INI --\r\n";
    struct {
        const char* what;
        std::string ini;
        const char* message; // "" when the build goes on
    } cases[] = {
        {"plain entries, brackets and \"=\" in values, \"=\" in a section name",
         file + "[Paths]\r\nDocs=%DESTDIR\\Docs\r\nList=[a] = b\r\n[a=b]\r\n;[comment] x=y\r\n", ""},
        {"a section name holding ]", file + "[Pa]ths]\r\nk=v\r\n",
         "An error was found at line 2 in the 'INI files' tab (\"[Pa]ths]\"): the section name holds \"]\", which an "
         "INI "
         "file can not keep. You must update the line before you can continue."},
        {"a section name holding [", file + "[[Paths]\r\n",
         "An error was found at line 2 in the 'INI files' tab (\"[[Paths]\"): the section name holds \"[\", which an "
         "INI "
         "file can not keep. You must update the line before you can continue."},
        {"a section name holding a line feed", file + "[Pa\nths]\r\n",
         "An error was found at line 2 in the 'INI files' tab (\"[Pa\nths]\"): the section name holds a line feed, "
         "which "
         "an INI file can not keep. You must update the line before you can continue."},
        {"a key holding [", file + "[S]\r\n  Do[cs = x\r\n",
         "An error was found at line 3 in the 'INI files' tab (\"  Do[cs = x\"): the key holds \"[\", which an INI "
         "file "
         "can not keep. You must update the line before you can continue."},
        {"a key holding ]", file + "[S]\r\nx]=y\r\n",
         "An error was found at line 3 in the 'INI files' tab (\"x]=y\"): the key holds \"]\", which an INI file can "
         "not "
         "keep. You must update the line before you can continue."},
        {"a key holding a carriage return", file + "[S]\r\nk\rey=y",
         "An error was found at line 3 in the 'INI files' tab (\"k\rey=y\"): the key holds a carriage return, which an "
         "INI file can not keep. You must update the line before you can continue."},
        {"a value holding a carriage return", file + "[S]\r\nk=one\rtwo\r\n",
         "An error was found at line 3 in the 'INI files' tab (\"k=one\rtwo\"): the value holds a carriage return, "
         "which "
         "an INI file can not keep. You must update the line before you can continue."},
        {"a value holding a line feed", file + "[S]\r\nk=one\ntwo\r\n",
         "An error was found at line 3 in the 'INI files' tab (\"k=one\ntwo\"): the value holds a line feed, which an "
         "INI file can not keep. You must update the line before you can continue."},
    };
    // Records each tab the check brings to the front. The selector keeps a reference to this local
    // vector, which is why it is replaced by an empty one before the test ends.
    std::vector<int> selected;
    ov::MainForm::setMainTabSelector([&](int tab) { selected.push_back(tab); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // reset() knows nothing of this vector, so it is emptied by hand for each case.
        selected.clear();
        ov::mainForm().editINIList = QString::fromStdString(c.ini);
        const bool stop = C::CheckIniEntries();
        EXPECT_EQ(stop, *c.message != 0);
        if (!stop) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].title, "An error was found in the 'INI files' tab");
        // Exactly one switch is expected, to index 4, the INI files tab. Selecting it twice would
        // fail as well.
        EXPECT_EQ(selected, std::vector<int>{4});

        // A batch build writes the same message to its log.
        reset();
        ov::mainForm().editINIList = QString::fromStdString(c.ini);
        batch();
        EXPECT_TRUE(C::CheckIniEntries());
        EXPECT_EQ(logText(), std::string(c.message) + "\r\n");
    }
    ov::MainForm::setMainTabSelector({});
}

TEST_F(BuildChecks, RegistryLineWithTwoRootKeys)
{
    // Only the third line is reported: after spaces and a backslash it starts with the same root
    // key twice. The first line has two different root keys and the second begins with DELETE=,
    // and neither is named in the message.
    ov::mainForm().editRegistryList =
        q("HKEY_LOCAL_MACHINE\\HKEY_CURRENT_USER\\x\r\nDELETE=HKEY_USERS\\HKEY_USERS\\x\r\n"
          "   \\HKEY_LOCAL_MACHINE\\HKEY_LOCAL_MACHINE\\x");
    std::vector<int> selected;
    ov::MainForm::setMainTabSelector([&](int tab) { selected.push_back(tab); });
    // The message is the same whether the Registry tab is shown or hidden, but a hidden tab must
    // not be selected.
    for (qint16 hidden : {0, 1}) {
        SCOPED_TRACE(hidden);
        // Both lists are cleared by hand because reset() is not called in this loop; the registry
        // text set above serves both rounds.
        selected.clear();
        messages.clear();
        ov::editorSettings().iHideTabRegistry = hidden;
        EXPECT_TRUE(C::CheckRegistryDoubleRoot());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "An error was found at line 3 in the 'Registry' tab. The line starts with two root "
                                    "keys! You must update the line before you can continue.");
        EXPECT_EQ(selected, hidden ? std::vector<int>{} : std::vector<int>{3});
    }
    ov::MainForm::setMainTabSelector({});
    // One root key at the start of the line is the normal form and passes.
    ov::mainForm().editRegistryList = q("HKEY_USERS\\x");
    EXPECT_FALSE(C::CheckRegistryDoubleRoot());
}

} // namespace

namespace {

// A table row for expectStops. Unlike the full texts above, textStart may be just the beginning of
// a message, which keeps rows short when the rest adds nothing.
struct StopCase {
    const char* what;
    std::function<void(BuildChecks&)> arrange;
    const char* textStart; // "" when the build goes on
    const char* title;
};

// Runs one case from a fresh project. The check is passed apart from the case so that a whole
// table can share it. A failing ASSERT in here leaves only this function, so the caller's loop
// carries on with the next case.
void expectStops(BuildChecks& t, const StopCase& c, const std::function<bool()>& check)
{
    SCOPED_TRACE(c.what);
    t.reset();
    c.arrange(t);
    const bool stop = check();
    EXPECT_EQ(stop, *c.textStart != 0);
    if (!stop) {
        // The streamed text is evaluated only when the expectation fails, and then there is a
        // first message to show.
        EXPECT_TRUE(t.messages.empty()) << t.messages.front().text;
        return;
    }
    ASSERT_EQ(t.messages.size(), 1u);
    // Cuts the message to the length of the expected start; the full text is printed on a
    // mismatch.
    EXPECT_EQ(t.messages[0].text.substr(0, std::strlen(c.textStart)), c.textStart) << t.messages[0].text;
    EXPECT_EQ(t.messages[0].title, c.title);
}

} // namespace

// Names the build joins to its folders stay inside them: the field is named, nothing is joined.
TEST_F(BuildChecks, PackageFileNamesStayInTheirFolder)
{
    namespace D = ov::DlgCreate;
    // Makes an arrange function for a given name. It keeps the bare pointer, which is fine for the
    // string literals used in the table.
    auto setupName = [](const char* name) { return [name](BuildChecks&) { ov::optionsData().sSetupName = q(name); }; };
    // Destinations take part in this check only while the folder structure option is on, so the
    // option is set together with the destination.
    auto folderTree = [](const char* destination) {
        return [destination](BuildChecks& t) {
            ov::editorSettings().bCreateFolderStructureInFolderSetupFiles = true;
            t.row(1).at(ov::FileColumn::Destination) = q(destination);
        };
    };
    // Shared by all the bad setup names, so these cases prove which names are refused but not how
    // the rest of the message reads. Device names count with or without an extension, as con and
    // Lpt9.exe show, while COM10.exe is an ordinary name.
    const char* const badSetupName = "The name of the setup program '";
    const StopCase cases[] = {
        {"plain names", [](BuildChecks&) { ov::optionsData().sSelfExtractFilename = q("Hello-setup.exe"); }, "", ""},
        {"setup name up a folder", setupName("..\\SETUP.EXE"), badSetupName, "Bad filename"},
        {"setup name with a slash", setupName("bin/SETUP.EXE"), badSetupName, "Bad filename"},
        {"setup name with a drive", setupName("C:SETUP.EXE"), badSetupName, "Bad filename"},
        {"setup name a device", setupName("con"), badSetupName, "Bad filename"},
        {"setup name a device with extension", setupName("Lpt9.exe"), badSetupName, "Bad filename"},
        {"setup name empty", setupName(""), badSetupName, "Bad filename"},
        {"setup name only like a device", setupName("COM10.exe"), "", ""},
        {"language file outside its folder",
         [](BuildChecks&) { ov::optionsData().sLanguageFile = q("..\\..\\victim\\a.txt"); },
         "The language file '..\\..\\victim\\a.txt' ([Language] LanguageFile) is not a plain file name!",
         "Bad filename"},
        {"self-extracting program outside the folder",
         [](BuildChecks&) { ov::optionsData().sSelfExtractFilename = q("..\\..\\..\\victim\\a.txt"); },
         "The name of the self-extracting setup file '..\\..\\..\\victim\\a.txt' ([InstallOptionsInternet] "
         "SelfExtractFilename) is not a plain file name!",
         "Bad filename"},
        {"folder tree below the package", folderTree("%DESTDIR\\Bin\\"), "", ""},
        {"folder tree up and out", folderTree("%DESTDIR\\..\\..\\..\\victim"),
         "The destination folder '%DESTDIR\\..\\..\\..\\victim' of the file 'APP.EXE' does not map to a folder "
         "inside the setup package!",
         "Bad destination folder"},
        {"folder tree to a drive", folderTree("%C:\\victim"), "The destination folder '%C:\\victim'",
         "Bad destination folder"},
        {"folder tree through a device", folderTree("%DESTDIR\\NUL\\x"), "The destination folder '%DESTDIR\\NUL\\x'",
         "Bad destination folder"},
    };
    for (const StopCase& c : cases)
        expectStops(*this, c, [] {
            // The second call runs only if the first lets the build go on, so a stopping case
            // yields one message. The self-extracting name is looked at for MediaInternet but not
            // for MediaCdCompressed.
            return C::CheckPackageFileNames(D::MediaInternet, true) ||
                   C::CheckPackageFileNames(D::MediaCdCompressed, true);
        });

    // A name is only checked where the build joins it.
    reset();
    // Two bad values are set and neither may be reported. The first call passes because its second
    // argument is false, the second because the folder structure option is off. The
    // self-extracting name plays no part for this medium.
    ov::optionsData().sSelfExtractFilename = q("..\\a.exe");
    ov::editorSettings().bCreateFolderStructureInFolderSetupFiles = true;
    row(1).at(ov::FileColumn::Destination) = q("%DESTDIR\\..\\..");
    EXPECT_FALSE(C::CheckPackageFileNames(D::MediaCdCompressed, false));
    ov::editorSettings().bCreateFolderStructureInFolderSetupFiles = false;
    EXPECT_FALSE(C::CheckPackageFileNames(D::MediaCdCompressed, true));
    EXPECT_TRUE(messages.empty());
}

// Each row the package installs is checked by the rules the setup engine reads it with.
TEST_F(BuildChecks, RowsTheSetupCanInstall)
{
    // Cases may delete source files or whole folders, since reset() writes them again before the
    // next one. For the name with a NUL the expected start ends just before it, as a C string can
    // not reach past it.
    const StopCase cases[] = {
        {"good rows and an empty folder", [](BuildChecks& t) { t.addFile("<Dir>", "%DESTDIR\\Empty", ""); }, "", ""},
        {"source missing", [](BuildChecks&) { fs::remove(cPath("Src/readme.txt")); },
         "The file 'README.TXT' is not at its source path 'C:\\Src\\readme.txt'. One or more files in the file list "
         "are not in their specified source paths!",
         "Missing file(s)"},
        {"source folder missing", [](BuildChecks&) { fs::remove_all(cPath("Src/Bin")); },
         "The file 'APP.EXE' is not at its source path 'C:\\Src\\Bin\\app.exe'. One source folder to a file in the "
         "file list doesn't exists!",
         "Missing folder"},
        {"source that could not be made absolute",
         [](BuildChecks& t) { t.row(0).at(ov::FileColumn::SourcePath).clear(); },
         "The file 'README.TXT' is not at its source path ''.", "Missing file(s)"},
        {"name other than the source's", [](BuildChecks& t) { t.row(0).text = q("other.txt"); },
         "The file 'OTHER.TXT' in the file list can not be installed by the setup: its name is not the name of its "
         "source file 'readme.txt'!",
         "Bad file in the file list"},
        {"name in another case", [](BuildChecks& t) { t.row(0).text = q("README.TXT"); }, "", ""},
        {"empty name", [](BuildChecks& t) { t.row(0).text.clear(); },
         "The file '' in the file list can not be installed by the setup: its name is not",
         "Bad file in the file list"},
        {"name with a NUL", [](BuildChecks& t) { t.row(0).text = q("readme.txt") + QChar(0); }, "The file 'README.TXT",
         "Bad file in the file list"},
        {"source name with a control character",
         [](BuildChecks& t) { t.addFile("a\tb.txt", "%DESTDIR", "Src/a\tb.txt"); },
         "The file 'A\tB.TXT' in the file list can not be installed by the setup: the file name \"a\tb.txt\" is not a "
         "plain file name!",
         "Bad file in the file list"},
        {"component 10", [](BuildChecks& t) { t.row(1).at(ov::FileColumn::Component) = q("10"); },
         "The file 'APP.EXE' in the file list can not be installed by the setup: its component '10' is not a number "
         "from 0 to 9!",
         "Bad file in the file list"},
        {"component not a number", [](BuildChecks& t) { t.row(1).at(ov::FileColumn::Component) = q("x"); },
         "The file 'APP.EXE' in the file list can not be installed by the setup: its component 'x'",
         "Bad file in the file list"},
        {"destination with a semicolon",
         [](BuildChecks& t) { t.row(1).at(ov::FileColumn::Destination) = q("%DESTDIR\\a;b"); },
         "The file 'APP.EXE' in the file list can not be installed by the setup: the destination folder holds a \";\"!",
         "Bad file in the file list"},
        {"destination of megabytes",
         [](BuildChecks& t) {
             // 2 << 20 is 2097152 letters; with the 9 characters of "%DESTDIR\" that makes the
             // 2097161 bytes named in the message.
             t.row(1).at(ov::FileColumn::Destination) = q("%DESTDIR\\") + QString(2 << 20, QLatin1Char('d'));
         },
         "The file 'APP.EXE' in the file list can not be installed by the setup: the destination folder is 2097161 "
         "bytes long, more than 1024!",
         "Bad file in the file list"},
    };
    for (const StopCase& c : cases) {
        // A new table for each case, so short names collected for one set of rows can not affect
        // the next.
        ov::ShortNames::AliasTable aliases;
        expectStops(*this, c, [&] { return C::CheckFileListRows(aliases); });
    }

    // The checks take every source's short form into the build's table.
    reset();
    ov::ShortNames::AliasTable aliases;
    // An ASSERT, because the table is only worth looking at when the check has gone through all
    // the rows.
    ASSERT_FALSE(C::CheckFileListRows(aliases));
    // Each part of this path already fits the 8.3 form, so its short form is the path itself.
    EXPECT_EQ(aliases.shortPath(q("C:\\Src\\Bin\\app.exe")), q("C:\\Src\\Bin\\app.exe"));
}

// A destination's variables are read by the setup engine's own rule: what it would refuse at
// setup time stops the build, naming the file and the variable.
TEST_F(BuildChecks, DestinationVariablesTheSetupKnows)
{
    // A row gives only the destination and the reason; the common beginning of the message is put
    // together in the loop.
    struct Case {
        const char* destination;
        const char* why; // "" when the row builds
    };
    // A name is read to its end before it is looked up, so %DESTDIRX is unknown and not %DESTDIR
    // followed by X. Folder variables may only begin a destination, while text variables may stand
    // anywhere. %PROGRAMFILES64 passes here, though the main folder may not use it.
    const Case cases[] = {
        {"%DESTDIR", ""},
        {"Bin\\Tools", ""}, // relative: in the main folder
        {"%COMPDIR9\\Data", ""},
        {"%SYSDIR32", ""},
        {"%SYSDIR", ""},
        {"%PROGRAMFILES64\\Tarn", ""},
        {"%APPDATADIR_ALLUSERS\\Tarn", ""},
        {"%PUBLICDIR", ""},
        {"%COMPANY\\Tools", ""}, // a text variable may begin it too
        {"%DESTDIR\\%PRODUCTNAME %PRODUCTVERSION\\%USEREMAIL", ""},
        {"%DESTDIR\\100%", ""}, // a "%" that begins no name is a plain percent sign
        {"%REG1\\Plugins", ""}, // the project defines %REG1
        {"%FOO\\x", "holds the variable %FOO, which this setup does not know"},
        {"%\\x", "begins with \"%\" but with no variable"},
        {"%APPDIRX\\x", "holds the variable %APPDIRX, which this setup does not know"},
        {"%DESTDIRX\\x", "holds the variable %DESTDIRX, which this setup does not know"},
        {"%destdir\\x", "holds the variable %destdir, which this setup does not know (variables are written in "
                        "capitals)"},
        {"%DESTDIR\\%COMPANYX", "holds the variable %COMPANYX, which this setup does not know"},
        {"%DESTDIR\\%SYSDIR", "holds the folder variable %SYSDIR after its beginning; a folder variable can only "
                              "begin a destination"},
        {"Bin\\%WINDIR", "holds the folder variable %WINDIR after its beginning"},
        {"%REG2\\x", "holds the user variable %REG2, which the project does not define"},
    };
    for (const Case& c : cases) {
        // Held in a local variable because the case below keeps only a pointer to its characters.
        // It has to live until expectStops returns.
        const std::string start = std::string("The file 'APP.EXE' in the file list can not be installed by the setup: "
                                              "its destination folder '") +
                                  c.destination + "' " + c.why;
        const StopCase stop{c.destination,
                            [&c](BuildChecks& t) {
                                // Set in every case, since reset() runs just before. %REG1 is
                                // thereby defined and %REG2 is not, which is the difference the
                                // last row tests.
                                ov::dialogsData().sReg1 = q("HKEY_CURRENT_USER\\Software\\Tarn::Plugins");
                                t.row(1).at(ov::FileColumn::Destination) = q(c.destination);
                            },
                            *c.why ? start.c_str() : "", "Bad file in the file list"};
        ov::ShortNames::AliasTable aliases;
        expectStops(*this, stop, [&] { return C::CheckFileListRows(aliases); });
    }
}
