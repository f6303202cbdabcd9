/*
 * Checks that resetting the editor's project puts the new-project values into the shared project
 * data and main-window state, and that the file list's size total, status bar and component column
 * follow from that state. The reset tests mostly spoil the state first, call
 * ResetProjectToDefaults, and then read the result directly or through the text of
 * dumpProjectData, which parseDump turns into a map from field name to value. projectData(),
 * mainForm(), the editor settings and the project defaults are shared by the whole process, so a
 * test has to set up what it depends on before the call it checks. The fixture restores the editor
 * settings and the message handler around its tests, but not the project data or the window state.
 */
#include "editor/project/ProjectData.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/ProjectDefaultSettings.h"
#include "editor/project/Text.h"

#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using ov::mainForm;
using ov::projectData;

// Fills every field of the block with one of two junk patterns, so a field the reset forgets
// keeps a value that gives it away.
void junk(QString& s, bool a) { s = a ? QStringLiteral("junk") : QString(); }
// The two patterns must differ for each type. The two-state test sees a field that kept its old
// value only because its dump after pattern a differs from its dump after the other one.
void junk(bool& b, bool a) { b = a; }
void junk(qint16& i, bool a) { i = a ? 7777 : -5; }
void junk(qint32& l, bool a) { l = a ? 777777 : -5; }
// Handles array fields by passing each element to the matching overload. The element overloads
// have to be declared above this template: bool and the integer types belong to no namespace, so
// overloads declared later would not be found when the template is instantiated.
template <typename T, std::size_t N> void junk(std::array<T, N>& values, bool a)
{
    for (T& v : values)
        junk(v, a);
}

// Spoils the project data through the field list macro, so a field added to that list is covered
// without a change here. The overloads take non-const references, so a field of a type that none
// of them matches stops the build instead of being skipped.
void junkProjectData(bool a)
{
    ov::ProjectData& d = projectData();
// The type argument is ignored because overload resolution picks the pattern from the member
// itself. The array variant ignores the upper bound too, since std::array carries its own size.
#define JUNK_FIELD(type, name) junk(d.name, a);
#define JUNK_ARRAY(type, name, upper) junk(d.name, a);
    OV_PROJECT_DATA_FIELDS(JUNK_FIELD, JUNK_ARRAY)
#undef JUNK_FIELD
#undef JUNK_ARRAY
}

// A project that differs from a new one in every main-window control.
void junkMainForm()
{
    ov::MainFormState& m = mainForm();
    m.caption = QStringLiteral("Tarnwick Orvane - [C:\\Old.ovp]");
    m.statusBarText = QStringLiteral("old");
    ov::FileListRow row;
    row.text = QStringLiteral("APP.EXE");
    row.at(ov::FileColumn::Destination) = QStringLiteral("%DESTDIR");
    row.at(ov::FileColumn::Size) = QStringLiteral("12.0");
    row.smallIcon = 2;
    m.ListViewFiles.rows = {row, row};
    m.ListViewFiles.sortKey = 3;
    m.ListViewFiles.sorted = false;
    // The reset is expected to keep this value, unlike sortKey and sorted beside it, so
    // MainWindowHoldsANewEmptyProject expects to find 1 again.
    m.ListViewFiles.sortOrder = 1;
    m.tProjectName = QStringLiteral("Old");
    m.tDestinationDirectory = QStringLiteral("%PROGRAMFILES\\Old");
    m.tNotes = QStringLiteral("notes");
    m.editRegistryList = QStringLiteral("HKEY_CURRENT_USER\\Software\\Old");
    m.editINIList = QStringLiteral("x\r\n");
    m.TmpCtrl = QStringLiteral("scratch");
    // Components are numbered 1 to 9, so element 0 is left as it is.
    for (int n = 1; n <= 9; ++n) {
        m.cComp[n] = 1;
        m.tCompName[n] = QStringLiteral("Comp");
        m.tCompDir[n] = QStringLiteral("%DESTDIR\\Comp");
        m.compRowEnabled[n] = true;
    }
    // The opposite of a new project's dialog selection.
    for (qint16* box :
         {&m.cGeneralInfoDlg, &m.cGeneralInfoDlg2, &m.cLicenseInfoDlg, &m.cLicenseInfoRtfDlg, &m.cPasswordDlg,
          &m.cNameCompanyDlg, &m.cDestinationDriveDlg, &m.cSelectProgGroup, &m.cUserOptions, &m.cStartInstallDlg})
        *box = 1;
    m.cWelcomeDlg = 0;
    m.cDestinationDlg = 0;
    // Neither 0 nor 1, so the later check for 1 passes only if the reset really wrote the box.
    m.cInstallCompletedDlg = 2;
    m.cUninstallation = 0;
    m.oDlgStyleOrvane = false;
    m.oDlgStyleWindowsInstaller = true;
    m.oDlgColorSystem = false;
    m.oDlgColorWhite = true;
    m.sDlgBitmapFilename = QStringLiteral("c:\\pictures\\own.bmp");
    m.PictureDlgBitmap = QStringLiteral("c:\\pictures\\own.bmp");
    m.bProjectNameTyped = true;
    // An input to the reset rather than something it clears: the tests expect file list column 2
    // to have this width after a reset with no component ticked.
    m.iDefaultColumn2Width = 3750;
}

