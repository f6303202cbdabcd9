/*
 * Drives the editor's ask dialogs as a user would, through a MainForm and its buttons, and checks
 * what lands in the project data, the project file and the setup INF file. The dialogs are modal,
 * so a test registers handlers in modal.handlers under the dialogs' names before press() opens the
 * first one; a handler types, ticks and clicks while press() is still waiting. Message boxes are
 * recorded in messages and answered from its list. The AskPreviews tests do without a main form
 * and build the previews directly. Project data, style and colour are global, so tests set what
 * they depend on first.
 */
#include "editor/dialogs/AskDialogs.h"
#include "DialogsTestSupport.h"
#include "controls/glowkey/VIDoziza.h"
#include "editor/builder/CreateSetupFile.h"
#include "editor/dialogs/DialogSelection.h"
#include "editor/options/ProgramGroupAndKeys.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/dialogs/AskDialogsCommands.h"
#include "editor/ui/dialogs/DialogBoxesInstall.h"
#include "editor/ui/dialogs/DlgPassword.h"
#include "editor/ui/dialogs/PreviewLook.h"
#include "editor/ui/options/OptionsCommands.h"
#include "editor/ui/shell/MainForm.h"
#include "platform/Registry.h"
#include "setup-engine/dialogs/InstDlgDestDir.h"
#include "setup-engine/dialogs/InstDlgDestDirUsers.h"
#include "setup-engine/dialogs/InstDlgDestDrive.h"
#include "setup-engine/dialogs/InstDlgNameCompany.h"
#include "setup-engine/dialogs/InstDlgPassword.h"
#include "setup-engine/dialogs/InstDlgUserOptions.h"
#include "setup-engine/dialogs/InstDlgUserOptions_RB.h"
#include "testsupport/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace dialogstest;
using ov::mainForm;
using ov::projectData;

QString q(const char* s) { return QString::fromUtf8(s); }

// Focus moves only in the active window, also offscreen.
void activate(QDialog& d)
{
    d.activateWindow();
    QApplication::setActiveWindow(&d);
}

// Replaces the box's content through key events instead of setText, so the dialog reacts as it
// does to a user. Taking the focus also makes the box that had it before run whatever it does on
// being left. selectAll lets the first key overwrite the old text; an empty `text` sends no key
// and therefore leaves the old text standing.
void type(QDialog& d, const char* box, const QString& text)
{
    activate(d);
    auto& edit = child<QLineEdit>(d, box);
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}

// Clicks only when the state differs, so the dialog's click handling runs on a real change and a
// box already right is not toggled away. A disabled box ignores the click and keeps its state.
void tick(QDialog& d, const char* box, bool on)
{
    if (child<QAbstractButton>(d, box).isChecked() != on) child<QAbstractButton>(d, box).click();
}

QString readBack(const QString& windowsPath)
{
    return QString::fromStdString(orvane::test::readFile(ov::text::nativeOf(windowsPath)));
}

// Saves the project to a scratch file and returns its text, so two snapshots can be compared to
// see whether anything that is saved has changed. The path is the same each time and cannot itself
// make them differ. bProjectChanged is put back afterwards, so that taking a snapshot does not
// disturb the flag under test; sProjectFilePath stays on the scratch file.
QString projectText()
{
    const QString ovp = ov::text::windowsPathOf(orvane::test::testDir() / "snapshot.ovp");
    projectData().sProjectFilePath = ovp;
    const bool changed = projectData().bProjectChanged;
    EXPECT_TRUE(ov::LoadSaveProjects::WriteProjectFile());
    projectData().bProjectChanged = changed;
    return readBack(ovp);
}

// Gives each test a project at its defaults and a new main form with the commands that open the
// dialogs. Handlers and expected answers have to be set before press(), because the dialog runs
// inside that call.
class AskDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before the first widget is made. The project is
        // reset before the form is built, so nothing from an earlier test is there when the form
        // starts.
        uitest::app();
        ov::MainForm::ResetProjectToDefaults();
        form = std::make_unique<ov::ui::MainForm>();
        ov::ui::installDialogBoxesTab(*form);
        ov::ui::installAskDialogs(*form);
        // The lambda fetches the form at each call instead of keeping a pointer of its own, so it
        // gives null once TearDown has reset the form.
        ov::ui::installOptionsCommands(form->commands(), [this] { return form.get(); });
        // The dialog boxes page, whose buttons the cases press, is made when first asked for.
        form->page(2);
    }
    // Destroys the form while messages and modal still exist, so the scripts outlive everything
    // that may call on them.
    void TearDown() override { form.reset(); }

    // Opens a dialog by whatever the trigger names. A leading digit means a command number, so
    // "140" raises command 140; otherwise a VIDoziza of that object name is clicked, and failing
    // that the name must belong to a QPushButton.
    void press(const char* trigger)
    {
        if (trigger[0] >= '0' && trigger[0] <= '9') {
            form->raiseCommand(std::atoi(trigger));
            return;
        }
        if (auto* button = form->findChild<VIDoziza*>(q(trigger))) {
            button->DoClick();
            return;
        }
        child<QPushButton>(*form, trigger).click();
    }

    uitest::ScriptedMessages messages;
    ModalScript modal;
    std::unique_ptr<ov::ui::MainForm> form;
};

