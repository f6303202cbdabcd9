/*
 * Drives the Visual Basic 6.0 import through the real menu command and checks the file list,
 * messages, pickers and options it leaves behind. SetUp builds a small Visual Basic installation
 * from a registry entry and placeholder files. Each modal dialog is answered by a handler in
 * onModal and each file picker by the next entry of pickerAnswers, so both must be prepared before
 * the button that needs them is pressed.
 */
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/import/DlgImportVB6Project.h"
#include "editor/ui/import/DlgMDADetails.h"
#include "editor/ui/import/ImportInstall.h"
#include "tests/ImportWindowFixture.h"

#include "editor/project/Korb2000Bindings.h"
#include "platform/Registry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

using namespace importwindows;

const char* kVbFolder = "C:\\Dev\\VB98";

class ImportWindowTest : public ImportWindowFixture {
protected:
    // The base fixture can fail fatally while waiting for the window to start. An ASSERT there
    // only leaves the base function, so the failure is tested before going on.
    void SetUp() override
    {
        ImportWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        // After unescaping, the default value reads "C:\Dev\VB98\VB6.EXE" "%1". The first test
        // expects the dialog to show its folder, C:\Dev\VB98, which is kVbFolder.
        ASSERT_TRUE(orvane::platform::registry::importRegText(
            "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\VisualBasic.Project\\shell\\open\\command]\n"
            "@=\"\\\"C:\\\\Dev\\\\VB98\\\\VB6.EXE\\\" \\\"%1\\\"\"\n"));
        // These go to the Redist folder below kVbFolder, while the next group goes to the system
        // folder.
        for (const char* name :
             {"ASYCFILT.DLL", "COMCAT.DLL", "OLEPRO32.DLL", "OLEAUT32.DLL", "STDOLE2.TLB", "MDAC_TYP.EXE"})
            put(q(kVbFolder) + q("\\Wizards\\PDWizard\\Redist\\") + q(name));
        for (const char* name : {"MSVBVM60.DLL", "MSSTDFMT.DLL", "MSADODC.OCX", "MSRDC20.OCX", "RDOCURS.DLL"})
            put(ov::KORB2000::GetSystemDir() + q("\\") + q(name));
        program = put(q("C:\\Projects\\Hello\\bin\\Hello.exe"), "MZ");
        ov::ui::installVB6Import(*window);
        // Drops what was recorded during start-up, so the tests can compare complete lists and use
        // index 0 for their own first message.
        shown.clear();
        messages.messages.clear();
    }

    // Writes a project file with CRLF after every line, the last one included, and returns its
    // path. {"Type=Exe"} gives 10 bytes: 8 characters and the line end.
    static QString vbp(const char* name, const std::vector<std::string>& lines)
    {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        return put(q("C:\\Projects\\Hello\\") + q(name), bytes);
    }

    // Opens the import through its menu command; `act` works the dialog.
    void runImportCommand(std::function<void(QDialog&)> act)
    {
        // Replaces the handler of an earlier call. The dialog is destroyed before raiseCommand
        // returns, so act must check its controls or copy their state out.
        onModal["DlgImportVB6Project"] = std::move(act);
        window->raiseCommand(202);
    }
    // Chooses both files in the dialog and presses Import.
    void chooseAndImport(QDialog& d, const QString& project)
    {
        // The answers are taken from the front, so their order must match the two select buttons
        // pressed below.
        pickerAnswers = {project, program};
        press(d, "cmdSelectVBP");
        press(d, "cmdSelectEXE");
        press(d, "cmdImport");
    }

    QString program;
};

