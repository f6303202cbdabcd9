/*
 * Runs csf::WriteSetupInfFile and the helper functions around it, and checks the exact text they
 * produce. The project, form and editor settings are global objects, so a test first changes them
 * through projectData() and mainForm() and then calls the writer, which takes the target path and
 * two mode flags. SetupInfWriterTest resets these globals before each of its tests, and write()
 * returns the finished file as raw bytes. Those bytes are compared with golden files, split into
 * lines, or cut into single sections by the small readers defined here. The tests of the helper
 * functions run without the fixture and mostly pass their input as arguments.
 */
#include "editor/builder/CreateSetupFile.h"
#include "editor/builder/DesignGeometry.h"
#include "editor/builder/EnCryptStr.h"
#include "editor/builder/SetupInfWriterInternal.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"

#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ov::mainForm;
using ov::projectData;
namespace csf = ov::CreateSetupFile;

// Marks the spot in the golden file where fixtureGolden() puts the scrambled password. It must
// stay an array and not become a pointer: the replacement length is sizeof minus the closing zero,
// 12 - 1 = 11 characters.
const char PasswordPlaceholder[] = "@SCRAMBLED@";
// The bytes c3 85 are one letter outside ASCII, so the password is 11 characters long but 12 bytes
// in UTF-8. The x after them is no hex digit, which ends the escape at 85.
const QString FixturePassword = QString::fromUtf8("Secret#42\xc3\x85x");

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// Binary mode keeps CR LF as it is on disk, which the byte comparisons depend on. A file that
// cannot be opened gives an empty string and no error, so callers have to notice that themselves.
std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

std::string golden(const char* name)
{
    const std::string bytes = readBytes(orvane::test::sourceDir() / "editor/builder/tests/data" / name);
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns a string. After a failure the empty text goes on to the caller, whose
    // comparison then fails too.
    EXPECT_FALSE(bytes.empty()) << "missing golden file " << name;
    return bytes;
}

using ov::text::windowsPathOf;

// Only the pair CR LF separates lines; a lone CR or LF stays inside its line. "a\r\nb\r\n" gives
// "a" and "b" and leaves pos at 6, the size of the text. A tail without CR LF is not returned, but
// it makes the check after the loop fail.
std::vector<std::string> lines(const std::string& bytes)
{
    std::vector<std::string> out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) break;
        out.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    EXPECT_EQ(pos, bytes.size()) << "text after the last CR LF";
    return out;
}

// Compares line by line first, so a failure names the line.
void expectSameBytes(const std::string& actual, const std::string& expected)
{
    const std::vector<std::string> a = lines(actual);
    const std::vector<std::string> e = lines(expected);
    // The shorter list sets the bound, so files of different length are still compared as far as
    // both go. ASSERT leaves only this function, not the calling test, which carries on with its
    // next statement.
    for (std::size_t i = 0; i < std::min(a.size(), e.size()); ++i)
        ASSERT_EQ(a[i], e[i]) << "line " << i + 1;
    ASSERT_EQ(a.size(), e.size());
    // Compares the raw bytes as well, which includes a tail that lines() would not return.
    EXPECT_EQ(actual, expected);
}

