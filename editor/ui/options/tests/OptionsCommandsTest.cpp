/*
 * Runs the options commands against the shared project data and main form state, with modal
 * handlers playing the user in each dialog. Commands with an id go through run; the others are
 * called as functions with a null owner. The shared state carries over from one step of a test to
 * the next, so loops put back what the next case relies on, and the order of the cases sometimes
 * matters.
 */
#include "editor/ui/options/OptionsCommands.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"

#include "editor/shell/CommandDispatch.h"
#include "editor/ui/contents/DlgRegisterFiles.h"
#include "editor/ui/options/DlgRunScript.h"
#include "editor/ui/options/ScriptHighlighter.h"
#include "tests/OptionsUiTest.h"

#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <QTabWidget>
#include <QTest>

namespace {

using namespace optionstest;

class OptionsCommandsTest : public OptionsUiTest {
protected:
    void run(int id)
    {
        ov::shell::CommandRegistry commands;
        ov::ui::installOptionsCommands(commands, [] { return nullptr; });
        ASSERT_TRUE(commands.execute(id)) << id;
    }
    static QLineEdit* box(QWidget& w, const char* name) { return find<QLineEdit>(w, name); }
    // The script window sets its editors up on a timer once it shows; waits for that, however late
    // the timer comes on a busy machine.
    static bool editorsSetUp(QDialog& d)
    {
        // The cast is unchecked, so this helper may only be given the script window.
        const auto& dlg = static_cast<ov::ui::DlgRunScript&>(d);
        // qWaitFor handles events while it waits, which the set-up timer needs in order to fire;
        // after five seconds it gives up and returns false.
        return QTest::qWaitFor([&] { return dlg.bSyntaxEditIsInitialized; }, 5000);
    }
};

TEST_F(OptionsCommandsTest, ShowDocumentRoundTripsWithItsOkRules)
{
    // The viewer is ticked for both documents but stays stored only for the RTF one, whatever the
    // case of its extension. Without a document the check box is stored as off, although the
    // handler ticks it each time.
    const struct {
        const char* name;
        const char* document;
        bool viewer;
        bool viewerStored;
        bool checkBoxStored;
    } cases[] = {{"a text document unticks the viewer", "readme.txt", true, false, true},
                 {"an RTF document keeps it", "Readme.Rtf", true, true, true},
                 {"no document unticks the check box", "", false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // OK sets the flag in each case, so it is cleared for the next one to prove it again.
        ov::projectData().bProjectChanged = false;
        modal.on("DlgShowDocAfter", [&](QDialog& d) {
            box(d, "tDocumentFileName")->setText(q(c.document));
            find<QCheckBox>(d, "cShowCheckBox")->setChecked(true);
            find<QCheckBox>(d, "cUseInternalRTFBox")->setChecked(c.viewer);
            box(d, "tCheckBoxText")->setText(q("&Read me"));
            box(d, "tInternalRTFBoxDlgTitle")->setText(q("Read me"));
            click(d, "cmdOK");
        });
        run(141);
        const ov::ProjectData& p = ov::projectData();
        EXPECT_EQ(p.sDocFileName, q(c.document));
        EXPECT_EQ(p.bUseInternalRTFBox, c.viewerStored);
        EXPECT_EQ(p.bShowDocAfterShowCheckBox, c.checkBoxStored);
        EXPECT_EQ(p.sShowDocAfterCheckBoxText, q("&Read me"));
        EXPECT_EQ(p.sInternalRTFBoxDlgTitle, q("Read me"));
        EXPECT_TRUE(p.bProjectChanged);
    }

    // Reopened, the dialog shows what was stored; Cancel keeps it.
    const QString before = ov::dumpProjectData();
    // The title box is used because its text came through the last case unchanged, even without a
    // document.
    QString shown;
    modal.on("DlgShowDocAfter", [&](QDialog& d) {
        shown = box(d, "tInternalRTFBoxDlgTitle")->text();
        box(d, "tDocumentFileName")->setText(q("other.txt"));
        click(d, "cmdCancel");
    });
    run(141);
    EXPECT_EQ(shown, q("Read me"));
    EXPECT_EQ(ov::dumpProjectData(), before);
}

TEST_F(OptionsCommandsTest, DocumentBoxCompletesAndTidies)
{
    modal.on("DlgShowDocAfter", [&](QDialog& d) {
        QLineEdit* doc = box(d, "tDocumentFileName");
        doc->clear();
        // Typed key by key: after "%DE" the box completes the variable and puts the cursor behind
        // its nine characters.
        QTest::keyClicks(doc, q("%DE"));
        EXPECT_EQ(doc->text(), q("%DESTDIR\\"));
        EXPECT_EQ(doc->cursorPosition(), 9);
        // Leaving the box strips the backslashes at both ends. The lower-case variable is kept as
        // typed and earns the one message expected below.
        doc->setText(q("\\%destdir\\readme.txt\\"));
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(doc, &out);
        EXPECT_EQ(doc->text(), q("%destdir\\readme.txt"));
        click(d, "cmdCancel");
    });
    run(141);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Variables must be specified using uppercase letters (e.g '%DESTDIR').");
}

// Checks the line breaks both ways, CR LF in the project and LF in the editor, and that the
// editors stay empty until the window's timer has set them up.
TEST_F(OptionsCommandsTest, ScriptsRoundTripWithCrLfAndShowOnlyAfterTheirSetUp)
{
    ov::projectData().sRunScriptBefore = q("ONE\r\nTWO");
    ov::projectData().sRunScriptAfter = q("AFTER");
    QString beforeTimer;
    // Starts true so that the false expected later must have been read in the handler.
    bool initialisedBeforeTimer = true;
    modal.on("DlgRunScript", [&](QDialog& d) {
        auto& dlg = static_cast<ov::ui::DlgRunScript&>(d);
        auto* before = find<QPlainTextEdit>(d, "tRunScriptBefore");
        // Read before any waiting: the timer cannot have fired yet, so the box is still empty.
        beforeTimer = before->toPlainText();
        initialisedBeforeTimer = dlg.bSyntaxEditIsInitialized;
        ASSERT_TRUE(editorsSetUp(d));
        EXPECT_EQ(before->toPlainText(), q("ONE\nTWO"));
        EXPECT_TRUE(dlg.highlighter(0).keywords().contains(q("UNINSTALL_RENAME_LOGFILE")));
        // The trailing line break is part of the test: it must be stored as CR LF too and not be
        // dropped.
        before->setPlainText(q("A\nB\n"));
        find<QPlainTextEdit>(d, "tRunScriptAfter")->setPlainText(q("C"));
        click(d, "cmdOK");
    });
    run(142);
    EXPECT_EQ(beforeTimer, QString());
    EXPECT_FALSE(initialisedBeforeTimer);
    EXPECT_EQ(ov::projectData().sRunScriptBefore, q("A\r\nB\r\n"));
    EXPECT_EQ(ov::projectData().sRunScriptAfter, q("C"));
    EXPECT_TRUE(ov::projectData().bProjectChanged);

    // Cleared before the dump, so that a cancelled dialog which marked the project would show as a
    // difference.
    ov::projectData().bProjectChanged = false;
    const QString stored = ov::dumpProjectData();
    modal.on("DlgRunScript", [&](QDialog& d) {
        // Waits for the set-up even though the result is cancelled, as the timer would otherwise
        // replace the text typed here.
        ASSERT_TRUE(editorsSetUp(d));
        find<QPlainTextEdit>(d, "tRunScriptBefore")->setPlainText(q("changed"));
        click(d, "cmdCancel");
    });
    run(142);
    EXPECT_EQ(ov::dumpProjectData(), stored);
}

TEST_F(OptionsCommandsTest, ScriptEditorsTakeTheConfigurationOfTheReportedWindows)
{
    const struct {
        const char* profile; // "" for the default, Windows 10
        const char* file;
    } cases[] = {{"", "\\HtmlScriptEd\\SyntaxEdit-Vista.ini"}, {"WindowsXP", "\\HtmlScriptEd\\SyntaxEdit.ini"}};
    // The default must come first: the profile written for the second case stays in the ini file
    // for whatever runs after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        if (*c.profile)
            orvane::test::writeFile(orvane::platform::platformIniPath(),
                                    std::string("[System]\r\nProfile = ") + c.profile + "\r\n");
        QStringList files;
        modal.on("DlgRunScript", [&](QDialog& d) {
            ASSERT_TRUE(editorsSetUp(d));
            const auto& dlg = static_cast<ov::ui::DlgRunScript&>(d);
            // Both editors are asked, because each has its own highlighter that loads the file.
            files << dlg.highlighter(0).configFile() << dlg.highlighter(1).configFile();
            click(d, "cmdCancel");
        });
        run(142);
        ASSERT_EQ(files.size(), 2);
        EXPECT_TRUE(files[0].endsWith(q(c.file))) << files[0].toStdString();
        EXPECT_EQ(files[1], files[0]);
    }
}

// Both steps expect the project's original list on opening. This is why Cancel comes first: the
// text typed there must neither be stored nor reappear, and the OK that follows does replace the
// list.
TEST_F(OptionsCommandsTest, RegisterFilesReopenedAfterCancelShowsTheProjectsList)
{
    ov::projectData().sRegisterFileList = q("%SYSDIR\\a.dll\r\n%DESTDIR\\b.ocx");
    const struct {
        const char* name;
        bool ok;
        const char* stored;
    } steps[] = {{"cancel", false, "%SYSDIR\\a.dll\r\n%DESTDIR\\b.ocx"}, {"ok", true, "%DESTDIR\\c.dll\r\n"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        QString shown;
        modal.on("DlgRegisterFiles", [&](QDialog& d) {
            // The editor takes the project's list once it is set up, after the first activation.
            EXPECT_TRUE(QTest::qWaitFor([&] { return d.property("bSyntaxEditIsInitialized").toBool(); }, 5000));
            auto* list = find<QPlainTextEdit>(d, "tRegFileList");
            shown = list->toPlainText();
            // Ends in a single LF, which the OK step must store as CR LF.
            list->setPlainText(q("%DESTDIR\\c.dll\n"));
            if (s.ok)
                pressOk(d);
            else
                d.reject();
        });
        ov::ui::OpenRegisterFilesDialogBox(nullptr);
        EXPECT_EQ(shown, q("%SYSDIR\\a.dll\n%DESTDIR\\b.ocx"));
        EXPECT_EQ(ov::projectData().sRegisterFileList, q(s.stored));
    }
}

// The first program is only shown and has to come back unchanged, while the second is only typed
// in, so the two directions are checked apart.
TEST_F(OptionsCommandsTest, RunProgramAfterInstallationRoundTrips)
{
    ov::ProjectData& p = ov::projectData();
    p.sAppFileName1 = q("%DESTDIR\\a.exe");
    // Starts on and is switched off in the dialog, which shows the box being both filled and read.
    p.bRunAppAfterShowCheckBox = true;
    QString shownName;
    bool shownCheck = false;
    modal.on("DlgRunAppAfter", [&](QDialog& d) {
        shownName = box(d, "tProgramName1")->text();
        shownCheck = find<QCheckBox>(d, "cShowCheckBox")->isChecked();
        box(d, "tProgramName2")->setText(q("%DESTDIR\\b.exe"));
        box(d, "tParameters2")->setText(q("/quiet"));
        find<QCheckBox>(d, "cDoNotRunIfInUse")->setChecked(true);
        find<QCheckBox>(d, "cShowCheckBox")->setChecked(false);
        pressOk(d);
    });
    run(140);
    EXPECT_EQ(shownName, q("%DESTDIR\\a.exe"));
    EXPECT_TRUE(shownCheck);
    EXPECT_EQ(p.sAppFileName1, q("%DESTDIR\\a.exe"));
    EXPECT_EQ(p.sAppFileName2, q("%DESTDIR\\b.exe"));
    EXPECT_EQ(p.sAppParam2, q("/quiet"));
    EXPECT_TRUE(p.bDoNotRunIfInUse);
    EXPECT_FALSE(p.bRunAppAfterShowCheckBox);
}

TEST_F(OptionsCommandsTest, ProgramGroupPicksItsDialogAndTicksChooseProgramGroup)
{
    ov::mainForm().tProjectName = q("Hello");
    // Starts at 0, so the 1 at the end must come from the user's choice in the extended dialog.
    ov::mainForm().cSelectProgGroup = 0;
    // With no group name stored, the dialog proposes the project name; that proposal stays in the
    // project even after Cancel, without marking it as changed.
    ov::projectData().sProgramGroup.clear();
    // Makes a row that counts as a program with an icon: its extension is exe and its shortcut
    // placement is Icon. Two such rows give the count of 2 that the extended dialog reports.
    const auto programRow = [](const char* name) {
        ov::FileListRow r;
        r.text = q(name);
        r.at(ov::FileColumn::Destination) = q("%DESTDIR");
        r.at(ov::FileColumn::ShortcutPlacement) = q("Icon");
        r.at(ov::FileColumn::Extension) = q("exe");
        return r;
    };

    // One program: the plain dialog, cancelled; the group name stays the project name.
    ov::mainForm().ListViewFiles.rows = {programRow("a.exe")};
    QString shownName;
    modal.on("DlgProgramGroup", [&](QDialog& d) {
        shownName = box(d, "tProgramGroupName")->text();
        d.reject();
    });
    run(123);
    EXPECT_EQ(shownName, q("Hello"));
    EXPECT_EQ(ov::projectData().sProgramGroup, q("Hello"));
    EXPECT_FALSE(ov::projectData().bProjectChanged);

    // Two programs: the extended dialog; the user decides, so "Choose program group" is ticked.
    ov::mainForm().ListViewFiles.rows.append(programRow("b.exe"));
    modal.on("DlgProgramGroup_Extended", [&](QDialog& d) {
        EXPECT_EQ(d.property("nNumberOfExeFilesWithIcons").toInt(), 2);
        box(d, "tProgramGroupName")->setText(q("Tools"));
        find<QRadioButton>(d, "oUserChoice")->setChecked(true);
        // The main program has no control that this test uses; the form hands it over as a
        // property.
        d.setProperty("sMainProgram", q("b.exe"));
        pressOk(d);
    });
    run(123);
    // The list holds both runs, so the last entry is the one to compare.
    EXPECT_EQ(modal.shown.back(), q("DlgProgramGroup_Extended"));
    EXPECT_EQ(ov::projectData().sProgramGroup, q("Tools"));
    EXPECT_TRUE(ov::projectData().bProgramGroup_UserChoice);
    EXPECT_FALSE(ov::projectData().bProgramGroup_CurrentUser);
    EXPECT_EQ(ov::projectData().sProgramGroup_MainProgram, q("b.exe"));
    EXPECT_EQ(ov::mainForm().cSelectProgGroup, 1);
}

TEST_F(OptionsCommandsTest, UninstallKeyAddsItsLineToTheRegistryText)
{
    // Root 2 is HKEY_LOCAL_MACHINE and root 1 HKEY_CURRENT_USER. Backslashes around the sub key
    // are dropped, a value follows after " :: ", and text that is already there gets a CR LF
    // before the new line. A sub key that itself names a root is refused and the text stays empty.
    const struct {
        const char* name;
        const char* text;
        int root;
        const char* subKey;
        const char* value;
        const char* after;
        bool refusedFirst;
    } cases[] = {
        {"value below a key", "", 2, "SOFTWARE\\Company\\Product", "Path",
         "UNINSTALL=HKEY_LOCAL_MACHINE\\SOFTWARE\\Company\\Product :: Path", false},
        {"a key after other lines", "HKEY_CURRENT_USER\\A", 1, "\\Software\\Tarn\\", "",
         "HKEY_CURRENT_USER\\A\r\nUNINSTALL=HKEY_CURRENT_USER\\Software\\Tarn", false},
        {"a root in the sub key is refused first", "", 2, "HKEY_LOCAL_MACHINE\\SOFTWARE", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        ov::mainForm().editRegistryList = q(c.text);
        modal.on("DlgUninstallRegKey", [&](QDialog& d) {
            auto* combo = find<QComboBox>(d, "ComboHKEY");
            combo->setCurrentIndex(c.root);
            box(d, "tSubKey")->setText(q(c.subKey));
            box(d, "tValue")->setText(q(c.value));
            click(d, "cmdOK");
            EXPECT_EQ(d.isVisible(), c.refusedFirst);
            // Only the refused case is still open here; the others were closed by their OK.
            if (d.isVisible()) click(d, "cmdCancel");
        });
        ov::ui::AddUninstallRegistryKey(nullptr);
        EXPECT_EQ(ov::mainForm().editRegistryList, q(c.after));
        EXPECT_EQ(messages.messages.size(), c.refusedFirst ? 1u : 0u);
    }
}

// Choosing a root rewrites the sub key box: root 1 proposes "\SOFTWARE\", while roots 3 and 4
// empty it again. The proposal alone adds no line when the dialog is cancelled.
TEST_F(OptionsCommandsTest, UninstallKeyRootChoiceProposesSoftware)
{
    modal.on("DlgUninstallRegKey", [&](QDialog& d) {
        auto* combo = find<QComboBox>(d, "ComboHKEY");
        QLineEdit* subKey = box(d, "tSubKey");
        EXPECT_EQ(combo->currentText(), q("HKEY_CLASSES_ROOT"));
        const struct {
            int root;
            const char* after;
        } steps[] = {{1, "\\SOFTWARE\\"}, {3, ""}, {4, ""}};
        for (const auto& s : steps) {
            combo->setCurrentIndex(s.root);
            // Qt sends activated only for a choice by the user, not for setCurrentIndex, so the
            // test sends it itself.
            emit combo->activated(s.root);
            EXPECT_EQ(subKey->text(), q(s.after)) << s.root;
        }
        click(d, "cmdCancel");
    });
    ov::ui::AddUninstallRegistryKey(nullptr);
    EXPECT_EQ(ov::mainForm().editRegistryList, QString());
}

TEST_F(OptionsCommandsTest, FileListDocumentCommandTakesTheSelectedRow)
{
    ov::FileListRow row;
    row.text = q("Readme.rtf");
    row.at(ov::FileColumn::Destination) = q("%DESTDIR\\Docs");
    ov::mainForm().ListViewFiles.rows = {row};
    ov::mainForm().ListViewFiles.selectedRow = 0;
    // Set beforehand to show that OK keeps the viewer for a document ending in .rtf.
    ov::projectData().bUseInternalRTFBox = true;
    QString shown;
    modal.on("DlgShowDocAfter", [&](QDialog& d) {
        shown = box(d, "tDocumentFileName")->text();
        click(d, "cmdOK");
    });
    ov::ui::ShowSelectedDocumentAfterInstallation(nullptr);
    // Destination and name are joined with a backslash, and OK stores this text without further
    // typing.
    EXPECT_EQ(shown, q("%DESTDIR\\Docs\\Readme.rtf"));
    EXPECT_EQ(ov::projectData().sDocFileName, q("%DESTDIR\\Docs\\Readme.rtf"));
    EXPECT_TRUE(ov::projectData().bUseInternalRTFBox);

    ov::mainForm().ListViewFiles.selectedRow = -1;
    // Emptied so that an entry found below could only come from the second call.
    modal.shown.clear();
    ov::ui::ShowSelectedDocumentAfterInstallation(nullptr);
    EXPECT_TRUE(modal.shown.empty()) << "no selected row, no dialog";
}

} // namespace
