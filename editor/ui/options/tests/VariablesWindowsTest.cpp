/*
 * Drives the variables, version, language and .NET windows without a user and checks what they
 * leave in the global project. A test registers handlers by window object name, then opens the
 * window; the handler runs inside that call, sets fields, presses buttons and makes checks, and
 * the test looks at the project once the call has returned. Windows opened from other windows go
 * through the same seam, so handlers can nest. Message boxes are recorded and answered by the
 * fixture's messages.
 */
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/options/DlgGetNETFramework.h"
#include "editor/ui/options/DlgLanguage.h"
#include "editor/ui/options/DlgRegisterNETAssembly.h"
#include "editor/ui/options/DlgTestNETFramework.h"
#include "editor/ui/options/DlgVariables.h"
#include "editor/ui/options/DlgVersionInfo.h"
#include "editor/ui/options/VariablesCommands.h"
#include "tests/OptionsUiTest.h"

#include "controls/glowkey/VIDoziza.h"
#include "editor/project/MyDocFolders.h"
#include "editor/project/NetDownloadUrl.h"
#include "editor/project/Text.h"
#include "editor/ui/shell/MainForm.h"
#include "testsupport/TestEnv.h"

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

namespace {

using namespace optionstest;
namespace fs = std::filesystem;

// VIDoziza buttons are tried first with a plain findChild, which stays quiet when there is none;
// only then does click look for a QAbstractButton, and that lookup fails the test if the name is
// unknown.
void doClick(QWidget& w, const char* name)
{
    if (auto* b = w.findChild<VIDoziza*>(q(name)))
        b->DoClick();
    else
        click(w, name);
}

QTreeWidgetItem* itemNamed(QDialog& d, const char* name)
{
    auto* tree = find<QTreeWidget>(d, "ListViewVariables");
    const auto found = tree->findItems(q(name), Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

// Emits the signal itself instead of sending mouse events, so the row need not be in view.
// ASSERT_NE leaves only this helper when the row is missing; the failure is recorded and the
// caller goes on.
void doubleClick(QDialog& d, const char* name)
{
    auto* tree = find<QTreeWidget>(d, "ListViewVariables");
    QTreeWidgetItem* item = itemNamed(d, name);
    ASSERT_NE(item, nullptr) << name;
    tree->setCurrentItem(item);
    emit tree->itemDoubleClicked(item, 0);
}

using VariablesWindowsTest = OptionsUiTest;

TEST_F(VariablesWindowsTest, InformationUseListsAndIgnoresDoubleClicks)
{
    ov::projectData().sReg2 = q("HKEY_CURRENT_USER\\Software\\Nothing::Here");
    bool stillOpen = false;
    modal.on("DlgVariables", [&](QDialog& d) {
        auto* tree = find<QTreeWidget>(d, "ListViewVariables");
        EXPECT_EQ(tree->topLevelItem(0)->text(0), q("---- Folders ----"));
        EXPECT_EQ(itemNamed(d, "%DESTDIR")->foreground(0).color(), QColor(128, 0, 0));
        EXPECT_NE(tree->topLevelItem(0)->foreground(0).color(), QColor(128, 0, 0));
        EXPECT_EQ(itemNamed(d, "%REG2")->toolTip(0), q("(no value available on this computer)"));
        EXPECT_EQ(itemNamed(d, "%DESTDIR")->toolTip(0), QString());
        doubleClick(d, "%DESTDIR");
        // result() is 0 both for a window not yet closed and for a rejected one, so visibility is
        // checked too. stillOpen starts false, so the test also fails if the handler never runs.
        stillOpen = d.isVisible() && d.result() == 0;
    });
    ov::ui::OpenVariablesDialogBox(nullptr);
    EXPECT_TRUE(stillOpen);
}

// A header row must leave the window open with nothing selected, and a variable row must close it.
// In the third case the Drives header is passed over, %SRCDRIVE then closes the window and is
// returned, and the cmdOK branch is not reached.
TEST_F(VariablesWindowsTest, PickerTakesVariablesNotHeaders)
{
    const struct {
        const char* name;
        std::vector<const char*> doubleClicks;
        const char* picked;
    } cases[] = {
        {"a variable", {"%DESTDIR"}, "%DESTDIR"},
        {"a header, then Close", {"---- Drives ----"}, ""},
        {"a header, then a variable", {"---- Drives ----", "%SRCDRIVE"}, "%SRCDRIVE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        modal.on("DlgVariables", [&](QDialog& d) {
            for (const char* name : c.doubleClicks)
                doubleClick(d, name);
            if (d.isVisible()) {
                EXPECT_EQ(d.property("sSelectedVariable").toString(), QString());
                click(d, "cmdOK");
            }
        });
        EXPECT_EQ(ov::ui::PickVariable(nullptr), q(c.picked));
    }
}

TEST_F(VariablesWindowsTest, ChangeValuesRefillsOnOkOnly)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        // Without the reset, the Acme stored by the OK round would still be there in the Cancel
        // round.
        ov::MainForm::ResetProjectToDefaults();
        ov::projectData().bProjectChanged = false;
        QString shown;
        modal.on("DlgChVariables", [&](QDialog& d) {
            find<QLineEdit>(d, "tVerOrganization")->setText(q("Acme"));
            find<QLineEdit>(d, "tReg1")->setText(q("HKEY_CURRENT_USER\\X::Y"));
            click(d, ok ? "cmdOK" : "cmdCancel");
        });
        modal.on("DlgVariables", [&](QDialog& d) {
            // The click returns only when the nested DlgChVariables is done, so %COMPANY is looked
            // up afterwards, in the refilled list: Acme after OK, the empty default after Cancel.
            click(d, "cmdChangeVariables");
            shown = itemNamed(d, "%COMPANY")->text(1);
        });
        ov::ui::OpenVariablesDialogBox(nullptr);
        EXPECT_EQ(shown, ok ? q("Acme") : QString());
        EXPECT_EQ(ov::projectData().sReg1, ok ? q("HKEY_CURRENT_USER\\X::Y") : QString());
        EXPECT_EQ(ov::projectData().bProjectChanged, ok);
    }
}