TEST_F(ImportWindowTest, LoadsWithItsDefaultsAndRemembersTheProjectFolder)
{
    const QString project = vbp("Hello.vbp", {"Type=Exe"});
    // Set before the dialog opens, so that the first picker can be seen to start there.
    ov::editorSettings().sLastVB6ProjDir = q("C:\\Start");
    runImportCommand([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), q("Import Visual Basic 6.0 project"));
        EXPECT_EQ(find<QLabel>(d, "sVBPfile")->text(), QString());
        EXPECT_EQ(find<QLabel>(d, "sEXEfile")->text(), QString());
        EXPECT_TRUE(find<QCheckBox>(d, "cAddIcon")->isChecked());
        EXPECT_TRUE(find<QCheckBox>(d, "cUseDepFile")->isChecked());
        // checkState is compared because isChecked is also true for a partially checked box.
        for (const char* box :
             {"cImportActiveXSysFiles", "cImportDAO35", "cImportDAO36", "cImportADO", "cImportRDO", "cInstallMDA"})
            EXPECT_EQ(find<QCheckBox>(d, box)->checkState(), Qt::Unchecked) << box;
        EXPECT_EQ(find<QLineEdit>(d, "tVBDirectory")->text(), q(kVbFolder));
        EXPECT_EQ(find<QLineEdit>(d, "tVBDirectory")->maxLength(), 128);
        pickerAnswers = {project, program};
        press(d, "cmdSelectVBP");
        press(d, "cmdSelectEXE");
        EXPECT_EQ(find<QLabel>(d, "sVBPfile")->text(), project);
        EXPECT_EQ(find<QLabel>(d, "sEXEfile")->text(), program);
        // Both answers have been used up, and an empty queue makes the picker report Cancel.
        press(d, "cmdSelectVBP"); // cancelled: nothing changes
        EXPECT_EQ(find<QLabel>(d, "sVBPfile")->text(), project);
        press(d, "cmdClose");
    });
    // The cancelled picker is recorded too, hence three entries for three presses.
    ASSERT_EQ(pickers.size(), 3u);
    EXPECT_EQ(pickers[0].InitDir, q("C:\\Start"));
    EXPECT_EQ(pickers[0].FileName, q("*.vbp"));
    // Masking looks at this one flag and leaves the others open.
    EXPECT_EQ(pickers[0].Flags & ov::ui::CommonDialogs::cdlOFNFileMustExist,
              ov::ui::CommonDialogs::cdlOFNFileMustExist);
    EXPECT_EQ(pickers[1].FileName, q("*.exe"));
    EXPECT_EQ(pickers[0].Filter, q("Visual Basic projects (*.vbp)|*.vbp"));
    EXPECT_EQ(pickers[0].DialogTitle, q("Select Visual Basic project"));
    EXPECT_EQ(pickers[0].MaxFileSize, 256);
    EXPECT_EQ(pickers[1].InitDir, QString());
    EXPECT_EQ(pickers[1].Filter, q("Program files (*.exe)|*.exe"));
    EXPECT_EQ(pickers[1].DialogTitle, q("Select program file"));
    // The first choice, C:\Projects\Hello\Hello.vbp, moved the start folder from C:\Start to its
    // own folder.
    EXPECT_EQ(pickers[2].InitDir, q("C:\\Projects\\Hello")); // the folder of the last choice
    EXPECT_EQ(ov::editorSettings().sLastVB6ProjDir, q("C:\\Projects\\Hello"));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ImportWindowTest, ImportChecksSpeakInOrderAndChangeNothing)
{
    // The explicit length is needed because the data begins with a zero byte, which would
    // otherwise end the string at once.
    const QString notProject = put(q("C:\\Projects\\Hello\\Notes.vbp"), std::string("\0\1\2\3", 4));
    // A row that is there beforehand shows that failed checks neither add to the list nor clear
    // it.
    ov::FileListRow keep;
    keep.text = q("keep.txt");
    rows().append(keep);
    // Each of the six Import presses fails at a different check: nothing chosen, no project, a
    // folder with a colon in front, a missing folder, an empty folder, and finally an unreadable
    // project.
    runImportCommand([&](QDialog& d) {
        press(d, "cmdImport");
        pickerAnswers = {program};
        press(d, "cmdSelectEXE");
        press(d, "cmdImport");
        pickerAnswers = {notProject};
        press(d, "cmdSelectVBP");
        find<QLineEdit>(d, "tVBDirectory")->setText(q(":VB98"));
        press(d, "cmdImport");
        find<QLineEdit>(d, "tVBDirectory")->setText(q("C:\\NoSuchFolder"));
        press(d, "cmdImport");
        find<QLineEdit>(d, "tVBDirectory")->clear();
        press(d, "cmdImport");
        // With a valid folder, trailing backslash included, the import gets past the folder checks
        // and reaches the file format.
        find<QLineEdit>(d, "tVBDirectory")->setText(q(kVbFolder) + q("\\"));
        press(d, "cmdImport");
        // A failed check leaves the dialog open, so the user can correct the entry and try again.
        EXPECT_TRUE(d.isVisible());
        press(d, "cmdClose");
    });
    const std::vector<std::string> expected = {
        "You must first choose a project file (.VBP) and program file (.EXE)!",
        "You have not selected a Visual Basic project file (.VBP).",
        "The 'Visual Basic 6.0 folder' text box must contain a valid path to the folder with Visual Basic 6.0 files! "
        "The path can not start with a colon.",
        "The folder specified at 'Visual Basic 6.0 folder' doesn't exists! Can not import! Check the path.",
        "The 'Visual Basic 6.0 folder' text box must contain a path to the folder with Visual Basic 6.0 files!",
        "Can not recognize the file format! The project file is probably not a Visual Basic 6.0 project file.",
    };
    EXPECT_EQ(messageTexts(), expected);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0].text, q("keep.txt"));
    // No destination or shortcut dialog appeared, so every attempt stopped before those steps.
    EXPECT_EQ(shown, std::vector<std::string>{"DlgImportVB6Project"});
}