// Gives each test a fresh global state and its own list of captured messages. googletest builds a
// new object of this class for every test, so the members start anew, while the globals need the
// explicit resets in SetUp.
class SetupInfWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The last argument 1 replaces a value that is already in the environment. TearDown
        // removes the variable and does not bring back a former value.
        setenv("ORVANE_NOW", "2024-05-01T12:34:56", 1);
        // Messages are collected instead of shown, and each is answered as if OK had been pressed.
        // The lambda captures this, so it must not stay installed after the fixture object is
        // gone; TearDown puts the former handler back for that reason.
        m_previousHandler =
            orvane::platform::setMessageHandler([this](std::string_view text, std::string_view, unsigned) {
                m_messages.emplace_back(text);
                return int(orvane::platform::IdOk);
            });
        // These objects outlive a single test. Without the three resets, options from
        // setEveryOption() would leak into whatever test runs next and its expected text would no
        // longer fit.
        ov::resetEditorSettings();
        ov::resetDesignCanvas();
        ov::MainForm::ResetProjectToDefaults();
        fs::create_directories(m_package);
    }
    void TearDown() override
    {
        orvane::platform::setMessageHandler(m_previousHandler);
        unsetenv("ORVANE_NOW");
    }

    // Writes the screen resolution to the platform's ini file. With 1440 twips to an inch, the
    // value decides how many twips make one pixel. The parent folder is created first because it
    // may not exist yet.
    static void setDpi(int dpi)
    {
        const fs::path ini = orvane::platform::platformIniPath();
        fs::create_directories(ini.parent_path());
        orvane::test::writeFile(ini, "[Display]\r\nDpi = " + std::to_string(dpi) + "\r\n");
    }

    // The writer gets the path in Windows form, while the tests read the same file back through
    // m_package.
    QString target() const { return windowsPathOf(m_package / "OVSETUP.INF"); }

    // Each call writes to the same file name, so a test that compares several modes has to keep
    // the returned strings. A result other than 0 fails the test but does not stop it, and the
    // bytes returned then are whatever the file holds at that moment.
    std::string write(bool bTestRun, bool bPreview)
    {
        const qint16 result = csf::WriteSetupInfFile(target(), bTestRun, bPreview);
        EXPECT_EQ(result, 0);
        return readBytes(m_package / "OVSETUP.INF");
    }

    // A project that moves every option off its default, with the rules' edge cases in it.
    void setEveryOption()
    {
        // These are references to the global objects, so each assignment below takes effect for
        // the next write without a further call.
        ov::ProjectData& d = projectData();
        ov::MainFormState& m = mainForm();
        ov::EditorSettings& s = ov::editorSettings();

        // 1440 / 120 makes 12 twips per pixel. The pixel values noted beside the positions further
        // down all rest on this number, so another resolution would change the golden text.
        setDpi(120);
        ov::placeDesignCanvas(15510, 10645, 150); // 15200 x 10160 twips

        m.tProjectName = qs("Sample Tool");
        m.tDestinationDirectory = qs("%PROGRAMFILES/My App");
        d.sCompanyName = qs("Tarn & Sons");
        d.sProductName = qs("Sample Tool Pro");
        d.sProductVersion = qs("2.5.1");
        d.sXProductVersionFName = windowsPathOf(orvane::test::writeFile("plain.txt", "no version resource"));
        d.iTargetMedia = 4;
        d.bCompressFiles = false;
        d.iCompressionKeepCompressedFilesOneAndOne = 1;
        s.bPlaceCompressedFilesInFolderSetupFiles = false;
        s.bCreateFolderStructureInFolderSetupFiles = true;

        d.sProgramGroup.clear(); // takes the project name
        d.sProgramGroupSubMenu = qs("Utilities");
        d.bProgramGroup_CurrentUser = false;
        d.bProgramGroup_AllUsers = true;
        d.bProgramGroup_UserChoice = true;
        d.sProgramGroup_MainProgram = qs("<Not relevant>");
        m.editRegistryList = qs("; file types\r\nHKEY_CLASSES_ROOT \\ Applications\\tool.exe\r\n"
                                "HKEY_CURRENT_USER\\Software\\Tarn\\Tool\\Size = 10");

        d.sSetupName = qs("INSTALL.EXE");
        d.bDeleteProgGroup = false;
        d.bRestartWindows = true;
        d.bNeverRestartWindows = true;
        d.bCreateAutorunFile = true;
        d.bAllowSetupOnRemovableMedia = true;
        d.bUninstallSupport = true;
        d.bCreateUninstallIcon = true;
        d.bExpandVariablesInRegistryKeys = false;
        d.bExpandVariablesInDialogBoxes = false;
        d.bRegistration_DisplayFilenames = false;
        d.bFileExistsBox_ShowVerInfo = true;
        d.sUni_Publisher = qs("Tarn & Sons");
        d.sUni_ProductName = qs("%PROJECTNAME Pro");
        d.sUni_Version = qs("2.5");
        d.sUni_URLSupport = qs("https://example.org/support");
        d.sUni_URLUpdates = qs("https://example.org/updates");
        d.sUni_Icon = qs("%DESTDIR\\tool.exe");

        d.bTargetOS_Win98 = false;
        d.bTargetOS_WinME = false;
        d.bTargetOS_Win2000 = false;
        d.bTargetOS_WinXP = false;
        d.bTargetOS_WinVista = true;
        d.bTargetOS_Win7 = true;
        d.bTargetOS_Win8 = false;
        d.bTargetOS_Win10 = true;
        d.bTargetOS_Win11 = true;
        d.bTargetOS_WarnIfWrong = false;
        d.bTargetOS_StopIfWrong = true;
        d.iBitness_UserProg_32or64 = 64;
        d.bBitness_PreventChooseOfWrongDir = false;
        d.iPhysicalMemory_Required_Index = 3;
        d.bPhysicalMemory_StopInstallationIfNotEnough = true;

        // From version 1.1 on, the flags alternate between true and false. A key written from its
        // neighbour's flag would therefore get the wrong value and show up in the comparison.
        d.bNET_TestIfInstalled = true;
        d.bNET_ver10 = true; // never written as such
        d.bNET_ver11 = true;
        d.bNET_ver20 = false;
        d.bNET_ver30 = true;
        d.bNET_ver35 = false;
        d.bNET_ver40 = true;
        d.bNET_ver45 = false;
        d.bNET_ver45_1 = true;
        d.bNET_ver45_2 = false;
        d.bNET_ver46 = true;
        d.bNET_ver46_1 = false;
        d.bNET_ver46_2 = true;
        d.bNET_ver47 = false;
        d.bNET_ver47_1 = true;
        d.bNET_ver47_2 = false;
        d.bNET_ver48 = true;
        d.bNET_WarnIfNoNET = false;
        d.bNET_StopIfNoNET = true;
        d.bNET_DownloadAndInstallIfNoNET = true;
        // Blanks alone count as no address. Together with the download option above, this makes
        // the writer fill in its standard page and set iNET_Language from -1 to 0, both in the
        // project itself; StoresProgramGroupAndNetDownloadPage checks this.
        d.sNET_DownloadURL = qs("   ");
        d.sNET_Parameters = qs("  /q /norestart  ");
        d.iNET_Language = -1;
        d.sLanguageFile = qs("SWEDISH.LNG");
        d.bMDAHiddenInstall = false;
        d.bMDAAskUser = true;

        d.sAppFileName1 = qs("%DESTDIR\\tool.exe");
        d.sAppParam1 = qs("/first run");
        d.sAppFileName2 = qs("%DESTDIR\\helper.exe");
        d.sAppParam2 = qs("-x=1");
        d.bDoNotRunIfInUse = true;
        d.bRunAppAfterShowCheckBox = true;
        d.sRunAppAfterCheckBoxText = qs("&Start Sample Tool");
        d.sDocFileName = qs("readme.txt");
        d.bShowDocAfterShowCheckBox = true;
        d.sShowDocAfterCheckBoxText = qs("&Read me");
        d.bUseInternalRTFBox = true;
        d.sInternalRTFBoxDlgTitle = qs("Read me");
        d.iNeverReplaceExistingFonts = 0;

        m.cWelcomeDlg = 1;
        m.cGeneralInfoDlg = 1;
        m.cGeneralInfoDlg2 = 2; // greyed counts as not chosen
        m.cLicenseInfoDlg = 1;
        m.cLicenseInfoRtfDlg = 1;
        m.cPasswordDlg = 1;
        m.cNameCompanyDlg = 1;
        m.cDestinationDlg = 0;
        m.cDestinationDriveDlg = 1;
        m.cSelectProgGroup = 1;
        m.cUserOptions = 1;
        m.cStartInstallDlg = 1;
        m.cInstallCompletedDlg = 0;
        m.oDlgStyleOrvane = false;
        m.oDlgStyleWindowsInstaller = true;
        m.oDlgColorSystem = false;
        m.oDlgColorWhite = true;
        m.sDlgBitmapFilename = qs("C:\\Art\\Dlg.bmp");

        d.sWelcomeDlgTitle = qs("Welcome to Sample Tool");
        d.sGeneralDlgTitle = qs("About");
        d.sGeneralDlgTitle2 = qs("More");
        d.sStartInstallDlgTitle = qs("Ready");
        d.sInstallCompleteDlgTitle = qs("Done");
        // The dialog texts differ in their line structure: two lines, an empty line in the middle,
        // a single line, and a line break at the very end. A block writer can go wrong differently
        // on each of them.
        d.sWelcomeDlgText = qs("Welcome!\r\nPress Next.");
        d.sGeneralDlgText = qs("Line one\r\n\r\nLine three");
        d.sGeneralDlgText2 = qs("Only one line");
        d.sStartInstallDlgText = qs("Ready to install.\r\n");
        d.sInstallCompleteDlgText = qs("Finished.");
        // This file name is special for dialog pictures: MakeDialogPictureReference turns it into
        // an empty reference in a build and in a test run alike. That is why WelcomeDlgBitmap is
        // not among the differences listed in TestRunAndPreviewDifferOnlyWhereTheyShould.
        d.sWelcomeDlgBitmap = qs("C:\\Orvane\\Res\\SetupDef-1.BMP");
        d.sGeneralDlgBitmap = qs("C:\\Art\\General.bmp");
        // A name without a folder gives an empty reference in a build but is kept as it stands in
        // a test run.
        d.sGeneralDlgBitmap2 = qs("General2.bmp");
        d.sStartInstallDlgBitmap = qs("C:\\Art\\Start.bmp");
        d.sInstallCompleteDlgBitmap = qs("C:\\Art\\Complete.bmp");
        d.sNameCompanyDlgBitmap = qs("C:\\Art\\Name.bmp");
        d.sUserOptionsDlgBitmap = qs("C:\\Art\\Options.bmp");
        d.sUninstallDlgBitmap = qs("C:\\Art\\Uninstall.bmp");
        d.sLicenseTitle = qs("Licence");
        d.sLicenseText = qs("You may use it.\r\nYou may not sell it.");
        d.sLicenseFootText = qs("Do you accept?");
        d.sLicenseTitleRtf = qs("Licence (RTF)");
        d.sLicenseFootTextRtf = qs("Accept the RTF licence?");
        d.sPasswordDialogText = qs("Enter the password.\r\nAsk your dealer for it.");
        d.sCorrectPassword = FixturePassword;
        d.bNameCompanyExtendedInfo = true;
        d.bAskRegionAndZip = true;
        d.bGetNameCompanyFromRegistry = true;
        d.bDestDirShowSizeInfo = true;
        d.bDestDirShowSizeInfoButton = false;
        d.bDestDirMustInstallToFolder = false;
        d.bWarnIfDestDirExists = true;
        d.bDestDriveShowSizeInfo = true;
        d.bDestDriveShowSizeInfoButton = false;
        d.bDestDriveShowNetworkDrives = false;

        d.sUserOptionsDlgTitle = qs("Options");
        d.sUserOptionsDlgText = qs("Choose:\r\nOne or more.");
        d.bUseRadioButtons = true;
        // Only option 5 has text, visibility and tick set together. Options 2, 7 and 9 set just
        // one of the three, so the arrays have to be read independently of each other.
        d.aOptionText[2] = qs("Desktop icon");
        d.aOptionText[5] = qs("Quick launch");
        d.aOptionVisible[5] = 1;
        d.aOptionChecked[5] = 1;
        d.aOptionVisible[7] = 2; // any value above 0
        d.aOptionChecked[9] = 1;

        d.sUserCompany = qs("Acme");
        d.sUserName = qs("Ann Smith");
        d.sUserAddress = qs("1 Main St");
        d.sUserRegion = qs("North");
        d.sUserZipCode = qs("12345");
        d.sUserPhone = qs("555-0100");
        d.sUserFax = qs("555-0101");
        d.sUseremail = qs("ann@example.org");
        d.sReg1 = qs("HKEY_CURRENT_USER\\Software\\Tarn\\Tool|Path");
        d.sReg2 = qs("r2");
        d.sReg3 = qs("r3");
        d.sReg4 = qs("r4");
        d.sReg5 = qs("r5");

        d.bHandleUpdate = true;
        d.sUpdateReferenceFile = qs("%DESTDIR\\tool.exe");
        d.iAdvUpdateRegHKEYIndex = 2;
        d.sAdvUpdateRegSubKey = qs("Software\\Tarn\\Tool");
        d.sAdvUpdateRegValueName = qs("InstallDir");
        d.bAdvUpdateRegAlwaysUseUserDefKey = true;

        d.bUD_WinUserDirs_ActivateFunction = true;
        d.bUD_EndUserCanChangeFolders = true;
        d.sUD_OptionText1_CurrentUser = qs("Just me");
        d.sUD_OptionText2_AllUsers = qs("Everyone");
        d.sUD_DestinationFolder1_CurrentUser = qs("%LOCALAPPDATA\\Tool");
        d.sUD_DestinationFolder2_AllUsers = qs("%PROGRAMFILES\\Tool");
        d.sUD_AdditionalInfo1_CurrentUser = qs("No rights needed");
        d.sUD_AdditionalInfo2_AllUsers = qs("Administrator rights needed");
        d.bUD_Default1_CurrentUser = false;
        d.bUD_Default2_AllUsers = false;

        d.bNoScreen = false;
        d.bScreenUserScreen = true;
        d.bSetSizePercent = false;
        d.bSetSizeAbsolute = true;
        d.iUser_DesSizeInPercent = 75;
        // The sizes are held as text, so a plain number, an empty string and a number with blanks
        // around it are three different inputs for the writer.
        d.sUser_DesWidth = qs("800");
        d.sUser_DesHeight.clear();
        d.sUser_DesMinWidth = qs("  300  ");
        d.iUser_ScreenPosition = 4;
        d.bUser_ShowCap = true;
        d.sUser_Cap = qs("Sample Tool Setup");

        d.iDesBackgroundType = 2;
        d.lBackColor1 = 128;
        d.lBackColor2 = 8421504;
        d.iBlendDirection = 5;
        d.sBlendDepth = qs("60");
        d.sDesBackgroundPictureFilename = qs("C:\\Pics\\Back.jpg");
        d.bDesBackgroundStretchPicture = false;
        d.sTitleText = qs("Sample Tool 2.5");
        d.lTitleForeColor = 16777215;
        d.iTitleAlignment = 3;
        d.bTitleShadow = false;
        d.sTitleCharInterSpace = qs("-2");
        d.sTitleFontName = qs("Georgia");
        d.iTitleFontSize = 30;
        d.bTitleFontBold = false;
        d.bTitleFontItalic = false;
        d.iUnderlineType = 3;
        d.lUnderlineColor1 = 255;
        d.lUnderlineColor2 = 65280;
        d.iUnderlineHeight = 12;
        d.iUnderlineTextOnly = 0;
        d.sSubTitleText = qs("The sample");

        d.sBoxTitle = qs("News");
        d.sBoxText = qs("First line\r\nSecond line");
        d.lBoxTitleColor = 255;
        d.lBoxTextColor = 65280;
        d.lBoxBackColor = 16711680;
        d.bBoxUseBackColor = false;
        d.bShowTextBox = true;
        d.bBoxCenter = true;
        d.bBoxPlaceBelowTitle = true;
        d.iBoxWidth = 300;
        d.iBoxHeight = 150;
        // Halves go to the even neighbour: 18 / 12 = 1.5 and 30 / 12 = 2.5 both give 2. Ordinary
        // rounding up would give 3 for the second, so the pair tells the two methods apart. The
        // RTF box and picture positions below use the same trick.
        d.iBoxXPosTwips = 18; // 1.5 px at 12 twips per pixel: 2
        d.iBoxYPosTwips = 30; // 2.5 px: 2
        d.sBoxTitleFontName = qs("Verdana");
        d.iBoxTitleFontSize = 14;
        d.bBoxTitleFontBold = false;
        d.bBoxTitleFontItalic = true;
        d.sBoxTextFontName = qs("Tahoma");
        d.iBoxTextFontSize = 10;
        d.bBoxTextFontBold = true;
        d.bBoxTextFontItalic = true;

        d.sRTFfilename = qs("notes.rtf");
        d.lRTFboxBackColor = 12632256;
        d.bShowRTFbox = true;
        d.iRTFboxWidth = 250;
        d.iRTFboxHeight = 120;
        d.iRTFboxXPosTwips = 42; // 3.5 px: 4
        d.iRTFboxYPosTwips = 6;  // 0.5 px: 0

        d.aPictureFilename[0] = qs("C:\\Pics\\One.bmp");
        d.aPictureFilename[1] = qs("Two.wmf");
        d.aPictureFilename[2] = qs("C:\\Pics\\Three.jpg");
        // A fourth name that must not reach the file: were it written, the test run would show its
        // full path, and the list of allowed differences has only three numbered pictures.
        d.aPictureFilename[3] = qs("C:\\Pics\\Never.bmp");
        // Picture 1 has the opposite flags of its neighbours, and the sizes grow with the index
        // (101 by 51 for index 1), so mixed-up indexes become visible. The cast is there because
        // the sum of a qint16 constant and i is an int.
        for (int i = 0; i <= 2; ++i) {
            d.aUseTransparentBkg[i] = i != 1;
            d.aStretchPicture[i] = i == 1;
            d.aPictureWidth[i] = qint16(100 + i);
            d.aPictureHeight[i] = qint16(50 + i);
        }
        d.aPictureXPosTwips = {1206, 2412, 100, 0}; // 100.5: 100, 201, 8.33: 8
        d.aPictureYPosTwips = {90, 102, 7, 0};      // 7.5: 8, 8.5: 8, 0.58: 1
        d.iDesPicturesTransparentColorNr = 3;
        d.iHidePicturesWhenDialogsShowed = 0;

        // The count limits what is written, not the number of names that are filled in: four names
        // follow, but only three are used. The array starts at 0 and the keys at 1, so element 0
        // becomes P1.
        d.iNrAnimPictures = 3;
        d.aDesPicturesAnimP[0] = qs("C:\\Anim\\a1.bmp");
        d.aDesPicturesAnimP[1] = qs("C:\\Anim\\a2.bmp");
        d.aDesPicturesAnimP[2] = qs("C:\\Anim\\a3.bmp");
        d.aDesPicturesAnimP[3] = qs("C:\\Anim\\unused.bmp");
        d.bDesPicturesAnimStretchPicture = true;
        d.iDesPicturesAnimPictureWidth = 150;
        d.iDesPicturesAnimPictureHeight = 120;
        d.iDesPicturesAnimPictureXPosTwips = 600;
        d.iDesPicturesAnimPictureYPosTwips = 1500;
        d.iIntervalSeconds = 7;

        d.sLogotypeFilename = qs("C:\\Pics\\Logo.wmf");
        d.iLogotypeAlignment = 1;
        d.bDesLogotypeUseTransparentBkg = true;
        d.iDesLogotypeTransparentColorNr = 11;
        d.iLogotypeWMFWidth = 180;
        d.iLogotypeWMFHeight = 60;
        d.iGaugeAlignmentH = 3;
        d.iGaugeAlignmentV = 1;
        d.sBackSoundFilename = qs("C:\\Sounds\\Intro.wav");

        // Tabs are turned into two blanks each when scripts are written. The log file command
        // stands in mixed case behind two tabs, and the blanks after MyApp are followed by more
        // script text, so trimming the ends of the remaining script does not reach them.
        d.sRunScriptBefore = qs("\tREM prepare\r\n\t\tUninstall_Rename_LogFile   MyApp  \r\nEND");
        d.sRunScriptAfter = qs("RUN %DESTDIR\\tool.exe /setup\r\n");
        // By the rule tested in IniFilesBlock this gives five lines: the two headers, an empty
        // one, Level=3 and another empty one. The last CR LF only closes the line before it.
        m.editINIList = qs("[tool.ini]\r\n[Settings]\r\n\r\nLevel=3\r\n\r\n");
        d.sRegisterFileList = qs("%SYSDIR\\tool.ocx\r\n%DESTDIR\\tool.dll");

        m.cComp[2] = 2;
        m.cComp[4] = 1;
        m.tCompName[2] = qs("Documents");
        // After the C++ escapes this folder starts with two backslashes and the one of component 4
        // with a single one, so both spellings go through the writer.
        m.tCompDir[2] = qs("\\\\Docs");
        m.tCompName[4] = qs("Tools");
        m.tCompDir[4] = qs("\\Tools");
        d.aCompText[4] = qs("Extra tools\r\nfor experts");
        d.aCompDefault[4] = 0;
        d.aCompCanChangeDir[4] = 1;
        d.aCompMustAlwaysBeInstalled[4] = 1;
        d.aCompAdvOnlyUpdate[4] = 1;
        d.aCompAdvUpdateRefFile[4] = qs("%DESTDIR\\tool.exe");
        d.aCompAdvUpdateInfoBoxTitle[4] = qs("Update only");
        d.aCompAdvUpdateInfoBoxText[4] = qs("Install Sample Tool first.");
        d.aCompAdvOnlyUpdate[2] = 2; // only 1 writes the update keys
        d.aCompAdvUpdateRefFile[2] = qs("never written");

        // Equals the number of rows filled in below, with the "<Dir>" row counted. It is set by
        // hand, since assigning the rows does not update it.
        d.nFileListInfoFiles = 5;
        d.iTargetOperatingSystem = 1;
        const auto row = [](const char* name, const char* sizeKb) {
            ov::FileListRow r;
            r.text = qs(name);
            r.at(ov::FileColumn::Size) = qs(sizeKb);
            return r;
        };
        // The expected sum is 12.25 + 0.25 + 2 = 14.5. The 300 of MSVCRT.DLL is left out of it,
        // for with it the sum would be 314.5, and the "<Dir>" row has no size to add.
        m.ListViewFiles.rows = {row("TOOL.EXE", "12.25"), row("MSVCRT.DLL", "300"), row("tool.ini", "0.25"),
                                row("<Dir>", ""), row("readme.txt", "2")}; // 14.5 kb: 14
    }

    // Puts the scrambled form of the password into the golden text at run time. The writer
    // scrambles the password in a call of its own, so the comparison needs EncryptString to give
    // the same result for the same input. If the placeholder is not found, the test fails and the
    // text comes back unchanged.
    std::string fixtureGolden(const char* name)
    {
        std::string bytes = golden(name);
        const std::size_t at = bytes.find(PasswordPlaceholder);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            bytes.replace(at, sizeof(PasswordPlaceholder) - 1,
                          ov::text::ansi(ov::EnCryptStr::EncryptString(FixturePassword)));
        return bytes;
    }

    fs::path m_package = orvane::test::testDir() / "package";
    std::vector<std::string> m_messages;
    // The handler that was active before SetUp, kept only so that TearDown can install it again.
    orvane::platform::MessageHandler m_previousHandler;
};