// Three windows nest here: the variables list opens the editor, which opens the region window. The
// region window's OK writes to the project at once, so North and 12345 stay although the editor is
// cancelled, while Typed in the company field is dropped.
TEST_F(VariablesWindowsTest, RegionAndZipSurviveTheEditorsCancel)
{
    for (const bool ask : {true, false}) {
        SCOPED_TRACE(ask);
        ov::MainForm::ResetProjectToDefaults();
        ov::projectData().bProjectChanged = false;
        ov::projectData().bAskRegionAndZip = ask;
        ov::projectData().sUserRegion = q("Old");
        modal.on("DlgRegionAndZip", [&](QDialog& d) {
            EXPECT_EQ(find<QLineEdit>(d, "tUserRegion")->text(), q("Old"));
            find<QLineEdit>(d, "tUserRegion")->setText(q("North"));
            find<QLineEdit>(d, "tUserZipCode")->setText(q("12345"));
            click(d, "cmdOK");
        });
        modal.on("DlgChVariables", [&](QDialog& d) {
            auto* button = find<QPushButton>(d, "CmdRegionAndZip");
            // isVisibleTo asks whether the button would show if the window did, so the check does
            // not depend on the window being on the screen.
            EXPECT_EQ(button->isVisibleTo(&d), ask);
            if (ask) button->click();
            find<QLineEdit>(d, "tVerOrganization")->setText(q("Typed"));
            click(d, "cmdCancel");
        });
        modal.on("DlgVariables", [&](QDialog& d) { click(d, "cmdChangeVariables"); });
        ov::ui::OpenVariablesDialogBox(nullptr);
        EXPECT_EQ(ov::projectData().sUserRegion, ask ? q("North") : q("Old"));
        EXPECT_EQ(ov::projectData().sUserZipCode, ask ? q("12345") : QString());
        EXPECT_EQ(ov::projectData().bProjectChanged, ask);
        EXPECT_EQ(ov::projectData().sCompanyName, QString());
    }
}

