/*
 * Holds the option values of the project as one plain struct whose members come from a single
 * macro list. The list names each field once with its type and leaves it to the macros passed in
 * as F and A to decide what becomes of an entry; here they declare the members. Code reaches the
 * values through optionsData(), which returns a reference to the one shared instance, so a value
 * written by one unit is seen by the others. A new option is added as one more entry in the list,
 * and the struct follows by itself.
 */
#pragma once
// Implemented in ProjectData.cpp.
// The project's options: version information, program group, installation and uninstall
// options, target Windows, self-extracting package and upload, signing, .NET and the programs
// run around the installation.
// A group of the project data block (ProjectData.h); a unit includes only the groups it reads.

#include "editor/project/ProjectDataGroup.h"

#include <QString>
#include <QtGlobal>

// The group's fields in declaration order, as in OV_PROJECT_DATA_FIELDS.
#define OV_PROJECT_OPTIONS_FIELDS(F, A)                                                                                \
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
    F(QString, sRegisterFileList)

namespace ov {

// Plain data without any checks: nothing here ties related fields together. bRestartWindows and
// bNeverRestartWindows, or the three bProgramGroup_ choices, are independent bools, so the code
// that writes them has to keep them consistent. Work on the reference from optionsData(); a copy
// of the struct is detached, and changes to it do not reach the project. sFTPTransferServer and
// its neighbours are stored as entered, and lFTPTransferPortNumber is 32 bits wide because ports
// go up to 65535, beyond the 32767 that a qint16 can hold.
struct ProjectOptionsData {
    OV_PROJECT_OPTIONS_FIELDS(OV_PROJECT_DATA_DECLARE_FIELD, OV_PROJECT_DATA_DECLARE_ARRAY)
};

// This group of the single project data block.
ProjectOptionsData& optionsData();

} // namespace ov
