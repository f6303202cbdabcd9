/*
 * Checks the logic behind the install options dialog without opening a window: a plain Controls
 * value holds what the widgets would show, FromProject fills it from a ProjectData and ToProject
 * writes it back. The fixture resets the shared project before each test and keeps a copy of the
 * defaults, from which the tests derive their own copies. Only the round-trip test writes to the
 * shared project, because the dump it compares is taken from there. Local tables drive many of the
 * tests, and SCOPED_TRACE names the row that failed. Besides the transfer, the tests pin the order
 * of the checks behind OK, the enabling rules, the signing tool search and the rules for typed
 * text.
 */
#include "editor/options/InstallOptions.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/ProjectData.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/NetDownloadUrl.h"
#include "editor/project/Text.h"

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace O = ov::DlgInstallOptions;
using O::Controls;
using ov::ProjectData;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

class InstallOptionsTest : public ::testing::Test {
protected:
    // The reset has to come before the copy. Otherwise d would start with whatever an earlier test
    // left in the shared project, for example the last round of the round-trip test.
    void SetUp() override
    {
        ov::MainForm::ResetProjectToDefaults();
        d = ov::projectData();
    }
    // The defaults, held as a value. Cases copy it before changing anything, so no row sees the
    // changes of the row before it.
    ProjectData d;
};