// Every editor opened from its button or command: OK stores what was typed and marks the project
// changed; Cancel leaves the project file as it was.
TEST_F(AskDialogsTest, EditorsStoreOnOkAndCancelChangesNothing)
{
    const QString program30 = QString(30, QLatin1Char('p'));
    // One row for each editor: how it is opened, the name its handler is registered under, what is
    // done in it and what OK must have stored. `edit` runs for Cancel as well, `expect` only after
    // OK.
    struct Case {
        const char* name;
        const char* trigger;
        const char* form;
        std::function<void(QDialog&)> edit;
        std::function<void()> expect;
    };
    const Case cases[] = {
        {"password", "cmdPasswordDlg", "DlgPassword",
         [](QDialog& d) {
             // The box takes several lines but the stored text is a single one, so the break typed
             // here is expected back as a space.
             auto& text = child<QPlainTextEdit>(d, "tDialogText");
             text.setPlainText(q("Type it\nhere"));
             type(d, "tPassword", q("s3cret"));
         },
         [] {
             EXPECT_EQ(projectData().sPasswordDialogText, q("Type it here"));
             EXPECT_EQ(projectData().sCorrectPassword, q("s3cret"));
         }},
        {"registration", "cmdNameCompanyDlg", "DlgNameCompany",
         [](QDialog& d) {
             tick(d, "cExtendedInfo", true);
             tick(d, "cGetNameCompanyFromRegistry", true);
         },
         [] {
             EXPECT_TRUE(projectData().bNameCompanyExtendedInfo);
             EXPECT_TRUE(projectData().bGetNameCompanyFromRegistry);
             EXPECT_FALSE(projectData().bAskRegionAndZip); // the own style never asks for them
         }},
        {"user options", "cmdUserOptions", "DlgUserOptions",
         [](QDialog& d) {
             // The spaces around the title must be gone after OK, leaving "Extras". Typing a text
             // for option 3 is enough to make it visible; its checkbox is not clicked.
             type(d, "tDialogTitle", q("  Extras "));
             type(d, "tText3", q("Install help"));
         },
         [] {
             EXPECT_EQ(projectData().sUserOptionsDlgTitle, q("Extras"));
             EXPECT_EQ(projectData().aOptionText[3], q("Install help"));
             EXPECT_EQ(projectData().aOptionVisible[3], 1);
         }},
        {"destination folder", "cmdDestDirDlg", "DlgDestDirDlg",
         [](QDialog& d) {
             tick(d, "cShowDiskSpaceDirectly", true);
             tick(d, "cMustInstallToFolder", false);
         },
         [] {
             // The first two values follow the clicks above. The third belongs to a box that the
             // edit leaves alone and must still be true after OK.
             EXPECT_TRUE(projectData().bDestDirShowSizeInfo);
             EXPECT_FALSE(projectData().bDestDirMustInstallToFolder);
             EXPECT_TRUE(projectData().bDestDirShowSizeInfoButton);
         }},
        {"drive", "cmdDestDriveDlg", "DlgDestDriveDlg", [](QDialog& d) { tick(d, "cShowNetworkDrives", false); },
         [] { EXPECT_FALSE(projectData().bDestDriveShowNetworkDrives); }},
        {"run after installation", "140", "DlgRunAppAfter",
         [](QDialog& d) {
             // The box completes "%DE" to the variable with its backslash. The rest is sent by
             // keyClicks directly, because type() would select everything and overwrite the
             // completion. The trailing backslash is dropped, so "%DE" followed by "app.exe\" is
             // stored as "%DESTDIR\app.exe".
             type(d, "tProgramName1", q("%DE"));
             QTest::keyClicks(&child<QLineEdit>(d, "tProgramName1"), q("app.exe\\"));
             type(d, "tParameters1", q("/quiet"));
             child<QLineEdit>(d, "tParameters1").setFocus();
             tick(d, "cShowCheckBox", true);
         },
         [] {
             EXPECT_EQ(projectData().sAppFileName1, q("%DESTDIR\\app.exe"));
             EXPECT_EQ(projectData().sAppParam1, q("/quiet"));
             EXPECT_TRUE(projectData().bRunAppAfterShowCheckBox);
         }},
        {"program group", "123", "DlgProgramGroup",
         [](QDialog& d) {
             type(d, "tProgramGroupName", q("Tools"));
             child<QRadioButton>(d, "oUserChoice").click();
         },
         [] {
             // One radio button was clicked, yet three values are checked: the choice itself, the
             // other choice that it must clear, and the main form's selection that has to follow.
             EXPECT_EQ(projectData().sProgramGroup, q("Tools"));
             EXPECT_TRUE(projectData().bProgramGroup_UserChoice);
             EXPECT_FALSE(projectData().bProgramGroup_CurrentUser);
             EXPECT_EQ(mainForm().cSelectProgGroup, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cancel goes first, while the project still holds the old values. After an OK the same
        // edit would type what is already stored, and a Cancel that wrongly saved would go
        // unnoticed.
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(ok ? "OK" : "Cancel");
            mainForm().tProjectName = q("Demo");
            projectData().sProgramGroup = q("Demo"); // the command's fill-in is not a change
            projectData().bProjectChanged = false;
            const QString before = projectText();
            bool shown = false;
            // Replaces the handler of the pass before. Capturing by reference works because the
            // dialog is opened and closed within press(), while these locals still exist.
            modal.handlers[c.form] = [&](QDialog& d) {
                shown = true;
                c.edit(d);
                // The dialogs use two sets of button names. One with an OKButton also has a
                // CancelButton; the others have cmdOK and cmdCancel.
                click(d, d.findChild<QPushButton*>(q("OKButton")) ? (ok ? "OKButton" : "CancelButton")
                                                                  : (ok ? "cmdOK" : "cmdCancel"));
            };
            press(c.trigger);
            // Without a shown dialog the checks below would say nothing about it, and the Cancel
            // pass would succeed by doing nothing.
            ASSERT_TRUE(shown);
            EXPECT_EQ(projectData().bProjectChanged, ok);
            if (ok)
                c.expect();
            else
                EXPECT_EQ(projectText(), before);
        }
    }
    EXPECT_TRUE(messages.messages.empty());

    // The files written from the edited project.
    mainForm().cUserOptions = 1;
    // Each case ended with its OK pass, so the project now holds the values of all the editors
    // together and one file of each kind can show them.
    const QString ovp = ov::text::windowsPathOf(orvane::test::testDir() / "edited.ovp");
    projectData().sProjectFilePath = ovp;
    ASSERT_TRUE(ov::LoadSaveProjects::WriteProjectFile());
    const QString inf = ov::text::windowsPathOf(orvane::test::testDir() / "OVSETUP.INF");
    EXPECT_EQ(ov::CreateSetupFile::WriteSetupInfFile(inf, false, false), 0);
    for (const QString& file : {ovp, inf}) {
        SCOPED_TRACE(file.toStdString());
        const QString written = readBack(file);
        // The line breaks on both sides make a whole line match, so a longer key or value does not
        // pass. The entry with a section name also fixes the title as the first key of its
        // section. The second comparison removes the spaces around the equals sign, which lets one
        // list serve both files whichever spacing they use.
        for (const char* line :
             {"\r\nPasswordDialogText = Type it here\r\n", "\r\nNameCompanyExtendedInfo = 1\r\n",
              "\r\n[DialogBoxData_UserOptionsDlg]\r\nUserOptionsDlgTitle = Extras\r\n",
              "\r\nOptionText3 = Install help\r\n", "\r\nOptionVisible3 = 1\r\n", "\r\nDestDirShowSizeInfo = 1\r\n",
              "\r\nDestDriveShowNetworkDrives = 0\r\n", "\r\nAppFileName1 = %DESTDIR\\app.exe\r\n",
              "\r\nAppParam1 = /quiet\r\n", "\r\nProgramGroup = Tools\r\n"})
            EXPECT_TRUE(written.contains(q(line)) || written.contains(q(line).replace(q(" = "), q("=")))) << line;
    }
}

// OK refuses a missing title first and a missing option text second. Each refusal gives one
// message, leaves the dialog open and puts the focus in the box to be filled, so the second fault
// comes to light only after the first is mended.
TEST_F(AskDialogsTest, UserOptionsRefusalsKeepTheDialogOpenWithWhatWasTyped)
{
    int okPresses = 0;
    bool stillOpen = false;
    modal.handlers["DlgUserOptions"] = [&](QDialog& d) {
        // Two spaces count as text while they are typed: the option is ticked and its data button
        // enabled. OK trims them to nothing, which leaves a ticked option without a text and leads
        // to the second refusal.
        type(d, "tText2", q("  "));
        EXPECT_TRUE(child<QCheckBox>(d, "cOption2").isChecked());
        EXPECT_TRUE(child<QPushButton>(d, "cmdOptionData2").isEnabled());
        activate(d);
        click(d, "cmdOK"); // no title
        ++okPresses;
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(child<QLineEdit>(d, "tDialogTitle").hasFocus());
        type(d, "tDialogTitle", q("Extras"));
        click(d, "cmdOK"); // option 2 without text, after the trim
        ++okPresses;
        stillOpen = d.isVisible();
        EXPECT_EQ(child<QLineEdit>(d, "tText2").text(), QString());
        EXPECT_TRUE(child<QLineEdit>(d, "tText2").hasFocus());
        // Alt+5 of the main keyboard moves to the fifth text; with Shift it does nothing.
        QTest::keyClick(&d, Qt::Key_5, Qt::AltModifier);
        EXPECT_TRUE(child<QLineEdit>(d, "tText5").hasFocus());
        QTest::keyClick(&d, Qt::Key_7, Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_TRUE(child<QLineEdit>(d, "tText5").hasFocus());
        click(d, "cmdCancel");
    };
    press("cmdUserOptions");
    EXPECT_EQ(okPresses, 2);
    EXPECT_TRUE(stillOpen);
    // One message for each refused OK. ASSERT stops the test here on a wrong count, since the
    // lines below index into the list.
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].title, "Information");
    EXPECT_NE(messages.messages[0].text.find("You have not entered a title"), std::string::npos);
    EXPECT_NE(messages.messages[1].text.find("You have not entered an option text"), std::string::npos);
    EXPECT_FALSE(projectData().bProjectChanged);
}

// The settings dialogs write at their own OK: a Cancel of the outer dialog keeps them.
TEST_F(AskDialogsTest, SubDialogValuesSurviveTheOuterCancel)
{
    // The inner dialogs' handlers are registered before anything is opened, because they run
    // nested: press() opens DlgUserOptions, and the clicks in its handler open the two others,
    // each closed by its own OK before the next click is made.
    modal.handlers["DlgUserOptions_Options"] = [](QDialog& d) {
        tick(d, "cOptionDefault", true);
        click(d, "OKButton");
    };
    modal.handlers["DlgUserOptions_MainSettings"] = [](QDialog& d) {
        child<QRadioButton>(d, "oUseRadiobuttons").click();
        click(d, "OKButton");
    };
    modal.handlers["DlgUserOptions"] = [](QDialog& d) {
        // The text enables the data button of option 4, without which the next click would open
        // nothing. It also serves as the value that the outer Cancel must discard.
        type(d, "tText4", q("Four"));
        click(d, "cmdOptionData4");
        click(d, "cmdSettings");
        click(d, "cmdCancel");
    };
    press("cmdUserOptions");
    // Both inner values are kept, while the text of option 4 is still empty because the outer
    // dialog stores it only at its own OK.
    EXPECT_EQ(projectData().aOptionChecked[4], 1);
    EXPECT_TRUE(projectData().bUseRadioButtons);
    EXPECT_EQ(projectData().aOptionText[4], QString());

    // This chain is three deep: cmdUpdates in the folder dialog opens DlgDestDirDlgUpdates, and
    // cmdAdvUpdate in that one opens this dialog. All the inner ones end with OK, the outermost
    // with Cancel.
    modal.handlers["DlgDestDirAdvUpdate"] = [](QDialog& d) {
        child<QComboBox>(d, "ComboHKEY").setCurrentIndex(2);
        type(d, "tSubKey", q("\\Software\\Demo"));
        type(d, "tValueName", q("Version"));
        click(d, "cmdOK");
    };
    modal.handlers["DlgDestDirDlgUpdates"] = [](QDialog& d) {
        tick(d, "cHandleUpdate", true);
        click(d, "cmdAdvUpdate");
        click(d, "cmdOK"); // both advanced names: no reference file needed
    };
    modal.handlers["DlgDestDirDlgUsers"] = [](QDialog& d) {
        tick(d, "cActivateFunction", true);
        // The spaces around the path must be trimmed; the project is expected to hold
        // "%MYDOCUMENTS\Demo".
        type(d, "tDestinationFolder1", q(" %MYDOCUMENTS\\Demo "));
        click(d, "cmdOK");
    };
    modal.handlers["DlgDestDirDlg"] = [](QDialog& d) {
        click(d, "cmdUpdates");
        click(d, "cmdUsers");
        click(d, "cmdCancel");
    };
    // The second per-user folder is never typed in this test. It is expected to take the main
    // folder set here, "%PROGRAMFILES\Demo".
    mainForm().tDestinationDirectory = q("%PROGRAMFILES\\Demo");
    press("cmdDestDirDlg");
    const ov::ProjectData& d = projectData();
    EXPECT_TRUE(d.bHandleUpdate);
    EXPECT_EQ(d.iAdvUpdateRegHKEYIndex, 2);
    EXPECT_EQ(d.sAdvUpdateRegSubKey, q("\\Software\\Demo"));
    EXPECT_TRUE(d.bUD_WinUserDirs_ActivateFunction);
    EXPECT_EQ(d.sUD_DestinationFolder1_CurrentUser, q("%MYDOCUMENTS\\Demo"));
    EXPECT_EQ(d.sUD_DestinationFolder2_AllUsers, q("%PROGRAMFILES\\Demo"));
    EXPECT_TRUE(messages.messages.empty());

    const QString inf = ov::text::windowsPathOf(orvane::test::testDir() / "OVSETUP.INF");
    // The values kept through the outer Cancel must also reach the setup file. The checks look for
    // the section and the key names, not for the values.
    EXPECT_EQ(ov::CreateSetupFile::WriteSetupInfFile(inf, false, false), 0);
    const QString written = readBack(inf);
    EXPECT_TRUE(written.contains(q("[WinUserDirs]")));
    EXPECT_TRUE(written.contains(q("UD_DestinationFolder1_CurrentUser")));
    EXPECT_TRUE(written.contains(q("AdvUpdateRegSubKey")));
}

// Both inner dialogs refuse an OK that lacks data, then close in different ways: the updates
// dialog after its reference file is entered, the users dialog by Cancel. They are opened one
// after the other, which fixes the order of the two messages.
TEST_F(AskDialogsTest, UpdateAndPerUserRefusalsKeepTheDialogOpen)
{
    std::vector<std::string> titles;
    modal.handlers["DlgDestDirDlgUpdates"] = [&](QDialog& d) {
        tick(d, "cHandleUpdate", true);
        click(d, "cmdOK");
        EXPECT_TRUE(d.isVisible());
        type(d, "tUpdateReferenceFile", q("app.exe"));
        child<QCheckBox>(d, "cHandleUpdate").setFocus(); // leaving the box gives capitals
        EXPECT_EQ(child<QLineEdit>(d, "tUpdateReferenceFile").text(), q("APP.EXE"));
        click(d, "cmdOK");
    };
    modal.handlers["DlgDestDirDlgUsers"] = [&](QDialog& d) {
        EXPECT_EQ(child<QLineEdit>(d, "tOptionText1").text(), q("For C&urrent User:"));
        // The function is not ticked, so the folder box is disabled, yet OK still checks the
        // folder paths and refuses when they are missing.
        EXPECT_FALSE(child<QLineEdit>(d, "tDestinationFolder1").isEnabled());
        click(d, "cmdOK"); // the main folder is empty too
        EXPECT_TRUE(d.isVisible());
        click(d, "cmdCancel");
    };
    modal.handlers["DlgDestDirDlg"] = [](QDialog& d) {
        click(d, "cmdUpdates");
        click(d, "cmdUsers");
        click(d, "cmdOK");
    };
    // An empty main folder leaves nothing to fill the per-user folders from, which is what
    // provokes the second message.
    mainForm().tDestinationDirectory.clear();
    press("cmdDestDirDlg");
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].title, "No Reference Information");
    EXPECT_EQ(messages.messages[1].title, "Missing Folder Path");
    EXPECT_NE(messages.messages[1].text.find("Destination folder paths are missing"), std::string::npos);
    EXPECT_EQ(projectData().sUpdateReferenceFile, q("APP.EXE"));
}

