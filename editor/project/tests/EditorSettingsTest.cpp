/*
 * Checks the editor's settings on their way to the INI file and back: where the file lies, what a
 * first start writes, what reads back, and what a missing or unusable value turns into. Tests
 * write INI text by hand or let the editor write it, run the reading functions and compare the
 * settings object or the bytes of the file. Settings, window state and font handler are shared by
 * the whole process, so each test starts from the fixture's reset, and reading always starts from
 * known values.
 */
#include "editor/project/EditorSettings.h"
#include "editor/project/MainFormState.h"

#include "editor/project/HandleINI.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Text.h"

#include "platform/Ansi.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

using ov::text::nativeOf;

// Searches on behind the inserted text, so a replacement that contains the pattern is not replaced
// again: "a" to "aa" in "aa" goes to "aaa", then "aaaa", and ends. The pattern must not be empty,
// since an empty one matches everywhere and the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Gives each test default settings, an untouched file list, a cleared INI context and no font
// handler. The paths are computed after the settings are replaced, because they are stored in
// those settings.
class EditorSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ov::editorSettings() = ov::EditorSettings{};
        ov::mainForm().ListViewFiles = ov::FileListView{};
        ov::HandleINI::ResetIniContext();
        ov::MainForm::setFontSettingsHandler(nullptr);
        ov::MainForm::setEditorIniFilePaths();
        // Read after setEditorIniFilePaths has filled it, and kept in native form for direct file
        // access.
        iniPath = nativeOf(ov::editorSettings().sEditorIniFile);
        myDocuments = ov::KORB2000::GetMyDocumentsDir();
    }
    void TearDown() override
    {
        // A test's handler may hold references to its local variables, which are gone by now; left
        // in place, it would be called by the next test that reads the font.
        ov::MainForm::setFontSettingsHandler(nullptr);
        ov::editorSettings() = ov::EditorSettings{};
    }

    // The load handler's settings steps.
    void startEditor()
    {
        // The reset must come first, because reading can leave a value as it stands when the file
        // has no usable entry for it. The font has its own reading step and would otherwise stay
        // at its default.
        ov::resetEditorSettings();
        ov::MainForm::ReadDataFromIniFile();
        ov::MainForm::ReadFontSettingsFromIniFile();
    }
    void writeIni(const std::string& text) { orvane::test::writeFile(iniPath, text); }

    std::string iniPath;
    QString myDocuments;
};