// Each case changes the reset project, checks what the dialog shows and what OK stores back.
TEST_F(InstallOptionsTest, TransferShowsAndStoresBackWithItsNormalisations)
{
    // In each row, change edits the project, shown looks at the controls made from it and stored
    // looks at the project after the way back. Where the stored value differs from the changed
    // one, the dialog normalises: setup64.exe is not matched because of its case, so entry 0 is
    // selected and SETUP.EXE is stored.
    const struct {
        const char* name;
        std::function<void(ProjectData&)> change;
        std::function<void(const Controls&)> shown;
        std::function<void(const ProjectData&)> stored;
    } cases[] = {
        {"setup name not in the list (other case)", [](ProjectData& p) { p.sSetupName = q("setup64.exe"); },
         [](const Controls& c) { EXPECT_EQ(c.ComboSetupFilename, 0); },
         [](const ProjectData& p) { EXPECT_EQ(p.sSetupName, q("SETUP.EXE")); }},
        {"setup name in the list", [](ProjectData& p) { p.sSetupName = q("SETUP64.EXE"); },
         [](const Controls& c) { EXPECT_EQ(c.ComboSetupFilename, 3); },
         [](const ProjectData& p) { EXPECT_EQ(p.sSetupName, q("SETUP64.EXE")); }},
        {"both restart flags: never wins",
         [](ProjectData& p) {
             // The two flags contradict each other, but the combo box can hold only one choice.
             // Entry 2 wins, and the way back must clear bRestartWindows as well as set the other
             // flag.
             p.bRestartWindows = true;
             p.bNeverRestartWindows = true;
         },
         [](const Controls& c) { EXPECT_EQ(c.ComboRestartOption, 2); },
         [](const ProjectData& p) {
             EXPECT_FALSE(p.bRestartWindows);
             EXPECT_TRUE(p.bNeverRestartWindows);
         }},
        {"always restart", [](ProjectData& p) { p.bRestartWindows = true; },
         [](const Controls& c) { EXPECT_EQ(c.ComboRestartOption, 1); },
         [](const ProjectData& p) {
             EXPECT_TRUE(p.bRestartWindows);
             EXPECT_FALSE(p.bNeverRestartWindows);
         }},
        {"several .NET flags: the newest",
         [](ProjectData& p) {
             // Four versions are on at once, and the list can select one. Entry 12 stands for
             // 4.7.1, the newest of the four, wherever its assignment stands among the others.
             p.bNET_ver20 = true;
             p.bNET_ver40 = true;
             p.bNET_ver47_1 = true;
             p.bNET_ver11 = true;
         },
         [](const Controls& c) { EXPECT_EQ(c.cbNETVersion, 12); },
         [](const ProjectData& p) {
             // ToProject writes into the same project that still has all four flags on, so it has
             // to switch the unselected ones off and not just set the selected one.
             EXPECT_TRUE(p.bNET_ver47_1);
             EXPECT_FALSE(p.bNET_ver20);
             EXPECT_FALSE(p.bNET_ver40);
             EXPECT_FALSE(p.bNET_ver11);
         }},
        {"no .NET flag: 2.0", [](ProjectData& p) { p.bNET_ver20 = false; },
         [](const Controls& c) { EXPECT_EQ(c.cbNETVersion, 1); },
         [](const ProjectData& p) { EXPECT_TRUE(p.bNET_ver20); }},
        {"digest 0 shows SHA-1", [](ProjectData& p) { p.iSignShaAlgorithm = 0; },
         [](const Controls& c) {
             // A stored 0 looks the same as a stored 1 on the dialog. After OK the number is 1, so
             // a project can change here although the user chose nothing new.
             EXPECT_TRUE(c.oUseSHA1);
             EXPECT_FALSE(c.oUseSHA2 || c.oUseSHA1andSHA2);
         },
         [](const ProjectData& p) { EXPECT_EQ(p.iSignShaAlgorithm, 1); }},
        {"digest 3", [](ProjectData& p) { p.iSignShaAlgorithm = 3; },
         [](const Controls& c) { EXPECT_TRUE(c.oUseSHA1andSHA2 && !c.oUseSHA1 && !c.oUseSHA2); },
         [](const ProjectData& p) { EXPECT_EQ(p.iSignShaAlgorithm, 3); }},
        {"bitness 64", [](ProjectData& p) { p.iBitness_UserProg_32or64 = 64; },
         [](const Controls& c) { EXPECT_TRUE(c.oInstall64bitProgram && !c.oInstall32bitProgram); },
         [](const ProjectData& p) { EXPECT_EQ(p.iBitness_UserProg_32or64, 64); }},
        {"bitness other than 64 is 32", [](ProjectData& p) { p.iBitness_UserProg_32or64 = 16; },
         [](const Controls& c) { EXPECT_TRUE(c.oInstall32bitProgram && !c.oInstall64bitProgram); },
         [](const ProjectData& p) { EXPECT_EQ(p.iBitness_UserProg_32or64, 32); }},
        {"keep the old program group", [](ProjectData& p) { p.bDeleteProgGroup = false; },
         [](const Controls& c) { EXPECT_TRUE(c.oDoNotDelOldGroup && !c.oDelOldGroup); },
         [](const ProjectData& p) { EXPECT_FALSE(p.bDeleteProgGroup); }},
        {"warn and stop on a wrong Windows: stop is selected",
         [](ProjectData& p) {
             // The two answers to a wrong Windows exclude each other on the dialog. With both
             // flags on, stopping takes precedence and the warning flag is gone after OK.
             p.bTargetOS_WarnIfWrong = true;
             p.bTargetOS_StopIfWrong = true;
         },
         [](const Controls& c) { EXPECT_TRUE(c.oStopIfWrongOS && !c.oWarnIfWrongOS); },
         [](const ProjectData& p) {
             EXPECT_FALSE(p.bTargetOS_WarnIfWrong);
             EXPECT_TRUE(p.bTargetOS_StopIfWrong);
         }},
        {"no .NET action", [](ProjectData& p) { p.bNET_WarnIfNoNET = false; },
         [](const Controls& c) { EXPECT_FALSE(c.oWarnIfNoNET || c.oStopIfNoNET || c.oDownloadAndInstallIfNoNET); },
         [](const ProjectData& p) { EXPECT_FALSE(p.bNET_WarnIfNoNET || p.bNET_StopIfNoNET); }},
        {"time stamp outside the list shows Not used", [](ProjectData& p) { p.iSignTimeStampSystem = 9; },
         [](const Controls& c) { EXPECT_EQ(c.ComboTimeStamp, 0); },
         [](const ProjectData& p) { EXPECT_EQ(p.iSignTimeStampSystem, 0); }},
    };
    // Each row makes the full trip: copy the defaults, change the copy, load the controls, store
    // them into that same copy. A value that ToProject fails to write therefore keeps its changed
    // state, and the stored check notices it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectData p = d;
        c.change(p);
        const Controls shown = O::FromProject(p);
        c.shown(shown);
        O::ToProject(shown, p);
        c.stored(p);
    }
}