TEST_F(AskDialogsTest, RunAppAfterWarnsAndAsksAsTheBoxesNeed)
{
    modal.handlers["DlgRunAppAfter"] = [](QDialog& d) {
        // The backslash before the variable is removed when the box loses the focus, which happens
        // as type() moves on to the second box: "\%windir\notepad.exe" becomes
        // "%windir\notepad.exe".
        type(d, "tProgramName1", q("\\%windir\\notepad.exe"));
        type(d, "tProgramName2", q("%comp")); // lower case: no completion
        EXPECT_EQ(child<QLineEdit>(d, "tProgramName2").text(), q("%comp"));
        EXPECT_EQ(child<QLineEdit>(d, "tProgramName1").text(), q("%windir\\notepad.exe")); // tidied on leaving
        type(d, "tProgramName2", q("%windir\\notepad.exe"));
        child<QLineEdit>(d, "tParameters2").setFocus();
        click(d, "cmdOK"); // same program: No keeps it open
        EXPECT_TRUE(d.isVisible());
        type(d, "tParameters2", q("x.txt"));
        click(d, "cmdOK");
    };
    // The answers are used up in the order the messages appear: OK for the two errors, then No for
    // the question about the same program twice. That No is why the first cmdOK leaves the dialog
    // open. With "x.txt" as a parameter the two entries differ, and the second cmdOK closes
    // without another question.
    messages.answers = {orvane::platform::IdOk, orvane::platform::IdOk, orvane::platform::IdNo};
    press("140");
    std::vector<std::string> titles;
    for (const auto& m : messages.messages)
        titles.push_back(m.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Error", "Error", "Question"}));
    EXPECT_EQ(projectData().sAppFileName2, q("%windir\\notepad.exe"));
    EXPECT_EQ(projectData().sAppParam2, q("x.txt"));
}

TEST_F(AskDialogsTest, ExtendedProgramGroupOffersThirtyProgramsAndKeepsExactCase)
{
    // More programs than the dialog offers, with the extension in both spellings. Odd rows have
    // "exe" and even ones "EXE", 18 against 17, so a list that took just one spelling could not
    // reach 30.
    for (int i = 1; i <= 35; ++i) {
        ov::FileListRow row;
        row.text = QStringLiteral("prog%1.exe").arg(i);
        row.at(ov::FileColumn::ShortcutPlacement) = q("Icon");
        row.at(ov::FileColumn::Extension) = i % 2 ? q("exe") : q("EXE");
        mainForm().ListViewFiles.rows.push_back(row);
    }
    // `stored` and `notRelevant` are the project's values on opening, `shown` is the entry the
    // combo box must then display, and the last two are the values after OK. The second row shows
    // that case counts: "PROG7.EXE" matches no entry, nothing is displayed, and OK stores an empty
    // name.
    struct Case {
        const char* stored;
        bool notRelevant;
        const char* shown;
        int choose; // -2 keeps the selection
        const char* storedAfter;
        bool notRelevantAfter;
    } cases[] = {
        {"prog7.exe", false, "prog7.exe", -2, "prog7.exe", false},
        {"PROG7.EXE", false, "", -2, "", false},
        {"", true, "<Not relevant>", -2, "", true},
        {"", false, "<Not selected>", 31, "prog30.exe", false},
        {"prog3.exe", false, "prog3.exe", 1, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        projectData().sProgramGroup_MainProgram = q(c.stored);
        projectData().bProgramGroup_MainProgram_NotRelevant = c.notRelevant;
        modal.handlers["DlgProgramGroup_Extended"] = [&](QDialog& d) {
            auto& combo = child<QComboBox>(d, "cbMainProgram");
            // 30 programs and two fixed entries. "<Not selected>" is at index 0 and "<Not
            // relevant>" at 1, so program n is at n + 1: choosing 31 stores "prog30.exe", and
            // programs 31 to 35 are left out.
            EXPECT_EQ(combo.count(), 32);
            EXPECT_EQ(combo.maxVisibleItems(), 8);
            EXPECT_EQ(combo.currentText(), q(c.shown));
            // The marker is -2 because -1 already has a meaning in Qt, where it clears the
            // selection.
            if (c.choose != -2) combo.setCurrentIndex(c.choose);
            click(d, "OKButton");
        };
        press("123");
        EXPECT_EQ(projectData().sProgramGroup_MainProgram, q(c.storedAfter));
        EXPECT_EQ(projectData().bProgramGroup_MainProgram_NotRelevant, c.notRelevantAfter);
    }
    // The submenu: Cancel keeps the old name, an emptied box removes it.
    projectData().sProgramGroupSubMenu = q("Extras");
    // Cancel goes first, so that both passes find "Extras" in the box. The extended dialog itself
    // ends with OK both times, which leaves the inner button as the one difference.
    for (const bool ok : {false, true}) {
        modal.handlers["DlgProgramGroupSubLevel"] = [ok](QDialog& d) {
            EXPECT_EQ(child<QLineEdit>(d, "tSubMenu").text(), q("Extras"));
            child<QLineEdit>(d, "tSubMenu").clear();
            click(d, ok ? "OKButton" : "CancelButton");
        };
        modal.handlers["DlgProgramGroup_Extended"] = [](QDialog& d) {
            click(d, "CmdSubMenu");
            click(d, "OKButton");
        };
        press("123");
        EXPECT_EQ(projectData().sProgramGroupSubMenu, ok ? QString() : q("Extras"));
    }
}

TEST_F(AskDialogsTest, MainFolderSuggestionReplacesTheMainFolder)
{
    auto& box = child<QLineEdit>(*form, "tDestinationDirectory");
    const struct {
        int row;
        bool select;
        const char* after;
    } cases[] = {{0, true, "%PROGRAMFILES\\"},
                 {2, false, "%PROGRAMFILES\\Demo"},
                 {1, true, "%MYDOCUMENTS\\"},
                 {-1, true, "%PROGRAMFILES\\"}}; // no row clicked: the first, shown selected
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The main form's value and the visible box are separate, so both are set before each case
        // and both are checked after it. Starting again from "Demo" keeps one row's choice from
        // passing for the next one's.
        mainForm().tDestinationDirectory = q("%PROGRAMFILES\\Demo");
        box.setText(mainForm().tDestinationDirectory);
        projectData().bProjectChanged = false;
        modal.handlers["DlgMainFolderSuggestions"] = [&](QDialog& d) {
            auto& list = child<QListWidget>(d, "ListVariables");
            EXPECT_EQ(list.count(), 3);
            // The tab separates the folder from its description. Only the part before it may be
            // taken, so selecting this row gives "%MYDOCUMENTS\".
            EXPECT_EQ(list.item(1)->text(), q("%MYDOCUMENTS\\\t(My Documents Folder)"));
            // What looks selected is the one row Select takes.
            EXPECT_EQ(list.selectedItems(), QList<QListWidgetItem*>{list.currentItem()});
            EXPECT_EQ(list.currentRow(), 0);
            if (c.row >= 0) list.setCurrentRow(c.row);
            click(d, c.select ? "OKButton" : "CancelButton");
        };
        press("CmdMainFolderSuggestions");
        // Emptiness is ruled out first, because back() on an empty list is undefined. The name
        // check then shows that the button opened the expected dialog.
        ASSERT_FALSE(modal.shown.empty());
        ASSERT_EQ(modal.shown.back(), "DlgMainFolderSuggestions");
        EXPECT_EQ(mainForm().tDestinationDirectory, q(c.after));
        EXPECT_EQ(box.text(), q(c.after));
        EXPECT_EQ(projectData().bProjectChanged, c.select);
    }
}

// Each key's longest value the boxes take comes back whole from the project file.
TEST_F(AskDialogsTest, FullLengthValuesSurviveSaveAndReopen)
{
    ov::ProjectData& d = projectData();
    // The pointers lead into the project data and are read again after the reset and the reload,
    // so they rely on projectData() remaining the same object throughout.
    const struct {
        QString* field;
        int length;
    } fields[] = {{&d.sUserOptionsDlgTitle, 60},
                  {&d.aOptionText[1], 80},
                  {&d.aOptionText[9], 80},
                  {&d.sUpdateReferenceFile, 80},
                  {&d.sUD_OptionText1_CurrentUser, 200},
                  {&d.sUD_OptionText2_AllUsers, 200},
                  {&d.sUD_DestinationFolder1_CurrentUser, 200},
                  {&d.sUD_DestinationFolder2_AllUsers, 200},
                  {&d.sUD_AdditionalInfo1_CurrentUser, 255},
                  {&d.sUD_AdditionalInfo2_AllUsers, 255},
                  {&d.sPasswordDialogText, 199},
                  {&d.sAppFileName1, 199},
                  {&d.sRunAppAfterCheckBoxText, 199},
                  {&d.sProgramGroup, 99},
                  {&d.sAdvUpdateRegSubKey, 254},
                  {&d.sAdvUpdateRegValueName, 199}};
    std::vector<QString> values;
    for (const auto& f : fields) {
        QString v;
        // Steps of 7 through 26 letters use the whole alphabet before the pattern repeats, so a
        // cut or slightly shifted value does not compare equal. The length sets the first letter:
        // 60 % 26 is 8 and gives "i", while 80 % 26 is 2 and gives "c".
        for (int i = 0; i < f.length; ++i)
            v += QChar(u'a' + (i * 7 + f.length) % 26);
        *f.field = v;
        values.push_back(v);
    }
    // The line break stands at the very end, where trimming or reading line by line would lose it
    // first.
    d.sUserOptionsDlgText = QString(254, QLatin1Char('t')) + q("\r\n"); // 256 with its line break
    const QString text = d.sUserOptionsDlgText;
    const QString ovp = ov::text::windowsPathOf(orvane::test::testDir() / "full.ovp");
    d.sProjectFilePath = ovp;
    ASSERT_TRUE(ov::LoadSaveProjects::WriteProjectFile());
    // The reset removes the values from memory, so those compared below must have come from the
    // file. The path is set again afterwards because the reset may have changed it.
    ov::MainForm::ResetProjectToDefaults();
    d.sProjectFilePath = ovp;
    ASSERT_TRUE(ov::LoadSaveProjects::ReadProjectFile());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(*fields[i].field, values[i]);
    }
    EXPECT_EQ(d.sUserOptionsDlgText, text);
}