// Turns dump text into a map, one entry per line. Splitting at line breaks works because the dump
// escapes those inside strings. Only the first " = " separates, so a value may contain the same
// characters; "iTargetMedia = 2" has it at position 12, giving the name from the first 12
// characters and "2" from position 15. Each line must contain the separator.
std::map<std::string, std::string> parseDump(const QString& dump)
{
    std::map<std::string, std::string> values;
    for (const QString& line : dump.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QStringLiteral(" = "));
        values[line.left(eq).toStdString()] = line.mid(eq + 3).toStdString();
    }
    return values;
}

// Builds the folder part of the expected picture path from the editor folder found at run time, so
// the expectations hold wherever the tests are run.
QString editorFolderCapitalised()
{
    return ov::General::CapitalizePathParts(ov::text::windowsPathOf(orvane::platform::editorDir()));
}

struct Expected {
    // The name as the dump writes it; an array element carries its index in round brackets, as in
    // aOptionText(1).
    const char* field;
    const char* value; // as dumpProjectData() writes it
};

// The values of a new project, as the dump writes them.
const Expected kNewProject[] = {
    {"sProjectFilePath", "\"noname\""},
    {"bProjectChanged", "no"},
    {"bFileListHasExeDllOcx", "no"},
    {"sLastAddFolderDir", "\"C:\\\\\""},
    {"nFileListInfoFiles", "0"},
    {"sCreatationDestDir", "\"\""},
    {"iTargetMedia", "2"},
    {"iTargetOperatingSystem", "0"},
    {"bCompressFiles", "yes"},
    {"iCompressionKeepCompressedFilesOneAndOne", "0"},
    {"sCompanyName", "\"\""},
    {"bSaveVerInfoInSetupPackage", "no"},
    {"sProgramGroup", "\"\""},
    {"bProgramGroup_CurrentUser", "yes"},
    {"bProgramGroup_AllUsers", "no"},
    {"bProgramGroup_UserChoice", "no"},
    {"bProgramGroup_MainProgram_NotRelevant", "no"},
    {"sSetupName", "\"SETUP.EXE\""},
    {"bDeleteProgGroup", "yes"},
    {"bRestartWindows", "no"},
    {"bNeverRestartWindows", "no"},
    {"bUninstallSupport", "yes"},
    {"bExpandVariablesInRegistryKeys", "yes"},
    {"bExpandVariablesInDialogBoxes", "yes"},
    {"bRegistration_DisplayFilenames", "yes"},
    {"bFileExistsBox_ShowVerInfo", "no"},
    {"iNeverReplaceExistingFonts", "1"},
    {"bMDAHiddenInstall", "yes"},
    {"bMDAAskUser", "no"},
    {"sLanguageFile", "\"ENGLISH.LNG\""},
    {"sUni_Publisher", "\"%COMPANY\""},
    {"sUni_ProductName", "\"%PROJECTNAME\""},
    {"sUni_Version", "\"%PRODUCTVERSION\""},
    {"bTargetOS_Win98", "yes"},
    {"bTargetOS_Win2000", "yes"},
    {"bTargetOS_Win11", "yes"},
    {"bTargetOS_WarnIfWrong", "yes"},
    {"bTargetOS_StopIfWrong", "no"},
    {"iBitness_UserProg_32or64", "32"},
    {"bBitness_PreventChooseOfWrongDir", "yes"},
    {"sSelfExtractFilename", "\"MYFILES-setup.exe\""},
    {"bSelfExtractToWinTemp", "yes"},
    {"lFTPTransferPortNumber", "21"},
    {"bSignSelfExtractFile", "no"},
    {"iSignTimeStampSystem", "0"},
    {"iSignShaAlgorithm", "2"},
    {"bNET_TestIfInstalled", "no"},
    {"bNET_ver11", "no"},
    {"bNET_ver20", "yes"},
    {"bNET_ver48", "no"},
    {"bNET_WarnIfNoNET", "yes"},
    {"bNET_StopIfNoNET", "no"},
    {"bNET_DownloadAndInstallIfNoNET", "no"},
    {"iNET_Language", "-1"},
    {"sRunAppAfterCheckBoxText", "\"&Run program after installation\""},
    {"sShowDocAfterCheckBoxText", "\"&Open readme document\""},
    {"sRunScriptBefore", "\"\""},
    {"sWelcomeDlgTitle", "\"Welcome\""},
    {"sGeneralDlgTitle", "\"General Information\""},
    {"sGeneralDlgTitle2", "\"General Information 2\""},
    {"sStartInstallDlgTitle", "\"Start Installation\""},
    {"sInstallCompleteDlgTitle", "\"Installation Completed\""},
    {"sUninstallDlgBitmap", "\"\""},
    {"sLicenseTitle", "\"License Information\""},
    {"sLicenseTitleRtf", "\"License Information\""},
    {"sPasswordDialogText", "\"Enter password below. A password is required to install the program.\""},
    {"bDestDirShowSizeInfo", "no"},
    {"bDestDirShowSizeInfoButton", "yes"},
    {"bDestDirMustInstallToFolder", "yes"},
    {"bDestDriveShowSizeInfoButton", "yes"},
    {"bDestDriveShowNetworkDrives", "yes"},
    {"aOptionText(1)", "\"\""},
    {"aOptionVisible(9)", "0"},
    {"aOptionChecked(5)", "0"},
    {"sUD_OptionText1_CurrentUser", "\"For C&urrent User:\""},
    {"sUD_OptionText2_AllUsers", "\"For &All Users:\""},
    {"bUD_Default1_CurrentUser", "yes"},
    {"bUD_Default2_AllUsers", "no"},
    {"bSetSizePercent", "yes"},
    {"iUser_DesSizeInPercent", "50"},
    {"iDesBackgroundType", "1"},
    {"lBackColor1", "16711680"},
    {"lBackColor2", "0"},
    {"iBlendDirection", "4"},
    {"bDesBackgroundStretchPicture", "yes"},
    {"sTitleText", "\"Title\""},
    {"lTitleForeColor", "65535"},
    {"sTitleCharInterSpace", "\"0\""},
    {"sTitleFontName", "\"Times New Roman\""},
    {"iTitleFontSize", "26"},
    {"bTitleFontItalic", "yes"},
    {"iUnderlineHeight", "3"},
    {"iUnderlineTextOnly", "1"},
    {"sBoxText", "\"Text\""},
    {"lBoxBackColor", "16776960"},
    {"iBoxYPosTwips", "2950"},
    {"iBoxTitleFontSize", "12"},
    {"iBoxTextFontSize", "9"},
    {"iRTFboxHeight", "110"},
    {"lRTFboxBackColor", "16777215"},
    {"iRTFboxYPosTwips", "2800"},
    {"aPictureXPosTwips(0)", "240"},
    {"aPictureYPosTwips(0)", "1140"},
    {"aPictureXPosTwips(1)", "340"},
    {"aPictureYPosTwips(1)", "1240"},
    {"aPictureXPosTwips(2)", "440"},
    {"aPictureYPosTwips(2)", "1340"},
    {"aPictureWidth(2)", "200"},
    {"aPictureHeight(2)", "100"},
    {"iDesPicturesTransparentColorNr", "8"},
    {"iHidePicturesWhenDialogsShowed", "1"},
    {"iNrAnimPictures", "0"},
    {"iDesPicturesAnimPictureXPosTwips", "540"},
    {"iDesPicturesAnimPictureYPosTwips", "1440"},
    {"iIntervalSeconds", "5"},
    {"iLogotypeAlignment", "3"},
    {"iLogotypeWMFHeight", "50"},
    {"iGaugeAlignmentH", "2"},
    {"iGaugeAlignmentV", "2"},
    {"aCompText(1)", "\"\""},
    {"aCompDefault(1)", "1"},
    {"aCompDefault(9)", "1"},
    {"aCompCanChangeDir(9)", "0"},
    {"aCompMustAlwaysBeInstalled(4)", "0"},
    {"aRecentDestinationDirs(0)", "\"\""},
    {"aRecentDestinationDirs(4)", "\"\""},
};

