/*
 * Keeps the data behind the setup's dialog boxes as one macro list and turns that list into a
 * plain struct. The list is given two macro names, F for a single value and A for an array with
 * its length, so the same entries can be expanded for another purpose by passing other macros.
 * dialogsData() hands out a reference, so a change made through it reaches the shared block and
 * not a copy. The project file table stores the addresses of these same members, so a value loaded
 * or edited is found in one place.
 */
#pragma once
// Implemented in ProjectData.cpp.
// The texts and settings of the setup's dialog boxes: general dialogs and their pictures,
// licence, password, destination, user options, user data and variables, updates and the
// per-user destination folders.
// A group of the project data block (ProjectData.h); a unit includes only the groups it reads.

#include "editor/project/ProjectDataGroup.h"

#include <QString>
#include <QtGlobal>

// The group's fields in declaration order, as in OV_PROJECT_DATA_FIELDS.
#define OV_PROJECT_DIALOGS_FIELDS(F, A)                                                                                \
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
    F(bool, bUD_Default2_AllUsers)

namespace ov {

// Has no members written by hand: a field is added, renamed or removed in the list above, and the
// struct follows. A new field must also get a key in the project file table
// (ProjectFileFormat.cpp), as that table names its fields one by one and does not walk this list.
// The type in the list has to fit the builder call used there: a QString for texts and pictures, a
// bool for yes/no keys, a qint16 for plain numbers.
struct ProjectDialogsData {
    // Expands the list once, F giving a single member and A an array member. The headings inside
    // the list are block comments because its lines are joined by backslashes; a line comment
    // there would swallow the entries after it. The three option arrays have length 10 so that
    // options 1 to 9 can be indexed by their own number: option 9 is element 9, and element 0 is
    // not used by the project file table. Shrinking them to 9 would put the last option out of
    // range.
    OV_PROJECT_DIALOGS_FIELDS(OV_PROJECT_DATA_DECLARE_FIELD, OV_PROJECT_DATA_DECLARE_ARRAY)
};

// This group of the single project data block.
ProjectDialogsData& dialogsData();

} // namespace ov
