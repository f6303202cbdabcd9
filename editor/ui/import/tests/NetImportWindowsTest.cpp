/*
 * Runs the three .NET import dialogs from their menu commands against a scripted window. A test
 * hands run() a handler that presses buttons inside the open dialog, while pickerAnswers supplies
 * the file names that the file pickers return. The fixture's records (messages, pickers, captions,
 * rows) and the project and editor settings are compared afterwards. Those records outlive a
 * single import, so loops clear the ones they compare before the next round.
 */
#include "editor/project/FileListRow.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/import/NetImportCommands.h"
#include "tests/ImportWindowFixture.h"

#include <QCheckBox>
#include <QLabel>

#include <string>
#include <vector>

namespace {

using namespace importwindows;

// The three importers: command, dialog, the project button and label, the project file.
struct Importer {
    // Passed to raiseCommand to open the dialog.
    int id;
    // Key under which run() registers the handler in onModal, so it must equal the name the
    // fixture looks up for the open dialog.
    const char* dialog;
    const char* projectButton;
    const char* projectLabel;
    // The refusal expected when a program file is chosen but the project label is empty.
    const char* projectMessage;
};
// Tests also pick entries by position: 0 and 1 are the Visual Basic importers, 2 is the C# one.
// Reordering the table would change what they test.
const Importer Importers[] = {
    {201, "DlgImportVBNetProject2", "cmdSelectVBP", "sVBPfile", "You have not selected a Visual Basic project file."},
    {203, "DlgImportVBNetProject", "cmdSelectVBP", "sVBPfile", "You have not selected a Visual Basic project file."},
    {204, "DlgImportCSharpNetProject", "cmdSelectCSP", "sCSPfile", "You have not selected a C# project file."},
};

class NetImportWindowsTest : public ImportWindowFixture {
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp returns from that function only, so the next line has
        // to stop this one before it uses the window.
        ImportWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        // Settings, project and changed flag are reached through global accessors, so they are put
        // back before each test; otherwise one test's folders or options could decide the next
        // one's result.
        ov::resetEditorSettings();
        ov::MainForm::ResetProjectToDefaults();
        ov::stateData().bProjectChanged = false;
        ov::ui::installNetImports(*window);
    }
    // The handler is registered before the command is raised because it has to be in place when
    // the dialog opens. Callers capture locals by reference and read them right after run(), so
    // they rely on the dialog being finished by then.
    void run(const Importer& importer, std::function<void(QDialog&)> act)
    {
        onModal[importer.dialog] = std::move(act);
        window->raiseCommand(importer.id);
    }
};

// Walks through the refusals in one dialog session: nothing chosen, then a project without a
// program file, then a program file without a project. Three presses of cmdImport must give three
// messages in that order.
TEST_F(NetImportWindowsTest, EachDialogChecksInOrder)
{
    const QString project = put(q("C:\\Dev\\App\\App.vbproj"), "<ItemGroup>\r\n");
    const QString exe = put(q("C:\\Dev\\App\\bin\\App.exe"), "MZ");
    for (const Importer& importer : Importers) {
        SCOPED_TRACE(importer.dialog);
        messages.messages.clear();
        bool visibleAfterChecks = false;
        run(importer, [&](QDialog& d) {
            press(d, "cmdImport");
            pickerAnswers = {project};
            press(d, importer.projectButton);
            press(d, "cmdImport");
            // Emptying the label alone is enough to bring back the "no project" refusal, although
            // a project was picked earlier: the check goes by the label's text.
            find<QLabel>(d, importer.projectLabel)->clear();
            pickerAnswers = {exe};
            press(d, "cmdSelectEXE");
            press(d, "cmdImport");
            // Read before cmdClose, since a refused import must leave the dialog open and after
            // closing there is nothing left to tell.
            visibleAfterChecks = d.isVisible();
            press(d, "cmdClose");
        });
        EXPECT_EQ(messageTexts(),
                  std::vector<std::string>({"You must first choose a project file and program file!",
                                            "You have not selected a program file (.EXE).", importer.projectMessage}));
        EXPECT_TRUE(visibleAfterChecks);
        EXPECT_TRUE(rows().isEmpty());
    }
}