TEST_F(VariablesWindowsTest, VersionInformationRoundTripsAndKeepsCommentsOnOneLine)
{
    modal.on("DlgVersionInfo", [&](QDialog& d) {
        find<QLineEdit>(d, "tVerOrganization")->setText(q("Acme"));
        find<QLineEdit>(d, "tVerCopyright")->setText(q("(c) 2024"));
        auto* comments = find<QPlainTextEdit>(d, "tVerComments");
        comments->setFocus();
        QTest::keyClicks(comments, q("one"));
        // Qt reports the main and the keypad Enter as different keys, so both are pressed; neither
        // may add a line break, which leaves "one" and "line" joined as "oneline".
        QTest::keyClick(comments, Qt::Key_Return);
        QTest::keyClick(comments, Qt::Key_Enter);
        QTest::keyClicks(comments, q("line"));
        find<QCheckBox>(d, "cSaveVerInfoInSetupPackage")->setChecked(true);
        click(d, "cmdOK");
    });
    ov::ui::OpenVersionInfoDialogBox(nullptr);
    const ov::ProjectData& p = ov::projectData();
    EXPECT_EQ(p.sCompanyName, q("Acme"));
    EXPECT_EQ(p.sVersionCopyright, q("(c) 2024"));
    EXPECT_EQ(p.sComments, q("oneline"));
    EXPECT_TRUE(p.bSaveVerInfoInSetupPackage);
    EXPECT_TRUE(p.bProjectChanged);

    // A long pasted comment is cut to what the project file gives back; Cancel stores nothing.
    const QString before = ov::dumpProjectData();
    QString shown;
    int kept = 0;
    modal.on("DlgVersionInfo", [&](QDialog& d) {
        shown = find<QLineEdit>(d, "tVerOrganization")->text();
        auto* comments = find<QPlainTextEdit>(d, "tVerComments");
        // setPlainText bypasses the key handling, so this checks the length limit for text that
        // arrives in one piece: 400 characters must come back as CommentsLimit().
        comments->setPlainText(QString(400, u'x'));
        kept = int(comments->toPlainText().size());
        click(d, "cmdCancel");
    });
    ov::ui::OpenVersionInfoDialogBox(nullptr);
    EXPECT_EQ(shown, q("Acme"));
    EXPECT_EQ(kept, ov::DlgVersionInfo::CommentsLimit());
    EXPECT_EQ(ov::dumpProjectData(), before);
}

// Adds a language folder with one pure ASCII file and one holding the bytes C3 A4, an a-umlaut in
// UTF-8, so that only the second gives cause for the ANSI warning.
class LanguageWindowTest : public OptionsUiTest {
protected:
    void SetUp() override
    {
        OptionsUiTest::SetUp();
        const fs::path folder = orvane::test::testDir() / "Language";
        orvane::test::writeFile(folder / "ENGLISH.LNG", "[UnInstall]\r\nTitle=Uninstall\r\n");
        orvane::test::writeFile(folder / "UTF8.LNG", "[X]\r\nA=\xC3\xA4\r\n");
        ov::editorPaths().sLanguageFilesDir = ov::text::windowsPathOf(folder);
    }
};

TEST_F(LanguageWindowTest, SelectAsksForANonAnsiFileAndCancelKeepsTheProject)
{
    const struct {
        const char* name;
        int warningAnswer;
        const char* lastButton;
        const char* stored;
        bool changed;
    } cases[] = {
        {"warning cancelled, then Cancel", orvane::platform::IdCancel, "cmdCancel", "", false},
        {"warning confirmed", orvane::platform::IdOk, "", "UTF8.LNG", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ov::projectData().sLanguageFile = q("utf8.lng");
        ov::projectData().bProjectChanged = false;
        messages.messages.clear();
        messages.answers = {c.warningAnswer};
        bool openAfterWarning = false;
        modal.on("DlgLanguage", [&](QDialog& d) {
            EXPECT_EQ(find<QListWidget>(d, "FileListX")->currentItem()->text(), q("UTF8.LNG"));
            click(d, "cmdOK");
            openAfterWarning = d.isVisible();
            if (*c.lastButton) click(d, c.lastButton);
        });
        ov::ui::OpenLanguageDialogBox(nullptr);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].title, "Not ANSI text format");
        EXPECT_EQ(openAfterWarning, !c.changed);
        EXPECT_EQ(ov::projectData().sLanguageFile, c.changed ? q(c.stored) : q("utf8.lng"));
        EXPECT_EQ(ov::projectData().bProjectChanged, c.changed);
    }
}