TEST_F(ImportWindowTest, FullImportFillsTheModelAndAsksForDestinationAndShortcut)
{
    const QString project = vbp("Hello.vbp", {"Type=Exe", "Module=KORB2000; korb.bas"});
    // The project's Module line names KORB2000, and this file is expected as a row of its own
    // below.
    put(ov::KORB2000::GetSystemDir() + q("\\KORB2000.DLL"));
    answerDestination(true);
    bool hiddenBeforeDestination = false;
    // Wraps the handler that answerDestination has just installed. The copy in first keeps its
    // recording and its OK press, which the assignment would otherwise discard; answerDestination
    // must therefore be called earlier.
    onModal["DlgDestinationDirectory"] = [this, first = onModal["DlgDestinationDirectory"],
                                          &hiddenBeforeDestination](QDialog& d) {
        // Looked up as a child of the main window, because the import dialog still exists here but
        // should be hidden.
        hiddenBeforeDestination = !window->findChild<QDialog*>(q("DlgImportVB6Project"))->isVisible();
        first(d);
    };
    runImportCommand([&](QDialog& d) { chooseAndImport(d, project); });
    EXPECT_TRUE(hiddenBeforeDestination);
    EXPECT_EQ(shown, (std::vector<std::string>{"DlgImportVB6Project", "DlgDestinationDirectory", "DlgIcon"}));
    EXPECT_EQ(destinationCaption, "Select destination folder for Hello.exe");
    EXPECT_EQ(destinationFrame, "Destination folder");
    EXPECT_EQ(destinationText, "%DESTDIR");
    EXPECT_EQ(iconCaptions, std::vector<std::string>{"Enter shortcuts details for Hello.exe"});
    QStringList names;
    for (const ov::FileListRow& r : rows())
        names << r.text.toUpper();
    // Upper case and sorting take letter case and row order out of the comparison.
    names.sort();
    // Five files from the Redist folder, the runtime, KORB2000.DLL and the program make eight
    // rows, which the status bar text must match.
    EXPECT_EQ(names, (QStringList{q("ASYCFILT.DLL"), q("COMCAT.DLL"), q("HELLO.EXE"), q("KORB2000.DLL"),
                                  q("MSVBVM60.DLL"), q("OLEAUT32.DLL"), q("OLEPRO32.DLL"), q("STDOLE2.TLB")}));
    const ov::FileListRow* exe = rowNamed("Hello.exe");
    ASSERT_NE(exe, nullptr);
    EXPECT_EQ(exe->at(ov::FileColumn::Destination), q("%DESTDIR"));
    EXPECT_EQ(exe->at(ov::FileColumn::ShortcutPlacement), q("Icon"));
    EXPECT_EQ(exe->at(ov::FileColumn::ShortcutDescription), q("Hello program"));
    EXPECT_EQ(exe->at(ov::FileColumn::DocumentViewer), q("<No>"));
    ASSERT_NE(rowNamed("ASYCFILT.dll"), nullptr);
    EXPECT_EQ(rowNamed("ASYCFILT.dll")->at(ov::FileColumn::InstallFlags), q("VAWE"));
    // The whole list is compared, so an extra warning or question would fail the test.
    EXPECT_EQ(messageTexts(), std::vector<std::string>{Ready});
    EXPECT_EQ(messages.messages[0].title, "Import ready");
    EXPECT_TRUE(ov::mainForm().statusBarText.startsWith(q("8 items")));
}