// The Profile key in the platform's INI file decides which Windows is reported. From Vista on, the
// settings belong under the application data folder; for the older systems they lie in the Windows
// folder.
TEST_F(EditorSettingsTest, FileLiesWhereTheReportedWindowsKeepsIt)
{
    struct Case {
        const char* profile;
        bool inAppData;
    };
    const Case cases[] = {{"Windows10", true},  {"Windows7", true},     {"WindowsVista", true},
                          {"WindowsXP", false}, {"Windows2000", false}, {"Windows98", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        // Written before the paths are computed again, so each round sees its own profile.
        orvane::test::writeFile(orvane::platform::platformIniPath(),
                                std::string("[System]\r\nProfile = ") + c.profile + "\r\n");
        ov::MainForm::setEditorIniFilePaths();
        const ov::EditorSettings& s = ov::editorSettings();
        const QString folder = c.inAppData
                                   ? ov::KORB2000::GetSysAppDataDirectory() + QStringLiteral("\\Tarnwick\\Orvane")
                                   : ov::KORB2000::GetWindowsDir();
        EXPECT_EQ(s.sEditorIniFile, folder + QStringLiteral("\\ORVANE.INI"));
        EXPECT_EQ(s.sProjectManagerIniFile, folder + QStringLiteral("\\OVPROJMAN.INI"));
        // The folder has to exist by now, since a write into a missing folder leaves no file, as
        // FailedWriteLeavesTheOldFileAlone shows.
        EXPECT_TRUE(fs::is_directory(nativeOf(folder)));
    }
}

// Compares the whole file as one string, so the order of sections and keys, the blanks around "=",
// the CRLF line ends and the blank line after each section are all fixed here. A new setting needs
// its line in the expected text.
TEST_F(EditorSettingsTest, FirstStartWritesEverySectionWithItsDefaults)
{
    // A file left from elsewhere would be read by startEditor, and the test would no longer show
    // the defaults.
    ASSERT_FALSE(fs::exists(iniPath));
    startEditor();
    ov::MainForm::WriteDataToIniFile();

    // <docs> stands for the My Documents folder, which is known only at run time and is filled in
    // below.
    std::string expected = "[Directories]\r\n"
                           "LastPictureDir = <docs>\r\n"
                           "LastDlgPictureDir = <docs>\r\n"
                           "LastSoundDir = <docs>\r\n"
                           "LastRtfLicenseFileDir = <docs>\r\n"
                           "LastVB6ProjDir = <docs>\r\n"
                           "LastVBNETProjDir = <docs>\r\n"
                           "LastCSNETProjDir = <docs>\r\n"
                           "\r\n"
                           "[RecentFiles]\r\n"
                           "F1 = \r\nF2 = \r\nF3 = \r\nF4 = \r\nF5 = \r\nF6 = \r\n"
                           "\r\n"
                           "[RecentFolders]\r\n"
                           "F1 = \r\nF2 = \r\nF3 = \r\nF4 = \r\nF5 = \r\nF6 = \r\n"
                           "\r\n"
                           "[HideTabs]\r\n"
                           "HideTabRegistry = 0\r\n"
                           "HideTabINIFiles = 0\r\n"
                           "HideTabComponents = 0\r\n"
                           "HideTabInformation = 0\r\n"
                           "\r\n"
                           "[Options]\r\n"
                           "ShowAlsoSourcePathInFileList = 0\r\n"
                           "SourcePath_InLowercase = 1\r\n"
                           "ShowAlsoCommentsInFileList = 0\r\n"
                           "AllowedToShowSignedColumn = 0\r\n"
                           "ShowGridLinesInFileList = 0\r\n"
                           "AutoUpdateFileList = 0\r\n"
                           "ShowProjectNotesField = 0\r\n"
                           "DontShowStartWindow = 0\r\n"
                           "UpdateSetupExeDateTime = 0\r\n"
                           "PlaceCompressedFilesInFolderSetupFiles = 1\r\n"
                           "CreateFolderStructureInFolderSetupFiles = 0\r\n"
                           "MyDocFolderAutoCreateDone = 0\r\n"
                           "AppVisualTheme = 0\r\n"
                           "CurrentButtonStyle = 0\r\n"
                           "UseRelativePathsInOVPFile = 0\r\n"
                           "RecursiveCollectKeepCase = 1\r\n"
                           "ShowExtendedMessages = 0\r\n"
                           "DefaultUserProjectDir = \r\n"
                           "UserWantToUseOwnDefaultsForNewProjects = 0\r\n"
                           "\r\n"
                           "[EditorFont]\r\n"
                           "SelectedFont = 0\r\n"
                           "\r\n"
                           "[NewProjectSettings]\r\n"
                           "NewProject_TargetMedia = 2\r\n"
                           "NewProject_UseSetupScreen = 1\r\n"
                           "NewProject_UseSetupScreen_Full = 0\r\n"
                           "NewProject_UseSetupScreen_User = 1\r\n"
                           "NewProject_UseWindowsInstallerDialogBoxes = 0\r\n"
                           "\r\n"
                           "[FileListColumnWidth]\r\n"
                           "Column1 = 1440\r\n"
                           "Column2 = 2800\r\n"
                           "\r\n";
    // With an empty folder name the directory lines would match even if their default had not been
    // applied.
    ASSERT_FALSE(myDocuments.isEmpty());
    expected = replaceAll(expected, "<docs>", ov::text::ansi(myDocuments));
    EXPECT_EQ(orvane::test::readFile(iniPath), expected);
    // Nothing but the settings file is left in its folder (no temporary file).
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(fs::path(iniPath).parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

// Values mostly differ from the defaults, so a key lost in writing or reading shows up as a
// difference. A setting added later needs a line here with a value other than its default, or its
// loss would go unnoticed.
TEST_F(EditorSettingsTest, WrittenSettingsReadBackUnchanged)
{
    ov::EditorSettings& s = ov::editorSettings();
    s.sLastPictureDir = QStringLiteral("C:\\Bilder\\Résumé");
    s.sLastDlgPictureDir = QStringLiteral("D:\\Dlg");
    s.sLastSoundDir = QStringLiteral("E:\\Klänge");
    s.sLastRtfLicenseFileDir = QStringLiteral("C:\\Lic");
    s.sLastVB6ProjDir = QStringLiteral("C:\\VB6");
    s.sLastVBNETProjDir = QStringLiteral("C:\\VBNET");
    s.sLastCSNETProjDir = QStringLiteral("C:\\CS");
    for (int i = 0; i < 6; ++i) {
        s.aRecentFiles[i] = QStringLiteral("C:\\Projects\\p%1.ovp").arg(i + 1);
        // The fourth folder is left empty between filled ones: a gap must stay a gap and not pull
        // later entries forward.
        s.aRecentFolders[i] = i == 3 ? QString() : QStringLiteral("C:\\Projects\\f%1").arg(i + 1);
    }
    s.iHideTabRegistry = 1;
    s.iHideTabINIFiles = 0;
    s.iHideTabComponents = 1;
    // A negative number shows that the sign survives and that the value is not reduced to 0 or 1.
    s.iHideTabInformation = -1;
    s.bShowAlsoSourcePathInFileList = true;
    s.bSourcePath_InLowercase = false;
    s.bShowAlsoCommentsInFileList = true;
    s.bAllowedToShowSignedColumn = true;
    s.bShowGridLinesInFileList = true;
    s.bAutoUpdateFileList = true;
    s.bShowProjectNotesField = true;
    s.bDontShowStartWindow = true;
    s.bUpdateSetupExeDateTime = true;
    s.bPlaceCompressedFilesInFolderSetupFiles = false;
    s.bCreateFolderStructureInFolderSetupFiles = true;
    s.bMyDocFolderAutoCreateDone = true;
    s.iAppVisualTheme = 7;
    s.iCurrentButtonStyle = 3;
    s.bUseRelativePathsInOVPFile = true;
    s.bRecursiveCollectKeepCase = false;
    s.bShowExtendedMessages = true;
    s.sDefaultUserProjectDir = QStringLiteral("C:\\Mine");
    s.bUserWantToUseOwnDefaultsForNewProjects = true;
    s.iSelectedFont = 3;
    s.iNewProject_TargetMedia = 5;
    s.iNewProject_UseSetupScreen = 0;
    s.iNewProject_UseSetupScreen_Full = 1;
    s.iNewProject_UseSetupScreen_User = 0;
    s.iNewProject_UseWindowsInstallerDialogBoxes = 1;
    // The widths written are the list's current ones; they come back as the saved widths.
    ov::mainForm().ListViewFiles.columnWidth[1] = 2000;
    ov::mainForm().ListViewFiles.columnWidth[2] = 3125;
    s.iSavedColumn1Width = 2000;
    s.iSavedColumn2Width = 3125;
    // A copy, because s refers to the shared object that startEditor resets and fills again.
    const ov::EditorSettings written = s;

    ov::MainForm::WriteDataToIniFile();
    const std::string firstFile = orvane::test::readFile(iniPath);
    // E4 is the Windows-1252 byte for "ä"; in UTF-8 it would be two bytes. The escape ends at the
    // "n", which is not a hex digit.
    EXPECT_NE(firstFile.find("LastSoundDir = E:\\Kl\xE4nge\r\n"), std::string::npos) << "Windows-1252 text";

    startEditor();
    EXPECT_TRUE(ov::editorSettings() == written);
    ov::MainForm::WriteDataToIniFile();
    // The second write gives the same bytes, so a trip through the file adds and changes nothing.
    EXPECT_EQ(orvane::test::readFile(iniPath), firstFile);
}

// One hand-written file covers the special cases together; the checks below go through them group
// by group.
TEST_F(EditorSettingsTest, ReadRulesOfTheSettingsFile)
{
    // Any order, any case, blanks around "=": the private-profile rules.
    writeIni("[recentfiles]\r\nf1 = (tom)\r\nF2=C:\\P\\two.ovp\r\n"
             "[RecentFolders]\r\nF1 = (tom)\r\nF3 = (tom)\r\n"
             "[Directories]\r\nLastSoundDir =\r\nLastPictureDir = C:\\Pics\r\n"
             "[Options]\r\nShowAlsoSourcePathInFileList = 2\r\nShowAlsoCommentsInFileList = -1\r\n"
             "AutoUpdateFileList = 1\r\nShowGridLinesInFileList = yes\r\n"
             "[FileListColumnWidth]\r\nColumn1 = 10\r\nColumn2 = 11\r\n"
             "[EditorFont]\r\nSelectedFont = 2\r\n");
    ov::resetEditorSettings();
    // Set between reset and reading, so a value that was kept can be told from one that was
    // cleared.
    ov::editorSettings().aRecentFolders[0] = QStringLiteral("C:\\Earlier");
    ov::MainForm::ReadDataFromIniFile();
    const ov::EditorSettings& s = ov::editorSettings();

    // F1 with the placeholder is not taken, so the entry keeps the empty text of the reset.
    EXPECT_EQ(s.aRecentFiles[0], QStringLiteral(""));
    EXPECT_EQ(s.aRecentFiles[1], QStringLiteral("C:\\P\\two.ovp"));
    EXPECT_EQ(s.aRecentFolders[0], QStringLiteral("C:\\Earlier")) << "an entry not taken keeps its value";
    EXPECT_EQ(s.aRecentFolders[2], QStringLiteral("(tom)")) << "only F1 knows the placeholder";

    EXPECT_EQ(s.sLastPictureDir, QStringLiteral("C:\\Pics"));
    // A key with no value is treated like the missing key on the next line: both give My
    // Documents.
    EXPECT_EQ(s.sLastSoundDir, myDocuments);
    EXPECT_EQ(s.sLastCSNETProjDir, myDocuments);

    // Only 1 means true for these switches: 2, -1 and "yes" all read as false.
    EXPECT_FALSE(s.bShowAlsoSourcePathInFileList);
    EXPECT_FALSE(s.bShowAlsoCommentsInFileList);
    EXPECT_FALSE(s.bShowGridLinesInFileList);
    EXPECT_TRUE(s.bAutoUpdateFileList);
    // These keys are not in the file, and their defaults are on, not off.
    EXPECT_TRUE(s.bSourcePath_InLowercase);
    EXPECT_TRUE(s.bPlaceCompressedFilesInFolderSetupFiles);
    EXPECT_TRUE(s.bRecursiveCollectKeepCase);
    EXPECT_EQ(s.iNewProject_UseSetupScreen, 1);
    EXPECT_EQ(s.iNewProject_UseSetupScreen_User, 1);

    EXPECT_EQ(s.iSavedColumn1Width, 10);
    EXPECT_EQ(s.iSavedColumn2Width, 11);
    // The file holds 2, but ReadFontSettingsFromIniFile was not called.
    EXPECT_EQ(s.iSelectedFont, 0) << "the font is read on its own";
}

TEST_F(EditorSettingsTest, TargetMediaOfTheNewProjectWizard)
{
    struct Case {
        const char* stored; // nullptr: no key
        qint16 expected;
    };
    // 4 and 5 are taken as stored. A missing key, the values 0, 1 and -3, and 99999, which does
    // not fit into 16 bits, all give the default 2.
    const Case cases[] = {{nullptr, 2}, {"0", 2}, {"1", 2}, {"-3", 2}, {"4", 4}, {"5", 5}, {"99999", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        writeIni(std::string("[NewProjectSettings]\r\n") +
                 (c.stored ? std::string("NewProject_TargetMedia = ") + c.stored + "\r\n" : std::string()));
        ov::resetEditorSettings();
        ov::MainForm::ReadDataFromIniFile();
        EXPECT_EQ(ov::editorSettings().iNewProject_TargetMedia, c.expected);
    }
}

// A qint16 holds -32768 to 32767, and 32768 is the first value beyond it. Each section with a
// number out of range also has a valid key after it, except the font's, to show that reading goes
// on.
TEST_F(EditorSettingsTest, NumberOutsideSixteenBitsTakesItsDefaultAndReadingGoesOn)
{
    writeIni("[HideTabs]\r\nHideTabRegistry = 70000\r\nHideTabINIFiles = 1\r\n"
             "[Options]\r\nAppVisualTheme = -40000\r\nCurrentButtonStyle = 2\r\n"
             "[NewProjectSettings]\r\nNewProject_UseSetupScreen = 32768\r\nNewProject_UseSetupScreen_User = 0\r\n"
             "[FileListColumnWidth]\r\nColumn1 = 40000\r\nColumn2 = 3000\r\n"
             "[EditorFont]\r\nSelectedFont = 65539\r\n");
    startEditor();
    const ov::EditorSettings& s = ov::editorSettings();
    EXPECT_EQ(s.iHideTabRegistry, 0);
    EXPECT_EQ(s.iHideTabINIFiles, 1);
    EXPECT_EQ(s.iAppVisualTheme, 0);
    EXPECT_EQ(s.iCurrentButtonStyle, 2);
    // The default here is 1, so this tells the default apart from a plain fall back to 0.
    EXPECT_EQ(s.iNewProject_UseSetupScreen, 1);
    EXPECT_EQ(s.iNewProject_UseSetupScreen_User, 0);
    EXPECT_EQ(s.iSavedColumn1Width, 0);
    EXPECT_EQ(s.iSavedColumn2Width, 3000);
    // 65539 is 65536 + 3, so cutting it to 16 bits would give 3; the 0 shows that the default was
    // taken instead.
    EXPECT_EQ(s.iSelectedFont, 0);

    // A column wider than 16 bits is written as it is and still reads back without harm.
    ov::mainForm().ListViewFiles.columnWidth[1] = 50000;
    ov::MainForm::WriteDataToIniFile();
    EXPECT_NE(orvane::test::readFile(iniPath).find("Column1 = 50000\r\n"), std::string::npos);
    startEditor();
    EXPECT_EQ(ov::editorSettings().iSavedColumn1Width, 0);
    // 2800 and not the 3000 read earlier: the write took the list's current width, which still has
    // its starting value.
    EXPECT_EQ(ov::editorSettings().iSavedColumn2Width, 2800);
}

TEST_F(EditorSettingsTest, FontIsReadBeforeTheFontStepsRun)
{
    writeIni("[EditorFont]\r\nSelectedFont = 3\r\n");
    // Starts at a value that is neither the default 0 nor the stored 3, so a handler that never
    // ran cannot pass.
    qint16 seen = -1;
    int calls = 0;
    ov::MainForm::setFontSettingsHandler([&] {
        seen = ov::editorSettings().iSelectedFont;
        ++calls;
    });
    ov::MainForm::ReadFontSettingsFromIniFile();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 3);
}

// The old text holds a single key, so even a partly written new file would differ from it.
TEST_F(EditorSettingsTest, FailedWriteLeavesTheOldFileAlone)
{
    const std::string old = "[Options]\r\nDontShowStartWindow = 1\r\n";
    writeIni(old);
    fs::permissions(iniPath, fs::perms::owner_read, fs::perm_options::replace);
    ov::MainForm::WriteDataToIniFile();
    // Write permission is given back before the check, so a failed comparison does not leave a
    // read-only file behind.
    fs::permissions(iniPath, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    EXPECT_EQ(orvane::test::readFile(iniPath), old) << "a read-only file stays as it is";

    // A missing folder: nothing is written and nothing fails.
    ov::editorSettings().sEditorIniFile =
        ov::KORB2000::GetSysAppDataDirectory() + QStringLiteral("\\NoSuchFolder\\ORVANE.INI");
    ov::MainForm::WriteDataToIniFile();
    // The path was changed only in the settings object, which TearDown replaces.
    EXPECT_FALSE(fs::exists(nativeOf(ov::editorSettings().sEditorIniFile)));
}

// Any value but 0 hides a tab, so -1 works like 1. The two settings hide tabs 4 and 6; the other
// five stay visible.
TEST_F(EditorSettingsTest, HiddenTabsFollowTheirSettings)
{
    ov::EditorSettings& s = ov::editorSettings();
    s.iHideTabINIFiles = 1;
    s.iHideTabInformation = -1;
    const bool expected[] = {true, true, true, true, false, true, false};
    for (int tab = 0; tab <= 6; ++tab)
        EXPECT_EQ(ov::MainForm::isMainTabShown(tab), expected[tab]) << tab;
}

} // namespace
