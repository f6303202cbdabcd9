/*
 * Checks the defaults a user can give to new projects: the INI file they are stored in and the way
 * a project reset applies them. The tests share global state, namely the editor settings, the
 * defaults in memory and the current project, so the fixture puts settings and defaults back
 * before and after each test. A test sets defaults in memory or writes a defaults file, triggers a
 * reset through resetProject, and then looks at the project data and the main form state. With the
 * editor switch on, the reset first reads the file, if there is one of ours, over the values in
 * memory and then applies the result to the project.
 */
#include "editor/project/ProjectDefaultSettings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/HandleINI.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"

#include "platform/Ansi.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

using ov::text::nativeOf;

class ProjectDefaultSettingsTest : public ::testing::Test {
protected:
    // The order matters: the defaults path is derived from the editor's INI path, so it can be
    // asked for only after the settings are blank and setEditorIniFilePaths has run.
    void SetUp() override
    {
        ov::editorSettings() = ov::EditorSettings{};
        ov::HandleINI::ResetIniContext();
        ov::MainForm::setEditorIniFilePaths();
        ov::ProjectDefaultSettings::ClearDefaultSettings();
        defaultsPath = nativeOf(ov::ProjectDefaultSettings::GetDefaultSettingsFilePath());
    }
    // Later resets elsewhere in this program must not meet our own-defaults switch.
    void TearDown() override
    {
        ov::editorSettings() = ov::EditorSettings{};
        ov::ProjectDefaultSettings::ClearDefaultSettings();
    }

    // The settings text goes in as it is after the section line, so each of its lines must bring
    // its own CR LF. The app name is a parameter because the reader accepts a file by that value
    // alone.
    void writeDefaults(const std::string& app, const std::string& settings)
    {
        orvane::test::writeFile(defaultsPath, "[ID]\r\nApp = " + app + "\r\n[DefaultSettings]\r\n" + settings);
    }

    // The switch has to be set before the call, since the reset looks at it to decide whether the
    // defaults count at all.
    static void resetProject(bool ownDefaults)
    {
        ov::editorSettings().bUserWantToUseOwnDefaultsForNewProjects = ownDefaults;
        ov::MainForm::ResetProjectToDefaults();
    }

    // Joining both dumps lets one comparison cover the project data and the dialog controls
    // together.
    static QString projectDump() { return ov::dumpProjectData() + ov::dumpMainFormState(); }

    // Native form of the path, for the test helpers that read and write the file directly; filled
    // in SetUp.
    std::string defaultsPath;
};

TEST_F(ProjectDefaultSettingsTest, FileLiesBesideTheEditorSettings)
{
    EXPECT_EQ(ov::ProjectDefaultSettings::GetDefaultSettingsFilePath(),
              ov::General::GetFolderPart(ov::editorSettings().sEditorIniFile) +
                  QStringLiteral("\\OV_DEFAULT_SETTINGS.ini"));

    struct Case {
        const char* iniFile;
        const char* expected;
    };
    // The folder part is trimmed before use: " C:\Cfg " becomes "C:\Cfg" and gets the file name,
    // while " " becomes empty and counts as no folder. A bare file name has no folder either, so
    // the result is an empty path instead of a file in the current directory.
    const Case cases[] = {{"", ""},
                          {"ORVANE.INI", ""},
                          {" \\ORVANE.INI", ""},
                          {" C:\\Cfg \\ORVANE.INI", "C:\\Cfg\\OV_DEFAULT_SETTINGS.ini"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iniFile);
        ov::editorSettings().sEditorIniFile = QString::fromUtf8(c.iniFile);
        EXPECT_EQ(ov::ProjectDefaultSettings::GetDefaultSettingsFilePath(), QString::fromUtf8(c.expected));
        // Without a path nothing is written or read, and nothing fails.
        ov::ProjectDefaultSettings::WriteDefaultSettingsFile();
        ov::ProjectDefaultSettings::ReadDefaultSettingsFile();
    }
}