TEST_F(LanguageWindowTest, AddRefusesAnExistingNameAndListsANewFile)
{
    const auto before = ov::ui::DialogSeam::setInputHandler(
        [](QWidget*, const QString& caption, const QString& prompt, const QString&) -> std::optional<QString> {
            EXPECT_EQ(caption, q("New language file"));
            EXPECT_EQ(prompt, q("&Filename:"));
            // The first prompt gets a name already in the folder, the second a new one. Both are
            // typed in lower case without an extension and come back as ENGLISH.LNG in the message
            // and FRENCH.LNG in the list.
            static int call = 0;
            return ++call == 1 ? q("english") : q("french");
        });
    QStringList listed;
    modal.on("DlgLanguage", [&](QDialog& d) {
        click(d, "cmdAddLanguage");
        click(d, "cmdAddLanguage");
        auto* list = find<QListWidget>(d, "FileListX");
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        click(d, "cmdCancel");
    });
    ov::ui::OpenLanguageDialogBox(nullptr);
    // No guard object puts the old input handler back, so it is restored by hand, and before the
    // ASSERT, which would return early.
    ov::ui::DialogSeam::setInputHandler(before);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "The language file ENGLISH.LNG already exists!");
    EXPECT_EQ(listed, (QStringList{q("ENGLISH.LNG"), q("FRENCH.LNG"), q("UTF8.LNG")}));
    EXPECT_FALSE(ov::projectData().bProjectChanged);
}

// Starts with 4.0 and the download action, then picks index 0, which is 1.1. No download is
// offered there, so the choice must fall back to stopping, with the download and its options
// button disabled and the warning still selectable.
TEST_F(VariablesWindowsTest, CheckDialogWithdrawsTheDownloadFromVersion11)
{
    ov::ProjectData& p = ov::projectData();
    p.bNET_TestIfInstalled = true;
    p.bNET_WarnIfNoNET = false;
    p.bNET_DownloadAndInstallIfNoNET = true;
    p.bNET_ver20 = false;
    p.bNET_ver40 = true;
    // Has to be the built-in page for 4.0, as the test checks that such an address is cleared with
    // the version.
    p.sNET_DownloadURL = ov::NETFramework_DownloadURL::GetDownloadPage(40, 0);
    modal.on("DlgTestNETFramework", [&](QDialog& d) {
        EXPECT_TRUE(find<QWidget>(d, "CmdNETOptions")->isEnabled());
        find<QComboBox>(d, "cbNETVersion")->setCurrentIndex(0);
        EXPECT_TRUE(find<QRadioButton>(d, "oStopIfNoNET")->isChecked());
        EXPECT_FALSE(find<QRadioButton>(d, "oDownloadAndInstallIfNoNET")->isEnabled());
        EXPECT_FALSE(find<QWidget>(d, "CmdNETOptions")->isEnabled());
        EXPECT_TRUE(find<QRadioButton>(d, "oWarnIfNoNET")->isEnabled());
        doClick(d, "cmdOK");
    });
    ov::ui::EditNetRequirement(nullptr);
    EXPECT_TRUE(p.bNET_ver11);
    EXPECT_FALSE(p.bNET_ver40);
    EXPECT_TRUE(p.bNET_StopIfNoNET && !p.bNET_DownloadAndInstallIfNoNET);
    EXPECT_EQ(p.sNET_DownloadURL, QString()); // the built-in page went with the version change
    EXPECT_TRUE(p.bProjectChanged);
}

