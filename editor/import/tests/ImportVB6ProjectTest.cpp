/*
 * Runs the Visual Basic 6.0 import against the fixture's files and registry and compares the file
 * list, the messages and the order of window steps with what is expected. A test writes a project
 * with vbp, fills a form, lets FakeWindows answer for the windows and calls Import, or calls a
 * single step of it directly. The file list belongs to the main form and the messages to the
 * fixture, so they outlive one case of a table: loops clear the messages before each case, and the
 * rows too where Import does not empty the list itself.
 */
#include "editor/import/DlgImportVB6Project.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "tests/ImportFixture.h"

#include "editor/contents/FileListRows.h"

namespace {

using namespace importtest;
namespace V = ov::DlgImportVB6Project;
namespace P = orvane::platform;

// The window's side of an import: the destination dialog answers, the shortcut editor types a
// description on the selected row.
struct FakeWindows {
    // The answer to the destination dialog; nullopt stands for a cancelled dialog.
    std::optional<QString> destination = q("%DESTDIR");
    QString description = q("My program");
    std::vector<std::string> steps;
    // The callbacks hold this object's address, so it must outlive the Windows it returns. The
    // tests keep it in a local variable until Import is done.
    V::Windows windows()
    {
        V::Windows w;
        w.hide = [this] { steps.push_back("hide"); };
        w.chooseDestination = [this](const QString& caption) {
            // The caption is stored with the step, so one comparison covers both the order of the
            // windows and their titles.
            steps.push_back("destination: " + str(caption));
            return destination;
        };
        w.openIconDialog = [this](const QString& caption) {
            steps.push_back("icon: " + str(caption));
            ov::FileListView& list = ov::mainForm().ListViewFiles;
            // Writes to the selected row, so the import must have selected the program's row
            // before it opens the editor.
            list.rows[list.selectedRow].at(ov::FileColumn::ShortcutDescription) = description;
        };
        return w;
    }
};

// Compared whole in the full import test; the other tests look only for its first sentence.
const std::string kReady = "The import is ready! If you use functions in third-party libraries you must add these DLL "
                           "files manually to the file list.";

class ImportVB6Test : public ImportTest {
protected:
    // Writes the file when called, so a test that needs only the folder can call it and ignore the
    // result.
    QString program() { return put(q("C:\\Projects\\bin\\Hello.exe"), "MZ"); }
    // Adds one row that shows whether an import touched the list: it must survive a failed check
    // and be gone after a full import.
    void seedList()
    {
        ov::FileListRow keep;
        keep.text = q("keep.txt");
        keep.at(ov::FileColumn::Destination) = q("%DESTDIR");
        rows().append(keep);
    }
};

// The fixture registers the command "C:\Dev\VB98\VB6.EXE" "%1"; the expected folder is that of the
// program in quotes, without a backslash at its end.
TEST_F(ImportVB6Test, DefaultFolderComesFromTheRegisteredCommand)
{
    EXPECT_EQ(V::DefaultVBDirectory(), q(vbFolder()));
    // Empties the command's default value. A null and an empty QString compare equal, so either
    // result passes.
    regText("[HKEY_CLASSES_ROOT\\VisualBasic.Project\\shell\\open\\command]\n@=\"\"\n");
    EXPECT_EQ(V::DefaultVBDirectory(), QString());
}

// Goes through a project's Object lines without importing anything and checks the three option
// boxes they tick.
TEST_F(ImportVB6Test, ChoosingAProjectTicksWhatItsControlsNeedAndNeverUnticks)
{
    const QString ado =
        vbp("Ado.vbp", {"Type=Exe", "Object={EEEE0000-1111-2222-3333-444455556666}#6.0#0; MSADODC.OCX"});
    // The control's file name is in lower case here and must still be recognised.
    const QString rdo =
        vbp("Rdo.vbp", {"Type=Exe", "Object={FFFF0000-1111-2222-3333-444455556666}#2.0#0; msrdc20.ocx"});
    const QString own =
        vbp("Own.vbp", {"Type=Exe", "Object={AAAA0000-1111-2222-3333-444455556666}#1.0#0; tarntree.ocx"});
    // Here the keyword itself is in lower case, and the line must then be ignored, unlike a file
    // name in another case.
    const QString lower =
        vbp("Lower.vbp", {"Type=Exe", "object={EEEE0000-1111-2222-3333-444455556666}#6.0#0; MSADODC.OCX"});
    // One or more projects chosen after each other in the same form, with the boxes and the
    // message expected at the end.
    struct Case {
        const char* what;
        std::vector<QString> chosen; // in order
        qint16 activeX, adoBox, rdoBox;
        const char* message; // "" none
    };
    const Case cases[] = {
        {"ADO data control", {ado}, 0, 1, 0, ""},
        {"RDO data control in lower case", {rdo}, 0, 0, 1, ""},
        {"a control of ours", {own}, 1, 0, 0, ""},
        {"Object= in another case", {lower}, 0, 0, 0, ""},
        {"ticks stay for the next project", {ado, rdo, own}, 1, 1, 1, ""},
        {"unreadable", {q("C:\\Projects\\Gone.vbp")}, 0, 0, 0, "Can not open or read Visual Basic project file!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        // A new form for each case keeps ticks from leaking into the next one. Within a case the
        // form is shared: after ado, rdo and own all three boxes must be 1, although no single
        // project ticks more than one.
        V::Form f;
        for (const QString& project : c.chosen) {
            f.sVBPfile = project;
            V::PreselectOptionsFromVbp(f);
        }
        EXPECT_EQ(f.cImportActiveXSysFiles, c.activeX);
        EXPECT_EQ(f.cImportADO, c.adoBox);
        EXPECT_EQ(f.cImportRDO, c.rdoBox);
        // No message needs its own branch: a list holding one empty text is not the same as an
        // empty list.
        if (*c.message)
            EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(messages.messages.empty());
    }
}

// Each failed check must give exactly one message and leave both the file list and the windows
// alone.
TEST_F(ImportVB6Test, ChecksStopBeforeAnyChangeWithTheirMessageInOrder)
{
    const QString project = vbp("Hello.vbp", {"Type=Exe", "Name=\"Hello\""});
    // The length is given because the bytes contain NULs; built from the literal alone the string
    // would end after 8 of its 16 bytes.
    const QString notProject = put(q("C:\\Projects\\Picture.vbp"), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const QString exe = program();
    // Title and icon are separate fields since they do not always go together: the colon case has
    // the title "Information" with the error icon 0x10.
    struct Case {
        const char* what;
        QString vbpFile, exeFile, folder;
        const char* text;
        const char* title;
        unsigned icon;
    };
    // Each case after the first breaks one thing and keeps the rest valid, so the message shows
    // which check stopped the import. The first lacks both files and must give the combined
    // message, not one for each file.
    const Case cases[] = {
        {"nothing chosen", QString(), QString(), q(vbFolder()),
         "You must first choose a project file (.VBP) and program file (.EXE)!", "Information", 0x40},
        {"no program", project, QString(), q(vbFolder()), "You have not selected a program file (.EXE).", "Information",
         0x40},
        {"no project", QString(), exe, q(vbFolder()), "You have not selected a Visual Basic project file (.VBP).",
         "Information", 0x40},
        {"no folder", project, exe, QString(),
         "The 'Visual Basic 6.0 folder' text box must contain a path to the folder with Visual Basic 6.0 files!",
         "Information", 0x40},
        {"colon", project, exe, q(":\\VB98"),
         "The 'Visual Basic 6.0 folder' text box must contain a valid path to the folder with Visual Basic 6.0 files! "
         "The path can not start with a colon.",
         "Information", 0x10},
        {"folder missing", project, exe, q("C:\\Nowhere"),
         "The folder specified at 'Visual Basic 6.0 folder' doesn't exists! Can not import! Check the path.", "Error",
         0x10},
        {"project unreadable", q("C:\\Projects\\Gone.vbp"), exe, q(vbFolder()),
         "Can not open or read Visual Basic project file!", "Error", 0x10},
        {"not a project", notProject, exe, q(vbFolder()),
         "Can not recognize the file format! The project file is probably not a Visual Basic 6.0 project file.",
         "Error", 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is set up again for each case, so the names compared below come from this
        // import alone.
        rows().clear();
        seedList();
        messages.messages.clear();
        V::Form f = form(c.vbpFile, c.exeFile);
        f.tVBDirectory = c.folder;
        FakeWindows fake;
        V::Import(f, fake.windows());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.text);
        EXPECT_EQ(messages.messages[0].title, c.title);
        EXPECT_EQ(messages.messages[0].flags, c.icon);
        EXPECT_EQ(names(), QStringList{q("keep.txt")});
        // Not even "hide" was recorded: the checks end before the window side is used.
        EXPECT_TRUE(fake.steps.empty());
    }
}

// Follows one project through the whole import: runtime files, controls and what they depend on,
// library modules, the program with its shortcut, and the messages in order.
TEST_F(ImportVB6Test, FullImportFillsTheListInTheRowsOrderAndFlags)
{
    systemFile("TARNGRID.OCX");
    // Builds a chain of two DEP files: the control uses TarnGridHelp.dll, whose own DEP file names
    // TarnDeep.dll. The last file gets into the list only if the files found are followed up in
    // turn.
    systemFile("TARNGRID.DEP", "[TarnGrid.ocx]\r\nUses1=TarnGridHelp.dll\r\n");
    systemFile("TarnGridHelp.dll");
    systemFile("TarnGridHelp.DEP", "[TarnGridHelp.dll]\r\nUses1=TarnDeep.dll\r\n");
    systemFile("TarnDeep.dll");
    // Mixes lines that must add rows with lines that must not: shdocvw.dll is passed over,
    // NOWHERE.OCX is in no folder, and the Name line holds a module text that does not begin the
    // line.
    const QString project = vbp("Hello.vbp", {
                                                 "Type=Exe",
                                                 "Object={AAAA0000-1111-2222-3333-444455556666}#1.0#0; TARNGRID.OCX",
                                                 "Object={BBBB0000-1111-2222-3333-444455556666}#1.1#0; shdocvw.dll",
                                                 "Object={CCCC0000-1111-2222-3333-444455556666}#1.0#0; NOWHERE.OCX",
                                                 "Module=Korb2000x; korb2000x.bas",
                                                 "Form=Main.frm",
                                                 "Name=\"MODULE=KORBNET\"",
                                             });
    seedList();
    ov::editorSettings().bAllowedToShowSignedColumn = true;
    V::Form f = form(project, program());
    V::PreselectOptionsFromVbp(f);
    EXPECT_EQ(f.cImportActiveXSysFiles, V::Ticked); // TARNGRID.OCX is one of ours
    FakeWindows fake;
    V::Import(f, fake.windows());

    // Joins flags and destination into one text, as in "VRAW %SYSDIR". A missing row gives
    // "(none)", so the comparison fails with a readable text instead of following a null pointer.
    auto inst = [](const char* name) {
        const ov::FileListRow* r = rowNamed(q(name));
        return r ? str(r->at(ov::FileColumn::InstallFlags)) + " " + str(r->at(ov::FileColumn::Destination))
                 : std::string("(none)");
    };
    EXPECT_EQ(inst("ASYCFILT.dll"), "VAWE %SYSDIR");
    EXPECT_EQ(inst("COMCAT.dll"), "VRAW %SYSDIR");
    EXPECT_EQ(inst("OLEPRO32.dll"), "VRAW %SYSDIR");
    EXPECT_EQ(inst("OLEAUT32.dll"), "VRAW %SYSDIR");
    EXPECT_EQ(inst("STDOLE2.tlb"), "VAW %SYSDIR");
    EXPECT_EQ(inst("MSVBVM60.dll"), "VRAW %SYSDIR");
    // Only the flags are compared; the blank after them makes sure that nothing follows VRAW.
    EXPECT_EQ(inst("TARNGRID.OCX").substr(0, 5), "VRAW ");
    EXPECT_NE(rowNamed(q("tarngridhelp.dll")), nullptr); // from the control's DEP file
    EXPECT_NE(rowNamed(q("tarndeep.dll")), nullptr);     // from the DEP file of what it uses
    // The expected messages below do not mention this file either, so it is left out silently and
    // not reported as missing.
    EXPECT_EQ(rowNamed(q("shdocvw.dll")), nullptr);
    EXPECT_EQ(inst("Mfc42.dll"), "VRAW %SYSDIR");
    EXPECT_EQ(inst("Msvcrt.dll"), "VA %SYSDIR");
    // The project names only the module Korb2000x, which needs both libraries.
    EXPECT_EQ(inst("KORB2000.DLL"), "VA %SYSDIR");
    EXPECT_EQ(inst("KORB2000X.DLL"), "VA %SYSDIR");
    EXPECT_EQ(rowNamed(q("KORBNET.DLL")), nullptr); // the module name must begin the line
    EXPECT_EQ(rowNamed(q("keep.txt")), nullptr);    // the list was emptied
    EXPECT_EQ(ov::mainForm().ListViewFiles.columnWidth[9], 990);
    EXPECT_EQ(countNamed(q("Hello.exe")), 1);
    // The program's row carries the answers of the two windows: the destination from the dialog
    // and, since a description was typed, the shortcut columns.
    const ov::FileListRow* exe = rowNamed(q("Hello.exe"));
    ASSERT_NE(exe, nullptr);
    EXPECT_EQ(exe->at(ov::FileColumn::Destination), q("%DESTDIR"));
    EXPECT_EQ(exe->at(ov::FileColumn::ShortcutPlacement), q("Icon"));
    EXPECT_EQ(exe->at(ov::FileColumn::DocumentViewer), q("<No>"));
    // The import replaced the whole list, yet the project must not count as changed.
    EXPECT_FALSE(ov::stateData().bProjectChanged);

    // The whole list in order: the missing control and the hint about the system directory come
    // before the closing message. The file is named Nowhere.ocx although the project wrote it in
    // capitals.
    const std::vector<std::string> expectedMessages = {
        "The file 'Nowhere.ocx' doesn't exists in the system directory! Can not add file to the file list!",
        "All ActiveX files that are used in a Visual Basic project must be placed in the system directory if they "
        "should be automatically imported to the file list. If an ActiveX file is placed in another directory you can "
        "add it manually to the file list.",
        kReady,
    };
    EXPECT_EQ(messageTexts(), expectedMessages);
    // The order matters: the window hides first, then the destination is asked, and the shortcut
    // editor comes last because it works on the row added in between.
    EXPECT_EQ(fake.steps, (std::vector<std::string>{"hide", "destination: Select destination folder for Hello.exe",
                                                    "icon: Enter shortcuts details for Hello.exe"}));
}

// A cancelled destination ends the import without the closing message; an empty description only
// leaves out the shortcut.
TEST_F(ImportVB6Test, TheProgramStepEndsTheImportOrLeavesTheShortcutOut)
{
    const QString project = vbp("Hello.vbp", {"Type=Exe"});
    struct Case {
        const char* what;
        std::optional<QString> destination;
        QString description;
        bool programRow;
        const char* icon;
        bool ready;
    };
    // The second case keeps the program's row with empty shortcut columns and still finishes; the
    // third fills them with "Icon" and "<No>".
    const Case cases[] = {
        {"destination cancelled", std::nullopt, q("x"), false, "", false},
        {"empty description", q("%DESTDIR\\Bin"), QString(), true, "", true},
        {"description given", q("%DESTDIR"), q("Hello"), true, "Icon", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        // The rows are not cleared here, as Import empties the list itself; otherwise the
        // program's row from the second case would still be there in the third.
        V::Form f = form(project, program());
        FakeWindows fake;
        fake.destination = c.destination;
        fake.description = c.description;
        V::Import(f, fake.windows());
        EXPECT_NE(rowNamed(q("MSVBVM60.dll")), nullptr); // the rows before the program stay
        const ov::FileListRow* exe = rowNamed(q("Hello.exe"));
        // Compares presence with the expectation and stops the test on a mismatch. The columns are
        // read only when there is a row.
        ASSERT_EQ(exe != nullptr, c.programRow);
        if (exe) {
            EXPECT_EQ(exe->at(ov::FileColumn::ShortcutPlacement), q(c.icon));
            EXPECT_EQ(exe->at(ov::FileColumn::DocumentViewer), q(*c.icon ? "<No>" : ""));
        }
        EXPECT_EQ(countMessages("The import is ready!"), c.ready ? 1 : 0);
    }
}

// The destination is chosen for a program that does not exist, so adding its row fails and the
// import stops there.
TEST_F(ImportVB6Test, ProgramThatCannotBeAddedEndsWithItsErrorNumber)
{
    program(); // the folder is there, the file is not
    V::Form f = form(vbp("Hello.vbp", {"Type=Exe"}), q("C:\\Projects\\bin\\Gone.exe"));
    FakeWindows fake;
    V::Import(f, fake.windows());
    // Takes the last message, so whatever earlier steps may report does not matter.
    EXPECT_EQ(messageTexts().back(), "Can not add 'Gone.exe' to the file list! Error #53 occurred.");
    EXPECT_EQ(countMessages("The import is ready!"), 0);
    // The two steps are hiding the window and asking for the destination.
    EXPECT_EQ(fake.steps.size(), 2u); // no shortcut editor
}

// Flags must go to the row of their own file. If they were set by a counted position, the missing
// COMCAT.dll would shift them onto its neighbours.
TEST_F(ImportVB6Test, AMissingRuntimeFileLeavesTheOtherRowsFlagsAlone)
{
    removeFile(q(vbFolder()) + q("\\Wizards\\PDWizard\\Redist\\comcat.dll"));
    V::Form f = form(vbp("Hello.vbp", {"Type=Exe"}), program());
    FakeWindows fake;
    V::Import(f, fake.windows());
    EXPECT_EQ(rowNamed(q("COMCAT.dll")), nullptr);
    ASSERT_NE(rowNamed(q("ASYCFILT.dll")), nullptr);
    ASSERT_NE(rowNamed(q("OLEPRO32.dll")), nullptr);
    EXPECT_EQ(rowNamed(q("ASYCFILT.dll"))->at(ov::FileColumn::InstallFlags), q("VAWE"));
    EXPECT_EQ(rowNamed(q("OLEPRO32.dll"))->at(ov::FileColumn::InstallFlags), q("VRAW"));
    // The missing file is reported once, and the import still runs to its end.
    EXPECT_EQ(countMessages("COMCAT.dll"), 1);
    EXPECT_EQ(countMessages("The import is ready!"), 1);
}

// Imports the same project twice, first with the default folder and then with a backslash added,
// and compares the source paths row by row. A doubled backslash in a joined path would make the
// lists differ.
TEST_F(ImportVB6Test, FolderTypedWithATrailingBackslashGivesTheSameRows)
{
    const QString project = vbp("Hello.vbp", {"Type=Exe"});
    QStringList sources[2];
    for (int i = 0; i < 2; ++i) {
        V::Form f = form(project, program());
        if (i == 1) f.tVBDirectory += q("\\");
        f.cImportDAO35 = V::Ticked; // MSVCRT40.dll comes from the redist folder too
        FakeWindows fake;
        V::Import(f, fake.windows());
        for (const ov::FileListRow& r : rows())
            sources[i] << r.at(ov::FileColumn::SourcePath);
    }
    EXPECT_EQ(sources[0], sources[1]);
    // Pins one full path, as two lists that were wrong in the same way would also be equal.
    EXPECT_TRUE(sources[1].contains(q("c:\\dev\\vb98\\wizards\\pdwizard\\redist\\msvcrt40.dll")));
}

// The file carries no byte-order mark, so its bytes are read as Windows-1252: 0xCA becomes Ê and
// 0xEE becomes î. The message must show the name in that form.
TEST_F(ImportVB6Test, ControlNamedIn1251BytesGetsTheMissingFileMessageAsRead)
{
    const QString project = vbp("Cyr.vbp", {"Type=Exe", "Object={DDDD0000-1111-2222-3333-444455556666}#1.0#0; "
                                                        "\xCA\xEE\xED\xF2\xF0\xEE\xEB.ocx"});
    V::Form f = form(project, program());
    FakeWindows fake;
    V::Import(f, fake.windows());
    EXPECT_EQ(messageTexts().front(),
              "The file 'Êîíòðîë.ocx' doesn't exists in the system directory! Can not add file to the file list!");
    EXPECT_EQ(countMessages("The import is ready!"), 1);
}

// The keyword and the module name may be in any case, but the line must begin with the keyword:
// the last case has a blank in front and adds nothing.
TEST_F(ImportVB6Test, ModuleLinesInAnyCaseAddTheirLibraries)
{
    // The fixture puts only KORB2000.DLL and KORB2000X.DLL into the system folder; the libraries
    // for the other modules are added here.
    systemFile("KORBDLGS32.DLL");
    systemFile("KORBFORMU32.DLL");
    systemFile("KORB32.DLL");
    systemFile("KORBNET.DLL");
    struct Case {
        const char* line;
        QStringList added;
    };
    // The library is not always named after its module: OldVbRn brings KORB32.DLL. The X module
    // brings two libraries, the plain one first.
    const Case cases[] = {
        {"Module=KORB2000; k.bas", {q("KORB2000.DLL")}},
        {"module=korb2000x; kx.bas", {q("KORB2000.DLL"), q("KORB2000X.DLL")}},
        {"Module=KorbDlgs32; d.bas", {q("KORBDLGS32.DLL")}},
        {"Module=KORBFORMULA32; f.bas", {q("KORBFORMU32.DLL")}},
        {"Module=OldVbRn; o.bas", {q("KORB32.DLL")}},
        {"MODULE=KORBNET; n.bas", {q("KORBNET.DLL")}},
        {"Module=Other; o.bas", {}},
        {" Module=KORB2000; k.bas", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // This step is called without Import, which would have emptied the list, so the rows are
        // cleared by hand.
        rows().clear();
        V::AddLibrariesFromVbpModules({q(c.line)});
        QStringList got = names();
        // Upper-cases the row names so that the comparison checks which files were added and in
        // which order, not how the list spells them.
        for (QString& n : got)
            n = n.toUpper();
        EXPECT_EQ(got, c.added);
    }
}

class DataAccessTest : public ImportVB6Test {
protected:
    // Takes the form by reference because Import changes its boxes, and the tests read them
    // afterwards.
    void import(V::Form& f)
    {
        FakeWindows fake;
        V::Import(f, fake.windows());
    }
    // A project using both the ADO and the RDO data control, so that either one could ask for the
    // data access installer.
    QString adoRdoProject()
    {
        return vbp("Data.vbp", {"Type=Exe", "Object={EEEE0000-1111-2222-3333-444455556666}#6.0#0; MSADODC.OCX",
                                "Object={FFFF0000-1111-2222-3333-444455556666}#2.0#0; MSRDC20.OCX"});
    }
};

// However many data sets are imported, the question may come only once and the installer may get
// only one row.
TEST_F(DataAccessTest, DataControlsAskOnceAndAddTheInstallerOnce)
{
    const std::string question = "Do you want to install Microsoft Data Access components?";
    // The boxes and the answer go in; the number of questions and of installer rows are expected
    // to come out.
    struct Case {
        const char* what;
        bool adoControl;   // the project uses both data controls
        qint16 ado, rdo;   // boxes as the author left them
        qint16 installer;  // cInstallMDA
        int answer;        // to the question
        int questions;     // times asked
        int installerRows; // MDAC_TYP.ZIP rows
    };
    // With the installer ticked beforehand nothing is asked, so the queued Yes stays unused and
    // the row is added all the same. With No the ADO and RDO files are still imported, only
    // without the installer.
    const Case cases[] = {
        {"both data controls, Yes", true, 0, 0, 0, P::IdYes, 1, 1},
        {"both data controls, No", true, 0, 0, 0, P::IdNo, 1, 0},
        {"both data controls, installer ticked", true, 0, 0, 1, P::IdYes, 0, 1},
        {"ADO ticked, Yes: installer after ADO", false, 1, 0, 0, P::IdYes, 1, 1},
        {"ADO and RDO ticked, No", false, 1, 1, 0, P::IdNo, 1, 0},
        {"nothing ticked", false, 0, 0, 0, P::IdYes, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        messages.answers = {c.answer};
        V::Form f = form(c.adoControl ? adoRdoProject() : vbp("Plain.vbp", {"Type=Exe"}), program());
        if (c.adoControl) V::PreselectOptionsFromVbp(f);
        // Sets a box only when the case ticks it: a 0 in the table must not undo the ticks that
        // PreselectOptionsFromVbp has just made.
        if (c.ado) f.cImportADO = c.ado;
        if (c.rdo) f.cImportRDO = c.rdo;
        f.cInstallMDA = c.installer;
        import(f);
        EXPECT_EQ(countMessages(question), c.questions);
        EXPECT_EQ(countNamed(q("MDAC_TYP.ZIP")), c.installerRows);
        if (c.installerRows) {
            const ov::FileListRow* zip = rowNamed(q("MDAC_TYP.ZIP"));
            ASSERT_NE(zip, nullptr);
            EXPECT_EQ(zip->at(ov::FileColumn::InstallFlags), q("W"));
            EXPECT_EQ(zip->at(ov::FileColumn::Destination), q("%DESTDIR"));
            // The list keeps source paths in lower form, so the expected path is converted the
            // same way before comparing.
            EXPECT_EQ(zip->at(ov::FileColumn::SourcePath),
                      ov::FileListRows::lowerForm(V::MdacWorkFolder() + q("\\MDAC_TYP.ZIP")));
        }
        if (c.adoControl || c.ado) {
            // Import turns the box from ticked to grey once the project's data control has been
            // handled or the box was ticked by hand.
            EXPECT_EQ(f.cImportADO, V::Grey);
            EXPECT_EQ(countNamed(q("MSADODC.OCX")), 1); // the control, not a second time with the files
        }
        if (c.adoControl) {
            EXPECT_EQ(f.cImportRDO, V::Grey);
            // Duplicates are expected here: the ADO and the RDO files each bring their own
            // MSSTDFMT.DLL.
            EXPECT_EQ(countNamed(q("MSSTDFMT.DLL")), 2); // one from each set
            EXPECT_EQ(countNamed(q("RDOCURS.DLL")), 1);
        }
    }
}

// Both data controls and the ticked installer box call for the installer, but its missing file
// must be reported only once.
TEST_F(DataAccessTest, MissingInstallerIsReportedOnceAndNotRetried)
{
    removeFile(q(vbFolder()) + q("\\Wizards\\PDWizard\\Redist\\MDAC_TYP.EXE"));
    V::Form f = form(adoRdoProject(), program());
    V::PreselectOptionsFromVbp(f);
    f.cInstallMDA = V::Ticked;
    import(f);
    EXPECT_EQ(countMessages("Can not find 'MDAC_TYP.EXE' on your harddisk! Installation of Microsoft Data Objects "
                            "requires this file!"),
              1);
    // The installer's row is left out, while the import goes on to its closing message.
    EXPECT_EQ(countNamed(q("MDAC_TYP.ZIP")), 0);
    EXPECT_EQ(countMessages("The import is ready!"), 1);
}

TEST_F(DataAccessTest, InstallerCopyGoesToTheWorkFolderOfTheReportedWindows)
{
    // Only the end of the path is compared, because its beginning depends on the Windows folder
    // the system reports.
    EXPECT_TRUE(V::MdacWorkFolder().endsWith(q("\\Tarnwick\\ZIPPED_MDA")));
    V::Form f = form(vbp("Plain.vbp", {"Type=Exe"}), program());
    f.cInstallMDA = V::Ticked;
    import(f);
    // Looks on disk and not in the list: the import must have put the installer into the work
    // folder under its .ZIP name.
    EXPECT_TRUE(fs::exists(fs::path(ov::text::nativeOf(V::MdacWorkFolder() + q("\\MDAC_TYP.ZIP")))));
}

// Calls the two DAO steps directly and changes only the registry between the cases, to show which
// key or value leads to which file.
TEST_F(DataAccessTest, DaoFilesFollowTheRegistry)
{
    // The bracket is left open on purpose, so that a case can close it at once or add a subkey
    // such as DAO350 first.
    const std::string sharedTools = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools";
    put(q("C:\\Common\\DAO\\dao350.dll"));
    put(q("C:\\Common\\DAO\\DAO2535.TLB"));
    // The same file lies in two folders, so the source path tells which registry entry was
    // followed: C:\Other for the DAO360.DLL key, C:\Common\DAO for SharedFilesDir.
    put(q("C:\\Common\\DAO\\dao360.dll"));
    put(q("C:\\Other\\dao360.dll"));
    for (const char* name :
         {"VB5DB.dll", "MsRepl35.dll", "MSRD2x35.dll", "EXPSRV.dll", "VBAJet32.dll", "MSJInt35.dll", "MSJtEr35.dll",
          "MSJet35.dll", "msjtes40.dll", "msrepl40.dll", "msrd3x40.dll", "msrd2x40.dll", "mswdat10.dll", "mswstr10.dll",
          "msjint40.dll", "msjter40.dll", "msjet40.dll"})
        systemFile(name);
    // The rows list only the files found through the registry; the system files are checked
    // separately for each case.
    struct Case {
        const char* what;
        std::string reg;
        bool dao36;
        std::vector<std::pair<const char*, const char*>> rows; // name, source
        const char* message;                                   // "" none
    };
    // With the DAO350 key alone, the type library is found in the same folder as dao350.dll. With
    // only the DAO350.DLL key the type library stays unknown, and then dao350.dll gets no row
    // either: the two are added together or not at all.
    const Case cases[] = {
        {"DAO 3.5 from the DAO350 key alone",
         sharedTools + "\\DAO350]\n\"Path\"=\"C:\\\\Common\\\\DAO\\\\dao350.dll\"\n",
         false,
         {{"DAO350.dll", "c:\\common\\dao\\dao350.dll"}, {"DAO2535.tlb", "c:\\common\\dao\\dao2535.tlb"}},
         ""},
        {"DAO 3.5 without registry values",
         "",
         false,
         {},
         "Can not find information about the file 'dao350.dll' in Registry! Check that DAO is installed correctly in "
         "your computer."},
        {"DAO 3.5 without the type library",
         sharedTools + "\\DAO350.DLL]\n\"Path\"=\"C:\\\\Common\\\\DAO\\\\dao350.dll\"\n",
         false,
         {},
         "Can not find information about the file 'dao2535.tlb' in Registry! Check that DAO is installed correctly in "
         "your computer."},
        {"DAO 3.6 from its own key",
         sharedTools + "\\DAO360.DLL]\n\"Path\"=\"C:\\\\Other\\\\dao360.dll\"\n",
         true,
         {{"DAO360.dll", "c:\\other\\dao360.dll"}},
         ""},
        {"DAO 3.6 from the shared files folder",
         sharedTools + "]\n\"SharedFilesDir\"=\"C:\\\\Common\\\\\"\n",
         true,
         {{"DAO360.dll", "c:\\common\\dao\\dao360.dll"}},
         ""},
        {"DAO 3.6 without registry values",
         "",
         true,
         {},
         "Can not find information about the file 'dao360.dll' in Registry! Check that DAO is installed correctly in "
         "your computer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The minus sign deletes the key with its subkeys, so that no case finds the values of the
        // one before.
        regText("[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools]\n");
        if (!c.reg.empty()) regText(c.reg);
        messages.messages.clear();
        rows().clear();
        // No project or program is needed, since the DAO steps are called without the checks that
        // Import makes.
        V::Form f = form(QString(), QString());
        if (c.dao36)
            V::AddDao36Files(f);
        else
            V::AddDao35Files(f);
        EXPECT_NE(rowNamed(q(c.dao36 ? "msjet40.dll" : "MSJet35.dll")), nullptr); // the system files always
        for (const auto& [name, source] : c.rows) {
            const ov::FileListRow* r = rowNamed(q(name));
            ASSERT_NE(r, nullptr) << name;
            EXPECT_EQ(r->at(ov::FileColumn::SourcePath), q(source));
            EXPECT_EQ(r->at(ov::FileColumn::Destination), q("%DAODIR"));
            // The type library gets DS and the DLLs get VRS. The test for "tlb" is case-sensitive
            // and relies on the names as the table above writes them.
            EXPECT_EQ(r->at(ov::FileColumn::InstallFlags),
                      q(QLatin1String(name).endsWith(QLatin1String("tlb")) ? "DS" : "VRS"));
        }
        // Adds up the rows of all three names, so an unexpected or doubled row fails too; in a
        // case without rows the sum must be 0.
        EXPECT_EQ(countNamed(q("DAO350.dll")) + countNamed(q("DAO2535.tlb")) + countNamed(q("DAO360.dll")),
                  int(c.rows.size()));
        // The missing registry entry must be the only message, which also shows that none of the
        // system files was reported missing.
        if (*c.message)
            EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(messages.messages.empty());
    }
}

} // namespace
