/*
 * Runs the .NET project import from start to end and checks the file list rows, messages, hook
 * calls and ending it leaves. A test makes type libraries, system files and a program folder,
 * writes a project or solution file, then calls run(), which hands the import hooks in place of
 * the dialog's windows. The hooks answer from destination and description, so these must be set
 * before the call, and they record their captions in seen. Rows, messages and seen gather over
 * several runs inside one test, so a test that compares them exactly after a later run has to
 * clear them or count the earlier runs in.
 */
#include "editor/import/NetImport.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"

#include "tests/NetImportFixture.h"

namespace {

using namespace netimporttest;
namespace N = ov::NetImportFamily;
using Member = N::Member;

// The braces are part of each value. SdkStyleProject cuts them off with substr(1, 36), which fits
// only the usual GUID length of 36 characters.
const char* const GridGuid = "{0A1B2C3D-0000-4000-8000-000000000001}";
const char* const ChartGuid = "{0A1B2C3D-0000-4000-8000-000000000002}";
const char* const OleGuid = "{0A1B2C3D-0000-4000-8000-000000000003}";
// Left out of machine(): one test registers it with a path at which it makes no file.
const char* const GoneGuid = "{0A1B2C3D-0000-4000-8000-000000000004}";

// Writes Guid, VersionMajor and VersionMinor directly after the opening tag and in this order,
// because the classic form is read line by line: a reference with another element before its Guid
// is dropped, and the two lines after the Guid are taken as the version whatever they hold.
std::string classicRef(const char* name, const char* guid, const char* major, const char* minor)
{
    return std::string("    <COMReference Include=\"") + name + "\">\r\n      <Guid>" + guid + "</Guid>\r\n" +
           "      <VersionMajor>" + major + "</VersionMajor>\r\n      <VersionMinor>" + minor +
           "</VersionMinor>\r\n      <Lcid>0</Lcid>\r\n    </COMReference>\r\n";
}

// Drives N::Import without windows. The members below machine() and program() are the answers the
// hooks give, and seen is what they were asked; gtest builds a new object for each test, so
// changes to them do not reach the next one.
class NetImportRunTest : public NetImportTest {
protected:
    // What the dialog's windows did during the run.
    struct Seen {
        QStringList destinations;
        QStringList shortcuts;
        int hidden = 0;
    };

    // With useDep false the import does no DEP analysis, so Grid1.ocx comes in without Helper.dll
    // and Deep.dll. Tests pass false where those rows would only be in the way or where their
    // absence is checked.
    N::Ending run(Member member, const QString& project, const QString& program, bool useDep = true)
    {
        N::Hooks hooks;
        // Reads destination at the time of the call, so a test can change the answer between runs.
        // An empty optional stands for a cancelled window and ends the run with Ending::Cancelled.
        hooks.askDestination = [this](const QString& caption) -> std::optional<QString> {
            seen.destinations << caption;
            return destination;
        };
        hooks.editShortcut = [this](const QString& caption) {
            seen.shortcuts << caption;
            // Writes into the selected row, so the import must have added and selected the
            // program's row before it calls this hook. The description is the only thing set here;
            // placement and document viewer are left to the import, which fills them only when the
            // description is not empty.
            auto& list = ov::mainForm().ListViewFiles;
            list.rows[list.selectedRow].at(ov::FileColumn::ShortcutDescription) = description;
        };
        hooks.hideDialog = [this] { ++seen.hidden; };
        // The last argument receives the chosen folder: the first test finds "%DESTDIR\Tools" in
        // it after the run.
        return N::Import(member, {project, program, useDep}, hooks, sProgramDestinationDirectory);
    }