// Every field goes to its own control and back. The yes/no fields get the bits of their own
// number (1..23) in five rounds, so any two of them differ in some round and each is both yes
// and no once: a field mixed up with another, or not moved at all, shows in the dump.
TEST_F(InstallOptionsTest, EveryFieldRoundTripsThroughItsOwnControl)
{
    // Five rounds suffice because 23 needs five binary digits. The fifth field, bTargetOS_Win98,
    // has number 5, binary 00101, so it is on in rounds 0 and 2 and off in the other three.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const bool odd = round % 2 == 1;
        ProjectData p = d;
        int number = 1;
        for (bool* b : {&p.bCreateAutorunFile,
                        &p.bAllowSetupOnRemovableMedia,
                        &p.bUninstallSupport,
                        &p.bCreateUninstallIcon,
                        &p.bTargetOS_Win98,
                        &p.bTargetOS_WinME,
                        &p.bTargetOS_Win2000,
                        &p.bTargetOS_WinXP,
                        &p.bTargetOS_WinVista,
                        &p.bTargetOS_Win7,
                        &p.bTargetOS_Win8,
                        &p.bTargetOS_Win10,
                        &p.bTargetOS_Win11,
                        &p.bBitness_Both32And64bitFilesIncluded,
                        &p.bSignSelfExtractFile,
                        &p.bSignUsbToken,
                        &p.bNET_TestIfInstalled,
                        &p.bExpandVariablesInRegistryKeys,
                        &p.bExpandVariablesInDialogBoxes,
                        &p.bRegistration_DisplayFilenames,
                        &p.bFileExistsBox_ShowVerInfo,
                        &p.bDeleteProgGroup,
                        &p.bBitness_PreventChooseOfWrongDir})
            *b = ((number++ >> round) & 1) != 0;
        // Exactly one of the two is on in each round. Both together would come back as stop alone,
        // and the comparison would then report a normalisation instead of a mixed-up field.
        p.bTargetOS_WarnIfWrong = odd;
        p.bTargetOS_StopIfWrong = !odd;
        // Gives each of the nine texts its own value: round 0 uses 0 to 8, round 1 uses 100 to
        // 108. Swapped texts differ in the dump, and so does a text left over from another round.
        int n = 100 * round;
        for (QString* s : {&p.sSelfExtractFilename, &p.sSelfExtractIconFilename, &p.sSignerProgram, &p.sSignPFXFilename,
                           &p.sSignSPCFilename, &p.sSignPVKFilename, &p.sSignHash, &p.sSignP, &p.sSignURL})
            *s = QStringLiteral("value ") + QString::number(n++);
        // Needs the leading slash and no doubled one, since ToProject normalises the path and any
        // other form would not come back unchanged.
        p.sFTPTransferServerPath = QStringLiteral("/folder") + QString::number(round);
        p.iSignTimeStampSystem = qint16(round);
        // Runs through 1, 2, 3, 1, 2. Zero is avoided because it comes back as 1; for the same
        // reason the bitness below is only ever 32 or 64.
        p.iSignShaAlgorithm = qint16(1 + round % 3);
        p.iBitness_UserProg_32or64 = odd ? 64 : 32;
        // Takes the name from the dialog's own list, as a name outside it would be replaced by
        // SETUP.EXE. The list must have at least five entries for this index.
        p.sSetupName = O::SetupFilenames().at(round);
        p.bRestartWindows = round == 1;
        p.bNeverRestartWindows = round == 2;
        // The version and the action are cleared first so that exactly one of each is on
        // afterwards. If 2.0 stayed on beside 4.8 in round 1, the dialog would keep only 4.8 and
        // the dumps would differ for a reason this test is not about.
        p.bNET_ver20 = false;
        p.bNET_WarnIfNoNET = false;
        (round == 0 ? p.bNET_ver35 : round == 1 ? p.bNET_ver48 : round == 2 ? p.bNET_ver11 : p.bNET_ver46_2) = true;
        (round == 0 ? p.bNET_WarnIfNoNET : odd ? p.bNET_DownloadAndInstallIfNoNET : p.bNET_StopIfNoNET) = true;

        // The dump takes no argument and describes the shared project, so both the original and
        // the returned project have to be placed there before they can be compared.
        ov::projectData() = p;
        const QString before = ov::dumpProjectData();
        // The target starts from the defaults and not from p. A field that ToProject leaves out
        // then shows its default in the dump instead of hiding behind the right value.
        ProjectData back = d;
        O::ToProject(O::FromProject(p), back);
        // Not on the dialog: moved by the FTP settings alone.
        for (auto field :
             {&ProjectData::sFTPTransferServer, &ProjectData::sFTPTransferUsername, &ProjectData::sFTPTransferPassword})
            back.*field = p.*field;
        ov::projectData() = back;
        EXPECT_EQ(ov::dumpProjectData(), before);
    }
}

