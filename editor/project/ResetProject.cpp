// New project: every field of the project data block and every project control of the main
// window back to its default, in the fixed order the windows rely on.

#include "editor/project/General.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/Problems.h"
#include "editor/project/ProjectData.h"
#include "editor/project/ProjectDefaultSettings.h"

#include "editor/project/ModelChanges.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace ov::MainForm {

namespace {

// A failing step is skipped, its reason noted; the reset always reaches its end.
template <typename Step> void runStep(int number, Step&& step)
{
    // The number is used only in the text of the noted reason, where it points to the numbered
    // comments in ResetProjectToDefaults; renumber a step in both places.
    Problems::skipOnFailure(ovProject(), QStringLiteral("New project, step %1").arg(number), std::forward<Step>(step));
}

// Maps the Windows path to a native one and then really opens the file, because a regular file can
// still be refused to this user. An unmappable path, a missing file, a folder and a failed open
// all give false.
bool pictureFileReadable(const QString& path)
{
    const std::string native = text::nativeOf(path);
    if (native.empty()) return false;
    std::error_code ec;
    // With the error code, a lookup that fails gives false; the overload without it would throw.
    if (!std::filesystem::is_regular_file(native, ec)) return false;
    // The stream is a temporary, so the file is closed again before the caller goes on.
    return std::ifstream(native, std::ios::binary).good();
}

// The click of cComp(n): a component's name box, folder label, folder box and settings
// button follow its check box.
void componentCheckBoxClicked(int n)
{
    MainFormState& m = mainForm();
    // Only the value 1 enables the row; any other state disables it. cComp[n] must therefore hold
    // its new value before this call.
    m.compRowEnabled[n] = m.cComp[n] == 1;
}

} // namespace

// Empties component n in both places that hold it: the boxes in the window state and the texts and
// options in the project data. It leaves compRowEnabled alone, so a caller that wants the row to
// follow runs componentCheckBoxClicked afterwards, as step 16 does. n indexes the arrays directly
// and must be in their range; the reset passes 1 to 9.
void ClearComponent(std::size_t n)
{
    MainFormState& m = mainForm();
    ProjectData& d = projectData();
    m.cComp[n] = 0;
    m.tCompName[n].clear();
    m.tCompDir[n].clear();
    d.aCompText[n].clear();
    // The one option here that starts at 1; the other flags of a cleared component are 0.
    d.aCompDefault[n] = 1;
    d.aCompCanChangeDir[n] = 0;
    d.aCompMustAlwaysBeInstalled[n] = 0;
    d.aCompAdvOnlyUpdate[n] = 0;
    d.aCompAdvUpdateRefFile[n].clear();
    d.aCompAdvUpdateInfoBoxTitle[n].clear();
    d.aCompAdvUpdateInfoBoxText[n].clear();
}