TEST_F(ImportWindowTest, ProgramStepCancelledOrWithoutDescription)
{
    const QString project = vbp("Hello.vbp", {"Type=Exe"});
    struct Case {
        const char* what;
        bool destinationOk;
        const char* description;
        bool programRow;
        bool ready;
    };
    // Cancelling the destination loses the program row and the ready message. An empty description
    // makes the fixture's shortcut handler press Cancel, which costs only the shortcut.
    const Case cases[] = {
        {"destination cancelled", false, "x", false, false},
        {"empty shortcut description", true, "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        // The window is shared by both cases, so rows of the first would otherwise satisfy the
        // checks of the second.
        rows().clear();
        description = q(c.description);
        answerDestination(c.destinationOk);
        runImportCommand([&](QDialog& d) { chooseAndImport(d, project); });
        // The runtime row is kept even when the program's destination is cancelled; the import
        // does not roll back.
        EXPECT_NE(rowNamed("MSVBVM60.dll"), nullptr); // rows stay
        const ov::FileListRow* exe = rowNamed("Hello.exe");
        ASSERT_EQ(exe != nullptr, c.programRow);
        if (exe) {
            // The program row exists, but the cancelled shortcut editor leaves its shortcut
            // columns empty.
            EXPECT_EQ(exe->at(ov::FileColumn::ShortcutPlacement), QString());
            EXPECT_EQ(exe->at(ov::FileColumn::DocumentViewer), QString());
        }
        EXPECT_EQ(countMessages("The import is ready!"), c.ready ? 1 : 0);
    }
}

TEST_F(ImportWindowTest, AdoAndRdoDataControlsAskOnceAndAddTheInstallerOnce)
{
    const QString project =
        vbp("Data.vbp", {"Type=Exe", "Object={EEEE0000-1111-2222-3333-444455556666}#6.0#0; MSADODC.OCX",
                         "Object={FFFF0000-1111-2222-3333-444455556666}#2.0#0; MSRDC20.OCX"});
    answerDestination(true);
    // Copied out inside the handler, since the check boxes no longer exist after runImportCommand.
    Qt::CheckState ado = Qt::Unchecked, rdo = Qt::Unchecked, installer = Qt::Unchecked;
    runImportCommand([&](QDialog& d) {
        pickerAnswers = {project};
        press(d, "cmdSelectVBP");
        // Choosing the project is enough to tick both boxes, before Import is pressed.
        EXPECT_EQ(find<QCheckBox>(d, "cImportADO")->checkState(), Qt::Checked);
        EXPECT_EQ(find<QCheckBox>(d, "cImportRDO")->checkState(), Qt::Checked);
        // Selects the same project a second time, so the single question and single rows below
        // also hold after a repeated choice.
        chooseAndImport(d, project);
        ado = find<QCheckBox>(d, "cImportADO")->checkState();
        rdo = find<QCheckBox>(d, "cImportRDO")->checkState();
        installer = find<QCheckBox>(d, "cInstallMDA")->checkState();
    });
    // The import leaves both boxes partially checked, having found them checked.
    EXPECT_EQ(ado, Qt::PartiallyChecked);
    EXPECT_EQ(rdo, Qt::PartiallyChecked);
    EXPECT_EQ(installer, Qt::Checked);
    // Two data controls need the components, yet the question comes once.
    EXPECT_EQ(countMessages("Do you want to install Microsoft Data Access components?"), 1);
    EXPECT_EQ(messages.messages[0].title, "Microsoft Data Access");
    // SetUp supplies MDAC_TYP.EXE, while the row is expected under the name MDAC_TYP.ZIP.
    EXPECT_EQ(countNamed("MDAC_TYP.ZIP"), 1);
    EXPECT_EQ(countNamed("MSADODC.OCX"), 1);
    EXPECT_EQ(countNamed("MSRDC20.OCX"), 1);
    EXPECT_EQ(countMessages("The import is ready!"), 1);
}

TEST_F(ImportWindowTest, DataAccessDetailsTakeTheirBoxesBackOnlyOnOk)
{
    struct Case {
        const char* what;
        bool ok;
        bool hidden, ask; // project fields after
        bool changed;     // bProjectChanged after
    };
    // Both cases start with hidden on and ask off, and the handler flips both boxes. OK must store
    // off and on; Cancel must keep on and off and leave the change flag clear.
    const Case cases[] = {
        {"OK", true, false, true, true},
        {"Cancel", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ov::optionsData().bMDAHiddenInstall = true;
        ov::optionsData().bMDAAskUser = false;
        // Cleared after the options are set, so that only the dialog can account for a raised
        // flag.
        ov::stateData().bProjectChanged = false;
        bool filled = false;
        // Runs nested, when cmdMDADetails is pressed inside the import dialog's handler. It refers
        // to locals of this loop pass and is replaced in the next.
        onModal["DlgMDADetails"] = [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), q("Microsoft Data Access - Details"));
            // Stored instead of checked here, so the test also fails if the details dialog never
            // opens.
            filled = find<QCheckBox>(d, "cHiddenInstall")->isChecked() && !find<QCheckBox>(d, "cAskUser")->isChecked();
            find<QCheckBox>(d, "cHiddenInstall")->setChecked(false);
            find<QCheckBox>(d, "cAskUser")->setChecked(true);
            press(d, c.ok ? "cmdOK" : "cmdCancel");
        };
        runImportCommand([&](QDialog& d) {
            press(d, "cmdMDADetails");
            press(d, "cmdClose");
        });
        EXPECT_TRUE(filled);
        EXPECT_EQ(ov::optionsData().bMDAHiddenInstall, c.hidden);
        EXPECT_EQ(ov::optionsData().bMDAAskUser, c.ask);
        EXPECT_EQ(ov::stateData().bProjectChanged, c.changed);
    }
}

TEST_F(ImportWindowTest, DetailsOkSetsTheChangeFlagEvenWithoutAChange)
{
    // Presses OK without touching a box, so the values written back are those of the freshly reset
    // project.
    onModal["DlgMDADetails"] = [](QDialog& d) { press(d, "cmdOK"); };
    ov::ui::OpenMDADetailsDialogBox(window.get());
    // The flag marks a confirmed dialog, not a difference in values: hidden stays on and ask stays
    // off.
    EXPECT_TRUE(ov::stateData().bProjectChanged);
    EXPECT_TRUE(ov::optionsData().bMDAHiddenInstall);
    EXPECT_FALSE(ov::optionsData().bMDAAskUser);
}

} // namespace