TEST_F(ProjectDefaultSettingsTest, WrittenFileHasItsFixedLinesAndReadsBack)
{
    // A reference to the live defaults, so what the read brings in later would show through it as
    // well; the copy taken below is what stays fixed.
    ov::ProjectDefaults& v = ov::projectDefaults();
    // Each value set here differs from 0 and from the empty text. A missing key reads as 0 or "",
    // so a key lost in writing would make the comparison at the end fail.
    v.iDefaultOS = 4;
    v.iDefaultOSAction = 1;
    v.iDefaultNET = 15;
    v.iDefaultNETAction = 2;
    v.iDefaultUsers = 2;
    v.iDefaultDlgStyle = 1;
    v.iDefaultDlgBColor = 1;
    v.iDefaultActivateCodeSigning = 1;
    v.iDefaultUSBToken = 1;
    // A negative number, to show that the sign survives both directions.
    v.iDefaultTimeStamp = -4;
    v.sDefaultLanguageFile = QStringLiteral("FRANÇAIS.LNG");
    const ov::ProjectDefaults written = v;
    ov::ProjectDefaultSettings::WriteDefaultSettingsFile();

    // Compared byte by byte, so key order, the spaces around "=", CR LF and the closing empty line
    // are all fixed. The version comes from the program, so a new version does not break the test.
    // The language name is stored as ANSI, with one byte C7 for "Ç"; the literal is split after it
    // because the following "A" is a hex digit and would be taken into the escape.
    const std::string expected = "[Info]\r\n"
                                 "Info = Default settings for Orvane installation projects\r\n"
                                 "\r\n"
                                 "[ID]\r\n"
                                 "App = Orvane\r\n"
                                 "Ver = " +
                                 ov::AppVersionText().toStdString() +
                                 "\r\n"
                                 "AppID = TARNWICK_ORVANE_PROJECT\r\n"
                                 "\r\n"
                                 "[DefaultSettings]\r\n"
                                 "OS = 4\r\n"
                                 "OSAction = 1\r\n"
                                 "NET = 15\r\n"
                                 "NETAction = 2\r\n"
                                 "Users = 2\r\n"
                                 "DlgStyle = 1\r\n"
                                 "DlgBColor = 1\r\n"
                                 "ActivateCodeSigning = 1\r\n"
                                 "USBToken = 1\r\n"
                                 "TimeStamp = -4\r\n"
                                 "LanguageFile = FRAN\xC7"
                                 "AIS.LNG\r\n"
                                 "\r\n";
    EXPECT_EQ(orvane::test::readFile(defaultsPath), expected);

    // Without this the comparison would pass on the values still in memory, even if the read did
    // nothing.
    ov::ProjectDefaultSettings::ClearDefaultSettings();
    ov::ProjectDefaultSettings::ReadDefaultSettingsFile();
    EXPECT_TRUE(ov::projectDefaults() == written);
}

TEST_F(ProjectDefaultSettingsTest, ReadingKeepsTheValuesUnlessTheFileIsOurs)
{
    ov::ProjectDefaults& v = ov::projectDefaults();
    v.iDefaultOS = 5;
    v.sDefaultLanguageFile = QStringLiteral("DEUTSCH.LNG");
    // A copy, because v itself would follow a wrongly accepted file.
    const ov::ProjectDefaults before = v;

    ov::ProjectDefaultSettings::ReadDefaultSettingsFile(); // no file
    EXPECT_TRUE(v == before);
    // The name must match whole and in case: "orvane" differs in one letter's case, "Orvane2"
    // merely begins with the right name, and "" is an empty value.
    for (const char* app : {"orvane", "Orvane2", ""}) {
        SCOPED_TRACE(app);
        // Both values differ from those in memory, so accepting the file would be noticed.
        writeDefaults(app, "OS = 1\r\nLanguageFile = X.LNG\r\n");
        ov::ProjectDefaultSettings::ReadDefaultSettingsFile();
        EXPECT_TRUE(v == before);
    }

    // Our file: a missing key reads as 0 or "", a number outside 16 bits as 0, and the keys
    // after it are still read.
    const std::string longName(200, 'L');
    // 40000 lies above 32767 and -32769 one below -32768, the limits of a 16-bit number. The valid
    // keys stand between and after the bad ones, to show that a bad number spoils its own key and
    // nothing else.
    writeDefaults("Orvane", "OS = 40000\r\nOSAction = 1\r\nNET = -32769\r\nNETAction = 2\r\nUsers = 1\r\n"
                            "TimeStamp = 3\r\nLanguageFile = " +
                                longName + "\r\n");
    ov::ProjectDefaultSettings::ReadDefaultSettingsFile();
    // It was 5 before the read: an unusable number replaces the old value with 0 rather than
    // leaving it.
    EXPECT_EQ(v.iDefaultOS, 0);
    EXPECT_EQ(v.iDefaultOSAction, 1);
    EXPECT_EQ(v.iDefaultNET, 0);
    EXPECT_EQ(v.iDefaultNETAction, 2);
    EXPECT_EQ(v.iDefaultUsers, 1);
    EXPECT_EQ(v.iDefaultDlgStyle, 0);
    EXPECT_EQ(v.iDefaultTimeStamp, 3);
    // At most 127 characters of a name are taken, so the 200 letters are cut and not refused.
    EXPECT_EQ(v.sDefaultLanguageFile, QString(127, u'L'));
}