// The two actions share one path box. Switching from download to install drops the web address,
// but switching back keeps the file path, which OK then refuses with a message while the window
// stays open.
TEST_F(VariablesWindowsTest, DownloadDialogSwitchesActionsAndCancelStoresNothing)
{
    ov::ProjectData& p = ov::projectData();
    p.sNET_DownloadURL = q("https://example.com/own");
    p.iNET_Language = -1;
    const QString before = ov::dumpProjectData();
    modal.on("DlgGetNETFramework", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), q("If .NET Framework 4.0 is missing"));
        auto* path = find<QLineEdit>(d, "tPath");
        EXPECT_EQ(path->text(), q("https://example.com/own"));
        // The box is 763 pixels wide for a download and shrinks to 379 while the parameters box is
        // shown.
        EXPECT_EQ(path->width(), 11445 / 15);
        EXPECT_FALSE(find<QLineEdit>(d, "tParameters")->isVisibleTo(&d));
        click(d, "oInstall");
        EXPECT_EQ(path->text(), QString());
        EXPECT_EQ(path->width(), 5685 / 15);
        EXPECT_TRUE(find<QLineEdit>(d, "tParameters")->isVisibleTo(&d));
        path->setText(q("\\dotnet\\setup.exe"));
        click(d, "oDownload");
        EXPECT_EQ(path->text(), q("\\dotnet\\setup.exe"));
        doClick(d, "CmdOK"); // a file path is no download page
        EXPECT_TRUE(d.isVisible());
        doClick(d, "CmdCancel");
    });
    ov::ui::DlgGetNETFramework form;
    form.nNETVersion = 40;
    ov::ui::DialogSeam::showModal(form);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Information");
    EXPECT_EQ(ov::dumpProjectData(), before);
}

// The first row gains a registration entry; the second has its [NET][t] replaced by
// [NET4][Any][cr] with the trailing 5 kept; the third cannot be registered, so its flags stay D
// and a message appears.
TEST_F(VariablesWindowsTest, RegisterAssemblyWritesTheSelectedRow)
{
    const struct {
        const char* name;
        const char* inst;
        const char* after;
        const char* message;
    } cases[] = {
        {"lib.dll", "VA", "VRA:[NET4][Any][cr]", ""},
        {"tool.EXE", "DAR:[NET][t]5", "DAR:[NET4][Any][cr]5", ""},
        {"readme.txt", "D", "D", "This file can not be registered!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        ov::FileListRow row;
        row.text = q(c.name);
        row.at(ov::FileColumn::InstallFlags) = q(c.inst);
        row.at(ov::FileColumn::SourcePath) = q("C:\\Src\\") + q(c.name);
        ov::mainForm().ListViewFiles.rows = {row};
        ov::mainForm().ListViewFiles.selectedRow = 0;
        modal.on("DlgRegisterNETAssembly", [&](QDialog& d) {
            auto* registered = find<QCheckBox>(d, "cRegisterNETAssembly");
            EXPECT_EQ(find<QRadioButton>(d, "oVersion4")->isEnabled(), registered->isChecked());
            // Clicked only when off, as a click on a ticked box would clear it; a row that already
            // carries a registration may open with it ticked.
            if (!registered->isChecked()) registered->click();
            EXPECT_TRUE(find<QRadioButton>(d, "oVersion4")->isEnabled());
            click(d, "oVersion4");
            click(d, "oBoth32and64bit");
            // cCodebase and cRegistered on with cTLB off give the [cr] in the expected flags; the
            // second row loses its t.
            find<QCheckBox>(d, "cCodebase")->setChecked(true);
            find<QCheckBox>(d, "cRegistered")->setChecked(true);
            find<QCheckBox>(d, "cTLB")->setChecked(false);
            doClick(d, "cmdOK");
        });
        ov::ui::OpenRegisterNETAssemblyDialogBox(nullptr, 1080);
        EXPECT_EQ(ov::mainForm().ListViewFiles.rows[0].at(ov::FileColumn::InstallFlags), q(c.after));
        EXPECT_EQ(messages.messages.empty() ? std::string() : messages.messages[0].text, c.message);
    }
    EXPECT_EQ(ov::mainForm().ListViewFiles.columnWidth[7], 1600);
}

} // namespace
