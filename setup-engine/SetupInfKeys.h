/*
 * Gives names to the text of the setup files' sections, keys and fixed values, so that writer and
 * reader share one spelling. A lookup pairs a constant from the namespace section with one from
 * the namespace called after that section, as in value(section::Media, Media::TargetMedia), and
 * hands both to SetupOptions. The compiler can't tell a section from a key, since both are plain
 * character arrays, so a mixed pair compiles and simply names an entry that isn't there. Being
 * inline constexpr, each constant is one object across all sources that include the header and
 * needs no source file of its own.
 */
#pragma once
// The names in OVSETUP.INF and FILELIST.INF, shared by the editor's builder, which writes them, and
// the setup engine and its setup screen, which read them: a name changed here changes on both
// sides. Every section of both files is here, and every key the engine reads; the builder's other
// keys are read by no code of ours. Header-only, as FileRowRules.h.

namespace ovsetup::inf {

// The last line of both files; what follows it is never read.
inline constexpr char EndLine[] = "-(EOF)-";
// Closes a free-text block (the script, registry, INI and register-file sections, the file list).
inline constexpr char BlockEnd[] = "....";

// [ID] of both files: App names the program, FileType the kind of file.
inline constexpr char AppName[] = "Orvane";
// A value, not a name to look up: it stands under the key ID::FileType in OVSETUP.INF, as
// FileListFileType does in FILELIST.INF. Both files carry the same App, so this value is what
// tells them apart.
inline constexpr char OptionsFileType[] = "Options";
// The same text as section::FileList, but in another role; a change to one must not be carried
// over to the other.
inline constexpr char FileListFileType[] = "FileList";

// The sections of OVSETUP.INF in the order the builder writes them; FILELIST.INF has [Origin],
// [ID] and [FileList].
namespace section {
// From here on each identifier repeats its text letter for letter, so a search for a name seen in
// a file also finds its uses in the code. Keep the two equal when adding one. The constants sit in
// their own namespace because ID, Version, Media and others are also namespaces of keys below, and
// C++ doesn't allow a variable and a namespace of one name in the same scope.
inline constexpr char Origin[] = "Origin";
inline constexpr char ID[] = "ID";
// Created has no namespace of keys below, which means that the engine reads no key from it. The
// same goes for TargetOS, Memory, NET, Databases and Updates.
inline constexpr char Created[] = "Created";
inline constexpr char ProjectName[] = "ProjectName";
inline constexpr char Version[] = "Version";
inline constexpr char Media[] = "Media";
inline constexpr char Compression[] = "Compression";
inline constexpr char InstallDirectories[] = "InstallDirectories";
inline constexpr char ProgramGroup[] = "ProgramGroup";
inline constexpr char ShortcutOptions[] = "ShortcutOptions";
inline constexpr char InstallOptions[] = "InstallOptions";
inline constexpr char UninstallSupportInformation[] = "UninstallSupportInformation";
inline constexpr char UninstallLogFile[] = "UninstallLogFile";
inline constexpr char TargetOS[] = "TargetOS";
inline constexpr char Bitness32Or64[] = "Bitness32Or64";
inline constexpr char Memory[] = "Memory";
inline constexpr char NET[] = "NET";
inline constexpr char Language[] = "Language";
inline constexpr char Databases[] = "Databases";
inline constexpr char RunAppAfter[] = "RunAppAfter";
inline constexpr char ShowDocAfter[] = "ShowDocAfter";
inline constexpr char FontOptions[] = "FontOptions";
inline constexpr char DialogBoxes[] = "DialogBoxes";
inline constexpr char DialogBoxData[] = "DialogBoxData";
// Starts with the whole text of DialogBoxData, so section names have to be compared in full; a
// test of the beginning alone would take one section for the other. DesTitle with
// DesTitleUnderline and DesPictures with DesPicturesAnim are pairs of the same kind.
inline constexpr char DialogBoxData_UserOptionsDlg[] = "DialogBoxData_UserOptionsDlg";
inline constexpr char LicenseData[] = "LicenseData";
inline constexpr char RegPrivateVar[] = "RegPrivateVar";
inline constexpr char Updates[] = "Updates";
inline constexpr char WinUserDirs[] = "WinUserDirs";
inline constexpr char DesScreen[] = "DesScreen";
inline constexpr char DesBackground[] = "DesBackground";
inline constexpr char DesTitle[] = "DesTitle";
inline constexpr char DesTitleUnderline[] = "DesTitleUnderline";
inline constexpr char DesSubTitle[] = "DesSubTitle";
inline constexpr char DesTextBox[] = "DesTextBox";
inline constexpr char DesRTFbox[] = "DesRTFbox";
inline constexpr char DesPictures[] = "DesPictures";
inline constexpr char DesPicturesAnim[] = "DesPicturesAnim";
inline constexpr char DesLogotype[] = "DesLogotype";
inline constexpr char DesPercentGauge[] = "DesPercentGauge";
inline constexpr char DesSound[] = "DesSound";
inline constexpr char Scripts[] = "Scripts";
inline constexpr char RunScriptBefore[] = "RunScriptBefore";
inline constexpr char RunScriptAfter[] = "RunScriptAfter";
inline constexpr char Configuration[] = "Configuration";
// A free-text block: its lines are kept in InfSection::block and not as keys, so there is no
// namespace of keys for it below.
inline constexpr char Registry[] = "Registry";
inline constexpr char INIFiles[] = "INIFiles";
inline constexpr char RegisterFiles[] = "RegisterFiles";
inline constexpr char RegisterFileList[] = "RegisterFileList";
inline constexpr char FileComponents[] = "FileComponents";
// Belongs to OVSETUP.INF and comes before FileList in the order above, so a search by the
// beginning of a name would stop here when asked for FileList.
inline constexpr char FileListInfo[] = "FileListInfo";
// Its rows are "F<k>=" lines, which FileList::parse turns into FileListRow values; the stem F has
// no constant here.
inline constexpr char FileList[] = "FileList";
} // namespace section

// Keys, by section. A numbered key is its stem; the number follows without a blank.
namespace ID {
// The key; AppName above is the value that goes with it.
inline constexpr char App[] = "App";
inline constexpr char FileType[] = "FileType";
} // namespace ID
namespace ProjectName {
// One word in three roles: section::ProjectName is the section, ProjectName the namespace,
// ProjectName::ProjectName the key. Keep the qualifiers: after a using-directive for section, a
// plain ProjectName passed as an argument would be ambiguous. ProgramGroup below is built the same
// way.
inline constexpr char ProjectName[] = "ProjectName";
} // namespace ProjectName
namespace Version {
inline constexpr char CompanyName[] = "CompanyName";
inline constexpr char ProductName[] = "ProductName";
inline constexpr char ProductVersion[] = "ProductVersion";
inline constexpr char XProductVersion[] = "XProductVersion";
} // namespace Version
namespace Media {
inline constexpr char TargetMedia[] = "TargetMedia";
} // namespace Media
namespace Compression {
inline constexpr char KeepCompressedFilesOneAndOne[] = "KeepCompressedFilesOneAndOne";
inline constexpr char PlaceCompressedFilesInFolderSetupFiles[] = "PlaceCompressedFilesInFolderSetupFiles";
inline constexpr char CreateFolderStructureInFolderSetupFiles[] = "CreateFolderStructureInFolderSetupFiles";
} // namespace Compression
namespace InstallDirectories {
inline constexpr char DestinationDirectory[] = "DestinationDirectory";
} // namespace InstallDirectories
namespace ProgramGroup {
inline constexpr char ProgramGroup[] = "ProgramGroup";
inline constexpr char ProgramGroup_AllUsers[] = "ProgramGroup_AllUsers";
inline constexpr char ProgramGroup_CurrentUser[] = "ProgramGroup_CurrentUser";
} // namespace ProgramGroup
namespace Bitness32Or64 {
// Written with a small "or", while the section has "32Or64". SetupOptions ignores case, but a
// comparison that heeds it must use the constant that belongs to the role.
inline constexpr char Bitness_UserProg_32or64[] = "Bitness_UserProg_32or64";
} // namespace Bitness32Or64
namespace Language {
inline constexpr char LanguageFile[] = "LanguageFile";
} // namespace Language
namespace RunAppAfter {
// Numbered from 1.
inline constexpr char AppFileName[] = "AppFileName";
// To form a numbered key, make a std::string of the stem before adding the number as text:
// AppFileName and 2 give "AppFileName2". Adding an int to the array itself compiles but moves a
// pointer, so AppFileName + 2 would read "pFileName".
inline constexpr char ShowCheckBox[] = "ShowCheckBox";
inline constexpr char CheckBoxText[] = "CheckBoxText";
} // namespace RunAppAfter
namespace DialogBoxes {
// The dialog windows' own code has a namespace ov::DialogBoxes. Inside it a plain DialogBoxes
// means that one, so these keys need their full path or an alias of another name there.
inline constexpr char PasswordDlg[] = "PasswordDlg";
inline constexpr char WelcomeDlg[] = "WelcomeDlg";
inline constexpr char GeneralInfoDlg[] = "GeneralInfoDlg";
// The 2 is part of a fixed name and not a number added to a stem; the first dialog is
// GeneralInfoDlg, without a 1.
inline constexpr char GeneralInfoDlg2[] = "GeneralInfoDlg2";
inline constexpr char LicenseInfoDlg[] = "LicenseInfoDlg";
inline constexpr char LicenseInfoRtfDlg[] = "LicenseInfoRtfDlg";
inline constexpr char NameCompanyDlg[] = "NameCompanyDlg";
inline constexpr char UserOptionsDlg[] = "UserOptionsDlg";
inline constexpr char DestinationDlg[] = "DestinationDlg";
inline constexpr char DestinationDriveDlg[] = "DestinationDriveDlg";
inline constexpr char ProgramGroupDlg[] = "ProgramGroupDlg";
inline constexpr char StartInstallDlg[] = "StartInstallDlg";
// Has a "d" that the matching names in DialogBoxData lack: InstallCompletedDlg here,
// InstallCompleteDlgTitle there.
inline constexpr char InstallCompletedDlg[] = "InstallCompletedDlg";
inline constexpr char DlgStyle[] = "DlgStyle";
inline constexpr char DlgColorWhiteBkg[] = "DlgColorWhiteBkg";
inline constexpr char DlgBitmap[] = "DlgBitmap";
} // namespace DialogBoxes
namespace DialogBoxData {
inline constexpr char CorrectPassword[] = "CorrectPassword";
// Don't build these names from the dialog's key. WelcomeDlg plus "Title" happens to fit, but
// GeneralInfoDlg plus "Title" gives "GeneralInfoDlgTitle", where the key is GeneralDlgTitle.
inline constexpr char WelcomeDlgTitle[] = "WelcomeDlgTitle";
inline constexpr char WelcomeDlgText[] = "WelcomeDlgText";
inline constexpr char WelcomeDlgBitmap[] = "WelcomeDlgBitmap";
inline constexpr char GeneralDlgTitle[] = "GeneralDlgTitle";
inline constexpr char GeneralDlgText[] = "GeneralDlgText";
inline constexpr char GeneralDlgBitmap[] = "GeneralDlgBitmap";
// For the second general dialog the 2 comes last, after Title, Text or Bitmap, and not after Dlg.
inline constexpr char GeneralDlgTitle2[] = "GeneralDlgTitle2";
inline constexpr char GeneralDlgText2[] = "GeneralDlgText2";
inline constexpr char GeneralDlgBitmap2[] = "GeneralDlgBitmap2";
inline constexpr char StartInstallDlgTitle[] = "StartInstallDlgTitle";
inline constexpr char StartInstallDlgText[] = "StartInstallDlgText";
inline constexpr char StartInstallDlgBitmap[] = "StartInstallDlgBitmap";
inline constexpr char InstallCompleteDlgTitle[] = "InstallCompleteDlgTitle";
inline constexpr char InstallCompleteDlgText[] = "InstallCompleteDlgText";
inline constexpr char InstallCompleteDlgBitmap[] = "InstallCompleteDlgBitmap";
inline constexpr char LicenseTitle[] = "LicenseTitle";
inline constexpr char LicenseText[] = "LicenseText";
inline constexpr char LicenseFootText[] = "LicenseFootText";
// Title and foot text have a twin ending in Rtf; LicenseText has none.
inline constexpr char LicenseTitleRtf[] = "LicenseTitleRtf";
inline constexpr char LicenseFootTextRtf[] = "LicenseFootTextRtf";
// Spelled with "Dialog" in full, unlike its neighbours with "Dlg".
inline constexpr char PasswordDialogText[] = "PasswordDialogText";
inline constexpr char NameCompanyDlgBitmap[] = "NameCompanyDlgBitmap";
inline constexpr char DestDirShowSizeInfo[] = "DestDirShowSizeInfo";
inline constexpr char DestDirShowSizeInfoButton[] = "DestDirShowSizeInfoButton";
inline constexpr char DestDriveShowNetworkDrives[] = "DestDriveShowNetworkDrives";
inline constexpr char DestDriveShowSizeInfo[] = "DestDriveShowSizeInfo";
inline constexpr char DestDriveShowSizeInfoButton[] = "DestDriveShowSizeInfoButton";
// DialogBoxes has no key for a dialog of this name; only the bitmap is named here.
inline constexpr char UninstallDlgBitmap[] = "UninstallDlgBitmap";
} // namespace DialogBoxData
namespace DialogBoxData_UserOptionsDlg {
inline constexpr char UseRadioButtons[] = "UseRadioButtons";
inline constexpr char UserOptionsDlgTitle[] = "UserOptionsDlgTitle";
inline constexpr char UserOptionsDlgText[] = "UserOptionsDlgText";
inline constexpr char UserOptionsDlgBitmap[] = "UserOptionsDlgBitmap";
// Numbered 1 to 9.
inline constexpr char OptionText[] = "OptionText";
// Shares its number with OptionText and OptionChecked: option 3 is described by OptionText3,
// OptionVisible3 and OptionChecked3.
inline constexpr char OptionVisible[] = "OptionVisible";
inline constexpr char OptionChecked[] = "OptionChecked";
} // namespace DialogBoxData_UserOptionsDlg
namespace WinUserDirs {
inline constexpr char UD_WinUserDirs_ActivateFunction[] = "UD_WinUserDirs_ActivateFunction";
inline constexpr char UD_EndUserCanChangeFolders[] = "UD_EndUserCanChangeFolders";
// The digits inside these names are fixed: 1 goes with CurrentUser and 2 with AllUsers. They
// aren't stems to be numbered, and UD_Default2_AllUsers has no partner with a 1.
inline constexpr char UD_OptionText1_CurrentUser[] = "UD_OptionText1_CurrentUser";
inline constexpr char UD_OptionText2_AllUsers[] = "UD_OptionText2_AllUsers";
inline constexpr char UD_DestinationFolder1_CurrentUser[] = "UD_DestinationFolder1_CurrentUser";
inline constexpr char UD_DestinationFolder2_AllUsers[] = "UD_DestinationFolder2_AllUsers";
inline constexpr char UD_AdditionalInfo1_CurrentUser[] = "UD_AdditionalInfo1_CurrentUser";
inline constexpr char UD_AdditionalInfo2_AllUsers[] = "UD_AdditionalInfo2_AllUsers";
inline constexpr char UD_Default2_AllUsers[] = "UD_Default2_AllUsers";
} // namespace WinUserDirs
namespace LicenseData {
inline constexpr char UserCompany[] = "UserCompany";
inline constexpr char UserName[] = "UserName";
inline constexpr char UserAddress[] = "UserAddress";
inline constexpr char UserRegion[] = "UserRegion";
inline constexpr char UserZipCode[] = "UserZipCode";
inline constexpr char UserPhone[] = "UserPhone";
inline constexpr char UserFax[] = "UserFax";
// The one key of this section with a small letter after "User"; it matters wherever case is
// compared.
inline constexpr char Useremail[] = "Useremail";
} // namespace LicenseData
namespace RegPrivateVar {
// Numbered Reg1 to Reg5.
inline constexpr char Reg[] = "Reg";
} // namespace RegPrivateVar
namespace DesScreen {
inline constexpr char DesWidth[] = "DesWidth";
inline constexpr char DesHeight[] = "DesHeight";
inline constexpr char SetUserDimensions[] = "SetUserDimensions";
inline constexpr char SetSizePercent[] = "SetSizePercent";
inline constexpr char SetSizeAbsolute[] = "SetSizeAbsolute";
inline constexpr char User_DesSizeInPercent[] = "User_DesSizeInPercent";
// Separate from DesWidth above: the prefix User_ makes another key, so reading one never stands in
// for the other.
inline constexpr char User_DesWidth[] = "User_DesWidth";
inline constexpr char User_DesHeight[] = "User_DesHeight";
inline constexpr char User_DesMinWidth[] = "User_DesMinWidth";
inline constexpr char User_ScreenPosition[] = "User_ScreenPosition";
inline constexpr char User_ShowCap[] = "User_ShowCap";
inline constexpr char User_Cap[] = "User_Cap";
} // namespace DesScreen
namespace DesBackground {
inline constexpr char Type[] = "Type";
inline constexpr char BackColor1[] = "BackColor1";
inline constexpr char BackColor2[] = "BackColor2";
inline constexpr char BlendDirection[] = "BlendDirection";
inline constexpr char BlendDepth[] = "BlendDepth";
// DesPictures has a PictureFilename with the same text, but as a numbered stem. Here the name is
// complete as it stands, and the section passed to the lookup keeps the two apart.
inline constexpr char PictureFilename[] = "PictureFilename";
inline constexpr char StretchPicture[] = "StretchPicture";
} // namespace DesBackground
namespace DesTitle {
inline constexpr char TitleText[] = "TitleText";
inline constexpr char TitleForeColor[] = "TitleForeColor";
inline constexpr char TitleAlignment[] = "TitleAlignment";
inline constexpr char TitleShadow[] = "TitleShadow";
inline constexpr char TitleCharInterSpace[] = "TitleCharInterSpace";
inline constexpr char TitleFontName[] = "TitleFontName";
inline constexpr char TitleFontSize[] = "TitleFontSize";
inline constexpr char TitleFontBold[] = "TitleFontBold";
inline constexpr char TitleFontItalic[] = "TitleFontItalic";
} // namespace DesTitle
namespace DesTitleUnderline {
inline constexpr char UnderlineType[] = "UnderlineType";
inline constexpr char UnderlineColor1[] = "UnderlineColor1";
inline constexpr char UnderlineColor2[] = "UnderlineColor2";
inline constexpr char UnderlineHeight[] = "UnderlineHeight";
inline constexpr char UnderlineTextOnly[] = "UnderlineTextOnly";
} // namespace DesTitleUnderline
namespace DesSubTitle {
inline constexpr char SubTitleText[] = "SubTitleText";
} // namespace DesSubTitle
namespace DesTextBox {
// BoxTitle and BoxText are also the beginnings of the colour and font keys below, so keys too must
// be compared in full.
inline constexpr char BoxTitle[] = "BoxTitle";
inline constexpr char BoxText[] = "BoxText";
inline constexpr char BoxTitleColor[] = "BoxTitleColor";
inline constexpr char BoxTextColor[] = "BoxTextColor";
inline constexpr char BoxBackColor[] = "BoxBackColor";
inline constexpr char BoxUseBackColor[] = "BoxUseBackColor";
inline constexpr char ShowTextBox[] = "ShowTextBox";
inline constexpr char BoxCenter[] = "BoxCenter";
inline constexpr char BoxPlaceBelowTitle[] = "BoxPlaceBelowTitle";
inline constexpr char BoxWidth[] = "BoxWidth";
inline constexpr char BoxHeight[] = "BoxHeight";
inline constexpr char BoxXPos[] = "BoxXPos";
inline constexpr char BoxYPos[] = "BoxYPos";
inline constexpr char BoxTitleFontName[] = "BoxTitleFontName";
inline constexpr char BoxTitleFontSize[] = "BoxTitleFontSize";
inline constexpr char BoxTitleFontBold[] = "BoxTitleFontBold";
inline constexpr char BoxTitleFontItalic[] = "BoxTitleFontItalic";
inline constexpr char BoxTextFontName[] = "BoxTextFontName";
inline constexpr char BoxTextFontSize[] = "BoxTextFontSize";
inline constexpr char BoxTextFontBold[] = "BoxTextFontBold";
inline constexpr char BoxTextFontItalic[] = "BoxTextFontItalic";
} // namespace DesTextBox
namespace DesRTFbox {
inline constexpr char RTFfilename[] = "RTFfilename";
// DesTextBox pairs its back colour with BoxUseBackColor; there is no such switch among these keys.
inline constexpr char RTFboxBackColor[] = "RTFboxBackColor";
inline constexpr char ShowRTFbox[] = "ShowRTFbox";
inline constexpr char RTFboxWidth[] = "RTFboxWidth";
inline constexpr char RTFboxHeight[] = "RTFboxHeight";
inline constexpr char RTFboxXPos[] = "RTFboxXPos";
inline constexpr char RTFboxYPos[] = "RTFboxYPos";
} // namespace DesRTFbox
namespace DesPictures {
// Numbered 1 to 3.
inline constexpr char PictureFilename[] = "PictureFilename";
inline constexpr char UseTransparentBkg[] = "UseTransparentBkg";
inline constexpr char StretchPicture[] = "StretchPicture";
inline constexpr char PictureWidth[] = "PictureWidth";
inline constexpr char PictureHeight[] = "PictureHeight";
inline constexpr char PictureXPos[] = "PictureXPos";
inline constexpr char PictureYPos[] = "PictureYPos";
inline constexpr char TransparentColorNr[] = "TransparentColorNr";
inline constexpr char HidePicturesWhenDialogsShowed[] = "HidePicturesWhenDialogsShowed";
} // namespace DesPictures
namespace DesPicturesAnim {
// Sets how far the stem P is counted: with NrAnimPictures=12 the keys run from P1 to P12. The size
// and position keys between them carry no number.
inline constexpr char NrAnimPictures[] = "NrAnimPictures";
inline constexpr char StretchPicture[] = "StretchPicture";
inline constexpr char PictureWidth[] = "PictureWidth";
inline constexpr char PictureHeight[] = "PictureHeight";
inline constexpr char PictureXPos[] = "PictureXPos";
inline constexpr char PictureYPos[] = "PictureYPos";
inline constexpr char IntervalSeconds[] = "IntervalSeconds";
// Numbered 1 to NrAnimPictures.
inline constexpr char P[] = "P";
} // namespace DesPicturesAnim
namespace DesLogotype {
inline constexpr char LogotypeFilename[] = "LogotypeFilename";
inline constexpr char LogotypeAlignment[] = "LogotypeAlignment";
// Same text as in DesPictures, as is TransparentColorNr; change one section's constant and the
// other stays as it is.
inline constexpr char UseTransparentBkg[] = "UseTransparentBkg";
inline constexpr char TransparentColorNr[] = "TransparentColorNr";
inline constexpr char LogotypeWMFWidth[] = "LogotypeWMFWidth";
inline constexpr char LogotypeWMFHeight[] = "LogotypeWMFHeight";
} // namespace DesLogotype
namespace DesPercentGauge {
inline constexpr char GaugeAlignmentH[] = "GaugeAlignmentH";
inline constexpr char GaugeAlignmentV[] = "GaugeAlignmentV";
} // namespace DesPercentGauge
namespace DesSound {
inline constexpr char BackSoundFilename[] = "BackSoundFilename";
} // namespace DesSound
namespace FileComponents {
// Numbered 1 to 9.
inline constexpr char CompDir[] = "CompDir";
} // namespace FileComponents
namespace FileListInfo {
// A key of OVSETUP.INF, although the section's name recalls the other file.
inline constexpr char Files[] = "Files";
} // namespace FileListInfo

} // namespace ovsetup::inf