// Gives each test plain editor settings and records message texts instead of showing them, so a
// test can assert which messages appeared, or that none did.
class ProjectDataReset : public testing::Test {
protected:
    void SetUp() override
    {
        ov::resetEditorSettings(); // plain defaults: no own defaults for new projects
        // The handler captures this, so it must not stay installed after the fixture object is
        // gone. The returned handler is kept for TearDown to put back.
        m_previousHandler =
            orvane::platform::setMessageHandler([this](std::string_view text, std::string_view, unsigned) {
                // Stores a copy, because a string_view does not own its text and may not outlive
                // the call.
                m_messages.emplace_back(text);
                // Answers as if OK had been pressed, so the code that raised the message carries
                // on without waiting for anybody.
                return int(orvane::platform::IdOk);
            });
    }
    void TearDown() override
    {
        orvane::platform::setMessageHandler(m_previousHandler);
        // Some tests change the editor settings, for example by turning on own defaults, and these
        // changes must not reach the next test.
        ov::resetEditorSettings();
    }

    std::vector<std::string> m_messages;
    orvane::platform::MessageHandler m_previousHandler;
};

// Compares the dump with the table after a reset from a spoiled state. Fields whose value depends
// on the editor folder cannot be in the constant table and are checked separately below.
TEST_F(ProjectDataReset, ChangedProjectGetsTheNewProjectValues)
{
    junkProjectData(true);
    junkMainForm();
    ov::MainForm::ResetProjectToDefaults();

    const auto values = parseDump(ov::dumpProjectData());
    for (const Expected& e : kNewProject) {
        SCOPED_TRACE(e.field);
        // Ends the test when the name is missing from the dump, since at() on the next line would
        // throw.
        ASSERT_TRUE(values.count(e.field));
        EXPECT_EQ(values.at(e.field), e.value);
    }

    // The seven dialog pictures share the standard picture of the editor's Res folder.
    const QString P = editorFolderCapitalised() + QStringLiteral("\\Res\\SetupDef-6.bmp");
    const ov::ProjectData& d = projectData();
    for (const QString* picture :
         {&d.sWelcomeDlgBitmap, &d.sGeneralDlgBitmap, &d.sGeneralDlgBitmap2, &d.sStartInstallDlgBitmap,
          &d.sInstallCompleteDlgBitmap, &d.sNameCompanyDlgBitmap, &d.sUserOptionsDlgBitmap})
        EXPECT_EQ(*picture, P);
    EXPECT_EQ(mainForm().sDlgBitmapFilename, P);
    // The reset has to finish without raising a message, even when the standard picture file is
    // absent.
    EXPECT_TRUE(m_messages.empty());
}