// --- Whole files ------------------------------------------------------------------------

TEST_F(SetupInfWriterTest, DefaultProjectMatchesGoldenFile)
{
    expectSameBytes(write(false, false), golden("OVSETUP-default.INF"));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(SetupInfWriterTest, EveryOptionProjectMatchesGoldenFile)
{
    setEveryOption();
    const std::string bytes = write(false, false);
    expectSameBytes(bytes, fixtureGolden("OVSETUP-every-option.INF"));
    EXPECT_TRUE(m_messages.empty());

    // The scrambled password decodes back to the password and never holds it in clear.
    const std::string prefix = "CorrectPassword = ";
    // Finds the value between the key and its line end. The length subtracts both the start of the
    // line and the key text, so the CR LF is not part of the value.
    const std::size_t at = bytes.find(prefix);
    ASSERT_NE(at, std::string::npos);
    const QString value =
        ov::text::fromAnsi(bytes.substr(at + prefix.size(), bytes.find("\r\n", at) - at - prefix.size()));
    ASSERT_TRUE(value.startsWith(QStringLiteral("ECx")));
    // The value is built as "ECx", two digits for the key, the scrambled characters and a closing
    // "!". In a value such as "ECx07abc!" the "!" is at index 8, so 8 - 5 = 3 characters are
    // decoded.
    const int key = value.mid(3, 2).toInt();
    // Writing the alphabet twice replaces a modulo. The search starts at the key, so with key 7
    // and an alphabet of n signs, the sign at position 3 is found in the second copy at n + 3 and
    // decodes to index n - 4. A search from the start would find the first copy and give -4.
    const QString doubled = ov::EnCryptStr::ScrambledAlphabet + ov::EnCryptStr::ScrambledAlphabet;
    QString plain;
    for (QChar c : value.mid(5, value.indexOf(u'!') - 5))
        plain += ov::EnCryptStr::PlainAlphabet.at(doubled.indexOf(c, key) - key);
    EXPECT_EQ(plain, FixturePassword);
    EXPECT_FALSE(value.contains(FixturePassword));
}

// The side effects the writer has on the project stay after it.
TEST_F(SetupInfWriterTest, StoresProgramGroupAndNetDownloadPage)
{
    setEveryOption();
    write(false, false);
    // setEveryOption() cleared the group, so this value can only come from the project name during
    // the write.
    EXPECT_EQ(projectData().sProgramGroup, qs("Sample Tool"));
    EXPECT_EQ(projectData().sNET_DownloadURL, qs("https://www.microsoft.com/en-us/download/details.aspx?id=17851"));
    EXPECT_EQ(projectData().iNET_Language, 0);
    EXPECT_EQ(projectData().sNET_Parameters, qs("  /q /norestart  ")); // written trimmed, kept as is
    // The writer changes fields of the project, yet the project must not count as edited because
    // of it.
    EXPECT_FALSE(projectData().bProjectChanged);
}

// A test run names design and dialog pictures, sounds and the RTF document by their full
// paths; a preview adds one line to [ID]. Nothing else changes.
TEST_F(SetupInfWriterTest, TestRunAndPreviewDifferOnlyWhereTheyShould)
{
    setEveryOption();
    // The three calls share one project, and the first already stores the program group and the
    // download page in it. The later calls start from those stored values, and the comparison also
    // shows that this does not alter the text.
    const std::string build = write(false, false);
    const std::string testRun = write(true, false);
    const std::string preview = write(true, true);

    // With an empty folder the expected RTF line would be the same in both modes and its row below
    // would prove nothing.
    const std::string rtfFolder = ov::text::ansi(ov::MainForm::GetPathToRTFboxFolder());
    ASSERT_FALSE(rtfFolder.empty());
    // The left side is the whole line as a build writes it, the right side the same line in a test
    // run. An empty value on the left belongs to a name stored without a folder.
    const std::vector<std::pair<std::string, std::string>> changed{
        {"DlgBitmap = Dlg.bmp", "DlgBitmap = C:\\Art\\Dlg.bmp"},
        {"GeneralDlgBitmap = General.bmp", "GeneralDlgBitmap = C:\\Art\\General.bmp"},
        {"GeneralDlgBitmap2 = ", "GeneralDlgBitmap2 = General2.bmp"},
        {"StartInstallDlgBitmap = Start.bmp", "StartInstallDlgBitmap = C:\\Art\\Start.bmp"},
        {"InstallCompleteDlgBitmap = Complete.bmp", "InstallCompleteDlgBitmap = C:\\Art\\Complete.bmp"},
        {"NameCompanyDlgBitmap = Name.bmp", "NameCompanyDlgBitmap = C:\\Art\\Name.bmp"},
        {"UserOptionsDlgBitmap = Options.bmp", "UserOptionsDlgBitmap = C:\\Art\\Options.bmp"},
        {"UninstallDlgBitmap = Uninstall.bmp", "UninstallDlgBitmap = C:\\Art\\Uninstall.bmp"},
        {"PictureFilename = Back.jpg", "PictureFilename = C:\\Pics\\Back.jpg"},
        {"RTFfilename = notes.rtf", "RTFfilename = " + rtfFolder + "notes.rtf"},
        {"PictureFilename1 = One.bmp", "PictureFilename1 = C:\\Pics\\One.bmp"},
        {"PictureFilename2 = ", "PictureFilename2 = Two.wmf"},
        {"PictureFilename3 = Three.jpg", "PictureFilename3 = C:\\Pics\\Three.jpg"},
        {"P1 = a1.bmp", "P1 = C:\\Anim\\a1.bmp"},
        {"P2 = a2.bmp", "P2 = C:\\Anim\\a2.bmp"},
        {"P3 = a3.bmp", "P3 = C:\\Anim\\a3.bmp"},
        {"LogotypeFilename = Logo.wmf", "LogotypeFilename = C:\\Pics\\Logo.wmf"},
        {"BackSoundFilename = Intro.wav", "BackSoundFilename = C:\\Sounds\\Intro.wav"},
    };
    std::vector<std::string> expectedTest = lines(build);
    for (const auto& [from, to] : changed) {
        SCOPED_TRACE(from);
        std::size_t hits = 0;
        for (std::string& line : expectedTest)
            if (line == from) {
                line = to;
                ++hits;
            }
        // Exactly one match is required. A line that is absent, or one that occurs twice and would
        // be replaced in both places, fails here with its own text as the trace.
        EXPECT_EQ(hits, 1u);
    }
    EXPECT_EQ(lines(testRun), expectedTest);

    std::vector<std::string> expectedPreview = expectedTest;
    const auto fileType = std::find(expectedPreview.begin(), expectedPreview.end(), "FileType = Options");
    // Must hold before the insert, because stepping past end() is undefined.
    ASSERT_NE(fileType, expectedPreview.end());
    expectedPreview.insert(fileType + 1, "FileSubType = PreviewFile");
    EXPECT_EQ(lines(preview), expectedPreview);
}

// --- Failures ---------------------------------------------------------------------------

TEST_F(SetupInfWriterTest, MissingFolderGives76AndNoFile)
{
    // With a name set, there is something the writer could store as program group. The last check
    // of this test would notice if it did so before finding out that the folder does not exist.
    mainForm().tProjectName = qs("Named");
    const fs::path missing = orvane::test::testDir() / "no-such-folder";
    EXPECT_EQ(csf::WriteSetupInfFile(windowsPathOf(missing / "OVSETUP.INF"), false, false), 76);
    EXPECT_FALSE(fs::exists(missing));
    // Nothing of the project changed either.
    EXPECT_TRUE(projectData().sProgramGroup.isEmpty());
}

// A password the scrambler cannot take would give a package without any password.
TEST_F(SetupInfWriterTest, UnscramblablePasswordStopsBuildAndTestButNotPreview)
{
    projectData().sCorrectPassword = qs("two words");
    const fs::path file = m_package / "OVSETUP.INF";
    // Besides the error code, it matters that no file appears, since a file without the password
    // would install without asking for it.
    EXPECT_EQ(csf::WriteSetupInfFile(target(), false, false), csf::ErrSetupPasswordNotScrambled);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(csf::WriteSetupInfFile(target(), true, false), csf::ErrSetupPasswordNotScrambled);
    EXPECT_FALSE(fs::exists(file));

    // A preview succeeds with the same password and writes the key with an empty value. ASSERT is
    // used because the next line reads the file.
    ASSERT_EQ(csf::WriteSetupInfFile(target(), true, true), 0);
    EXPECT_NE(readBytes(file).find("\r\nCorrectPassword = \r\n"), std::string::npos);

    // Every sign a password may hold is named in the message.
    const QString text = QString::fromUtf8(csf::SetupPasswordNotScrambledText);
    // Letters and digits are skipped; only the other signs of the alphabet have to be spelled out
    // in the message. A sign added to the alphabet therefore needs a change of the message too.
    for (QChar c : ov::EnCryptStr::PlainAlphabet)
        if (!c.isLetterOrNumber()) {
            EXPECT_TRUE(text.contains(c)) << c.toLatin1();
        }
}

// A failed call leaves no half file and keeps the file a former call wrote.
TEST_F(SetupInfWriterTest, FailureKeepsFormerFileAndLeavesNoTemporaryFile)
{
    const std::string before = write(false, false);
    projectData().iNrAnimPictures = 22; // the switchable pictures hold 21
    EXPECT_EQ(csf::WriteSetupInfFile(target(), false, false), 9);
    EXPECT_EQ(readBytes(m_package / "OVSETUP.INF"), before);
    // One entry means that only the former OVSETUP.INF is there. A temporary file left behind by
    // the failed call would make it two.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_package))
        ++files;
    EXPECT_EQ(files, 1u);

    // The upper limit itself is accepted. No picture names are set in this test, so the last key,
    // P21, is written with an empty value.
    projectData().iNrAnimPictures = 21;
    EXPECT_EQ(csf::WriteSetupInfFile(target(), false, false), 0);
    EXPECT_NE(readBytes(m_package / "OVSETUP.INF").find("\r\nP21 = \r\n"), std::string::npos);
}

TEST_F(SetupInfWriterTest, FolderInTheWayGivesAccessError)
{
    // A folder takes the name of the target file, so the file can be neither created nor replaced
    // there.
    fs::create_directories(m_package / "OVSETUP.INF");
    EXPECT_EQ(csf::WriteSetupInfFile(target(), false, false), 75);
}

// --- Section rules ----------------------------------------------------------------------

// The text between "[name]" and the empty line that ends it.
std::string sectionOf(const std::string& bytes, const std::string& name)
{
    // The leading CR LF ties the match to the start of a line, so the name in the middle of a text
    // is not taken for a header.
    const std::string header = "\r\n[" + name + "]\r\n";
    const std::size_t at = bytes.find(header);
    if (at == std::string::npos) return "<absent>";
    const std::size_t begin = at + header.size();
    // Adding 2 keeps the CR LF of the last line and drops the empty line: "k = 1\r\n\r\n" gives "k
    // = 1\r\n". If no empty line follows, npos + 2 wraps round to 1 and the subtraction to a huge
    // length, so substr returns everything up to the end.
    return bytes.substr(begin, bytes.find("\r\n\r\n", begin) + 2 - begin);
}

TEST_F(SetupInfWriterTest, OptionalSectionsFollowTheirSwitches)
{
    ov::ProjectData& d = projectData();
    // The script names a log file from the start, so only the uninstall switch decides whether the
    // section appears. The settings made in this test stay in force for the writes after them.
    d.sRunScriptBefore = qs("UNINSTALL_RENAME_LOGFILE app.log");

    d.bUninstallSupport = false;
    EXPECT_EQ(sectionOf(write(false, false), "UninstallLogFile"), "<absent>");
    d.bUninstallSupport = true;
    EXPECT_EQ(sectionOf(write(false, false), "UninstallLogFile"), "UserName_UninstallLogFile = app.log\r\n");

    // Unticked user options dialog: no section even with option texts.
    d.aOptionText[1] = qs("x");
    mainForm().cUserOptions = 2;
    EXPECT_EQ(sectionOf(write(false, false), "DialogBoxData_UserOptionsDlg"), "<absent>");

    // The no-window design leaves out the size-mode keys.
    d.bNoScreen = true;
    EXPECT_EQ(sectionOf(write(false, false), "DesScreen"),
              "DesWidth = 955\r\nDesHeight = 431\r\nSetUserDimensions = 1\r\nUser_DesWidth = 0\r\n"
              "User_DesHeight = 0\r\nUser_DesMinWidth = 0\r\nUser_ScreenPosition = 0\r\nUser_ShowCap = 0\r\n"
              "User_Cap = \r\n");
}

TEST_F(SetupInfWriterTest, ProgramGroupAndMainProgram)
{
    ov::ProjectData& d = projectData();
    d.sProgramGroup_MainProgram = qs("<Not selected>");
    std::string bytes = write(false, false);
    // With an empty group the CurrentUser key follows at once, so there is no submenu line. Once a
    // group is set, ProgramGroupSubMenu comes right after it, even when it is empty.
    EXPECT_NE(sectionOf(bytes, "ProgramGroup").find("ProgramGroup = \r\nProgramGroup_CurrentUser"), std::string::npos);
    EXPECT_NE(bytes.find("ProgramGroup_MainProgram = \r\n"), std::string::npos);

    d.sProgramGroup = qs("Group");
    d.sProgramGroup_MainProgram = qs("%DESTDIR\\app.exe");
    bytes = write(false, false);
    EXPECT_NE(bytes.find("ProgramGroup = Group\r\nProgramGroupSubMenu = \r\n"), std::string::npos);
    EXPECT_NE(bytes.find("ProgramGroup_MainProgram = %DESTDIR\\app.exe\r\n"), std::string::npos);
}

TEST_F(SetupInfWriterTest, DocumentNameAndDownloadAddress)
{
    ov::ProjectData& d = projectData();
    struct Case {
        // A bare name is placed in the destination folder, a name with a path is kept, and an
        // empty name stays empty instead of becoming a lone "%DESTDIR\".
        const char* doc;
        const char* written;
    } cases[] = {{"readme.txt", "%DESTDIR\\readme.txt"}, {"C:\\Docs\\a.txt", "C:\\Docs\\a.txt"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        d.sDocFileName = qs(c.doc);
        EXPECT_NE(
            sectionOf(write(false, false), "ShowDocAfter").find(std::string("DocFileName = ") + c.written + "\r\n"),
            std::string::npos);
    }

    // A typed address is kept (trimmed), whatever the action.
    d.bNET_DownloadAndInstallIfNoNET = true;
    // Since an address is given, the standard page is not used and the language stays at -1; it
    // becomes 0 only when the writer fills in the page itself.
    d.sNET_DownloadURL = qs(" https://example.org/net ");
    const std::string net = sectionOf(write(false, false), "NET");
    EXPECT_NE(net.find("NET_DownloadURL = https://example.org/net\r\n"), std::string::npos);
    EXPECT_NE(net.find("NET_Language = -1\r\n"), std::string::npos);
}

TEST_F(SetupInfWriterTest, TotalSizeErrorIsReportedAndFileCompleted)
{
    ov::FileListRow r;
    r.text = qs("a.txt");
    // This text is no number, so the sum fails. The writer reports that through the message
    // handler, writes a total of 0 and still returns 0, which write() checks. Files is 0 although
    // there is one row, so it does not come from the row count.
    r.at(ov::FileColumn::Size) = qs("lots");
    mainForm().ListViewFiles.rows = {r};
    const std::string bytes = write(false, false);
    EXPECT_EQ(sectionOf(bytes, "FileListInfo"), "Files = 0\r\nTotalSize = 0\r\n");
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "Error #900 occurred when the total file size was calculated!");
}

// --- Helpers ----------------------------------------------------------------------------

TEST(SetupInfHelpers, FileReferences)
{
    // In a build a path is cut down to its file name and a bare name becomes empty; a test run
    // keeps the text as it is. For dialog pictures SetupDef-1.bmp is left empty in both modes and
    // in either case of letters, while SetupDef-2.bmp is treated like any other file.
    struct Case {
        const char* path;
        bool testRun;
        const char* file;
        const char* dialogPicture;
    } cases[] = {
        {"C:\\Pics\\Logo.bmp", false, "Logo.bmp", "Logo.bmp"},
        {"C:\\Pics\\Logo.bmp", true, "C:\\Pics\\Logo.bmp", "C:\\Pics\\Logo.bmp"},
        {"Logo.bmp", false, "", ""},
        {"Logo.bmp", true, "Logo.bmp", "Logo.bmp"},
        {"C:\\OV\\Res\\SetupDef-1.BMP", false, "SetupDef-1.BMP", ""},
        {"C:\\OV\\Res\\setupdef-1.bmp", true, "C:\\OV\\Res\\setupdef-1.bmp", ""},
        {"C:\\OV\\Res\\SetupDef-2.bmp", false, "SetupDef-2.bmp", "SetupDef-2.bmp"},
        {"", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.testRun ? " test" : " build"));
        EXPECT_EQ(csf::MakeSetupFileReference(qs(c.path), c.testRun), qs(c.file));
        EXPECT_EQ(csf::MakeDialogPictureReference(qs(c.path), c.testRun), qs(c.dialogPicture));
    }
}