TEST_F(InstallOptionsTest, ServerFolderPathIsNormalisedInOnePass)
{
    // A missing leading slash is added and doubled slashes are halved once, without looking at the
    // result again. In a///b the first two slashes become one and the third stays, which gives
    // /a//b. An empty path stays empty and gets no slash.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"files/setup", "/files/setup"},
                 {"/a//b", "/a/b"},
                 {"a///b", "/a//b"},
                 {"", ""},
                 {"/", "/"},
                 {"//", "/"},
                 {"upload", "/upload"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(O::NormalizeServerPath(q(c.typed)), q(c.stored));
        // The same input also goes through the controls, so the test fails if ToProject stores the
        // typed path without normalising it.
        Controls controls = O::FromProject(d);
        controls.tFtpServerPath = q(c.typed);
        ProjectData p = d;
        O::ToProject(controls, p);
        EXPECT_EQ(p.sFTPTransferServerPath, q(c.stored));
    }
}

TEST_F(InstallOptionsTest, OkGivesTheFirstFailingCheck)
{
    const QString signtool = q("C:\\Program Files\\Windows Kits\\10\\bin\\x86\\signtool.exe");
    const QString signcode = q("C:\\Tools\\SIGNCODE.EXE");
    const QString oldSigntool = q("C:\\Program Files\\Microsoft SDKs\\Windows\\v7.1A\\bin\\signtool.exe");
    // Controls holds three separate flags and nothing links them like radio buttons, so the helper
    // sets all three. The number is the one the project stores: 1 for SHA-1, 2 for SHA-2, 3 for
    // both.
    const auto sha = [](Controls& c, int n) {
        c.oUseSHA1 = n == 1;
        c.oUseSHA2 = n == 2;
        c.oUseSHA1andSHA2 = n == 3;
    };
    const auto bits64 = [](Controls& c) {
        c.oInstall64bitProgram = true;
        c.oInstall32bitProgram = false;
    };
    const struct {
        const char* name;
        std::function<void(Controls&)> change;
        // A null title also ends the row early in the loop below, so textStart is not looked at in
        // rows where OK passes.
        const char* title;     // nullptr: OK passes
        const char* textStart; // the message's first words
    } cases[] = {
        {"nothing wrong", [](Controls&) {}, nullptr, ""},
        {"SETUP32 with 64 bit",
         [&](Controls& c) {
             c.ComboSetupFilename = 2;
             bits64(c);
         },
         "Not matching filename", "You have selected that the installation is 64 bit"},
        {"SETUP64 with 32 bit", [](Controls& c) { c.ComboSetupFilename = 3; }, "Not matching filename",
         "You have selected that the installation is 32 bit"},
        {"SETUP.EXE with 64 bit", bits64, nullptr, ""},
        {"SETUP64 with 64 bit",
         [&](Controls& c) {
             c.ComboSetupFilename = 3;
             bits64(c);
         },
         nullptr, ""},
        {"name check before the password",
         [](Controls& c) {
             // Two faults at once: SETUP64 with 32 bit, and a quotation mark in the password. The
             // file name message has to come first, which fixes the order of the checks.
             c.ComboSetupFilename = 3;
             c.tPassword = q("a\"b");
         },
         "Not matching filename", "You have selected"},
        {"password with a quotation mark, signing off", [](Controls& c) { c.tPassword = q("pa\"ss"); },
         "Invalid Character", "Invalid character found in the password!\r\n\r\nThe password"},
        {"password with a line break", [](Controls& c) { c.tPassword = q("pa\r\nss"); }, "Invalid Character",
         "Invalid character found in the password!\r\n\r\nThe password that is specified in the 'Code Signing' tab"},
        {"password without one", [](Controls& c) { c.tPassword = q("pass'word"); }, nullptr, ""},
        {"PFX, SPC and PVK",
         [](Controls& c) {
             // All three files are needed for this message. The next row leaves out the PVK and
             // passes, so a PFX beside an SPC alone is accepted.
             c.tPFX = q("a.pfx");
             c.tSPC = q("a.spc");
             c.tPVK = q("a.pvk");
         },
         "Information", "You can not use both a PFX file"},
        {"PFX with SPC only",
         [](Controls& c) {
             c.tPFX = q("a.pfx");
             c.tSPC = q("a.spc");
         },
         nullptr, ""},
        {"signcode in capitals with PFX",
         [&](Controls& c) {
             // The path ends in SIGNCODE.EXE, so the tool must be recognised whatever the case of
             // its letters. The same path serves all signcode rows.
             c.tSignerProgram = signcode;
             c.tPFX = q("a.pfx");
         },
         "Information", "You have chosen to use the 'signcode.exe' tool"},
        {"signcode with SPC and PVK, SHA-1",
         [&](Controls& c) {
             c.tSignerProgram = signcode;
             c.tSPC = q("a.spc");
             c.tPVK = q("a.pvk");
             // SHA-1 is chosen explicitly because signcode is refused with the other two digests,
             // as the next two rows show. Without it the row would depend on the default digest.
             sha(c, 1);
         },
         nullptr, ""},
        {"signcode with SHA-2",
         [&](Controls& c) {
             c.tSignerProgram = signcode;
             sha(c, 2);
         },
         "Information", "You have selected the SHA-2 hash algorithm together with the old SignCode.exe"},
        {"signcode with dual signing",
         [&](Controls& c) {
             c.tSignerProgram = signcode;
             sha(c, 3);
         },
         "Information", "You have chosen dual sign together with the old SignCode.exe"},
        {"signtool with SPC and PVK",
         [&](Controls& c) {
             c.tSignerProgram = signtool;
             c.tSPC = q("a.spc");
             c.tPVK = q("a.pvk");
         },
         "Information",
         "You have chosen to use the 'signtool.exe' tool for code signing of your setup program. This tool does not "
         "support SPC and PVK files."},
        {"old signtool with dual signing",
         [&](Controls& c) {
             // This row and the next have the same file name and the same digest choice. Only the
             // folder differs, and that decides between the refusal and a pass.
             c.tSignerProgram = oldSigntool;
             sha(c, 3);
         },
         "Information", "You have chosen dual sign and an old version"},
        {"new signtool with dual signing",
         [&](Controls& c) {
             c.tSignerProgram = signtool;
             sha(c, 3);
         },
         nullptr, ""},
        {"SHA-2 with no tool", [&](Controls& c) { sha(c, 2); }, nullptr, ""},
        {"tool path of blanks only, SHA-2",
         [&](Controls& c) {
             // Blanks count as no tool at all, so the SHA-2 choice passes just as in the row
             // before. A check that only asked whether the text is empty, before trimming it,
             // would treat this as some tool.
             c.tSignerProgram = q("   ");
             sha(c, 2);
         },
         nullptr, ""},
        {"signing switched on changes nothing",
         [&](Controls& c) {
             // The result is the one of the signcode row with SHA-2 above, where this box is not
             // touched. The checks look at the settings whether or not signing is on.
             c.cUseSign = true;
             c.tSignerProgram = signcode;
             sha(c, 2);
         },
         "Information", "You have selected the SHA-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Controls controls = O::FromProject(d);
        c.change(controls);
        const auto notice = O::CheckOK(controls);
        if (!c.title) {
            // The text after << is evaluated only when the expectation fails, and then there is a
            // notice, so reading it here is valid although a passing row has none.
            EXPECT_FALSE(notice.has_value()) << notice->text.toStdString();
            continue;
        }
        // The lines below read the notice, so a missing one must stop here. ASSERT leaves the
        // whole test, and the remaining rows are then not run.
        ASSERT_TRUE(notice.has_value());
        EXPECT_EQ(notice->title, q(c.title));
        EXPECT_TRUE(notice->text.startsWith(q(c.textStart))) << notice->text.toStdString();
        const qint32 expectedIcon =
            q(c.title) == q("Invalid Character") ? ov::MbIconExclamation : ov::MbIconInformation;
        EXPECT_EQ(notice->icon, expectedIcon);
    }
}

TEST_F(InstallOptionsTest, OkTrimsTheToolPathBeforeItsChecks)
{
    Controls c = O::FromProject(d);
    // CheckOK takes the controls by reference and writes the trimmed path back into them. Storing
    // the controls after the check therefore saves the path without the blanks.
    c.tSignerProgram = q("  C:\\Tools\\signtool.exe  ");
    EXPECT_FALSE(O::CheckOK(c).has_value());
    EXPECT_EQ(c.tSignerProgram, q("C:\\Tools\\signtool.exe"));
}

TEST_F(InstallOptionsTest, SigningEnablingFollowsSigningAndTheUsbToken)
{
    const struct {
        bool sign, token;
        // The first flag follows signing alone, the second needs signing on and the USB token off.
        // With signing off the token makes no difference, so both flags are false.
        O::SigningEnabling expected;
    } cases[] = {{false, false, {false, false}},
                 {false, true, {false, false}},
                 {true, false, {true, true}},
                 {true, true, {true, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sign " << c.sign << " token " << c.token);
        Controls controls;
        controls.cUseSign = c.sign;
        controls.cUSBToken = c.token;
        EXPECT_EQ(O::SigningControlsEnabling(controls), c.expected);
    }
}

TEST_F(InstallOptionsTest, NetEnablingAndTheRuleForVersionOnePointOne)
{
    enum Action { Warn, Stop, Download };
    const struct {
        const char* name;
        bool check;
        int version;
        // One value stands for three flags, so each row begins with exactly one action selected,
        // and after names the one that must be left.
        Action action;
        O::NetEnabling update; // UpdateNETControls
        // Entry 0, version 1.1, and no selection at all switch off the second and third flag and
        // turn Download into Stop. Warn is left as it is. An unchecked box gives three false flags
        // and keeps the action.
        O::NetEnabling rule;   // ApplyNETVersionRule
        Action after;
    } cases[] = {
        {"unchecked", false, 5, Download, {false, false, false}, {false, false, false}, Download},
        {"checked, warn", true, 5, Warn, {true, true, false}, {true, true, false}, Warn},
        {"checked, download, 4.5", true, 5, Download, {true, true, true}, {true, true, true}, Download},
        {"checked, download, 1.1", true, 0, Download, {true, true, true}, {true, false, false}, Stop},
        {"checked, warn, 1.1", true, 0, Warn, {true, true, false}, {true, false, false}, Warn},
        {"checked, download, nothing selected", true, -1, Download, {true, true, true}, {true, false, false}, Stop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Controls controls;
        controls.cTestIfNETInstalled = c.check;
        controls.cbNETVersion = c.version;
        controls.oWarnIfNoNET = c.action == Warn;
        controls.oStopIfNoNET = c.action == Stop;
        controls.oDownloadAndInstallIfNoNET = c.action == Download;
        // Has to run before the version rule, which may change the action. In the row with
        // Download and 1.1 the third flag is expected true here, but Download is no longer
        // selected once the rule has run.
        EXPECT_EQ(O::UpdateNETControls(controls), c.update);
        EXPECT_EQ(O::ApplyNETVersionRule(controls), c.rule);
        EXPECT_EQ(controls.oWarnIfNoNET, c.after == Warn);
        EXPECT_EQ(controls.oStopIfNoNET, c.after == Stop);
        EXPECT_EQ(controls.oDownloadAndInstallIfNoNET, c.after == Download);
    }
}

TEST_F(InstallOptionsTest, InnerCertificateTabAndUninstallBoxes)
{
    const struct {
        const char *pfx, *spc, *pvk;
        // Without a PFX, either of the other files opens tab 2. With one, tab 0 stays in front
        // unless both the SPC and the PVK are given too.
        int tab;
    } tabs[] = {{"", "", "", 0},      {"a.pfx", "", "", 0},      {"", "", "a.pvk", 2},
                {"", "a.spc", "", 2}, {"a.pfx", "a.spc", "", 0}, {"a.pfx", "a.spc", "a.pvk", 2}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(testing::Message() << t.pfx << "|" << t.spc << "|" << t.pvk);
        Controls c;
        c.tPFX = q(t.pfx);
        c.tSPC = q(t.spc);
        c.tPVK = q(t.pvk);
        EXPECT_EQ(O::InitialCertificateTab(c), t.tab);
    }

    // The icon depends on uninstall support. Ticking the icon ticks support, and unticking support
    // unticks the icon. As after a real click, the box already has its new state when the handler
    // is called.
    Controls c;
    c.cCreateUninstallIcon = true;
    O::CreateUninstallIconClicked(c);
    EXPECT_TRUE(c.cUninstallSupport);
    c.cUninstallSupport = false;
    O::UninstallSupportClicked(c);
    EXPECT_FALSE(c.cCreateUninstallIcon);
    c.cUninstallSupport = true;
    c.cCreateUninstallIcon = true;
    O::UninstallSupportClicked(c); // ticking support leaves the icon
    EXPECT_TRUE(c.cCreateUninstallIcon);
}

TEST_F(InstallOptionsTest, SwitchingSigningOnFillsAnEmptyToolWithTheNewestFound)
{
    // A prefix without the signing stand-ins it starts with.
    std::filesystem::remove_all(ov::text::nativeOf(ov::KORB2000::GetProgramFilesDir() + q("\\Windows Kits")));
    Controls c;
    c.cUseSign = true;
    O::UpdateSigningTool(c);
    EXPECT_EQ(c.tSignerProgram, QString()) << "no tool installed";

    // The file is created only now, after the first call has found nothing. The tool field is
    // still empty, so the second call may fill it.
    const QString tool = ov::KORB2000::GetProgramFilesDir() + q("\\Windows Kits\\8.1\\bin\\x86\\signtool.exe");
    orvane::test::writeFile(ov::text::nativeOf(tool), "MZ");
    O::UpdateSigningTool(c);
    EXPECT_EQ(c.tSignerProgram, tool);

    c.tSignerProgram = q("C:\\Mine\\signtool.exe");
    O::UpdateSigningTool(c);
    EXPECT_EQ(c.tSignerProgram, q("C:\\Mine\\signtool.exe")) << "a tool of the author's stays";

    // The tool created above is still there, so the field can stay empty only because signing is
    // off in a new Controls.
    Controls off;
    O::UpdateSigningTool(off);
    EXPECT_EQ(off.tSignerProgram, QString());
}

TEST_F(InstallOptionsTest, VersionChangeEmptiesOnlyABuiltInDownloadPage)
{
    // Must not be empty: the first row would otherwise expect an empty address to count as
    // cleared, while the last row expects the opposite.
    const QString page = ov::NETFramework_DownloadURL::GetDownloadPage(48, 1);
    ASSERT_FALSE(page.isEmpty());
    // The comparison ignores blanks around the address and the case of its letters. A different
    // address is kept, and an empty one reports false because there is nothing to clear.
    const struct {
        QString url;
        bool cleared;
    } cases[] = {{page, true},
                 {q("  ") + page + q(" "), true},
                 {page.toUpper(), true},
                 {q("https://example.com/dotnet.exe"), false},
                 {QString(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        ProjectData p = d;
        p.sNET_DownloadURL = c.url;
        EXPECT_EQ(O::ClearBuiltInDownloadURL(p), c.cleared);
        EXPECT_EQ(p.sNET_DownloadURL, c.cleared ? QString() : c.url);
    }
}

TEST_F(InstallOptionsTest, SelfExtractingNameMustEndInExe)
{
    // An empty name is accepted, and the case of the extension does not matter. The name is not
    // trimmed, so a blank after .exe is refused, and so is a plain exe without the dot.
    const struct {
        const char* name;
        bool refused;
    } cases[] = {{"", false},     {"setup.exe", false}, {"SETUP.EXE", false}, {"My.Setup.Exe", false},
                 {"setup", true}, {"a.exe.zip", true},  {"setup.exe ", true}, {"exe", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto notice = O::CheckSelfExtractFilename(q(c.name));
        EXPECT_EQ(notice.has_value(), c.refused);
        if (notice) {
            EXPECT_EQ(notice->text, q("The filename extension of a self-extracting file must always end with a .EXE!"));
            EXPECT_EQ(notice->title, q("Error"));
            EXPECT_EQ(notice->icon, ov::MbIconExclamation);
        }
    }
}

TEST_F(InstallOptionsTest, NetVersionCodeOfEachListEntry)
{
    // With 15 entries the valid positions are 0 to 14; 15 and -1 lie just outside and give 0. The
    // codes do not rise with the list: the last entry has 48 while entry 6 has 451, so versions
    // must be compared by position.
    ASSERT_EQ(O::NetVersions().size(), 15);
    const struct {
        int index, code;
    } codes[] = {{0, 11}, {1, 20}, {6, 451}, {10, 462}, {14, 48}, {15, 0}, {-1, 0}};
    for (const auto& c : codes)
        EXPECT_EQ(O::NetVersionCode(c.index), c.code) << c.index;
}

} // namespace