// Finds fields the reset skips without knowing their proper values. iTargetMedia becomes 2 from
// both states and so counts as reset, while aOptionText(0) stays "junk" in one dump and empty in
// the other and is therefore collected.
TEST_F(ProjectDataReset, EveryFieldIsResetExceptTheUnusedElements)
{
    // Reset from two opposite states: whatever still differs afterwards was not reset.
    junkProjectData(true);
    ov::MainForm::ResetProjectToDefaults();
    const auto fromA = parseDump(ov::dumpProjectData());
    junkProjectData(false);
    ov::MainForm::ResetProjectToDefaults();
    const auto fromB = parseDump(ov::dumpProjectData());

    std::set<std::string> untouched;
    // Both dumps list the same fields, so looking up a name of the first in the second succeeds.
    for (const auto& [name, value] : fromA)
        if (fromB.at(name) != value) untouched.insert(name);

    // The elements the reset leaves alone, mostly at the ends of arrays: of aRecentDestinationDirs
    // it sets 0 to 4 but not 5, of the option arrays 1 to 9, and of the picture arrays 0 to 2.
    // With the 21 names and the 8 names added below, the set holds 43.
    std::set<std::string> expected = {"aRecentDestinationDirs(5)", "aOptionText(0)",      "aOptionText(10)",
                                      "aOptionVisible(0)",         "aOptionVisible(10)",  "aOptionChecked(0)",
                                      "aOptionChecked(10)",        "aPictureFilename(3)", "aUseTransparentBkg(3)",
                                      "aStretchPicture(3)",        "aPictureWidth(3)",    "aPictureHeight(3)",
                                      "aPictureXPosTwips(3)",      "aPictureYPosTwips(3)"};
    for (int i = 0; i <= 20; ++i)
        expected.insert("aDesPicturesAnimP(" + std::to_string(i) + ")");
    for (const char* comp :
         {"aCompText", "aCompDefault", "aCompCanChangeDir", "aCompMustAlwaysBeInstalled", "aCompAdvOnlyUpdate",
          "aCompAdvUpdateRefFile", "aCompAdvUpdateInfoBoxTitle", "aCompAdvUpdateInfoBoxText"})
        expected.insert(std::string(comp) + "(0)");
    // The sets are compared in both directions. This loop catches a field the reset no longer
    // covers, the next one an element it has begun to set, in which case the list above has to be
    // adapted. Separate loops let each failure name its field.
    for (const std::string& name : untouched)
        EXPECT_TRUE(expected.count(name)) << name << " is not reset";
    for (const std::string& name : expected)
        EXPECT_TRUE(untouched.count(name)) << name << " is reset";
}