TEST_F(ProjectDefaultSettingsTest, OwnDefaultsFileWinsOverTheResetValues)
{
    // The file is read again at every reset: it wins over the values in memory too.
    ov::projectDefaults().iDefaultOS = 7;
    ov::projectDefaults().sDefaultLanguageFile = QStringLiteral("SVENSKA.LNG");
    // Each line moves a value away from what a plain reset gives. NET counts through the version
    // list from 1 for 1.1, 2 for 2.0 and so on, which makes 9 version 4.6 and 10 version 4.6.1.
    writeDefaults("Orvane", "OS = 3\r\nOSAction = 1\r\nNET = 10\r\nNETAction = 2\r\nUsers = 1\r\nDlgStyle = 1\r\n"
                            "DlgBColor = 1\r\nActivateCodeSigning = 1\r\nUSBToken = 1\r\nTimeStamp = 3\r\n"
                            "LanguageFile = GERMAN.LNG\r\n");
    resetProject(true);

    const ov::ProjectData& d = ov::projectData();
    const ov::MainFormState& m = ov::mainForm();
    // OS = 3 makes Vista the minimum, so the four older versions are switched off and the five
    // from Vista on stay.
    EXPECT_FALSE(d.bTargetOS_Win98 || d.bTargetOS_WinME || d.bTargetOS_Win2000 || d.bTargetOS_WinXP);
    EXPECT_TRUE(d.bTargetOS_WinVista && d.bTargetOS_Win7 && d.bTargetOS_Win8 && d.bTargetOS_Win10 && d.bTargetOS_Win11);
    EXPECT_FALSE(d.bTargetOS_WarnIfWrong);
    EXPECT_TRUE(d.bTargetOS_StopIfWrong);
    EXPECT_TRUE(d.bNET_TestIfInstalled);
    EXPECT_TRUE(d.bNET_ver46_1);
    // The .NET minimum selects a single version, unlike the Windows minimum, which keeps all later
    // ones.
    EXPECT_FALSE(d.bNET_ver20 || d.bNET_ver46 || d.bNET_ver48);
    EXPECT_FALSE(d.bNET_WarnIfNoNET || d.bNET_StopIfNoNET);
    EXPECT_TRUE(d.bNET_DownloadAndInstallIfNoNET);
    EXPECT_FALSE(d.bProgramGroup_CurrentUser || d.bProgramGroup_UserChoice);
    EXPECT_TRUE(d.bProgramGroup_AllUsers);
    EXPECT_TRUE(m.oDlgStyleWindowsInstaller);
    EXPECT_FALSE(m.oDlgStyleOrvane);
    EXPECT_TRUE(m.oDlgColorWhite);
    EXPECT_FALSE(m.oDlgColorSystem);
    EXPECT_TRUE(d.bSignSelfExtractFile);
    EXPECT_TRUE(d.bSignUsbToken);
    EXPECT_EQ(d.iSignTimeStampSystem, 3);
    EXPECT_EQ(d.sLanguageFile, QStringLiteral("GERMAN.LNG"));
    // Applying the defaults must not count as an edit by the user: a fresh project starts out
    // unchanged.
    EXPECT_FALSE(d.bProjectChanged);
}