    // The type libraries and files of the system folder most tests share.
    void machine()
    {
        // Starts a chain of two steps: Grid1.dep names Helper.dll, and Helper.dep names Deep.dll.
        // Deep.dll can reach the list only if the analysis also follows the DEP file of a file it
        // has just found.
        typeLib(GridGuid, "1.0", systemFile("Grid1.ocx"));
        systemFile("Grid1.dep", "[Grid1.ocx]\r\nUses1=Helper.dll\r\n");
        systemFile("Helper.dll");
        systemFile("Helper.dep", "[Helper.dll]\r\nUses1=Deep.dll\r\n");
        systemFile("Deep.dll");
        // The one library here that lies outside the system folder. The 2005 import lists it all
        // the same, while the 2002 import passes over it.
        typeLib(ChartGuid, "2.1", file("vendor/Chart.dll"));
        // Registered and present, yet expected in no list: the first test references it and its
        // nine rows do not include it.
        typeLib(OleGuid, "2.0", systemFile("stdole2.tlb"));
        // The DLLs that modules compiled into a project bring along, matched by base name:
        // Korb2000.vb leads to KORB2000.DLL.
        systemFile("KORB2000.DLL");
        systemFile("KORB2000X.DLL");
        systemFile("KORBNET.DLL");
    }
    // Puts the program beside two DLLs and a text file. The import lists the DLLs of the program's
    // folder with it but not readme.txt. The name may itself be a DLL, which then counts as the
    // program.
    QString program(const std::string& name = "App.exe")
    {
        file("out/bin/Other.DLL");
        file("out/bin/lib.dll");
        file("out/bin/readme.txt");
        return file("out/bin/" + name);
    }