// Looks at the window state instead of the project data. junkMainForm gave the controls checked
// here other values beforehand, apart from the sort order, so a match shows the reset's own work.
TEST_F(ProjectDataReset, MainWindowHoldsANewEmptyProject)
{
    junkProjectData(true);
    junkMainForm();
    ov::MainForm::ResetProjectToDefaults();
    const ov::MainFormState& m = mainForm();

    EXPECT_EQ(m.caption, QStringLiteral("Tarnwick Orvane - [noname]"));
    EXPECT_TRUE(m.ListViewFiles.rows.isEmpty());
    EXPECT_EQ(m.ListViewFiles.sortKey, 0);
    EXPECT_TRUE(m.ListViewFiles.sorted);
    EXPECT_EQ(m.ListViewFiles.sortOrder, 1) << "the sort order stays as it was";
    EXPECT_EQ(m.statusBarText, QStringLiteral("0 items,   0.0 kb"));
    for (const QString* text :
         {&m.tProjectName, &m.tDestinationDirectory, &m.tNotes, &m.editRegistryList, &m.editINIList, &m.TmpCtrl})
        EXPECT_TRUE(text->isEmpty());
    EXPECT_FALSE(m.bProjectNameTyped);

    // Pairs each box with its name, so that a failure can say which one is wrong and the ticked
    // boxes can be picked by name.
    const struct {
        const char* box;
        qint16 value;
    } boxes[] = {{"cWelcomeDlg", m.cWelcomeDlg},
                 {"cGeneralInfoDlg", m.cGeneralInfoDlg},
                 {"cGeneralInfoDlg2", m.cGeneralInfoDlg2},
                 {"cLicenseInfoDlg", m.cLicenseInfoDlg},
                 {"cLicenseInfoRtfDlg", m.cLicenseInfoRtfDlg},
                 {"cPasswordDlg", m.cPasswordDlg},
                 {"cNameCompanyDlg", m.cNameCompanyDlg},
                 {"cDestinationDlg", m.cDestinationDlg},
                 {"cDestinationDriveDlg", m.cDestinationDriveDlg},
                 {"cSelectProgGroup", m.cSelectProgGroup},
                 {"cUserOptions", m.cUserOptions},
                 {"cStartInstallDlg", m.cStartInstallDlg},
                 {"cInstallCompletedDlg", m.cInstallCompletedDlg},
                 {"cUninstallation", m.cUninstallation}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        const std::string name = b.box;
        // These four start ticked and the other ten clear. junkMainForm set each of the fourteen
        // to something else, so none passes by keeping its old value.
        const bool ticked = name == "cWelcomeDlg" || name == "cDestinationDlg" || name == "cInstallCompletedDlg" ||
                            name == "cUninstallation";
        EXPECT_EQ(b.value, ticked ? 1 : 0);
    }

    // Own style and standard colour even after a Windows Installer project; the picture was
    // not swapped while the style was set.
    EXPECT_TRUE(m.oDlgStyleOrvane);
    EXPECT_FALSE(m.oDlgStyleWindowsInstaller);
    EXPECT_TRUE(m.oDlgColorSystem);
    EXPECT_FALSE(m.oDlgColorWhite);
    // Must be on again when the reset ends; a reset that left it off would fail here.
    EXPECT_TRUE(m.bAutoChangeOfDialogBoxPictureAllowed);
    EXPECT_TRUE(m.sDlgBitmapFilename.endsWith(QStringLiteral("\\Res\\SetupDef-6.bmp")));

    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(m.cComp[n], 0);
        EXPECT_FALSE(m.compRowEnabled[n]);
        EXPECT_TRUE(m.tCompName[n].isEmpty());
        EXPECT_TRUE(m.tCompDir[n].isEmpty());
    }
    EXPECT_EQ(m.ListViewFiles.columnWidth[8], 0) << "no component column";
    // The width comes from iDefaultColumn2Width, which junkMainForm set to 3750. With the
    // component column hidden, column 2 gets all of it.
    EXPECT_EQ(m.ListViewFiles.columnWidth[2], 3750);
}