TEST_F(ProjectDefaultSettingsTest, WithoutTheEditorSettingTheResetIgnoresTheDefaults)
{
    // The reference state: what a reset gives before there are any defaults that could leak into
    // it.
    resetProject(false);
    const QString plain = projectDump();

    writeDefaults("Orvane", "OS = 6\r\nOSAction = 1\r\nNET = 3\r\nUsers = 2\r\nDlgStyle = 1\r\nDlgBColor = 1\r\n"
                            "ActivateCodeSigning = 1\r\nTimeStamp = 2\r\nLanguageFile = GERMAN.LNG\r\n");
    // Defaults now wait in the file and in memory, so a leak from either source would show in the
    // dump. The OS values differ, 6 in the file and 7 in memory, to tell afterwards whether the
    // file was read.
    ov::projectDefaults().iDefaultOS = 7;
    ov::projectDefaults().iDefaultDlgStyle = 1;
    ov::projectDefaults().sDefaultLanguageFile = QStringLiteral("SVENSKA.LNG");
    resetProject(false);
    EXPECT_EQ(projectDump(), plain);
    EXPECT_EQ(ov::projectData().sLanguageFile, QStringLiteral("ENGLISH.LNG"));
    EXPECT_EQ(ov::projectDefaults().iDefaultOS, 7) << "the file is not even read";
}

