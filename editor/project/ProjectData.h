#pragma once
// Implemented in ProjectData.cpp.
// The project data block: one set of global fields, read and written directly by every part
// of the editor; it exists once, from start to end of the editor, on the user-interface
// thread. The main window's own project state is in MainFormState.h, its file list in
// FileListView.h and the core halves of its methods in MainFormCore.h, so a unit that reads
// only those does not depend on the fields below.

#include <QString>
#include <QtGlobal>

#include <array>

// The fields of the project data block in declaration order, as
// F(type, name) for a single field and A(type, name, upperBound) for an array indexed
// 0..upperBound (held as std::array of upperBound + 1 elements). One list feeds both the
// structure and dumpProjectData(), so the dump can never miss a field.
#define OV_PROJECT_DATA_FIELDS(F, A)                                                                                   \
    /* Project and working state */                                                                                    \
    F(QString, sProjectFilePath)                                                                                       \
    F(bool, bProjectChanged)                                                                                           \
    F(bool, bFileListHasExeDllOcx)                                                                                     \
    F(QString, sLastAddFolderDir)                                                                                      \
    A(QString, aRecentDestinationDirs, 5)                                                                              \
    F(qint32, nFileListInfoFiles)                                                                                      \
    F(QString, sCreatationDestDir)                                                                                     \
    F(QString, sLastDir_Create_CdCompress)                                                                             \
    F(QString, sLastDir_Create_CdTree)                                                                                 \
    F(QString, sLastDir_Create_Internet)                                                                               \
    F(QString, sLastDir_Create_USB)                                                                                    \
    /* Build settings */                                                                                               \
    F(qint16, iTargetMedia)                                                                                            \
    F(qint16, iTargetOperatingSystem)                                                                                  \
    F(bool, bCompressFiles)                                                                                            \
    F(qint16, iCompressionKeepCompressedFilesOneAndOne)                                                                \
    /* Version information */                                                                                          \
    F(QString, sCompanyName)                                                                                           \
    F(QString, sProductName)                                                                                           \
    F(QString, sDescription)                                                                                           \
    F(QString, sVersionCopyright)                                                                                      \
    F(QString, sProductVersion)                                                                                        \
    F(QString, sXProductVersionFName)                                                                                  \
    F(QString, sComments)                                                                                              \
    F(bool, bSaveVerInfoInSetupPackage)                                                                                \
    /* Program group */                                                                                                \
    F(QString, sProgramGroup)                                                                                          \
    F(QString, sProgramGroupSubMenu)                                                                                   \
    F(bool, bProgramGroup_CurrentUser)                                                                                 \
    F(bool, bProgramGroup_AllUsers)                                                                                    \
    F(bool, bProgramGroup_UserChoice)                                                                                  \
    F(QString, sProgramGroup_MainProgram)                                                                              \
    F(bool, bProgramGroup_MainProgram_NotRelevant)                                                                     \
    /* Installation options */                                                                                         \
    F(QString, sSetupName)                                                                                             \
    F(bool, bDeleteProgGroup)                                                                                          \
    F(bool, bRestartWindows)                                                                                           \
    F(bool, bNeverRestartWindows)                                                                                      \
    F(bool, bCreateAutorunFile)                                                                                        \
    F(bool, bAllowSetupOnRemovableMedia)                                                                               \
    F(bool, bUninstallSupport)                                                                                         \
    F(bool, bCreateUninstallIcon)                                                                                      \
    F(bool, bExpandVariablesInRegistryKeys)                                                                            \
    F(bool, bExpandVariablesInDialogBoxes)                                                                             \
    F(bool, bRegistration_DisplayFilenames)                                                                            \
    F(bool, bFileExistsBox_ShowVerInfo)                                                                                \
    F(qint16, iNeverReplaceExistingFonts)                                                                              \
    F(bool, bMDAHiddenInstall)                                                                                         \
    F(bool, bMDAAskUser)                                                                                               \
    F(QString, sLanguageFile)                                                                                          \
    /* Uninstall entry in the list of installed programs */                                                            \
    F(QString, sUni_Publisher)                                                                                         \
    F(QString, sUni_ProductName)                                                                                       \
    F(QString, sUni_Version)                                                                                           \
    F(QString, sUni_URLSupport)                                                                                        \
    F(QString, sUni_URLUpdates)                                                                                        \
    F(QString, sUni_Icon)                                                                                              \
    /* Target Windows versions, bitness and memory */                                                                  \
    F(bool, bTargetOS_Win98)                                                                                           \
    F(bool, bTargetOS_WinME)                                                                                           \
    F(bool, bTargetOS_Win2000)                                                                                         \
    F(bool, bTargetOS_WinXP)                                                                                           \
    F(bool, bTargetOS_WinVista)                                                                                        \
    F(bool, bTargetOS_Win7)                                                                                            \
    F(bool, bTargetOS_Win8)                                                                                            \
    F(bool, bTargetOS_Win10)                                                                                           \
    F(bool, bTargetOS_Win11)                                                                                           \
    F(bool, bTargetOS_WarnIfWrong)                                                                                     \
    F(bool, bTargetOS_StopIfWrong)                                                                                     \
    F(qint16, iBitness_UserProg_32or64)                                                                                \
    F(bool, bBitness_PreventChooseOfWrongDir)                                                                          \
    F(bool, bBitness_Both32And64bitFilesIncluded)                                                                      \
    F(qint16, iPhysicalMemory_Required_Index)                                                                          \
    F(bool, bPhysicalMemory_StopInstallationIfNotEnough)                                                               \
    /* Self-extracting package and upload */                                                                           \
    F(QString, sSelfExtractFilename)                                                                                   \
    F(QString, sSelfExtractIconFilename)                                                                               \
    F(bool, bSelfExtractToWinTemp)                                                                                     \
    F(QString, sFTPTransferServer)                                                                                     \
    F(QString, sFTPTransferServerPath)                                                                                 \
    F(qint32, lFTPTransferPortNumber)                                                                                  \
    F(QString, sFTPTransferUsername)                                                                                   \
    F(QString, sFTPTransferPassword)                                                                                   \
    /* Code signing of the self-extracting program */                                                                  \
    F(bool, bSignSelfExtractFile)                                                                                      \
    F(QString, sSignerProgram)                                                                                         \
    F(bool, bSignUsbToken)                                                                                             \
    F(QString, sSignPFXFilename)                                                                                       \
    F(QString, sSignSPCFilename)                                                                                       \
    F(QString, sSignPVKFilename)                                                                                       \
    F(QString, sSignHash)                                                                                              \
    F(QString, sSignP)                                                                                                 \
    F(QString, sSignURL)                                                                                               \
    F(qint16, iSignTimeStampSystem)                                                                                    \
    F(qint16, iSignShaAlgorithm)                                                                                       \
    /* .NET Framework requirement */                                                                                   \
    F(bool, bNET_TestIfInstalled)                                                                                      \
    F(bool, bNET_ver10)                                                                                                \
    F(bool, bNET_ver11)                                                                                                \
    F(bool, bNET_ver20)                                                                                                \
    F(bool, bNET_ver30)                                                                                                \
    F(bool, bNET_ver35)                                                                                                \
    F(bool, bNET_ver40)                                                                                                \
    F(bool, bNET_ver45)                                                                                                \
    F(bool, bNET_ver45_1)                                                                                              \
    F(bool, bNET_ver45_2)                                                                                              \
    F(bool, bNET_ver46)                                                                                                \
    F(bool, bNET_ver46_1)                                                                                              \
    F(bool, bNET_ver46_2)                                                                                              \
    F(bool, bNET_ver47)                                                                                                \
    F(bool, bNET_ver47_1)                                                                                              \
    F(bool, bNET_ver47_2)                                                                                              \
    F(bool, bNET_ver48)                                                                                                \
    F(bool, bNET_WarnIfNoNET)                                                                                          \
    F(bool, bNET_StopIfNoNET)                                                                                          \
    F(bool, bNET_DownloadAndInstallIfNoNET)                                                                            \
    F(QString, sNET_DownloadURL)                                                                                       \
    F(QString, sNET_Parameters)                                                                                        \
    F(qint16, iNET_Language)                                                                                           \
    /* Programs, document and scripts around the installation */                                                       \
    F(QString, sAppFileName1)                                                                                          \
    F(QString, sAppFileName2)                                                                                          \
    F(QString, sAppParam1)                                                                                             \
    F(QString, sAppParam2)                                                                                             \
    F(bool, bDoNotRunIfInUse)                                                                                          \
    F(bool, bRunAppAfterShowCheckBox)                                                                                  \
    F(QString, sRunAppAfterCheckBoxText)                                                                               \
    F(QString, sDocFileName)                                                                                           \
    F(bool, bShowDocAfterShowCheckBox)                                                                                 \
    F(QString, sShowDocAfterCheckBoxText)                                                                              \
    F(bool, bUseInternalRTFBox)                                                                                        \
    F(QString, sInternalRTFBoxDlgTitle)                                                                                \
    F(QString, sRunScriptBefore)                                                                                       \
    F(QString, sRunScriptAfter)                                                                                        \
    F(QString, sRegisterFileList)                                                                                      \
    /* Setup dialog boxes: general dialogs */                                                                          \
    F(QString, sWelcomeDlgTitle)                                                                                       \
    F(QString, sGeneralDlgTitle)                                                                                       \
    F(QString, sGeneralDlgTitle2)                                                                                      \
    F(QString, sStartInstallDlgTitle)                                                                                  \
    F(QString, sInstallCompleteDlgTitle)                                                                               \
    F(QString, sWelcomeDlgText)                                                                                        \
    F(QString, sGeneralDlgText)                                                                                        \
    F(QString, sGeneralDlgText2)                                                                                       \
    F(QString, sStartInstallDlgText)                                                                                   \
    F(QString, sInstallCompleteDlgText)                                                                                \
    /* Dialog pictures (full paths) */                                                                                 \
    F(QString, sWelcomeDlgBitmap)                                                                                      \
    F(QString, sGeneralDlgBitmap)                                                                                      \
    F(QString, sGeneralDlgBitmap2)                                                                                     \
    F(QString, sStartInstallDlgBitmap)                                                                                 \
    F(QString, sInstallCompleteDlgBitmap)                                                                              \
    F(QString, sNameCompanyDlgBitmap)                                                                                  \
    F(QString, sUserOptionsDlgBitmap)                                                                                  \
    F(QString, sUninstallDlgBitmap)                                                                                    \
    /* Licence agreement */                                                                                            \
    F(QString, sLicenseTitle)                                                                                          \
    F(QString, sLicenseText)                                                                                           \
    F(QString, sLicenseFootText)                                                                                       \
    F(QString, sLicenseTitleRtf)                                                                                       \
    F(QString, sLicenseFootTextRtf)                                                                                    \
    F(QString, sLicenseFilenameRtf)                                                                                    \
    /* Install password and name and company dialog */                                                                 \
    F(QString, sPasswordDialogText)                                                                                    \
    F(QString, sCorrectPassword)                                                                                       \
    F(bool, bNameCompanyExtendedInfo)                                                                                  \
    F(bool, bAskRegionAndZip)                                                                                          \
    F(bool, bGetNameCompanyFromRegistry)                                                                               \
    /* Destination folder and drive dialogs */                                                                         \
    F(bool, bDestDirShowSizeInfo)                                                                                      \
    F(bool, bDestDirShowSizeInfoButton)                                                                                \
    F(bool, bDestDirMustInstallToFolder)                                                                               \
    F(bool, bWarnIfDestDirExists)                                                                                      \
    F(bool, bDestDriveShowSizeInfo)                                                                                    \
    F(bool, bDestDriveShowSizeInfoButton)                                                                              \
    F(bool, bDestDriveShowNetworkDrives)                                                                               \
    /* User options dialog (options 1 to 9) */                                                                         \
    F(QString, sUserOptionsDlgTitle)                                                                                   \
    F(QString, sUserOptionsDlgText)                                                                                    \
    F(bool, bUseRadioButtons)                                                                                          \
    A(QString, aOptionText, 10)                                                                                        \
    A(qint16, aOptionVisible, 10)                                                                                      \
    A(qint16, aOptionChecked, 10)                                                                                      \
    /* User data and user variables */                                                                                 \
    F(QString, sUserCompany)                                                                                           \
    F(QString, sUserName)                                                                                              \
    F(QString, sUserAddress)                                                                                           \
    F(QString, sUserRegion)                                                                                            \
    F(QString, sUserZipCode)                                                                                           \
    F(QString, sUserPhone)                                                                                             \
    F(QString, sUserFax)                                                                                               \
    F(QString, sUseremail)                                                                                             \
    F(QString, sReg1)                                                                                                  \
    F(QString, sReg2)                                                                                                  \
    F(QString, sReg3)                                                                                                  \
    F(QString, sReg4)                                                                                                  \
    F(QString, sReg5)                                                                                                  \
    /* Updates */                                                                                                      \
    F(bool, bHandleUpdate)                                                                                             \
    F(QString, sUpdateReferenceFile)                                                                                   \
    F(qint16, iAdvUpdateRegHKEYIndex)                                                                                  \
    F(QString, sAdvUpdateRegSubKey)                                                                                    \
    F(QString, sAdvUpdateRegValueName)                                                                                 \
    F(bool, bAdvUpdateRegAlwaysUseUserDefKey)                                                                          \
    /* Separate destination folders for the installing user and for all users */                                       \
    F(bool, bUD_WinUserDirs_ActivateFunction)                                                                          \
    F(bool, bUD_EndUserCanChangeFolders)                                                                               \
    F(QString, sUD_OptionText1_CurrentUser)                                                                            \
    F(QString, sUD_OptionText2_AllUsers)                                                                               \
    F(QString, sUD_DestinationFolder1_CurrentUser)                                                                     \
    F(QString, sUD_DestinationFolder2_AllUsers)                                                                        \
    F(QString, sUD_AdditionalInfo1_CurrentUser)                                                                        \
    F(QString, sUD_AdditionalInfo2_AllUsers)                                                                           \
    F(bool, bUD_Default1_CurrentUser)                                                                                  \
    F(bool, bUD_Default2_AllUsers)                                                                                     \
    /* Setup screen: DesScreen */                                                                                      \
    F(bool, bScreenUserScreen)                                                                                         \
    F(bool, bNoScreen)                                                                                                 \
    F(bool, bSetSizePercent)                                                                                           \
    F(bool, bSetSizeAbsolute)                                                                                          \
    F(qint16, iUser_DesSizeInPercent)                                                                                  \
    F(QString, sUser_DesWidth)                                                                                         \
    F(QString, sUser_DesHeight)                                                                                        \
    F(QString, sUser_DesMinWidth)                                                                                      \
    F(qint16, iUser_ScreenPosition)                                                                                    \
    F(bool, bUser_ShowCap)                                                                                             \
    F(QString, sUser_Cap)                                                                                              \
    /* DesBackground */                                                                                                \
    F(qint16, iDesBackgroundType)                                                                                      \
    F(qint32, lBackColor1)                                                                                             \
    F(qint32, lBackColor2)                                                                                             \
    F(qint16, iBlendDirection)                                                                                         \
    F(QString, sBlendDepth)                                                                                            \
    F(QString, sDesBackgroundPictureFilename)                                                                          \
    F(bool, bDesBackgroundStretchPicture)                                                                              \
    /* DesTitle and DesTitleUnderline */                                                                               \
    F(QString, sTitleText)                                                                                             \
    F(qint32, lTitleForeColor)                                                                                         \
    F(qint16, iTitleAlignment)                                                                                         \
    F(bool, bTitleShadow)                                                                                              \
    F(QString, sTitleCharInterSpace)                                                                                   \
    F(QString, sTitleFontName)                                                                                         \
    F(qint16, iTitleFontSize)                                                                                          \
    F(bool, bTitleFontBold)                                                                                            \
    F(bool, bTitleFontItalic)                                                                                          \
    F(qint16, iUnderlineType)                                                                                          \
    F(qint32, lUnderlineColor1)                                                                                        \
    F(qint32, lUnderlineColor2)                                                                                        \
    F(qint16, iUnderlineHeight)                                                                                        \
    F(qint16, iUnderlineTextOnly)                                                                                      \
    /* DesSubTitle */                                                                                                  \
    F(QString, sSubTitleText)                                                                                          \
    /* DesTextBox */                                                                                                   \
    F(QString, sBoxTitle)                                                                                              \
    F(QString, sBoxText)                                                                                               \
    F(qint32, lBoxBackColor)                                                                                           \
    F(bool, bBoxUseBackColor)                                                                                          \
    F(qint16, iBoxWidth)                                                                                               \
    F(qint16, iBoxHeight)                                                                                              \
    F(bool, bShowTextBox)                                                                                              \
    F(bool, bBoxCenter)                                                                                                \
    F(bool, bBoxPlaceBelowTitle)                                                                                       \
    F(qint16, iBoxXPosTwips)                                                                                           \
    F(qint16, iBoxYPosTwips)                                                                                           \
    F(QString, sBoxTitleFontName)                                                                                      \
    F(qint16, iBoxTitleFontSize)                                                                                       \
    F(bool, bBoxTitleFontBold)                                                                                         \
    F(bool, bBoxTitleFontItalic)                                                                                       \
    F(qint32, lBoxTitleColor)                                                                                          \
    F(QString, sBoxTextFontName)                                                                                       \
    F(qint16, iBoxTextFontSize)                                                                                        \
    F(bool, bBoxTextFontBold)                                                                                          \
    F(bool, bBoxTextFontItalic)                                                                                        \
    F(qint32, lBoxTextColor)                                                                                           \
    /* DesRTFbox */                                                                                                    \
    F(qint16, iRTFboxWidth)                                                                                            \
    F(qint16, iRTFboxHeight)                                                                                           \
    F(qint32, lRTFboxBackColor)                                                                                        \
    F(QString, sRTFfilename)                                                                                           \
    F(bool, bShowRTFbox)                                                                                               \
    F(qint16, iRTFboxXPosTwips)                                                                                        \
    F(qint16, iRTFboxYPosTwips)                                                                                        \
    /* DesPictures: element i holds picture i + 1; element 3 is never used */                                          \
    A(QString, aPictureFilename, 3)                                                                                    \
    A(bool, aUseTransparentBkg, 3)                                                                                     \
    A(bool, aStretchPicture, 3)                                                                                        \
    A(qint16, aPictureWidth, 3)                                                                                        \
    A(qint16, aPictureHeight, 3)                                                                                       \
    A(qint16, aPictureXPosTwips, 3)                                                                                    \
    A(qint16, aPictureYPosTwips, 3)                                                                                    \
    F(qint16, iDesPicturesTransparentColorNr)                                                                          \
    F(qint16, iHidePicturesWhenDialogsShowed)                                                                          \
    /* DesPicturesAnim: element i holds picture i + 1 */                                                               \
    A(QString, aDesPicturesAnimP, 20)                                                                                  \
    F(qint16, iNrAnimPictures)                                                                                         \
    F(bool, bDesPicturesAnimStretchPicture)                                                                            \
    F(qint16, iDesPicturesAnimPictureWidth)                                                                            \
    F(qint16, iDesPicturesAnimPictureHeight)                                                                           \
    F(qint16, iDesPicturesAnimPictureXPosTwips)                                                                        \
    F(qint16, iDesPicturesAnimPictureYPosTwips)                                                                        \
    F(qint16, iIntervalSeconds)                                                                                        \
    /* DesLogotype, DesPercentGauge and DesSound */                                                                    \
    F(QString, sLogotypeFilename)                                                                                      \
    F(bool, bDesLogotypeUseTransparentBkg)                                                                             \
    F(qint16, iDesLogotypeTransparentColorNr)                                                                          \
    F(qint16, iLogotypeAlignment)                                                                                      \
    F(qint16, iLogotypeWMFWidth)                                                                                       \
    F(qint16, iLogotypeWMFHeight)                                                                                      \
    F(qint16, iGaugeAlignmentH)                                                                                        \
    F(qint16, iGaugeAlignmentV)                                                                                        \
    F(QString, sBackSoundFilename)                                                                                     \
    /* Components 1 to 9 (element 0 unused); in use, name and folder are main-window state */                          \
    A(QString, aCompText, 9)                                                                                           \
    A(qint16, aCompDefault, 9)                                                                                         \
    A(qint16, aCompCanChangeDir, 9)                                                                                    \
    A(qint16, aCompMustAlwaysBeInstalled, 9)                                                                           \
    A(qint16, aCompAdvOnlyUpdate, 9)                                                                                   \
    A(QString, aCompAdvUpdateRefFile, 9)                                                                               \
    A(QString, aCompAdvUpdateInfoBoxTitle, 9)                                                                          \
    A(QString, aCompAdvUpdateInfoBoxText, 9)

namespace ov {

#define OV_PROJECT_DATA_DECLARE_FIELD(type, name) type name{};
#define OV_PROJECT_DATA_DECLARE_ARRAY(type, name, upper) std::array<type, (upper) + 1> name{};

// The project data block. Text is held with CR LF line breaks; colours are
// red + 256 * green + 65536 * blue. Fields have no meaningful value until the first
// MainForm::ResetProjectToDefaults().
struct ProjectData {
    OV_PROJECT_DATA_FIELDS(OV_PROJECT_DATA_DECLARE_FIELD, OV_PROJECT_DATA_DECLARE_ARRAY)
};

#undef OV_PROJECT_DATA_DECLARE_FIELD
#undef OV_PROJECT_DATA_DECLARE_ARRAY

// The single instance.
ProjectData& projectData();

// Every field of the project data block as "name = value" lines in declaration order: texts
// quoted (CR, LF, tab, quote and backslash escaped), yes/no as "yes"/"no", array elements as
// "name(index) = value".
QString dumpProjectData();

} // namespace ov