// Separates the stored picture path from the preview: without the file, the path still changes to
// the standard picture while the preview keeps the old one, and the rest of the reset is carried
// out.
TEST_F(ProjectDataReset, PreviewKeepsItsPictureWhenTheStandardOneCannotBeLoaded)
{
    const std::string standard =
        ov::text::nativeOf(editorFolderCapitalised() + QStringLiteral("\\Res\\SetupDef-6.bmp"));
    // The case exists only while the file is absent, so the test is skipped where the editor
    // folder has it.
    if (std::filesystem::exists(standard)) GTEST_SKIP() << "the editor folder has its standard pictures";

    mainForm().PictureDlgBitmap = QStringLiteral("c:\\pictures\\own.bmp");
    ov::MainForm::ResetProjectToDefaults();
    EXPECT_EQ(mainForm().PictureDlgBitmap, QStringLiteral("c:\\pictures\\own.bmp"));
    EXPECT_TRUE(mainForm().sDlgBitmapFilename.endsWith(QStringLiteral("\\Res\\SetupDef-6.bmp")));
    EXPECT_EQ(mainForm().caption, QStringLiteral("Tarnwick Orvane - [noname]")) << "the reset went on";
}

// The reset replaces the project, not the user's settings. The values set here differ from the
// ones a project gets, so a mix-up between the two would show.
TEST_F(ProjectDataReset, LeavesEditorSettingsAlone)
{
    ov::EditorSettings& s = ov::editorSettings();
    s.sEditorIniFile = QStringLiteral("C:\\Users\\me\\AppData\\Roaming\\Tarnwick\\Orvane\\ORVANE.INI");
    s.sLastDlgPictureDir = QStringLiteral("C:\\Pictures");
    s.aRecentFiles[0] = QStringLiteral("C:\\Projects\\A.ovp");
    s.aRecentFolders[5] = QStringLiteral("C:\\Projects");
    s.iHideTabRegistry = 1;
    s.bShowGridLinesInFileList = true;
    s.bAllowedToShowSignedColumn = true;
    s.iAppVisualTheme = 3;
    s.bUseRelativePathsInOVPFile = true;
    s.iSelectedFont = 2;
    // Takes no part in the reset because own defaults are switched off: the project still gets 2,
    // which the last check confirms.
    s.iNewProject_TargetMedia = 4;
    s.iSavedColumn1Width = 2000;
    // A real copy, needed because s refers to the live settings; comparing s with itself after the
    // reset would prove nothing.
    const ov::EditorSettings before = s;

    junkProjectData(true);
    junkMainForm();
    ov::MainForm::ResetProjectToDefaults();

    EXPECT_EQ(s.sEditorIniFile, before.sEditorIniFile);
    EXPECT_EQ(s.sLastDlgPictureDir, before.sLastDlgPictureDir);
    EXPECT_EQ(s.aRecentFiles, before.aRecentFiles);
    EXPECT_EQ(s.aRecentFolders, before.aRecentFolders);
    EXPECT_EQ(s.iHideTabRegistry, 1);
    EXPECT_TRUE(s.bShowGridLinesInFileList);
    EXPECT_TRUE(s.bAllowedToShowSignedColumn);
    EXPECT_EQ(s.iAppVisualTheme, 3);
    EXPECT_TRUE(s.bUseRelativePathsInOVPFile);
    EXPECT_FALSE(s.bUserWantToUseOwnDefaultsForNewProjects);
    EXPECT_EQ(s.iSelectedFont, 2);
    EXPECT_EQ(s.iNewProject_TargetMedia, 4);
    EXPECT_EQ(s.iSavedColumn1Width, 2000);
    EXPECT_EQ(projectData().iTargetMedia, 2) << "the project still got its own defaults";
}

