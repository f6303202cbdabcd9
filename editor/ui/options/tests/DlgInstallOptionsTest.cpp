/*
 * Drives the setup options dialog and the dialogs reached from it, then checks the project data,
 * the recorded messages and the last FTP settings. A test usually registers a handler per form
 * name with modal.on and then calls dispatch138; the handler runs while its form is shown and
 * plays the user. Handlers for inner dialogs must be registered before the dispatch, because the
 * outer handler's clicks open them. The handlers write to locals of the test by reference, and
 * these are checked once the dispatch has returned.
 */
#include "editor/ui/options/DlgInstallOptions.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/project/HelpTopic.h"

#include "editor/options/FtpLastSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/NetDownloadUrl.h"
#include "editor/project/Text.h"
#include "editor/shell/CommandDispatch.h"
#include "editor/ui/builder/DlgCreate.h"
#include "editor/ui/options/OptionsCommands.h"
#include "tests/OptionsUiTest.h"

#include "testsupport/TestEnv.h"

#include <QFocusEvent>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

namespace {

using namespace optionstest;

// Holds the way into the dialog and the line edit lookup; the FTP tests below inherit both.
class DlgInstallOptionsTest : public OptionsUiTest {
protected:
    // Runs command 138 as the main window dispatches it.
    void dispatch138()
    {
        // A new registry for each call, so no handler is left over from an earlier dispatch.
        ov::shell::CommandRegistry commands;
        ov::ui::installOptionsCommands(commands, [] { return nullptr; });
        // A failed ASSERT leaves only this helper, so the calling test goes on to its own
        // expectations.
        ASSERT_TRUE(commands.execute(138));
    }
    static QLineEdit* box(QWidget& w, const char* name) { return find<QLineEdit>(w, name); }
};

// Crosses three ways of closing with both starting values of the changed flag, six runs in all.
// The edits touch a check box, a list, a line edit and an option button, so a value stored too
// early from one of these kinds would show.
TEST_F(DlgInstallOptionsTest, CancelLeavesEveryFieldAndTheChangedFlag)
{
    const struct {
        const char* name;
        std::function<void(QDialog&)> close;
    } ways[] = {{"Cancel", [](QDialog& d) { click(d, "cmdCancel"); }},
                {"Esc", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
                {"close box", [](QDialog& d) { d.close(); }}};
    for (const auto& way : ways)
        for (const bool changedBefore : {false, true}) {
            SCOPED_TRACE(testing::Message() << way.name << ", changed before " << changedBefore);
            ov::projectData().bProjectChanged = changedBefore;
            // Taken after the flag is set, so the test's own preparation cannot appear as a
            // difference.
            const QString before = ov::dumpProjectData();
            bool closed = false;
            modal.on("DlgInstallOptions", [&](QDialog& d) {
                click(d, "cWin98");
                find<QComboBox>(d, "ComboSetupFilename")->setCurrentIndex(4);
                box(d, "tSelfExtractFilename")->setText(q("other.exe"));
                click(d, "oInstall64bitProgram");
                way.close(d);
                // Noted inside the handler, where the dialog is sure to exist, and checked after
                // the dispatch.
                closed = !d.isVisible();
            });
            dispatch138();
            EXPECT_TRUE(closed);
            EXPECT_EQ(ov::dumpProjectData(), before);
        }
}

// Follows the version from the list of the outer dialog into a property of the inner one, and the
// address from the inner dialog back into the project.
TEST_F(DlgInstallOptionsTest, NetOptionsOpensTheDownloadPageDialogWithTheChosenVersion)
{
    ov::projectData().bNET_TestIfInstalled = true;
    QVariant version;
    modal.on("DlgGetNETFramework", [&](QDialog& d) {
        version = d.property("nNETVersion");
        ov::projectData().sNET_DownloadURL = q("https://example.com/dotnet.exe"); // that dialog's own OK
        pressOk(d);
    });
    modal.on("DlgInstallOptions", [&](QDialog& d) {
        // Entry 6 of the list must reach the download dialog as the number 451.
        find<QComboBox>(d, "cbNETVersion")->setCurrentIndex(6);
        click(d, "oDownloadAndInstallIfNoNET");
        // Checked first because a click on a disabled button does nothing, and the inner handler
        // would then never run.
        ASSERT_TRUE(find<QPushButton>(d, "CmdNETOptions")->isEnabled());
        click(d, "CmdNETOptions");
        // The outer dialog is cancelled on purpose: the address must survive, as it belongs to the
        // inner dialog's OK.
        click(d, "cmdCancel");
    });
    dispatch138();
    EXPECT_EQ(version, QVariant(451));
    EXPECT_EQ(ov::projectData().sNET_DownloadURL, q("https://example.com/dotnet.exe"));
}

// Traces one edit of several kinds to its stored field: list entry 3 becomes SETUP64.EXE, the
// 64-bit option becomes 64, restart entry 2 becomes bNeverRestartWindows, and the server path
// gains a leading slash. The file name and the bitness agree here, so no message may appear.
TEST_F(DlgInstallOptionsTest, OkStoresTheEditsAndMarksTheProjectChanged)
{
    // Starts at 1 so that the 0 expected below can only come from the dialog's OK.
    ov::mainForm().cUninstallation = 1;
    modal.on("DlgInstallOptions", [&](QDialog& d) {
        find<QComboBox>(d, "ComboSetupFilename")->setCurrentIndex(3);
        click(d, "oInstall64bitProgram");
        click(d, "cWin98");
        click(d, "cUninstallSupport"); // unticked
        box(d, "tFtpServerPath")->setText(q("files/setup"));
        find<QComboBox>(d, "ComboRestartOption")->setCurrentIndex(2);
        click(d, "cmdOK");
        EXPECT_FALSE(d.isVisible());
    });
    dispatch138();
    const ov::ProjectData& p = ov::projectData();
    EXPECT_TRUE(p.bProjectChanged);
    EXPECT_EQ(p.sSetupName, q("SETUP64.EXE"));
    EXPECT_EQ(p.iBitness_UserProg_32or64, 64);
    EXPECT_FALSE(p.bTargetOS_Win98);
    EXPECT_FALSE(p.bUninstallSupport);
    EXPECT_EQ(ov::mainForm().cUninstallation, 0);
    EXPECT_EQ(p.sFTPTransferServerPath, q("/files/setup"));
    EXPECT_TRUE(p.bNeverRestartWindows);
    EXPECT_TRUE(messages.messages.empty());
}

// Pairs file name entry 2 with the 64-bit option, which OK refuses with one message. The spaces
// around the tool's path are gone from the box even so, while the project keeps its empty path:
// tidying the box comes before the refusal, storing would come after it.
TEST_F(DlgInstallOptionsTest, RefusedOkKeepsTheDialogOpenAndTrimsTheTool)
{
    bool stayedOpen = false;
    modal.on("DlgInstallOptions", [&](QDialog& d) {
        find<QComboBox>(d, "ComboSetupFilename")->setCurrentIndex(2);
        click(d, "oInstall64bitProgram");
        box(d, "tSignerProgram")->setText(q("  C:\\Tools\\signtool.exe "));
        click(d, "cmdOK");
        stayedOpen = d.isVisible();
        EXPECT_EQ(box(d, "tSignerProgram")->text(), q("C:\\Tools\\signtool.exe"));
        // The refused OK left the dialog open, so the handler has to close it.
        click(d, "cmdCancel");
    });
    dispatch138();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Not matching filename");
    EXPECT_FALSE(ov::projectData().bProjectChanged);
    EXPECT_EQ(ov::projectData().sSignerProgram, QString());
}

TEST_F(DlgInstallOptionsTest, InnerCertificateTabOpensAsTheFilesSay)
{
    // A PFX file decides for tab 0, even beside an SPC file. Tab 2 opens when only an SPC or a PVK
    // file is named, and with no file at all it is tab 0 again.
    const struct {
        const char *pfx, *spc, *pvk;
        int tab;
    } cases[] = {
        {"", "", "", 0}, {"a.pfx", "", "", 0}, {"", "", "k.pvk", 2}, {"", "c.spc", "", 2}, {"a.pfx", "c.spc", "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pfx << "|" << c.spc << "|" << c.pvk);
        ov::projectData().sSignPFXFilename = q(c.pfx);
        ov::projectData().sSignSPCFilename = q(c.spc);
        ov::projectData().sSignPVKFilename = q(c.pvk);
        // No case expects -1, so a handler that never ran fails the comparison.
        int tab = -1;
        modal.on("DlgInstallOptions", [&](QDialog& d) { tab = find<QTabWidget>(d, "tabCertFiles")->currentIndex(); });
        dispatch138();
        EXPECT_EQ(tab, c.tab);
    }
}

// Ticks signing and then the token, and checks after each step which boxes can be used; the final
// OK shows that the tool found by the dialog is stored like one typed in.
TEST_F(DlgInstallOptionsTest, SigningSwitchFillsTheToolAndTheTokenDisablesTheCertificateFiles)
{
    // Without the signing stand-ins a prefix starts with, which come first.
    std::filesystem::remove_all(
        ov::text::nativeOf(ov::KORB2000::GetProgramFilesDir() + q("\\Windows Kits\\10\\bin\\10.0.22621.0")));
    const QString tool = ov::KORB2000::GetProgramFilesDir() + q("\\Windows Kits\\10\\bin\\x86\\signtool.exe");
    // The file has to exist before signing is ticked, because that click is what fills in the
    // path.
    orvane::test::writeFile(ov::text::nativeOf(tool), "MZ");
    modal.on("DlgInstallOptions", [&](QDialog& d) {
        EXPECT_FALSE(box(d, "tSignerProgram")->isEnabled()) << "signing starts off";
        EXPECT_EQ(box(d, "tSignerProgram")->text(), QString()) << "no tool before signing is on";
        click(d, "cUseSign");
        EXPECT_EQ(box(d, "tSignerProgram")->text(), tool);
        // Signing opens all seven boxes; the token then closes five of them and leaves the tool
        // and the hash.
        for (const char* name : {"tSignerProgram", "tPFX", "tSPC", "tPVK", "tHash", "tPassword", "tURL"})
            EXPECT_TRUE(box(d, name)->isEnabled()) << name;
        click(d, "cUSBToken");
        for (const char* name : {"tPFX", "tSPC", "tPVK", "tPassword", "tURL"})
            EXPECT_FALSE(box(d, name)->isEnabled()) << name;
        // The hash, the time stamp list and the SHA choice must stay usable with a token, so the
        // token may not simply switch off the whole group.
        EXPECT_TRUE(box(d, "tHash")->isEnabled());
        EXPECT_TRUE(find<QComboBox>(d, "ComboTimeStamp")->isEnabled());
        EXPECT_TRUE(find<QRadioButton>(d, "oUseSHA1andSHA2")->isEnabled());
        click(d, "cmdOK");
    });
    dispatch138();
    EXPECT_TRUE(ov::projectData().bSignSelfExtractFile);
    EXPECT_TRUE(ov::projectData().bSignUsbToken);
    EXPECT_EQ(ov::projectData().sSignerProgram, tool);
}

// Compares a download page the program supplies with an address of the user's own. Choosing
// another version empties the first and leaves the second alone, and Cancel does not bring the
// first back.
TEST_F(DlgInstallOptionsTest, VersionChangeEmptiesABuiltInPageAtOnceAlsoAfterCancel)
{
    const QString page = ov::NETFramework_DownloadURL::GetDownloadPage(48, 0);
    const struct {
        QString url;
        QString after;
    } cases[] = {{page, QString()}, {q("https://example.com/mine.exe"), q("https://example.com/mine.exe")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        ov::projectData().sNET_DownloadURL = c.url;
        QString during;
        modal.on("DlgInstallOptions", [&](QDialog& d) {
            // Guards the order inside the dialog: selecting the stored version while the list is
            // being filled must not count as a change by the user.
            EXPECT_EQ(ov::projectData().sNET_DownloadURL, c.url) << "filling the list changes nothing";
            find<QComboBox>(d, "cbNETVersion")->setCurrentIndex(9);
            // Read between the change and Cancel, which tells an effect of the selection from one
            // of closing.
            during = ov::projectData().sNET_DownloadURL;
            click(d, "cmdCancel");
        });
        dispatch138();
        EXPECT_EQ(during, c.after);
        EXPECT_EQ(ov::projectData().sNET_DownloadURL, c.after);
    }
}

// Starts from a project that pairs version 1.1 with the download option, a pair the dialog's rule
// does not allow. The dialog shows it as stored until the first click applies the rule.
TEST_F(DlgInstallOptionsTest, NetRuleAppliesFromTheFirstClick)
{
    // A reference to the live data, so the checks after the dispatch see what OK stored.
    ov::ProjectData& p = ov::projectData();
    p.bNET_TestIfInstalled = true;
    p.bNET_ver20 = false;
    p.bNET_ver11 = true;
    p.bNET_WarnIfNoNET = false;
    p.bNET_DownloadAndInstallIfNoNET = true;
    modal.on("DlgInstallOptions", [&](QDialog& d) {
        EXPECT_TRUE(find<QRadioButton>(d, "oDownloadAndInstallIfNoNET")->isChecked()) << "not at first activation";
        EXPECT_TRUE(find<QPushButton>(d, "CmdNETOptions")->isEnabled());
        // Two clicks bring the box back to ticked; what remains is the rule's effect, with the
        // download option disabled and the choice moved to stopping.
        click(d, "cTestIfNETInstalled");
        click(d, "cTestIfNETInstalled");
        EXPECT_FALSE(find<QRadioButton>(d, "oDownloadAndInstallIfNoNET")->isEnabled());
        EXPECT_FALSE(find<QPushButton>(d, "CmdNETOptions")->isEnabled());
        EXPECT_TRUE(find<QRadioButton>(d, "oStopIfNoNET")->isChecked());
        // Entry 3 is version 3.5, which allows the download option again, so the next click on it
        // takes effect.
        find<QComboBox>(d, "cbNETVersion")->setCurrentIndex(3);
        click(d, "oDownloadAndInstallIfNoNET");
        EXPECT_TRUE(find<QPushButton>(d, "CmdNETOptions")->isEnabled());
        click(d, "cmdOK");
    });
    dispatch138();
    EXPECT_TRUE(p.bNET_ver35);
    EXPECT_FALSE(p.bNET_ver11);
    EXPECT_TRUE(p.bNET_DownloadAndInstallIfNoNET);
}

// An uninstall icon needs uninstall support, so ticking the icon ticks support and unticking
// support unticks the icon.
TEST_F(DlgInstallOptionsTest, UninstallIconAndSupportBoxesFollowEachOther)
{
    // Both start off, so the first click ticks the icon box and the second, on the other box,
    // unticks it.
    ov::projectData().bUninstallSupport = false;
    ov::projectData().bCreateUninstallIcon = false;
    modal.on("DlgInstallOptions", [&](QDialog& d) {
        click(d, "cCreateUninstallIcon");
        EXPECT_TRUE(find<QCheckBox>(d, "cUninstallSupport")->isChecked());
        click(d, "cUninstallSupport");
        EXPECT_FALSE(find<QCheckBox>(d, "cCreateUninstallIcon")->isChecked());
        click(d, "cmdCancel");
    });
    dispatch138();
}

// Adds no members; it only gives the FTP tests a suite name of their own in the results.
class FtpSettingsTest : public DlgInstallOptionsTest {};

// The FTP dialog's OK takes effect at once: the outer boxes, the project and the stored last
// settings all have the new values although the outer dialog is then cancelled. The path "upload"
// comes back as "/upload" in all three places.
TEST_F(FtpSettingsTest, OkReachesProjectAndKeyEvenWhenSetupOptionsIsCancelled)
{
    ov::ProjectData& p = ov::projectData();
    p.sFTPTransferServer = q("old.example.com");
    p.lFTPTransferPortNumber = 21;
    QString shownServer, shownPath;
    modal.on("DlgFTPOptions", [&](QDialog& d) {
        EXPECT_EQ(box(d, "tFtpServer")->text(), q("old.example.com"));
        // The port is not in a text box; it travels both ways as a property of the form.
        EXPECT_EQ(d.property("PortNumber").toInt(), 21);
        box(d, "tFtpServer")->setText(q("ftp.example.com"));
        // Emptied so that the comparison at the end also shows an empty value being stored.
        box(d, "tFtpUsername")->setText(QString());
        box(d, "tFtpPassword")->setText(q("s3cret"));
        box(d, "tFtpServerPath")->setText(q("upload"));
        d.setProperty("PortNumber", 2121);
        pressOk(d);
    });
    modal.on("DlgInstallOptions", [&](QDialog& d) {
        click(d, "CmdFTPOptions");
        // Read before Cancel, while the outer dialog still shows what the inner one handed back.
        shownServer = box(d, "tFtpServer")->text();
        shownPath = box(d, "tFtpServerPath")->text();
        click(d, "cmdCancel");
    });
    dispatch138();
    EXPECT_EQ(shownServer, q("ftp.example.com"));
    EXPECT_EQ(shownPath, q("/upload"));
    EXPECT_EQ(p.sFTPTransferServer, q("ftp.example.com"));
    EXPECT_EQ(p.sFTPTransferPassword, q("s3cret"));
    EXPECT_EQ(p.sFTPTransferServerPath, q("/upload"));
    EXPECT_EQ(p.lFTPTransferPortNumber, 2121);
    // Storing the FTP settings does not mark the project as changed.
    EXPECT_FALSE(p.bProjectChanged);
    // Filled with values that are not expected, so a field that ReadInto leaves alone is noticed.
    ov::FtpSettings key{q("x"), q("x"), q("x"), q("x"), 1};
    ov::FtpLastSettingsKey::ReadInto(key);
    EXPECT_EQ(key, (ov::FtpSettings{q("ftp.example.com"), QString(), q("s3cret"), q("/upload"), 2121}));
}

TEST_F(FtpSettingsTest, CancelInTheFtpDialogChangesNothing)
{
    const QString before = ov::dumpProjectData();
    modal.on("DlgFTPOptions", [&](QDialog& d) {
        // An edit is made before rejecting; without one, unchanged data would prove nothing.
        box(d, "tFtpServer")->setText(q("ftp.example.com"));
        d.reject();
    });
    modal.on("DlgInstallOptions", [&](QDialog& d) {
        click(d, "CmdFTPOptions");
        click(d, "cmdCancel");
    });
    dispatch138();
    EXPECT_EQ(ov::dumpProjectData(), before);
    // The same markers serve the opposite check here: the server must still be "x" after the read.
    ov::FtpSettings key{q("x"), q("x"), q("x"), q("x"), 1};
    ov::FtpLastSettingsKey::ReadInto(key);
    EXPECT_EQ(key.server, q("x")) << "no key written";
}

// Both inner dialogs store on their own OK, but only the support dialog marks the project as
// changed, so the flag has to be read between the two.
TEST_F(DlgInstallOptionsTest, SupportAndMemoryKeepTheirOkWhenSetupOptionsIsCancelled)
{
    modal.on("DlgSupportInformation", [&](QDialog& d) {
        EXPECT_FALSE(find<QLineEdit>(d, "tProductName")->isEnabled());
        box(d, "tPublisher")->setText(q("Tarn Ltd"));
        click(d, "cmdOK");
    });
    modal.on("DlgMemoryRequirements", [&](QDialog& d) {
        find<QComboBox>(d, "cbRequiredMemory")->setCurrentIndex(3);
        click(d, "op2_stop");
        click(d, "cmdOK");
    });
    // Starts true, so the false expected below shows that the handler really read the flag.
    bool changedAfterMemory = true;
    modal.on("DlgInstallOptions", [&](QDialog& d) {
        // The memory dialog must come first: after the support dialog's OK the flag is set and
        // would say nothing about this one.
        click(d, "CmdMemory");
        changedAfterMemory = ov::projectData().bProjectChanged;
        click(d, "UninstallSupportInfo");
        click(d, "cmdCancel");
    });
    dispatch138();
    const ov::ProjectData& p = ov::projectData();
    EXPECT_FALSE(changedAfterMemory) << "the memory dialog's OK does not mark the project";
    EXPECT_EQ(p.iPhysicalMemory_Required_Index, 3);
    EXPECT_TRUE(p.bPhysicalMemory_StopInstallationIfNotEnough);
    EXPECT_EQ(p.sUni_Publisher, q("Tarn Ltd"));
    EXPECT_EQ(p.sUni_ProductName, q("%PROJECTNAME")) << "the disabled box writes its text back";
    EXPECT_TRUE(p.bProjectChanged) << "the support dialog's OK does";
}

// Works three dialogs deep, from setup options through support information to the icon picker.
// With a row selected, OK joins destination and name into "%DESTDIR\app.exe"; with none, the icon
// that was there stays.
TEST_F(DlgInstallOptionsTest, IconPickerListsTheFileListAndSelectNeedsARow)
{
    ov::FileListRow app;
    app.text = q("app.exe");
    app.at(ov::FileColumn::Destination) = q("%DESTDIR");
    ov::FileListRow loose;
    loose.text = q("loose.txt");
    // Of these two rows the picker lists one, and the first case shows that it is the program: its
    // path becomes the icon.
    ov::mainForm().ListViewFiles.rows = {loose, app};
    const struct {
        const char* name;
        bool selectRow;
        const char* icon;
    } cases[] = {{"row selected", true, "%DESTDIR\\app.exe"}, {"no row selected", false, "C:\\Mine.ico"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, since the first one replaces it.
        ov::projectData().sUni_Icon = q("C:\\Mine.ico");
        int listed = -1;
        modal.on("DlgSupportInformationIcon", [&](QDialog& d) {
            auto* list = find<QTreeWidget>(d, "ListViewFiles");
            EXPECT_EQ(list->topLevelItemCount(), 0) << "filled by its timer";
            // On the timer itself, not a fixed time: on a busy machine it comes late.
            EXPECT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() > 0; }, 5000)) << "never filled";
            listed = list->topLevelItemCount();
            if (c.selectRow) list->setCurrentItem(list->topLevelItem(0));
            click(d, "cmdOK");
        });
        modal.on("DlgSupportInformation", [&](QDialog& d) {
            click(d, "CmdSelectIcon");
            click(d, "cmdOK");
        });
        modal.on("DlgInstallOptions", [&](QDialog& d) {
            click(d, "UninstallSupportInfo");
            // Cancelling the outermost dialog must not undo the icon, which the support dialog's
            // OK has already stored.
            click(d, "cmdCancel");
        });
        dispatch138();
        EXPECT_EQ(listed, 1);
        EXPECT_EQ(ov::projectData().sUni_Icon, q(c.icon));
    }
}

TEST_F(DlgInstallOptionsTest, SelfExtractingNameWithoutExeIsRefusedOnLeavingItsBox)
{
    // Only the end of the name counts, so "my.exe.txt" is refused; upper and lower case are equal,
    // and an empty name passes.
    const struct {
        const char* name;
        bool refused;
    } cases[] = {{"setup", true}, {"my.exe.txt", true}, {"MySetup.EXE", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages pile up over the cases, and the count below is meant for one case alone.
        messages.messages.clear();
        modal.on("DlgInstallOptions", [&](QDialog& d) {
            QLineEdit* name = box(d, "tSelfExtractFilename");
            name->setText(q(c.name));
            // Sent by hand because setting the text does not move the focus, and leaving the box
            // is what starts the check.
            QFocusEvent out(QEvent::FocusOut);
            QCoreApplication::sendEvent(name, &out);
            click(d, "cmdOK"); // OK does not repeat the check
        });
        dispatch138();
        ASSERT_EQ(messages.messages.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(messages.messages[0].text,
                      "The filename extension of a self-extracting file must always end with a .EXE!");
            EXPECT_EQ(messages.messages[0].title, "Error");
        }
        // A refused name is stored all the same: the check warns, and OK takes the box as it
        // stands.
        EXPECT_EQ(ov::projectData().sSelfExtractFilename, q(c.name));
    }
}

// Answers the file dialogs through their seam, once with a file and once with a cancel, and checks
// what each button asked for.
TEST_F(DlgInstallOptionsTest, BrowseButtonsFillTheirBoxesOrKeepThemOnCancel)
{
    ov::ui::CommonDialogSeam::Kind kind{};
    QString title, filter, initDir;
    bool answer = true;
    // The handler refers to this test's locals, so the previous one is kept and put back at the
    // end; otherwise a later file dialog would reach variables that are gone.
    const auto before = ov::ui::CommonDialogSeam::setHandler([&](auto k, ov::ui::CommonDialogs& cd) {
        kind = k;
        title = cd.DialogTitle;
        filter = cd.Filter;
        initDir = cd.InitDir;
        // A name is supplied only with a positive answer, so the second browse leaves the file
        // name as the button set it.
        if (answer) cd.FileName = q("C:\\Keys\\chosen");
        return answer;
    });
    modal.on("DlgInstallOptions", [&](QDialog& d) {
        // Signing must be on first, because the certificate boxes and their buttons belong to it.
        click(d, "cUseSign");
        // Gives the box a text that the cancelled browse has to leave alone.
        box(d, "tPVK")->setText(q("kept.pvk"));
        answer = true;
        click(d, "cmdBrowsePFX");
        EXPECT_EQ(box(d, "tPFX")->text(), q("C:\\Keys\\chosen"));
        EXPECT_EQ(title, q("Välj certifikationsfil"));
        EXPECT_EQ(filter, q("Certificates (*.pfx)|*.pfx"));
        EXPECT_EQ(initDir, q("C:\\"));
        answer = false;
        click(d, "cmdBrowsePVK");
        EXPECT_EQ(box(d, "tPVK")->text(), q("kept.pvk"));
        EXPECT_EQ(title, q("Select private key"));
        click(d, "cmdCancel");
    });
    dispatch138();
    ov::ui::CommonDialogSeam::setHandler(before);
    EXPECT_EQ(kind, ov::ui::CommonDialogSeam::Kind::Open);
}

// Reaches the dialog through the build dialog's button and not through the command, and expects
// the same form and the same storing on OK: list entry 1 becomes INSTALL.EXE.
TEST_F(DlgInstallOptionsTest, BuildDialogOptionsButtonOpensTheSameDialog)
{
    ov::ui::DlgCreate create;
    modal.on("DlgInstallOptions", [&](QDialog& d) {
        find<QComboBox>(d, "ComboSetupFilename")->setCurrentIndex(1);
        click(d, "cmdOK");
    });
    create.cmdOptions->click();
    // Asserted before the element is read, since indexing an empty list is undefined.
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(modal.shown[0], q("DlgInstallOptions"));
    EXPECT_EQ(ov::projectData().sSetupName, q("INSTALL.EXE"));
}

} // namespace

namespace {

using namespace optionstest;

// Builds the dialog directly, without the modal seam, as only its fixed properties are read: tab
// titles, help topics, text limits and a few control states.
TEST_F(OptionsUiTest, SetupOptionsTabsHelpTopicsAndTextLimits)
{
    ov::ui::DlgInstallOptions dlg;
    dlg.show();
    auto* tabs = find<QTabWidget>(dlg, "XTab");
    const struct {
        const char* title;
        int topic;
    } pages[] = {{"General", 156},  {"Operating Systems", 157}, {"32/64 bit", 192},
                 {"Internet", 158}, {"Code Signing", 159},      {".NET", 178},
                 {"Various", 175}};
    ASSERT_EQ(tabs->count(), 7);
    EXPECT_EQ(dlg.HelpContextID, 156);
    // Runs backwards because the dialog opens on page 0: selecting that page first would change
    // nothing, while this way each step is a real change of tab that must update the topic.
    for (int i = 6; i >= 0; --i) {
        tabs->setCurrentIndex(i);
        EXPECT_EQ(tabs->tabText(i), q(pages[i].title));
        EXPECT_EQ(dlg.HelpContextID, pages[i].topic) << pages[i].title;
        // The general lookup must agree with the dialog's own field on each page.
        EXPECT_EQ(ov::ui::helpTopic(dlg), pages[i].topic) << pages[i].title;
    }
    const struct {
        const char* box;
        int limit;
    } limits[] = {{"tSelfExtractFilename", 80},
                  {"tFtpServer", 80},
                  {"tSelfExtractIconFilename", 200},
                  {"tFtpServerPath", 200},
                  {"tHash", 200},
                  {"tPassword", 200},
                  {"tURL", 200},
                  {"tSignerProgram", 250},
                  {"tPFX", 250},
                  {"tSPC", 250},
                  {"tPVK", 250}};
    for (const auto& l : limits)
        EXPECT_EQ(find<QLineEdit>(dlg, l.box)->maxLength(), l.limit) << l.box;
    EXPECT_EQ(find<QLineEdit>(dlg, "tPassword")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(find<QLineEdit>(dlg, "tFtpServer")->isReadOnly());
    EXPECT_TRUE(find<QPushButton>(dlg, "cmdOK")->isDefault());
    dlg.hide();
}

} // namespace