// Writes built-in defaults first, lets step 18 put the user's own defaults on top, then refreshes
// what is derived from them and clears the changed flag last. Both d and m are shared objects that
// still hold the previous project, so a field without a line in one of the steps can carry its old
// value into the new project.
void ResetProjectToDefaults()
{
    ProjectData& d = projectData();
    MainFormState& m = mainForm();
    // Declared outside the steps because step 7 fills it and step 15 reads it. If step 7 fails
    // before the assignment, it stays empty and step 15 does nothing.
    QString P; // the standard dialog picture

    // 1. Each step below runs on its own: a failure skips that step only.

    // 2. Untitled project in the caption.
    runStep(2, [&] {
        // Set before the caption, which is built from it and so ends in [noname]; in the other
        // order the caption would show the previous project's path.
        d.sProjectFilePath = QStringLiteral("noname");
        m.caption = QStringLiteral("Tarnwick Orvane - [") + d.sProjectFilePath + u']';
    });

    // 3. File list sorted on the file name; the sort order stays.
    runStep(3, [&] {
        m.ListViewFiles.sortKey = 0;
        m.ListViewFiles.sorted = true;
    });

    // 4. Build settings, installation options, target systems, package, .NET, upload, language.
    runStep(4, [&] {
        d.bFileListHasExeDllOcx = false;

        d.iTargetMedia = 2;
        d.iTargetOperatingSystem = 0;
        d.bCompressFiles = true;
        d.iCompressionKeepCompressedFilesOneAndOne = 0;

        d.sSetupName = QStringLiteral("SETUP.EXE");
        d.bDeleteProgGroup = true;
        d.bRestartWindows = false;
        d.bNeverRestartWindows = false;
        d.bCreateAutorunFile = false;
        d.bAllowSetupOnRemovableMedia = false;
        d.bUninstallSupport = true;
        // Taken from the flag just set, as 1 or 0, so the check box and the project data agree
        // even if the default above is changed.
        m.cUninstallation = d.bUninstallSupport ? 1 : 0;
        d.bCreateUninstallIcon = false;
        d.bExpandVariablesInRegistryKeys = true;
        d.bExpandVariablesInDialogBoxes = true;
        d.bRegistration_DisplayFilenames = true;
        d.bFileExistsBox_ShowVerInfo = false;
        d.iNeverReplaceExistingFonts = 1;

        // These three are stored as literal text with the percent sign; this function does not
        // replace them with values.
        d.sUni_Publisher = QStringLiteral("%COMPANY");
        d.sUni_ProductName = QStringLiteral("%PROJECTNAME");
        d.sUni_Version = QStringLiteral("%PRODUCTVERSION");
        d.sUni_URLSupport.clear();
        d.sUni_URLUpdates.clear();
        d.sUni_Icon.clear();

        d.bTargetOS_Win98 = true;
        d.bTargetOS_WinME = true;
        d.bTargetOS_Win2000 = true;
        d.bTargetOS_WinXP = true;
        d.bTargetOS_WinVista = true;
        d.bTargetOS_Win7 = true;
        d.bTargetOS_Win8 = true;
        d.bTargetOS_Win10 = true;
        d.bTargetOS_Win11 = true;
        // All the target flags above start on, and a wrong system leads to a warning, not a stop,
        // because only the first of these two flags is set.
        d.bTargetOS_WarnIfWrong = true;
        d.bTargetOS_StopIfWrong = false;
        d.iBitness_UserProg_32or64 = 32;
        d.bBitness_PreventChooseOfWrongDir = true;
        d.bBitness_Both32And64bitFilesIncluded = false;
        d.iPhysicalMemory_Required_Index = 0;
        d.bPhysicalMemory_StopInstallationIfNotEnough = false;

        d.sSelfExtractFilename = QStringLiteral("MYFILES-setup.exe");
        d.sSelfExtractIconFilename.clear();
        d.bSelfExtractToWinTemp = true;

        d.bNET_TestIfInstalled = false;
        d.bNET_ver10 = false;
        d.bNET_ver11 = false;
        // The only version flag that starts on, although the test flag above starts off. A flag
        // added for a further version needs its own line here, or this step leaves the previous
        // project's choice in place.
        d.bNET_ver20 = true;
        d.bNET_ver30 = false;
        d.bNET_ver35 = false;
        d.bNET_ver40 = false;
        d.bNET_ver45 = false;
        d.bNET_ver45_1 = false;
        d.bNET_ver45_2 = false;
        d.bNET_ver46 = false;
        d.bNET_ver46_1 = false;
        d.bNET_ver46_2 = false;
        d.bNET_ver47 = false;
        d.bNET_ver47_1 = false;
        d.bNET_ver47_2 = false;
        d.bNET_ver48 = false;
        d.bNET_WarnIfNoNET = true;
        d.bNET_StopIfNoNET = false;
        d.bNET_DownloadAndInstallIfNoNET = false;
        d.sNET_DownloadURL.clear();
        d.sNET_Parameters.clear();
        d.iNET_Language = -1;

        d.sFTPTransferServer.clear();
        d.sFTPTransferServerPath.clear();
        // 21 is the standard control port of FTP.
        d.lFTPTransferPortNumber = 21;
        d.sFTPTransferUsername.clear();
        // Cleared with the server and user name, so one project's login does not pass into the
        // next.
        d.sFTPTransferPassword.clear();

        // A bare file name without a folder, unlike the picture paths of step 7.
        d.sLanguageFile = QStringLiteral("ENGLISH.LNG");
    });

    // 5. Design elements hidden: nothing to do in the model.

    // 6. Program group texts, output folders, the five general dialogs.
    runStep(6, [&] {
        d.sProgramGroup.clear();
        d.sProgramGroupSubMenu.clear();
        d.sProgramGroup_MainProgram.clear();
        d.bProgramGroup_MainProgram_NotRelevant = false;

        d.sCreatationDestDir.clear();
        // The C++ literal is the root of drive C with a single backslash. It is the only folder in
        // this group that starts with a value.
        d.sLastAddFolderDir = QStringLiteral("C:\\");
        d.sLastDir_Create_CdCompress.clear();
        d.sLastDir_Create_CdTree.clear();
        d.sLastDir_Create_Internet.clear();
        d.sLastDir_Create_USB.clear();

        // The titles are fixed literals and are not read from the language file named in step 4;
        // the matching dialog texts start empty.
        d.sWelcomeDlgTitle = QStringLiteral("Welcome");
        d.sGeneralDlgTitle = QStringLiteral("General Information");
        d.sGeneralDlgTitle2 = QStringLiteral("General Information 2");
        d.sStartInstallDlgTitle = QStringLiteral("Start Installation");
        d.sInstallCompleteDlgTitle = QStringLiteral("Installation Completed");
        d.sWelcomeDlgText.clear();
        d.sGeneralDlgText.clear();
        d.sGeneralDlgText2.clear();
        d.sStartInstallDlgText.clear();
        d.sInstallCompleteDlgText.clear();
    });

    // 7. The standard dialog picture for the seven dialogs and the common picture.
    runStep(7, [&] {
        // editorFolderOf finds the Res folder in a build tree and in an installed one. Only that
        // folder goes through CapitalizePathParts; the file name is added afterwards and keeps its
        // spelling, so the result ends in \SetupDef-6.bmp.
        P = General::CapitalizePathParts(text::editorFolderOf(QStringLiteral("Res"))) +
            QStringLiteral("\\SetupDef-6.bmp");
        d.sWelcomeDlgBitmap = P;
        d.sGeneralDlgBitmap = P;
        d.sGeneralDlgBitmap2 = P;
        d.sStartInstallDlgBitmap = P;
        d.sInstallCompleteDlgBitmap = P;
        d.sNameCompanyDlgBitmap = P;
        d.sUserOptionsDlgBitmap = P;
        // The uninstall dialog starts without a picture, unlike the seven dialogs above.
        d.sUninstallDlgBitmap.clear();
        m.sDlgBitmapFilename = P; // the dialogs tab shows its name part and path from here
    });

    // 8. Licence agreement, password dialog, user options.
    runStep(8, [&] {
        d.sLicenseTitle = QStringLiteral("License Information");
        d.sLicenseText.clear();
        d.sLicenseFootText.clear();
        d.sLicenseTitleRtf = QStringLiteral("License Information");
        d.sLicenseFootTextRtf.clear();
        d.sLicenseFilenameRtf.clear();

        d.sPasswordDialogText = QStringLiteral("Enter password below. A password is required to install the program.");
        d.sCorrectPassword.clear();

        d.sUserOptionsDlgTitle.clear();
        d.sUserOptionsDlgText.clear();
        d.bUseRadioButtons = false;
        for (int n = 1; n <= 9; ++n) { // elements 0 and 10 are never used
            d.aOptionText[n].clear();
            d.aOptionVisible[n] = 0;
            d.aOptionChecked[n] = 0;
        }
    });

    // 9. Version information, programs and scripts, user data, dialog options, signing, design.
    runStep(9, [&] {
        d.sCompanyName.clear();
        d.sProductName.clear();
        d.sDescription.clear();
        d.sVersionCopyright.clear();
        d.sProductVersion.clear();
        d.sXProductVersionFName.clear();
        d.sComments.clear();
        d.bSaveVerInfoInSetupPackage = false;

        d.sAppFileName1.clear();
        d.sAppFileName2.clear();
        d.sAppParam1.clear();
        d.sAppParam2.clear();
        d.bDoNotRunIfInUse = false;
        d.bRunAppAfterShowCheckBox = false;
        // In a Windows caption the ampersand marks the access key, here R; the readme text below
        // uses O.
        d.sRunAppAfterCheckBoxText = QStringLiteral("&Run program after installation");
        d.sDocFileName.clear();
        d.bShowDocAfterShowCheckBox = false;
        d.sShowDocAfterCheckBoxText = QStringLiteral("&Open readme document");
        d.bUseInternalRTFBox = false;
        d.sInternalRTFBoxDlgTitle.clear();
        d.sRunScriptBefore.clear();
        d.sRunScriptAfter.clear();
        d.sRegisterFileList.clear();

        d.sUserCompany.clear();
        d.sUserName.clear();
        d.sUserAddress.clear();
        d.sUserRegion.clear();
        d.sUserZipCode.clear();
        d.sUserPhone.clear();
        d.sUserFax.clear();
        d.sUseremail.clear();
        d.sReg1.clear();
        d.sReg2.clear();
        d.sReg3.clear();
        d.sReg4.clear();
        d.sReg5.clear();

        d.bNameCompanyExtendedInfo = false;
        d.bAskRegionAndZip = false;
        d.bGetNameCompanyFromRegistry = false;

        d.bDestDirShowSizeInfo = false;
        d.bDestDirShowSizeInfoButton = true;
        d.bDestDirMustInstallToFolder = true;
        d.bWarnIfDestDirExists = false;
        d.bDestDriveShowSizeInfo = false;
        d.bDestDriveShowSizeInfoButton = true;
        d.bDestDriveShowNetworkDrives = true;

        d.bMDAHiddenInstall = true;
        d.bMDAAskUser = false;

        // Exactly one of these three flags starts on. Moving the default means changing two lines,
        // not one.
        d.bProgramGroup_CurrentUser = true;
        d.bProgramGroup_AllUsers = false;
        d.bProgramGroup_UserChoice = false;

        d.iHidePicturesWhenDialogsShowed = 1;

        d.bHandleUpdate = false;
        d.sUpdateReferenceFile.clear();
        d.iAdvUpdateRegHKEYIndex = 0;
        d.sAdvUpdateRegSubKey.clear();
        d.sAdvUpdateRegValueName.clear();
        d.bAdvUpdateRegAlwaysUseUserDefKey = false;

        d.bUD_WinUserDirs_ActivateFunction = false;
        d.bUD_EndUserCanChangeFolders = false;
        d.sUD_OptionText1_CurrentUser = QStringLiteral("For C&urrent User:");
        d.sUD_OptionText2_AllUsers = QStringLiteral("For &All Users:");
        d.sUD_DestinationFolder1_CurrentUser.clear();
        d.sUD_DestinationFolder2_AllUsers.clear();
        d.sUD_AdditionalInfo1_CurrentUser.clear();
        d.sUD_AdditionalInfo2_AllUsers.clear();
        // The same default as for the program group above: the current user, not all users.
        d.bUD_Default1_CurrentUser = true;
        d.bUD_Default2_AllUsers = false;

        d.bSignSelfExtractFile = false;
        d.sSignerProgram.clear();
        d.bSignUsbToken = false;
        d.sSignPFXFilename.clear();
        d.sSignSPCFilename.clear();
        d.sSignPVKFilename.clear();
        d.sSignHash.clear();
        d.sSignP.clear();
        d.sSignURL.clear();
        d.iSignTimeStampSystem = 0;
        d.iSignShaAlgorithm = 2;

        d.nFileListInfoFiles = 0;

        // DesScreen
        d.bScreenUserScreen = false;
        d.bNoScreen = false;
        // Percent is on and absolute size off, so the 50 below goes with this choice while the
        // width and height texts start empty.
        d.bSetSizePercent = true;
        d.bSetSizeAbsolute = false;
        d.iUser_DesSizeInPercent = 50;
        d.sUser_DesWidth.clear();
        d.sUser_DesHeight.clear();
        d.sUser_DesMinWidth.clear();
        d.iUser_ScreenPosition = 0;
        d.bUser_ShowCap = false;
        d.sUser_Cap.clear();

        // DesBackground
        d.iDesBackgroundType = 1;
        // Colours are packed as in a Windows COLORREF: red + green * 256 + blue * 65536. Full blue
        // gives 16711680, hex FF0000, which an HTML colour would read as red.
        d.lBackColor1 = 255 * 65536; // blue
        d.lBackColor2 = 0;
        d.iBlendDirection = 4;
        d.sBlendDepth.clear();
        d.sDesBackgroundPictureFilename.clear();
        d.bDesBackgroundStretchPicture = true;

        // DesTitle, DesTitleUnderline, DesSubTitle
        d.sTitleText = QStringLiteral("Title");
        // Red and green together: 255 + 65280 = 65535, hex 00FFFF.
        d.lTitleForeColor = 255 + 255 * 256; // yellow
        d.iTitleAlignment = 1;
        d.bTitleShadow = true;
        // A text field, unlike the numeric sizes near it, so the default is the character 0.
        d.sTitleCharInterSpace = QStringLiteral("0");
        d.sTitleFontName = QStringLiteral("Times New Roman");
        d.iTitleFontSize = 26;
        d.bTitleFontBold = true;
        d.bTitleFontItalic = true;
        d.iUnderlineType = 0;
        d.lUnderlineColor1 = 0;
        d.lUnderlineColor2 = 0;
        d.iUnderlineHeight = 3;
        d.iUnderlineTextOnly = 1;
        d.sSubTitleText.clear();

        // DesTextBox
        d.sBoxTitle = QStringLiteral("Title");
        d.sBoxText = QStringLiteral("Text");
        // Green and blue together: 65280 + 16711680 = 16776960, hex FFFF00.
        d.lBoxBackColor = 255 * 256 + 255 * 65536; // cyan
        d.bBoxUseBackColor = true;
        d.iBoxWidth = 200;
        d.iBoxHeight = 100;
        // The box starts hidden, yet its texts, fonts, size and place are all filled, so it has a
        // full set of values once it is switched on.
        d.bShowTextBox = false;
        d.bBoxCenter = false;
        d.bBoxPlaceBelowTitle = false;
        // A twip is 1/1440 inch, so the 2950 below is a little over two inches.
        d.iBoxXPosTwips = 400;
        d.iBoxYPosTwips = 2950;
        d.sBoxTitleFontName = QStringLiteral("Arial");
        d.iBoxTitleFontSize = 12;
        d.bBoxTitleFontBold = true;
        d.bBoxTitleFontItalic = false;
        d.lBoxTitleColor = 0;
        d.sBoxTextFontName = QStringLiteral("Arial");
        d.iBoxTextFontSize = 9;
        d.bBoxTextFontBold = false;
        d.bBoxTextFontItalic = false;
        d.lBoxTextColor = 0;

        // DesRTFbox
        d.iRTFboxWidth = 200;
        d.iRTFboxHeight = 110;
        d.lRTFboxBackColor = 255 + 255 * 256 + 255 * 65536; // white
        d.sRTFfilename.clear();
        d.bShowRTFbox = false;
        d.iRTFboxXPosTwips = 400;
        d.iRTFboxYPosTwips = 2800;

        // DesPictures: three staggered pictures in elements 0 to 2
        for (int i = 0; i <= 2; ++i) {
            d.aPictureFilename[i].clear();
            d.aUseTransparentBkg[i] = false;
            d.aStretchPicture[i] = false;
            d.aPictureWidth[i] = 200;
            d.aPictureHeight[i] = 100;
            // Each picture is offset by 100 twips in both directions: elements 0, 1 and 2 get X
            // 240, 340, 440 and Y 1140, 1240, 1340. The sum is an int, so the cast makes the
            // narrowing to 16 bits explicit; the values are far below 32767.
            d.aPictureXPosTwips[i] = qint16(240 + 100 * i);
            d.aPictureYPosTwips[i] = qint16(1140 + 100 * i);
        }
        d.iDesPicturesTransparentColorNr = 8;

        // DesPicturesAnim: the count empties the list; the file names stay
        d.iNrAnimPictures = 0;
        d.bDesPicturesAnimStretchPicture = false;
        d.iDesPicturesAnimPictureWidth = 200;
        d.iDesPicturesAnimPictureHeight = 100;
        d.iDesPicturesAnimPictureXPosTwips = 540;
        d.iDesPicturesAnimPictureYPosTwips = 1440;
        d.iIntervalSeconds = 5;

        // DesLogotype, DesPercentGauge, DesSound
        d.sLogotypeFilename.clear();
        d.bDesLogotypeUseTransparentBkg = false;
        d.iDesLogotypeTransparentColorNr = 8;
        d.iLogotypeAlignment = 3;
        d.iLogotypeWMFWidth = 200;
        d.iLogotypeWMFHeight = 50;
        d.iGaugeAlignmentH = 2;
        d.iGaugeAlignmentV = 2;
        d.sBackSoundFilename.clear();

        m.bProjectNameTyped = false;
    });

    // 10. and 11. Design view drag state, canvas visibility and redraw: window only.

    // 12. Empty file list and project texts.
    runStep(12, [&] {
        // The values kept about the list, bFileListHasExeDllOcx and nFileListInfoFiles, were
        // already reset in steps 4 and 9; the sort settings of step 3 remain.
        m.ListViewFiles.rows.clear();
        m.tProjectName.clear();
        m.tDestinationDirectory.clear();
        m.tNotes.clear();
        m.editRegistryList.clear();
        m.editINIList.clear();
        m.TmpCtrl.clear();
    });

    // 13. Dialog selection: Welcome, Destination folder and Installation completed.
    runStep(13, [&] {
        // 1 is selected and 0 is not. A dialog added later needs a line here, or it keeps the
        // selection of the previous project.
        m.cWelcomeDlg = 1;
        m.cGeneralInfoDlg = 0;
        m.cGeneralInfoDlg2 = 0;
        m.cLicenseInfoDlg = 0;
        m.cLicenseInfoRtfDlg = 0;
        m.cPasswordDlg = 0;
        m.cNameCompanyDlg = 0;
        m.cDestinationDlg = 1;
        m.cDestinationDriveDlg = 0;
        m.cSelectProgGroup = 0;
        m.cUserOptions = 0;
        m.cStartInstallDlg = 0;
        m.cInstallCompletedDlg = 1;
    });

    // 14. Own dialog style without swapping the picture, standard background.
    runStep(14, [&] {
        // Off before the style is set and on again after it, so that the style change does not
        // replace the picture chosen in step 7, while later style changes may swap it again.
        m.bAutoChangeOfDialogBoxPictureAllowed = false;
        m.oDlgStyleOrvane = true;
        m.oDlgStyleWindowsInstaller = false;
        m.bAutoChangeOfDialogBoxPictureAllowed = true;
        m.oDlgColorSystem = true;
        m.oDlgColorWhite = false;
    });

    // 15. Preview of the standard picture; an unreadable file leaves the preview as it was.
    runStep(15, [&] {
        // An empty P means step 7 did not get that far. The project data keeps the path even when
        // the file cannot be read; only the preview depends on this check.
        if (!P.isEmpty() && pictureFileReadable(P)) m.PictureDlgBitmap = P;
    });

    // 16. No component in use.
    runStep(16, [&] {
        for (int n = 1; n <= 9; ++n) {
            // Clearing comes first because the click reads cComp[n]: with 0 in it, the row ends up
            // disabled. The other order would set the row by the previous project's check box.
            ClearComponent(static_cast<std::size_t>(n));
            componentCheckBoxClicked(n);
        }
    });

    // 17. Recent destination folders.
    runStep(17, [&] {
        // The indexes 0 to 4 cover the five elements declared in OV_PROJECT_STATE_FIELDS; change
        // the two together.
        for (int i = 0; i <= 4; ++i)
            d.aRecentDestinationDirs[i].clear();
    });

    // 18. The author's own defaults for new projects.
    runStep(18, [] { ProjectDefaultSettings::ApplyDefaultSettings(); });

    // 19. Component column, design canvas placement (window only), status bar.
    runStep(19, [] {
        // Both calls come after step 18, so they work on the final values, the user's own defaults
        // included.
        ShowHideComponentColumn();
        UpdateStatusBar();
    });

    // 20. Setting the controls above counts as editing; the new project is unchanged.
    d.bProjectChanged = false;
    // Sent last, so listeners read the finished project and not a half reset one. MarksProject::No
    // keeps this announcement from setting the flag cleared just above. Both lines stand outside
    // runStep and so also run after a skipped step.
    announceChange(ModelPart::All, MarksProject::No);
}

} // namespace ov::MainForm