    std::optional<QString> destination = q("%DESTDIR\\Tools");
    QString description = q("My program");
    QString sProgramDestinationDirectory;
    Seen seen;
};

// Covers the whole path of a 2005 import: COM references, their dependencies, library modules, the
// program with the DLLs beside it, the destination question and the shortcut.
TEST_F(NetImportRunTest, VisualBasic2005ProjectFromReferencesToShortcut)
{
    machine();
    // Five references give only two COM files. Grid is named twice but gets one row, stdole gets
    // none, and Grid 1.1 has no registry entry, since machine() registers 1.0 only; it is passed
    // over without a message.
    const std::string project =
        "<Project ToolsVersion=\"15.0\">\r\n  <ItemGroup>\r\n" + classicRef("Grid", GridGuid, "1", "0") +
        classicRef("Chart", ChartGuid, "2", "1") + classicRef("stdole", OleGuid, "2", "0") +
        classicRef("Grid again", GridGuid, "1", "0") + classicRef("Unregistered version", GridGuid, "1", "1") +
        "    <Compile Include=\"Korb2000.vb\" />\r\n    <Compile Include=\"Lib\\KORB2000X.vb\" />\r\n"
        "  </ItemGroup>\r\n</Project>\r\n";
    const QString exe = program();
    // Needed for the column width checked at the end; the import is expected to widen column 9
    // when this setting is on.
    ov::editorSettings().bAllowedToShowSignedColumn = true;

    EXPECT_EQ(run(Member::VBNet2005, file("dev/App/App.vbproj", project), exe), N::Ending::Ready);

    EXPECT_EQ(messageTexts(), std::vector<std::string>({Ready}));
    // Sorting and lower case make the comparison independent of the order in which the steps add
    // rows and of the case in which each source spells a name.
    QStringList sorted = names();
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(sorted.join(u',').toLower(),
              q("app.exe,chart.dll,deep.dll,grid1.ocx,helper.dll,korb2000.dll,korb2000x.dll,lib.dll,other.dll"));
    EXPECT_EQ(rowNamed(q("Grid1.ocx"))->at(ov::FileColumn::InstallFlags), q("VRAW"));
    EXPECT_EQ(rowNamed(q("Deep.dll"))->at(ov::FileColumn::Destination), q("%SYSDIR"));
    // Chart.dll lies in a vendor folder, but as a COM file it still goes to the system folder of
    // the target machine.
    const ov::FileListRow* chart = rowNamed(q("Chart.dll"));
    EXPECT_EQ(chart->at(ov::FileColumn::Destination), q("%SYSDIR"));
    EXPECT_EQ(chart->at(ov::FileColumn::Component), q("0"));
    EXPECT_EQ(rowNamed(q("korb2000.dll"))->at(ov::FileColumn::InstallFlags), q("VA"));
    // The DLLs found beside the program follow it to the folder chosen for it, not to %SYSDIR.
    for (const char* dll : {"Other.DLL", "lib.dll"})
        EXPECT_EQ(rowNamed(q(dll))->at(ov::FileColumn::Destination), q("%DESTDIR\\Tools")) << dll;
    const ov::FileListRow* app = rowNamed(q("App.exe"));
    EXPECT_EQ(app->at(ov::FileColumn::Destination), q("%DESTDIR\\Tools"));
    // Set because the hook entered a description;
    // DestinationCancelledAndShortcutWithoutDescription shows both fields staying empty without
    // one.
    EXPECT_EQ(app->at(ov::FileColumn::ShortcutPlacement), q("Icon"));
    EXPECT_EQ(app->at(ov::FileColumn::DocumentViewer), q("<No>"));
    EXPECT_EQ(app->at(ov::FileColumn::ShortcutDescription), q("My program"));

    EXPECT_EQ(seen.destinations, QStringList({q("Select destination folder for App.exe")}));
    EXPECT_EQ(seen.shortcuts, QStringList({q("Enter shortcuts details for App.exe")}));
    EXPECT_EQ(seen.hidden, 1);
    EXPECT_EQ(sProgramDestinationDirectory, q("%DESTDIR\\Tools"));
    EXPECT_EQ(ov::mainForm().ListViewFiles.columnWidth[9], 990);
    EXPECT_FALSE(ov::stateData().bProjectChanged);
}

// A project file that is missing or of the wrong format must stop the run before it adds a row,
// asks a question, hides the dialog or touches a column.
TEST_F(NetImportRunTest, ChosenFileThatCannotBeImportedChangesNothing)
{
    struct Case {
        const char* what;
        Member member;
        const char* name;
        std::optional<std::string> bytes; // none: no such file
        std::string message;
    };
    // Built in pieces because a literal with a zero byte inside would be cut off there when turned
    // into a std::string. The <ItemGroup> after it makes sure that the zero byte, and not a
    // missing marker, gets the file refused.
    std::string binary = "MZ";
    binary += '\0';
    binary += "<ItemGroup>";
    // The extension selects between project and solution reading, and "App.SLN" shows that its
    // case does not matter. The same binary bytes give a different message in each of the two.
    const Case cases[] = {
        {"2005 missing", Member::VBNet2005, "App.vbproj", std::nullopt, ReadMsg},
        {"2005 without <ItemGroup>", Member::VBNet2005, "App.vbproj", "<Project>\r\n</Project>", Format2005},
        {"2005 binary", Member::VBNet2005, "App.vbproj", binary, Format2005},
        {"2005 empty", Member::VBNet2005, "App.vbproj", "", Format2005},
        {"2002 later format", Member::VBNet2002, "App.vbproj", "<Project>\r\n<ItemGroup>\r\n", Format2002},
        {"2002 missing", Member::VBNet2002, "App.vbproj", std::nullopt, ReadMsg},
        {"solution without project line", Member::VBNet2005, "App.sln", "Global\r\nEndGlobal\r\n", SolutionFormat},
        {"solution binary", Member::VBNet2005, "App.SLN", binary, SolutionFormat},
        {"solution missing", Member::VBNet2005, "App.sln", std::nullopt, ReadMsg},
    };
    const QString exe = program();
    // A width the import would not set itself. With the signed column allowed, a run that got
    // through would leave 990 here instead of 5.
    ov::mainForm().ListViewFiles.columnWidth[9] = 5;
    ov::editorSettings().bAllowedToShowSignedColumn = true;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        // Each case gets its own folder, such as bad/1/App.vbproj, so that no case reads the file
        // of an earlier one with the same name.
        const std::string relative = "bad/" + std::to_string(++n) + "/" + c.name;
        const QString project = c.bytes ? file(relative, *c.bytes) : q("C:\\Nowhere\\") + q(c.name);
        EXPECT_EQ(run(c.member, project, exe), N::Ending::Refused);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.message);
        EXPECT_EQ(messages.messages[0].title, "Error");
        // Nothing is reset between the cases except the messages, so a row or question from one
        // case would also fail those after it.
        EXPECT_TRUE(rows().isEmpty());
        EXPECT_TRUE(seen.destinations.isEmpty());
        EXPECT_EQ(seen.hidden, 0);
        EXPECT_EQ(ov::mainForm().ListViewFiles.columnWidth[9], 5);
    }
}