// The password dialog's text box takes what a project file gives back, typed or pasted, and
// keeps it on one line.
TEST_F(AskDialogsTest, PasswordTextTakesWhatTheProjectFileGivesBack)
{
    // The dialog is made directly, without the main form or a modal run, since only the behaviour
    // of its text box matters here.
    ov::ui::DlgPassword dlg;
    auto* box = dlg.findChild<QPlainTextEdit*>(q("tDialogText"));
    ASSERT_NE(box, nullptr);
    // Of 205 typed characters the last 6 must be refused, leaving 199.
    QTest::keyClicks(box, QString(205, QLatin1Char('a')));
    EXPECT_EQ(dlg.dialogText(), QString(199, QLatin1Char('a')));

    box->clear();
    // The pasted break becomes one space and counts as one character: 150 + 1 + 48 makes 199, so
    // 102 of the 150 letters "c" are cut.
    QApplication::clipboard()->setText(QString(150, QLatin1Char('b')) + q("\n") + QString(150, QLatin1Char('c')));
    box->paste();
    EXPECT_EQ(dlg.dialogText(), QString(150, QLatin1Char('b')) + q(" ") + QString(48, QLatin1Char('c')));
}

TEST_F(AskDialogsTest, RegistrationPreviewShowsTheFieldsInOrderAndTheOwner)
{
    // Gives the registry an owner and an organization for the preview to read. They must be in
    // place before the preview opens, and the import has to succeed or the comparisons below would
    // mean nothing.
    ASSERT_TRUE(orvane::platform::registry::importRegText(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n"
        "\"RegisteredOwner\"=\"Ada Lovelace\"\r\n"
        "\"RegisteredOrganization\"=\"Engines Ltd\"\r\n"));
    // `fields` names the edit boxes that must be visible, from top to bottom. In the third row
    // region and zip code stand between Text3 and Text4, although they are not numbered fields.
    const struct {
        bool msi, extended, region;
        std::vector<const char*> fields;
    } cases[] = {
        {false, false, false, {"Text1", "Text2"}},
        {false, true, false, {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"}},
        {true, true, true, {"Text1", "Text2", "Text3", "tRegion", "tZip", "Text4", "Text5", "Text6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.size());
        // Selected before the dialog is opened, because the style decides whether region and zip
        // code can be asked for at all.
        ov::DialogBoxes::SelectDlgStyle(c.msi);
        bool shown = false;
        modal.handlers["InstDlgNameCompany"] = [&](QDialog& p) {
            shown = true;
            std::vector<int> tops;
            for (QLineEdit* e : p.findChildren<QLineEdit*>())
                if (e->isVisibleTo(&p)) tops.push_back(e->y());
            // The equal count proves that no further edit box is visible; the loop below then
            // proves the order, each box lying strictly lower than the one before. A failed ASSERT
            // leaves just this handler, not the whole test.
            ASSERT_EQ(tops.size(), c.fields.size());
            for (std::size_t i = 1; i < c.fields.size(); ++i)
                EXPECT_LT(child<QLineEdit>(p, c.fields[i - 1]).y(), child<QLineEdit>(p, c.fields[i]).y());
            EXPECT_EQ(child<QLineEdit>(p, "Text1").text(), q("Ada Lovelace"));
            EXPECT_EQ(child<QLineEdit>(p, "Text2").text(), q("Engines Ltd"));
        };
        modal.handlers["DlgNameCompany"] = [&](QDialog& d) {
            // Extended information is ticked before region and zip code, because that box is
            // enabled only with it. Rows without a region leave the box alone.
            tick(d, "cExtendedInfo", c.extended);
            tick(d, "cGetNameCompanyFromRegistry", true);
            if (c.region) tick(d, "cAskRegionAndZip", true);
            // The preview opens inside this click, so its handler has finished before the dialog
            // is cancelled.
            click(d, "cmdTest");
            click(d, "cmdCancel");
        };
        press("cmdNameCompanyDlg");
        EXPECT_TRUE(shown);
    }
}

} // namespace

namespace {

using namespace dialogstest;
namespace D = ov::DialogBoxes;

// Gives the preview classes one common factory signature, so that a table can hold them side by
// side. The look is made when the factory is called, not when the table is built, and therefore
// follows the style selected at that moment.
template <typename Preview> std::unique_ptr<QDialog> make() { return std::make_unique<Preview>(ov::ui::previewLook()); }

// Each preview in both styles: its client size and every named control where the layout puts it.
TEST(AskPreviews, PreviewsTakeTheirStylesLayout)
{
    uitest::app();
    ov::MainForm::ResetProjectToDefaults();
    // The checkbox and the radio button previews share D::Preview::UserOptions: they are two
    // classes held to the same layout.
    const struct {
        const char* name;
        D::Preview preview;
        std::function<std::unique_ptr<QDialog>()> make;
    } cases[] = {
        {"password", D::Preview::Password, make<ov::ui::InstDlgPassword>},
        {"registration", D::Preview::NameCompany, make<ov::ui::InstDlgNameCompany>},
        {"user options", D::Preview::UserOptions, make<ov::ui::InstDlgUserOptions>},
        {"user options, radio buttons", D::Preview::UserOptions, make<ov::ui::InstDlgUserOptions_RB>},
        {"destination folder", D::Preview::DestDir, make<ov::ui::InstDlgDestDir>},
        {"drive", D::Preview::DestDrive, make<ov::ui::InstDlgDestDrive>},
        {"per-user folders", D::Preview::DestDirUsers, make<ov::ui::InstDlgDestDirUsers>},
    };
    for (const auto& c : cases) {
        for (const bool msi : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (msi ? " msi" : " own"));
            // Must come before c.make(), which reads the selected style through previewLook(). The
            // same `msi` then picks the layout to compare with.
            D::SelectDlgStyle(msi);
            const auto preview = c.make();
            const D::PreviewLayout layout = D::previewLayout(c.preview, msi);
            EXPECT_EQ(preview->size(), layout.client);
            for (const D::ControlPlace& place : layout.controls) {
                SCOPED_TRACE(place.name.toStdString());
                const QWidget* w = preview->findChild<QWidget*>(place.name);
                ASSERT_NE(w, nullptr);
                // A negative width marks a control for which the layout gives a position but no
                // size, so only its top left corner is compared.
                if (place.rect.width() >= 0)
                    EXPECT_EQ(w->geometry(), place.rect);
                else
                    EXPECT_EQ(w->pos(), place.rect.topLeft());
            }
        }
    }
}

// All nine options are filled in, so whatever is missing from the preview is missing because of
// the style: numbers 8 and 9 are hidden in the own style, none in the other.
TEST(AskPreviews, OwnStyleShowsSevenUserOptions)
{
    uitest::app();
    ov::MainForm::ResetProjectToDefaults();
    ov::DlgUserOptions::Boxes b;
    // The options are numbered from 1, and element 0 of the arrays is left as it is.
    for (std::size_t n = 1; n <= 9; ++n) {
        b.cOption[n] = true;
        b.tText[n] = QStringLiteral("Option %1").arg(n);
    }
    for (const bool msi : {false, true}) {
        SCOPED_TRACE(msi);
        D::SelectDlgStyle(msi);
        ov::ui::InstDlgUserOptions preview(ov::ui::previewLook());
        preview.fill(QStringLiteral("T"), QString(),
                     ov::DlgUserOptions::PreviewOptions(b, ov::projectData(), msi, false));
        // The preview is never shown, so isVisible would be false for all of them. isVisibleTo
        // tells whether a box would appear once its dialog does.
        for (int n = 1; n <= 9; ++n)
            EXPECT_EQ(child<QCheckBox>(preview, QStringLiteral("cOption%1").arg(n).toUtf8().constData())
                          .isVisibleTo(&preview),
                      msi || n <= 7);
    }
}

// The per-user preview in white: pure white, and fixed folders come back as typed into until
// the box locks itself.
TEST(AskPreviews, PerUserPreviewRestoresFixedFoldersAndLocks)
{
    uitest::app();
    ov::MainForm::ResetProjectToDefaults();
    // The colour is global and has to be chosen before previewLook() is called. The last line of
    // the test sets it back, so the white look does not reach tests that run later.
    D::SelectDlgColor(true);
    ov::DlgDestDirDlgUsers::Boxes b;
    b.tDestinationFolder1 = QStringLiteral("%MYDOCUMENTS\\App");
    b.tDestinationFolder2 = QStringLiteral("%PROGRAMFILES\\App");
    // The same four inserts are tried on both kinds of box: a locked one must end with its old
    // path, an unlocked one must keep the four letters.
    const struct {
        bool locked;
        const char* afterTyping;
    } cases[] = {{true, "%MYDOCUMENTS\\App"}, {false, "%MYDOCUMENTS\\Appxxxx"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locked);
        ov::ui::InstDlgDestDirUsers preview(ov::ui::previewLook());
        // The paths are given twice, here and through fill(); the locked case expects the box to
        // come back to this one.
        preview.sDirPath1 = b.tDestinationFolder1;
        preview.sDirPath2 = b.tDestinationFolder2;
        preview.fill(ov::DlgDestDirDlgUsers::PreviewText(false), b);
        preview.bLockedTextControls = c.locked;
        preview.setFolderBoxes(true, !c.locked);
        preview.show();
        EXPECT_EQ(preview.palette().color(QPalette::Window), QColor(255, 255, 255));
        auto& box = child<QLineEdit>(preview, "tDestDir1");
        EXPECT_EQ(box.palette().color(QPalette::Base), QColor(255, 255, 255));
        box.setCursorPosition(int(box.text().size()));
        // Four separate inserts and not one of "xxxx", because the limit goes by changes, not
        // characters. Four leave the box writable, and the next one makes it read-only whether or
        // not the folder is fixed.
        for (int i = 0; i < 4; ++i)
            box.insert(QStringLiteral("x"));
        EXPECT_EQ(box.text(), QString::fromUtf8(c.afterTyping));
        EXPECT_FALSE(box.isReadOnly());
        box.insert(QStringLiteral("y")); // the fifth change locks the box
        EXPECT_TRUE(box.isReadOnly());
        EXPECT_EQ(child<QRadioButton>(preview, "Option1").isChecked(), true);
    }
    D::SelectDlgColor(false);
}

} // namespace

namespace {

using namespace dialogstest;

TEST_F(AskDialogsTest, PasswordPreviewMasksItsFieldAndShowsTheTypedText)
{
    // The path leads to no picture. The preview must still open, with an empty picture and without
    // any message.
    mainForm().sDlgBitmapFilename = q("C:\\missing\\picture.bmp");
    bool shown = false;
    modal.handlers["InstDlgPassword"] = [&](QDialog& p) {
        shown = true;
        EXPECT_EQ(p.windowTitle(), q("Password"));
        EXPECT_EQ(child<QLabel>(p, "labField").text(), q("&Password:"));
        EXPECT_EQ(child<QLineEdit>(p, "tField").echoMode(), QLineEdit::Password);
        // The text comes from the editor's box as it stands: cmdTest is clicked before any OK, so
        // nothing has been stored yet.
        EXPECT_EQ(child<QLabel>(p, "sText").text(), q("Say the word"));
        EXPECT_TRUE(child<QLabel>(p, "PictureX").pixmap().isNull()); // a missing picture leaves it empty
    };
    modal.handlers["DlgPassword"] = [](QDialog& d) {
        child<QPlainTextEdit>(d, "tDialogText").setPlainText(q("Say the word"));
        click(d, "cmdTest");
        click(d, "cmdCancel");
    };
    press("cmdPasswordDlg");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages.messages.empty());
}

// Region and zip code are asked only in the Windows Installer style with extended information.
TEST_F(AskDialogsTest, RegistrationRegionAndZipFollowStyleAndExtendedInfo)
{
    // Three rows cover the two conditions: the wrong style, both conditions met, and the right
    // style with extended information taken away. `stored` equals `enabled` throughout, because OK
    // keeps the setting only where its box can be used.
    const struct {
        bool msi;
        bool untickExtended;
        bool enabled;
        bool stored;
    } cases[] = {{false, false, false, false}, {true, false, true, true}, {true, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msi);
        ov::DialogBoxes::SelectDlgStyle(c.msi);
        // Both settings start as true, so a false after OK shows that the dialog cleared the flag
        // itself and did not merely leave a default in place.
        projectData().bNameCompanyExtendedInfo = true;
        projectData().bAskRegionAndZip = true;
        modal.handlers["DlgNameCompany"] = [&](QDialog& d) {
            // A click and not setChecked, so that the dialog's own click handling runs and can
            // disable the region box before it is checked.
            if (c.untickExtended) child<QCheckBox>(d, "cExtendedInfo").click();
            EXPECT_EQ(child<QCheckBox>(d, "cAskRegionAndZip").isEnabled(), c.enabled);
            click(d, "cmdOK");
        };
        press("cmdNameCompanyDlg");
        EXPECT_EQ(projectData().bAskRegionAndZip, c.stored);
    }
}

} // namespace