TEST(SetupInfHelpers, RegistryBeforeShortcuts)
{
    // The result is true when the classes root is followed directly by Applications, with blanks
    // around the backslash ignored. The key name must be in capitals, Applications under another
    // root does not count, and comment lines are searched like the rest.
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"HKEY_CLASSES_ROOT \\ Applications\\x.exe", true},
        {"HKEY_CLASSES_ROOT\\Applications\\x.exe\\shell", true},
        {"HKEY_LOCAL_MACHINE\\Software\\Applications\r\nHKEY_CLASSES_ROOT\\.txt", false},
        {"hkey_classes_root\\Applications\\x.exe", false},
        {"; HKEY_CLASSES_ROOT\\Applications in a comment", true},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csf::HandleRegistryBeforeShortcuts(qs(c.text)), c.expected);
    }
}

TEST(SetupInfHelpers, RequiredMemory)
{
    // Index 0 means no requirement. The other three values lie on 4096 + 2048 * (index - 1), for
    // example 4096 + 2 * 2048 = 8192 for index 3, but 0 does not follow that line and is a case of
    // its own.
    EXPECT_EQ(csf::GetRequiredMemoryMB(0), 0);
    EXPECT_EQ(csf::GetRequiredMemoryMB(1), 4096);
    EXPECT_EQ(csf::GetRequiredMemoryMB(3), 8192);
    EXPECT_EQ(csf::GetRequiredMemoryMB(15), 32768);
}