// None of the named files is created, and still only the selection message appears: the paths are
// checked for being empty before anything is read. When both are empty, one common message
// replaces the two single ones.
TEST_F(NetImportRunTest, TheChecksComeFirstInTheirOrder)
{
    struct Case {
        Member member;
        const char* project;
        const char* program;
        const char* message;
    };
    const Case cases[] = {
        {Member::VBNet2005, "", "", "You must first choose a project file and program file!"},
        {Member::VBNet2005, "C:\\A.vbproj", "", "You have not selected a program file (.EXE)."},
        {Member::VBNet2005, "", "C:\\A.exe", "You have not selected a Visual Basic project file."},
        {Member::VBNet2002, "", "C:\\A.exe", "You have not selected a Visual Basic project file."},
        {Member::CSharp, "", "", "You must first choose a project file and program file!"},
        {Member::CSharp, "C:\\A.csproj", "", "You have not selected a program file (.EXE)."},
        {Member::CSharp, "", "C:\\A.exe", "You have not selected a C# project file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages.messages.clear();
        EXPECT_EQ(run(c.member, q(c.project), q(c.program)), N::Ending::Refused);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.message);
        EXPECT_EQ(messages.messages[0].title, "Information");
        EXPECT_EQ(messages.messages[0].flags, 0x40u);
    }
}

// A solution is imported project by project. One that fails gives its own message and the next one
// follows, so the run still ends with Ready.
TEST_F(NetImportRunTest, SolutionProjectsKeepTheirOwnMessages)
{
    systemFile("KORB2000.DLL");
    file("ws/App/App.vbproj", "<ItemGroup>\r\n<Compile Include=\"Korb2000.vb\" />\r\n");
    file("ws/Lib/Lib.vbproj", "<ItemGroup>\r\n<Compile Include=\"Korb2000.vb\" />\r\n");
    file("ws/Old/Old.vbproj", "<VisualStudioProject>\r\n<References>\r\n");
    // Messages come in the order of these lines. "Solution Items" resolves to a path with no file
    // and gives ReadMsg; Old.vbproj has no <ItemGroup> and gives Format2005; App and Lib are read
    // without a message.
    const QString sln =
        file("ws/App/App.sln", "Project(\"{F184B08F}\") = \"App\", \"App.vbproj\", \"{1}\"\r\nEndProject\r\n"
                               "Project(\"{2150E333}\") = \"Solution Items\", \"Solution Items\", \"{2}\"\r\n"
                               "Project(\"{F184B08F}\") = \"Old\", \"..\\Old\\Old.vbproj\", \"{3}\"\r\n"
                               "Project(\"{F184B08F}\") = \"Lib\", \"..\\Lib\\Lib.vbproj\", \"{4}\"\r\n");
    EXPECT_EQ(run(Member::VBNet2005, sln, program()), N::Ending::Ready);
    EXPECT_EQ(messageTexts(), std::vector<std::string>({ReadMsg, Format2005, Ready}));
    // No test for a row already there: one row per project that compiles the module in.
    EXPECT_EQ(names().filter(q("korb2000.dll"), Qt::CaseInsensitive).size(), 2);
}

// Gone stands first in the project, so the rows of Chart and Grid prove that a missing file does
// not end the reading of references.
TEST_F(NetImportRunTest, MissingComFileIsNamedAndTheLaterReferencesFollow)
{
    machine();
    // The registry entry is found but the file is not, which is reported. A version without any
    // entry, as in the first test, is passed over silently.
    typeLib(GoneGuid, "1.0", q("C:\\Vendor\\Gone.dll"));
    const QString project =
        file("dev/App.vbproj", "<ItemGroup>\r\n" + classicRef("Gone", GoneGuid, "1", "0") +
                                   classicRef("Chart", ChartGuid, "2", "1") + classicRef("Grid", GridGuid, "1", "0"));
    EXPECT_EQ(run(Member::VBNet2005, project, program(), false), N::Ending::Ready);
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_NE(messages.messages[0].text.find("Gone.dll"), std::string::npos) << messages.messages[0].text;
    EXPECT_EQ(messages.messages[1].text, Ready);
    EXPECT_NE(rowNamed(q("Chart.dll")), nullptr);
    EXPECT_NE(rowNamed(q("Grid1.ocx")), nullptr);
    EXPECT_EQ(rowNamed(q("Helper.dll")), nullptr); // no DEP analysis
}