// With own defaults switched on, the reset applies them on top of the standard values, and fields
// that have no own default keep the standard ones.
TEST_F(ProjectDataReset, OwnDefaultsWinAndTheProjectStaysUnchanged)
{
    // No settings file path, so the values in memory are the author's defaults.
    ov::editorSettings().bUserWantToUseOwnDefaultsForNewProjects = true;
    ov::ProjectDefaults& own = ov::projectDefaults();
    // The project defaults are shared by the whole process, so they are saved here and put back
    // right after the reset, before the checks.
    const ov::ProjectDefaults saved = own;
    own.iDefaultOS = 3; // Windows Vista and later
    // Selects all users: bProgramGroup_AllUsers turns true and bProgramGroup_CurrentUser, which is
    // on in a plain new project, turns false.
    own.iDefaultUsers = 1;
    own.iDefaultTimeStamp = 2;
    own.sDefaultLanguageFile = QStringLiteral("GERMAN.LNG");

    // This pattern clears the flags, so bTargetOS_WinVista and bProgramGroup_AllUsers can be true
    // afterwards only if the reset set them.
    junkProjectData(false);
    ov::MainForm::ResetProjectToDefaults();
    own = saved;

    const ov::ProjectData& d = projectData();
    EXPECT_FALSE(d.bTargetOS_WinXP);
    EXPECT_TRUE(d.bTargetOS_WinVista);
    EXPECT_TRUE(d.bProgramGroup_AllUsers);
    EXPECT_FALSE(d.bProgramGroup_CurrentUser);
    EXPECT_EQ(d.iSignTimeStampSystem, 2);
    EXPECT_EQ(d.sLanguageFile, QStringLiteral("GERMAN.LNG"));
    EXPECT_EQ(d.sSetupName, QStringLiteral("SETUP.EXE")) << "values without an own default keep the reset's";
    // The flag was already off before the reset, so this fails if applying the own defaults marks
    // the project as changed.
    EXPECT_FALSE(d.bProjectChanged);
}

// Pins the dump format the other tests rely on: the order of fields, one line per field or array
// element, and the escaping of strings.
TEST(ProjectDataDump, ListsEveryFieldInDeclarationOrder)
{
    ov::MainForm::ResetProjectToDefaults();
    // Contains a quote, a backslash and a line break, the characters that would otherwise make a
    // quoted value ambiguous or spread it over several lines.
    projectData().sRunScriptBefore = QStringLiteral("echo \"a\\b\"\r\necho c");
    const QStringList lines = ov::dumpProjectData().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("sProjectFilePath = \"noname\""));
    EXPECT_EQ(lines.last(), QStringLiteral("aCompAdvUpdateInfoBoxText(9) = \"\""));
    EXPECT_TRUE(lines.contains(QStringLiteral("sRunScriptBefore = \"echo \\\"a\\\\b\\\"\\r\\necho c\"")));
    // Counts the lines containing the array's name, so the dump must write the upper element as
    // well.
    EXPECT_EQ(lines.filter(QStringLiteral("aRecentDestinationDirs(")).size(), 6) << "elements 0 to 5";
    EXPECT_LT(lines.indexOf(QStringLiteral("iTargetMedia = 2")),
              lines.indexOf(QStringLiteral("lBackColor1 = 16711680")));
}

// One file list and the results expected for it: the text of each size cell, the rounded total and
// the complete status bar text.
struct SizeCase {
    const char* name;
    std::vector<const char*> sizes; // "" = a row without size, such as an empty folder
    qint32 total;
    const char* status;
};

// Adds nothing to the fixture; it gives the file list tests a suite name of their own while
// keeping the message capture and the settings reset.
class MainFormFileList : public ProjectDataReset {};

// The sizes are added first and rounded once: 0.4 and 0.4 give 0.8 and so 1, where rounding each
// row would give 0. The cases also fix the spacing, with three blanks after the comma for totals
// below 1000 and two for larger ones, and a single blank before the last three digits.
TEST_F(MainFormFileList, TotalSizeAndStatusBar)
{
    const SizeCase cases[] = {
        {"empty list", {}, 0, "0 items,   0.0 kb"},
        {"0.8 rounds up", {"0.4", "0.4"}, 1, "2 items,   1.0 kb"},
        {"a half goes to the even 0", {"0.5"}, 0, "1 items,   0.0 kb"},
        {"a half goes to the even 2", {"1.5"}, 2, "1 items,   2.0 kb"},
        {"folder rows count as rows only", {"", "3.0", ""}, 3, "3 items,   3.0 kb"},
        {"blank before the last three digits", {"1000.0", "234.0"}, 1234, "2 items,  1 234.0 kb"},
        {"six digits", {"123456.0"}, 123456, "1 items,  123 456.0 kb"},
        {"seven digits stand before the blank", {"1234567.0"}, 1234567, "1 items,  1234 567.0 kb"},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared state, so rows left from the previous case would be added to this
        // total.
        mainForm().ListViewFiles.rows.clear();
        for (const char* size : c.sizes) {
            ov::FileListRow row;
            row.text = QStringLiteral("F");
            row.at(ov::FileColumn::Size) = QString::fromLatin1(size);
            mainForm().ListViewFiles.rows.append(row);
        }
        EXPECT_EQ(ov::MainForm::GetTotalSizeOfFiles(), c.total);
        ov::MainForm::UpdateStatusBar();
        EXPECT_EQ(mainForm().statusBarText, QString::fromLatin1(c.status));
    }
    // An empty size cell is accepted silently, unlike the cell holding one blank in
    // CellThatIsNoNumberGivesError900AndZero.
    EXPECT_TRUE(m_messages.empty());
}