TEST(SetupInfHelpers, UninstallLogFileName)
{
    // The command is found in any case of letters and even inside a longer word, which is why
    // "LOGFILEs Tool" leaves "s tool". What follows is cut at the line end, put in lower case and
    // given .log if needed. In the last case the literal is split because the e would otherwise be
    // read as a further digit of the hex escape.
    struct Case {
        const char* before;
        const char* after;
        const char* expected;
    } cases[] = {
        {"", "", ""},
        {"REM nothing", "", ""},
        {"UNINSTALL_RENAME_LOGFILE MyApp", "", "myapp.log"},
        // Blanks are trimmed from the rest of the scripts, before the line is cut.
        {"", "x\r\nuninstall_rename_logfile   MyApp.LOG  \r\nnext", "myapp.log  "},
        {"", "x\r\nuninstall_rename_logfile   MyApp.LOG  ", "myapp.log"},
        {"uninstall_rename_logfile\r\nMore", "", ".log"},
        {"uninstall_rename_logfile", "", ".log"}, // the after-script's line break ends it
        {"REM MyUNINSTALL_RENAME_LOGFILEs Tool", "", "s tool.log"},
        {"UNINSTALL_RENAME_LOGFILE \tTabbed", "", "\ttabbed.log"}, // only blanks are trimmed
        {"UNINSTALL_RENAME_LOGFILE Stra\xc3\x9f"
         "e",
         "",
         "stra\xc3\x9f"
         "e.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " | " + c.after);
        // This function reads the global scripts, and there is no fixture to reset them. Both are
        // set for every case, so nothing from the case before can take part in the result.
        projectData().sRunScriptBefore = qs(c.before);
        projectData().sRunScriptAfter = qs(c.after);
        EXPECT_EQ(csf::GetUninstallLogFileName(), qs(c.expected));
    }
}

TEST(SetupInfHelpers, IniFilesBlock)
{
    // Each line gets a ">" in front, so even an empty line of the text does not become an empty
    // line in the file. One CR LF at the end closes the last line, a second one adds a line of its
    // own, and a lone LF or CR does not split.
    struct Case {
        const char* text;
        const char* lines;
    } cases[] = {
        {"", ""},
        {"a\r\nb\r\nc\r\n", ">a\r\n>b\r\n>c\r\n"},
        {"a\r\nb\r\nc", ">a\r\n>b\r\n>c\r\n"},
        {"a\r\nb\r\nc\r\n\r\n", ">a\r\n>b\r\n>c\r\n>\r\n"},
        {"a\r\n\r\nb", ">a\r\n>\r\n>b\r\n"},
        {"lone\nLF\rCR", ">lone\nLF\rCR\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csf::IniFilesBlockLines(qs(c.text)), qs(c.lines));
    }
}

TEST(SetupInfHelpers, TabsBecomeTwoBlanks)
{
    // A tab always becomes two blanks, wherever it stands in the line, and is not filled up to a
    // tab stop: the two leading tabs give four blanks.
    EXPECT_EQ(csf::ReplaceTabsWithBlanks(qs("\t\tRUN x\tEND")), qs("    RUN x  END"));
}

} // namespace

namespace {

// The lines of a block section up to its first "....", as every reader of the file takes them.
std::vector<std::string> blockLines(const std::string& bytes, const std::string& name)
{
    std::vector<std::string> lines;
    const std::string header = "\r\n[" + name + "]\r\n";
    std::size_t at = bytes.find(header);
    if (at == std::string::npos) return lines;
    at += header.size();
    for (;;) {
        const std::size_t end = bytes.find("\r\n", at);
        const std::string line = bytes.substr(at, end - at);
        // Only a line of exactly four dots ends the block; with a blank in front it is ordinary
        // text. If the data ends without CR LF, the loop stops as well and the unfinished line is
        // not returned.
        if (line == "...." || end == std::string::npos) break;
        lines.push_back(line);
        at = end + 2;
    }
    return lines;
}

} // namespace

// A line "...." of the registry text or the register list would end its block early and lose
// the lines after it: the writer leaves it out.
TEST_F(SetupInfWriterTest, BlockEndLineInsideATextIsLeftOut)
{
    const struct {
        const char* section;
        // Points at the global field itself, so the loop can fill either text in the same way.
        // Each field is emptied after its case, which leaves just one of them set per write.
        QString* field;
    } cases[] = {{"Registry", &mainForm().editRegistryList}, {"RegisterFileList", &projectData().sRegisterFileList}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        *c.field = qs("HKEY_CURRENT_USER\\A\r\n....\r\nHKEY_CURRENT_USER\\B :: x=1\r\n....\r\n ....");
        const std::string bytes = write(false, false);
        // Five lines go in and three come out: the two exact end marks are gone, the one with a
        // leading blank stays. Had the writer kept the first mark, blockLines() would stop there
        // and return only the first line.
        EXPECT_EQ(blockLines(bytes, c.section),
                  (std::vector<std::string>{"HKEY_CURRENT_USER\\A", "HKEY_CURRENT_USER\\B :: x=1", " ...."}));
        *c.field = QString();
    }
}