TEST_F(NetImportRunTest, SdkStyleProject)
{
    machine();
    // Has what the classic form does not allow: another element before the Guid, the minor version
    // before the major one, and a GUID without braces. The import has to put the braces back to
    // find the TypeLib key.
    const std::string sdk =
        std::string("<Project Sdk=\"Microsoft.NET.Sdk\">\r\n  <ItemGroup>\r\n"
                    "    <COMReference Include=\"Grid\">\r\n      <WrapperTool>tlbimp</WrapperTool>\r\n"
                    "      <VersionMinor>0</VersionMinor>\r\n      <VersionMajor>1</VersionMajor>\r\n"
                    "      <Guid>") +
        std::string(GridGuid).substr(1, 36) + "</Guid>\r\n    </COMReference>\r\n  </ItemGroup>\r\n</Project>\r\n";
    const QString project = file("sdk/App/App.vbproj", sdk);
    // The project has no Compile lines, so its modules are taken from the files below its folder.
    // Those in obj do not count, which is why KORB2000.DLL stays out although the system folder
    // has it.
    file("sdk/App/Modules/KorbNet.vb");
    file("sdk/App/obj/Korb2000.vb");
    EXPECT_EQ(run(Member::VBNet2005, project, program()), N::Ending::Ready);
    EXPECT_EQ(messageTexts(), std::vector<std::string>({Ready}));
    EXPECT_NE(rowNamed(q("Grid1.ocx")), nullptr);
    EXPECT_NE(rowNamed(q("Helper.dll")), nullptr);
    EXPECT_NE(rowNamed(q("korbnet.dll")), nullptr);
    EXPECT_EQ(rowNamed(q("korb2000.dll")), nullptr);

    // Without <ItemGroup> it is no error either.
    ov::MainForm::ResetProjectToDefaults();
    // The second run is compared with exactly one Ready message, so the one from the first run has
    // to go.
    messages.messages.clear();
    const QString bare = file("sdk/Bare/Bare.vbproj", "<Project Sdk=\"Microsoft.NET.Sdk\">\r\n</Project>\r\n");
    file("sdk/Bare/Korb2000X.vb");
    EXPECT_EQ(run(Member::VBNet2005, bare, program()), N::Ending::Ready);
    EXPECT_EQ(messageTexts(), std::vector<std::string>({Ready}));
    EXPECT_NE(rowNamed(q("korb2000x.dll")), nullptr);
}

TEST_F(NetImportRunTest, VisualBasic2002Project)
{
    machine();
    // Both versions match those registered by machine(), so Chart.dll is missing from the list
    // because of its folder and not because of a failed lookup. The module line counts because it
    // follows <Include>.
    const QString project =
        file("old/App.vbproj", std::string("<VisualStudioProject>\r\n<References>\r\n") + "Guid = \"" + ChartGuid +
                                   "\"\r\nVersionMajor = \"2\"\r\n" + "VersionMinor = \"1\"\r\nGuid = \"" + GridGuid +
                                   "\"\r\nVersionMajor = \"1\"\r\nVersionMinor = \"0\"\r\n"
                                   "</References>\r\n<Include>\r\nRelPath = \"KorbNet.vb\"\r\n");
    EXPECT_EQ(run(Member::VBNet2002, project, program(), false), N::Ending::Ready);
    EXPECT_EQ(messageTexts(), std::vector<std::string>({Ready}));
    EXPECT_EQ(rowNamed(q("Chart.dll")), nullptr); // outside the system folder: skipped silently
    EXPECT_EQ(rowNamed(q("Grid1.ocx"))->at(ov::FileColumn::InstallFlags), q("VRAW"));
    EXPECT_EQ(rowNamed(q("Helper.dll")), nullptr);
    EXPECT_NE(rowNamed(q("korbnet.dll")), nullptr);
    EXPECT_EQ(rowNamed(q("lib.dll"))->at(ov::FileColumn::InstallFlags), q("DA"));
    EXPECT_EQ(seen.shortcuts.size(), 1);
}

// The project path is only checked for being empty. It names no existing file, and yet the run
// gives no read error and lists the program and the DLLs beside it.
TEST_F(NetImportRunTest, CSharpReadsNoProjectFile)
{
    const QString dll = program("Core.dll");
    EXPECT_EQ(run(Member::CSharp, q("C:\\Gone\\App.csproj"), dll), N::Ending::Ready);
    EXPECT_EQ(messageTexts(), std::vector<std::string>({Ready}));
    QStringList sorted = names();
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(sorted.join(u','), q("Core.dll,lib.dll,Other.DLL"));
    EXPECT_TRUE(seen.shortcuts.isEmpty()); // a DLL gets no shortcut
    EXPECT_TRUE(rowNamed(q("Core.dll"))->at(ov::FileColumn::ShortcutPlacement).isEmpty());

    // The extension in capitals still makes a program.
    EXPECT_EQ(run(Member::CSharp, q("C:\\Gone\\App.sln"), program("TOOL.EXE")), N::Ending::Ready);
    // The list covers both runs, so its single entry also confirms that the DLL run asked for no
    // shortcut.
    EXPECT_EQ(seen.shortcuts, QStringList({q("Enter shortcuts details for TOOL.EXE")}));
    EXPECT_EQ(rowNamed(q("TOOL.EXE"))->at(ov::FileColumn::ShortcutPlacement), q("Icon"));
}