// Takes each importer through a successful import and compares the resulting file rows. The Visual
// Basic projects must add a registered control and a runtime DLL found through the project text;
// the C# case must add just the program and the DLL beside it.
TEST_F(NetImportWindowsTest, FullImportThroughEachDialog)
{
    const QString sys = ov::KORB2000::GetSystemDir();
    const QString ocx = put(sys + q("\\Grid1.ocx"));
    put(sys + q("\\KORBNET.DLL"));
    // In .reg text a backslash inside a quoted value is written twice, so C:\Dir\Grid1.ocx has to
    // become C:\\Dir\\Grid1.ocx before it goes into the import text.
    std::string escaped;
    for (char c : ov::text::ansi(ocx))
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    // Registers the control's type library under version 1.0. The GUID and the version must agree
    // with the Guid, VersionMajor 1 and VersionMinor 0 in the project texts below, or Grid1.ocx
    // could not be found from the reference.
    ASSERT_TRUE(orvane::platform::registry::importRegText(
        "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\TypeLib\\{0A1B2C3D-0000-4000-8000-000000000001}\\1.0\\0\\win32]\r\n"
        "@=\"" +
        escaped + "\"\r\n"));
    struct Case {
        Importer importer;
        const char* projectName;
        std::string projectText;
        std::vector<const char*> expected;
    };
    // The same reference and source file are written in two project formats, XML elements in the
    // first and quoted name = value lines in the second, and both must give the same four files.
    // The C# text is deliberately no project at all: its import must succeed with two files.
    const Case cases[] = {
        {Importers[0],
         "App.vbproj",
         "<Project>\r\n<ItemGroup>\r\n<COMReference Include=\"Grid\">\r\n"
         "<Guid>{0A1B2C3D-0000-4000-8000-000000000001}</Guid>\r\n<VersionMajor>1</VersionMajor>\r\n"
         "<VersionMinor>0</VersionMinor>\r\n</COMReference>\r\n<Compile Include=\"KorbNet.vb\" />\r\n",
         {"Grid1.ocx", "KORBNET.DLL", "App.exe", "Helper.DLL"}},
        {Importers[1],
         "Old.vbproj",
         "<VisualStudioProject>\r\n<References>\r\nGuid = \"{0A1B2C3D-0000-4000-8000-000000000001}\"\r\n"
         "VersionMajor = \"1\"\r\nVersionMinor = \"0\"\r\n</References>\r\n<Include>\r\nRelPath = \"KorbNet.vb\"\r\n",
         {"Grid1.ocx", "KORBNET.DLL", "App.exe", "Helper.DLL"}},
        {Importers[2], "App.csproj", "not read", {"App.exe", "Helper.DLL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.importer.dialog);
        ov::MainForm::ResetProjectToDefaults();
        messages.messages.clear();
        iconCaptions.clear();
        pickers.clear();
        const QString project = put(q("C:\\Dev\\App\\") + q(c.projectName), c.projectText);
        const QString exe = put(q("C:\\Dev\\App\\bin\\App.exe"), "MZ");
        // Helper.DLL is not picked by the handler; it must be added because it lies in the
        // program's folder.
        put(q("C:\\Dev\\App\\bin\\Helper.DLL"));
        answerDestination(true);
        bool hidden = false;
        run(c.importer, [&](QDialog& d) {
            // Answers are used in the order the pickers open, so the project comes first and the
            // program second.
            pickerAnswers = {project, exe};
            press(d, c.importer.projectButton);
            press(d, "cmdSelectEXE");
            press(d, "cmdImport");
            hidden = !d.isVisible();
        });
        EXPECT_TRUE(hidden);
        EXPECT_EQ(messageTexts(), std::vector<std::string>({Ready}));
        // The count together with the name checks below rules out surplus rows as well as missing
        // ones.
        EXPECT_EQ(rows().size(), static_cast<qsizetype>(c.expected.size()));
        for (const char* name : c.expected)
            EXPECT_NE(rowNamed(name), nullptr) << name;
        EXPECT_EQ(rowNamed("App.exe")->at(ov::FileColumn::Destination), q("%DESTDIR"));
        EXPECT_EQ(rowNamed("App.exe")->at(ov::FileColumn::ShortcutDescription), q("Hello program"));
        EXPECT_EQ(rowNamed("Helper.DLL")->at(ov::FileColumn::Destination), q("%DESTDIR"));
        EXPECT_EQ(destinationCaption, "Select destination folder for App.exe");
        EXPECT_EQ(destinationFrame, "Destination folder");
        EXPECT_EQ(destinationText, "%DESTDIR");
        // A single entry shows that shortcut details were asked for the program and not for the
        // DLLs.
        EXPECT_EQ(iconCaptions, std::vector<std::string>({"Enter shortcuts details for App.exe"}));
        // Stops the test here if a picker is missing, because the next lines index pickers[1].
        ASSERT_EQ(pickers.size(), 2u);
        // The program picker must open in bin below the project's folder: C:\Dev\App\App.vbproj
        // gives C:\Dev\App\bin.
        EXPECT_EQ(pickers[1].InitDir, q("C:\\Dev\\App\\bin"));
        EXPECT_EQ(pickers[1].DialogTitle, q("Select program file"));
    }
}

TEST_F(NetImportWindowsTest, CancelLeavesTheNetCheckOnAndTheSettingsChangeIt)
{
    for (const Importer& importer : Importers) {
        SCOPED_TRACE(importer.dialog);
        // Switched off in each round, so the true value checked after closing can come only from
        // that round's dialog and not from the one before.
        ov::optionsData().bNET_TestIfInstalled = false;
        std::string status;
        run(importer, [&](QDialog& d) {
            status = find<QLabel>(d, "labNETtestStatus")->text().toStdString();
            press(d, "cmdClose");
        });
        EXPECT_TRUE(ov::optionsData().bNET_TestIfInstalled);
        EXPECT_EQ(status, "Check that .NET Framework is installed");
    }

    // This handler answers the dialog nested inside the importer. It must find the check already
    // ticked, then unticks it and confirms with OK.
    onModal["DlgTestNETFramework"] = [](QDialog& d) {
        EXPECT_TRUE(find<QCheckBox>(d, "cTestIfNETInstalled")->isChecked());
        find<QCheckBox>(d, "cTestIfNETInstalled")->setChecked(false);
        press(d, "cmdOK");
    };
    std::string status;
    run(Importers[2], [&](QDialog& d) {
        press(d, "CmdTestNETFramework");
        // Read after the nested dialog has closed but with the importer still open, which shows
        // that the label follows the new setting at once.
        status = find<QLabel>(d, "labNETtestStatus")->text().toStdString();
        press(d, "cmdClose");
    });
    EXPECT_EQ(status, "Do not check that .NET Framework is installed");
    EXPECT_FALSE(ov::optionsData().bNET_TestIfInstalled);
    EXPECT_TRUE(ov::stateData().bProjectChanged);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(NetImportWindowsTest, FolderMemories)
{
    // Two different start folders make it visible which setting a picker reads.
    ov::editorSettings().sLastVBNETProjDir = q("C:\\VbStart");
    ov::editorSettings().sLastCSNETProjDir = q("C:\\CsStart");
    const QString vb = put(q("C:\\Dev\\Vb\\App.vbproj"));
    const QString cs = put(q("C:\\Dev\\Cs\\App.sln"));
    // Opens the importer, answers its project picker and closes without importing. The picker is
    // returned by value because the next call clears the list.
    const auto choose = [&](const Importer& importer, const QString& answer) {
        pickers.clear();
        pickerAnswers = {answer};
        run(importer, [&](QDialog& d) {
            press(d, importer.projectButton);
            press(d, "cmdClose");
        });
        return pickers.at(0);
    };
    const ov::ui::CommonDialogs first = choose(Importers[0], vb);
    EXPECT_EQ(first.InitDir, q("C:\\VbStart"));
    // 2103300 is 0x4 + 0x800 + 0x1000 + 0x200000: hide read-only, path must exist, file must
    // exist, long names.
    EXPECT_EQ(first.Flags, 2103300);
    EXPECT_EQ(first.Filter, q("Visual Basic projects (*.vbproj)|*.vbproj|Visual Studio solutions (*.sln)|*.sln"));
    // The folder is remembered as soon as a file is picked, even though the dialog was closed
    // without an import.
    EXPECT_EQ(ov::editorSettings().sLastVBNETProjDir, q("C:\\Dev\\Vb"));
    // The two Visual Basic importers share their folder; the C# importer keeps its own.
    EXPECT_EQ(choose(Importers[1], QString()).InitDir, q("C:\\Dev\\Vb"));
    const ov::ui::CommonDialogs csharp = choose(Importers[2], cs);
    EXPECT_EQ(csharp.InitDir, q("C:\\CsStart"));
    EXPECT_EQ(csharp.DialogTitle, q("Select C# project"));
    EXPECT_EQ(ov::editorSettings().sLastCSNETProjDir, q("C:\\Dev\\Cs"));
    // Still the folder of the first choice: neither the empty answer nor the C# pick has changed
    // it.
    EXPECT_EQ(ov::editorSettings().sLastVBNETProjDir, q("C:\\Dev\\Vb"));
}

} // namespace