// Every Windows version from the chosen minimum on: flags 98, ME, 2000, XP, Vista, 7, 8, 10, 11.
TEST_F(ProjectDefaultSettingsTest, MinimumWindowsKeepsEveryLaterVersion)
{
    struct Case {
        qint16 os;
        const char* flags;
    };
    // Value 1 drops two flags at once, 98 and ME, and from there each step drops one more: 2
    // leaves XP and later, 7 leaves Windows 11 alone. Numbers outside the list are pulled to its
    // ends, so -1 acts like 0 and 9 like 7.
    const Case cases[] = {{-1, "111111111"}, {0, "111111111"}, {1, "001111111"}, {2, "000111111"}, {3, "000011111"},
                          {4, "000001111"},  {5, "000000111"}, {6, "000000011"}, {7, "000000001"}, {9, "000000001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        ov::projectDefaults().iDefaultOS = c.os;
        resetProject(true);
        const ov::ProjectData& d = ov::projectData();
        // The order here must be that of the digits in the table.
        const bool flags[] = {d.bTargetOS_Win98, d.bTargetOS_WinME,    d.bTargetOS_Win2000,
                              d.bTargetOS_WinXP, d.bTargetOS_WinVista, d.bTargetOS_Win7,
                              d.bTargetOS_Win8,  d.bTargetOS_Win10,    d.bTargetOS_Win11};
        std::string got;
        for (bool f : flags)
            got += f ? '1' : '0';
        EXPECT_EQ(got, c.flags);
    }
}

// Values in memory (no file) applied over a reset: each case changes a few and checks its rule.
TEST_F(ProjectDefaultSettingsTest, ApplyingTakesEachValueByItsRule)
{
    using Check = std::function<void(const ov::ProjectData&, const ov::MainFormState&)>;
    struct Case {
        const char* name;
        // Changes the live defaults after they were cleared, so a case names just the values its
        // rule is about.
        std::function<void(ov::ProjectDefaults&)> set;
        Check check;
    };
    const Case cases[] = {
        {"unknown actions and choices leave the reset values",
         [](ov::ProjectDefaults& v) {
             // Numbers just outside the known choices, above or below. They must not clear a group
             // of options, which would leave the project with no choice set.
             v.iDefaultOSAction = 2;
             v.iDefaultNETAction = 3;
             v.iDefaultUsers = -1;
             v.iDefaultDlgStyle = 2;
             v.iDefaultDlgBColor = 5;
         },
         [](const ov::ProjectData& d, const ov::MainFormState& m) {
             EXPECT_TRUE(d.bTargetOS_WarnIfWrong);
             EXPECT_FALSE(d.bTargetOS_StopIfWrong);
             EXPECT_TRUE(d.bNET_WarnIfNoNET);
             EXPECT_FALSE(d.bNET_StopIfNoNET || d.bNET_DownloadAndInstallIfNoNET);
             EXPECT_TRUE(d.bProgramGroup_CurrentUser);
             EXPECT_FALSE(d.bProgramGroup_AllUsers || d.bProgramGroup_UserChoice);
             EXPECT_TRUE(m.oDlgStyleOrvane && m.oDlgColorSystem);
             EXPECT_FALSE(m.oDlgStyleWindowsInstaller || m.oDlgColorWhite);
         }},
        {"no .NET minimum keeps the reset's version flags", [](ov::ProjectDefaults& v) { v.iDefaultNET = 0; },
         [](const ov::ProjectData& d, const ov::MainFormState&) {
             // Zero turns the .NET test off and does not touch the version flags, so the 2.0 flag
             // of the reset remains.
             EXPECT_FALSE(d.bNET_TestIfInstalled);
             EXPECT_TRUE(d.bNET_ver20);
         }},
        {"the first and last .NET items", [](ov::ProjectDefaults& v) { v.iDefaultNET = 1; },
         [](const ov::ProjectData& d, const ov::MainFormState&) {
             EXPECT_TRUE(d.bNET_TestIfInstalled && d.bNET_ver11);
             EXPECT_FALSE(d.bNET_ver20 || d.bNET_ver48);
         }},
        {"a .NET number beyond the list clears every version", [](ov::ProjectDefaults& v) { v.iDefaultNET = 16; },
         [](const ov::ProjectData& d, const ov::MainFormState&) {
             // 16 is one past 4.8, the fifteenth and last item. The number is not 0, so the test
             // for .NET is switched on, yet no version matches it.
             EXPECT_TRUE(d.bNET_TestIfInstalled);
             EXPECT_FALSE(d.bNET_ver11 || d.bNET_ver20 || d.bNET_ver30 || d.bNET_ver35 || d.bNET_ver40 ||
                          d.bNET_ver45 || d.bNET_ver45_1 || d.bNET_ver45_2 || d.bNET_ver46 || d.bNET_ver46_1 ||
                          d.bNET_ver46_2 || d.bNET_ver47 || d.bNET_ver47_1 || d.bNET_ver47_2 || d.bNET_ver48);
         }},
        {"signing only for the value 1; the time stamp as it is",
         [](ov::ProjectDefaults& v) {
             // Not every non-zero number means yes here: 2 leaves signing off. The USB token is
             // taken on its own, even without signing, and the time stamp number passes without a
             // range check.
             v.iDefaultActivateCodeSigning = 2;
             v.iDefaultUSBToken = 1;
             v.iDefaultTimeStamp = 42;
         },
         [](const ov::ProjectData& d, const ov::MainFormState&) {
             EXPECT_FALSE(d.bSignSelfExtractFile);
             EXPECT_TRUE(d.bSignUsbToken);
             EXPECT_EQ(d.iSignTimeStampSystem, 42);
         }},
        {"\".LNG\" at the first character is no language file",
         [](ov::ProjectDefaults& v) { v.sDefaultLanguageFile = QStringLiteral(".LNG"); },
         [](const ov::ProjectData& d, const ov::MainFormState&) {
             // The text must have something before ".LNG"; otherwise the language of the reset
             // stays.
             EXPECT_EQ(d.sLanguageFile, QStringLiteral("ENGLISH.LNG"));
         }},
        {"a name without \".LNG\" is no language file",
         [](ov::ProjectDefaults& v) { v.sDefaultLanguageFile = QStringLiteral("GERMAN.TXT"); },
         [](const ov::ProjectData& d, const ov::MainFormState&) {
             EXPECT_EQ(d.sLanguageFile, QStringLiteral("ENGLISH.LNG"));
         }},
        {"\".lng\" in any case counts",
         [](ov::ProjectDefaults& v) { v.sDefaultLanguageFile = QStringLiteral("nederlands.lng"); },
         [](const ov::ProjectData& d, const ov::MainFormState&) {
             // The letter case is ignored in the test for the ending, but the name is stored as
             // the user wrote it.
             EXPECT_EQ(d.sLanguageFile, QStringLiteral("nederlands.lng"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first keeps the values of one case out of the next; the reset comes last
        // because it is what applies them.
        ov::ProjectDefaultSettings::ClearDefaultSettings();
        c.set(ov::projectDefaults());
        resetProject(true);
        c.check(ov::projectData(), ov::mainForm());
    }
}

} // namespace