// Three runs on the same file list: cancelled, finished without a description, and repeated with
// the program already listed.
TEST_F(NetImportRunTest, DestinationCancelledAndShortcutWithoutDescription)
{
    machine();
    const QString project = file("dev/App.vbproj", "<ItemGroup>\r\n" + classicRef("Grid", GridGuid, "1", "0"));
    destination.reset();
    EXPECT_EQ(run(Member::VBNet2005, project, program(), false), N::Ending::Cancelled);
    // The question comes after the references are read, and cancelling does not take back their
    // rows. The program, the DLLs beside it and the Ready message are missing.
    EXPECT_EQ(names(), QStringList({q("Grid1.ocx")}));
    EXPECT_TRUE(messages.messages.empty());

    destination = q("%DESTDIR");
    description.clear();
    EXPECT_EQ(run(Member::VBNet2005, project, program(), false), N::Ending::Ready);
    const ov::FileListRow* app = rowNamed(q("App.exe"));
    EXPECT_TRUE(app->at(ov::FileColumn::ShortcutPlacement).isEmpty());
    EXPECT_TRUE(app->at(ov::FileColumn::DocumentViewer).isEmpty());

    // The program row is there already: no new row, so no shortcut step touches a row.
    description = q("Again");
    EXPECT_EQ(run(Member::VBNet2005, project, program(), false), N::Ending::Ready);
    // The one call belongs to the second run: the first was cancelled before the shortcut step,
    // and the third added no program row.
    EXPECT_EQ(seen.shortcuts.size(), 1);
    EXPECT_TRUE(rowNamed(q("App.exe"))->at(ov::FileColumn::ShortcutDescription).isEmpty());
}

// Both Visual Basic members share one remembered project folder, and C# has its own. ProjectChosen
// stores the folder of the chosen file, and the next ProjectPicker for that language starts there.
TEST_F(NetImportRunTest, FolderMemoriesAndPickers)
{
    ov::editorSettings().sLastVBNETProjDir = q("C:\\VB");
    ov::editorSettings().sLastCSNETProjDir = q("C:\\CS");
    EXPECT_EQ(N::ProjectPicker(Member::VBNet2005).InitDir, q("C:\\VB"));
    EXPECT_EQ(N::ProjectPicker(Member::CSharp).InitDir, q("C:\\CS"));
    N::ProjectChosen(Member::VBNet2002, q("C:\\Dev\\Old\\Old.vbproj"));
    EXPECT_EQ(N::ProjectPicker(Member::VBNet2005).InitDir, q("C:\\Dev\\Old"));
    EXPECT_EQ(N::ProjectPicker(Member::CSharp).InitDir, q("C:\\CS"));
    N::ProjectChosen(Member::CSharp, q("C:\\Dev\\Cs\\App.sln"));
    EXPECT_EQ(N::ProjectPicker(Member::CSharp).InitDir, q("C:\\Dev\\Cs"));
    EXPECT_EQ(N::ProjectPicker(Member::VBNet2002).InitDir, q("C:\\Dev\\Old"));

    EXPECT_EQ(N::ProgramPicker(Member::VBNet2005, q("C:\\Dev\\App.vbproj")),
              (N::Picker{2103300, q("C:\\Dev\\bin"), q("*.exe"),
                         q("Program files (*.exe)|*.exe|DLL files (*.dll)|*.dll"), q("Select program file")}));
    EXPECT_EQ(N::ProgramPicker(Member::VBNet2002, QString()).Filter, q("Program files (*.exe)|*.exe"));
    EXPECT_TRUE(N::ProgramPicker(Member::CSharp, QString()).InitDir.isEmpty());
}

} // namespace