// The decimal sign applies to reading and writing alike: two cells of 1,5 add up to 3, shown as
// 3,0. Rounding each row to the even 2 would give 4 instead.
TEST_F(MainFormFileList, SizesUseTheLocaleDecimalSign)
{
    // Has to be written before the total is calculated, as it is what selects the comma.
    orvane::test::writeFile(orvane::platform::platformIniPath(), "[Locale]\r\nName = sv-SE\r\n");
    ov::FileListRow row;
    row.at(ov::FileColumn::Size) = QStringLiteral("1,5");
    mainForm().ListViewFiles.rows = {row, row};
    EXPECT_EQ(ov::MainForm::GetTotalSizeOfFiles(), 3);
    ov::MainForm::UpdateStatusBar();
    EXPECT_EQ(mainForm().statusBarText, QStringLiteral("2 items,   3,0 kb"));
    EXPECT_TRUE(m_messages.empty());
}

// One unreadable cell voids the whole total: the valid 10.0 is dropped and 0.0 shown, while the
// row count stays 2.
TEST_F(MainFormFileList, CellThatIsNoNumberGivesError900AndZero)
{
    for (const char* bad : {"abc", "1.5.5", " "}) {
        SCOPED_TRACE(bad);
        // Cleared for each bad value, so the count below refers to a single update.
        m_messages.clear();
        ov::FileListRow good, wrong;
        good.at(ov::FileColumn::Size) = QStringLiteral("10.0");
        wrong.at(ov::FileColumn::Size) = QString::fromLatin1(bad);
        mainForm().ListViewFiles.rows = {good, wrong};
        ov::MainForm::UpdateStatusBar();
        EXPECT_EQ(mainForm().statusBarText, QStringLiteral("2 items,   0.0 kb"));
        // Stops the test if there is no message, because the next line reads element 0.
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0], "Error #900 occurred when the total file size was calculated!");
    }
}

// Follows the link from the component boxes to the two column widths. The reset at the start
// clears all nine boxes, so component 9, the last one, alone decides the result.
TEST(MainFormComponents, ComponentColumnFollowsTheCheckBoxes)
{
    ov::MainForm::ResetProjectToDefaults();
    ov::MainFormState& m = mainForm();
    // A reference to the live array, so the checks below see what ShowHideComponentColumn and the
    // reset write.
    auto& width = m.ListViewFiles.columnWidth;
    m.iDefaultColumn2Width = 3750;

    m.cComp[9] = 2; // only 1 counts as ticked
    EXPECT_FALSE(ov::MainForm::IsAnyComponentInUse());
    ov::MainForm::ShowHideComponentColumn();
    EXPECT_EQ(width[8], 0);
    EXPECT_EQ(width[2], 3750);

    m.cComp[9] = 1;
    EXPECT_TRUE(ov::MainForm::IsAnyComponentInUse());
    ov::MainForm::ShowHideComponentColumn();
    EXPECT_EQ(width[8], 320);
    // Column 2 gives up 350 of its default width while the component column is shown: 3750 - 350 =
    // 3400.
    EXPECT_EQ(width[2], 3400);

    // Here 200 - 350 would be -150, so the width is held at 0.
    m.iDefaultColumn2Width = 200; // never below 0
    ov::MainForm::ShowHideComponentColumn();
    EXPECT_EQ(width[2], 0);

    // A new project has no component in use, so the column goes again.
    m.iDefaultColumn2Width = 2800;
    ov::MainForm::ResetProjectToDefaults();
    EXPECT_EQ(width[8], 0);
    EXPECT_EQ(width[2], 2800);
}

} // namespace
