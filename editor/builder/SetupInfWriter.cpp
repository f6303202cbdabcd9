// OVSETUP.INF: the setup engine's copy of every option, dialog text and design setting of the
// open project. The text is built whole in memory, then written through a temporary file that
// is renamed into place, so a failed call never leaves a half file at the target.

#include "editor/builder/CreateSetupFile.h"
#include "editor/builder/DesignGeometry.h"
#include "editor/builder/EnCryptStr.h"
#include "editor/builder/SetupInfWriterInternal.h"
#include "editor/builder/TargetOsFilter.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/NetDownloadUrl.h"
#include "editor/project/ProjectData.h"
#include "editor/project/ProjectFileFormat.h"
#include "editor/project/Text.h"

#include "platform/Ansi.h"
#include "platform/Clock.h"
#include "platform/FileIo.h"
#include "platform/Locale.h"
#include "platform/Messages.h"
#include "platform/WinPath.h"
#include "setup-engine/SetupInfKeys.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

namespace ov::CreateSetupFile {

namespace {

using namespace ovsetup::inf;

// A failure that stops the writer, with the run-time error number the caller reports.
class RunTimeError : public std::runtime_error {
public:
    // The number is what counts for the caller: WriteSetupInfFile catches this type and returns
    // number(). The text only feeds what() and is not read there.
    explicit RunTimeError(qint16 number, const char* what) : std::runtime_error(what), m_number(number) {}
    qint16 number() const noexcept { return m_number; }

private:
    // Must not be 0, because WriteSetupInfFile returns 0 for success and passes this value on
    // unchanged.
    qint16 m_number;
};

// These values leave the module as the return value of WriteSetupInfFile. Overflow, subscript,
// path and device numbers are thrown as RunTimeError; 48, 7 and 51 are chosen in its catch clauses
// for other exception types. Changing a number changes what callers get to see.
constexpr qint16 ErrOverflow = 6;
constexpr qint16 ErrOutOfMemory = 7;
constexpr qint16 ErrSubscriptOutOfRange = 9;
constexpr qint16 ErrDllLoad = 48;
constexpr qint16 ErrInternal = 51;
constexpr qint16 ErrDeviceIo = 57;
constexpr qint16 ErrPathFileAccess = 75;
constexpr qint16 ErrPathNotFound = 76;

// Serves both as the line end that is written and as the break that is searched for.
// IniFilesBlockLines relies on its length of two characters when it chops 2 or steps 2 ahead.
const QString CrLf = QStringLiteral("\r\n");

// Strips only the space character at both ends. Tabs and line breaks stay, unlike with
// QString::trimmed(), and GetUninstallLogFileName needs that: it still has to find the CR LF that
// ends the name.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    // For a text of blanks only, begin has already reached end, so this loop does not run and
    // mid() returns an empty string. An empty input takes the same way.
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString yesNo(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// A main-window check box: only the ticked state (1) counts.
QString checkBox(qint16 value) { return yesNo(value == 1); }

// The pixel value of a position in twips; a value beyond 16 bits overflows as in the original.
QString pixels(qint32 twips, int twipsPerPixel)
{
    // The division result is kept in 32 bits so that the range can be tested before it is written.
    // A result of 32767 pixels passes, 32768 throws error 6. The text is still being built at that
    // moment, so the target file is not touched.
    const qint32 value = twipsToPixels(twips, twipsPerPixel);
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw RunTimeError(ErrOverflow, "overflow");
    return QString::number(value);
}

// Collects the file's lines.
class InfText {
public:
    void line(const QString& text)
    {
        // The line end follows every line, the last one included. Passing an empty string
        // therefore produces the blank line that separates sections.
        m_text += text;
        m_text += CrLf;
    }
    void section(const char* name) { line(QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']')); }
    // The value goes out as it is, without quoting or escaping. A line break inside it would start
    // a new line in the file, which is why multi-line dialog texts pass through EncodeCrLf or
    // GetFirstLine before they come here.
    void key(const QString& name, const QString& value) { line(name + QStringLiteral(" = ") + value); }
    void key(const char* name, const QString& value) { key(QLatin1String(name), value); }
    // The 16-bit project fields widen to this overload without loss, and so do the literal 0 and 1
    // used for fixed entries.
    void key(const char* name, qint32 value) { key(name, QString::number(value)); }
    void flag(const char* name, bool value) { key(name, yesNo(value)); }
    void endSection() { line(QString()); }
    // A text block: the text as one line (its own line breaks stay), then "....". A line of
    // the text that reads "...." would end the block early; it carries no entry and is left out.
    void block(const QString& text)
    {
        line(ProjectFileFormat::withoutBlockEndLines(text));
        line(QLatin1String(BlockEnd));
        endSection();
    }
    // The reference is valid only as long as the InfText lives. SetupInfText returns by value, so
    // its caller gets a string of its own.
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Appends the number without separator or padding: the word "P" and 3 give "P3". The repeated keys
// for options, pictures, components and private variables are all formed this way.
QString numbered(const char* word, int n) { return QLatin1String(word) + QString::number(n); }

// ---------------------------------------------------------------------------------------
// Sections

void writeHeader(InfText& f, bool bPreview)
{
    const ProjectData& d = projectData();
    const MainFormState& m = mainForm();
    const EditorSettings& s = editorSettings();

    f.section(section::Origin);
    f.key(Origin::Creator, QStringLiteral("Tarnwick Orvane"));
    f.endSection();

    f.section(section::ID);
    f.key(ID::App, QLatin1String(AppName));
    f.key(ID::Ver, AppVersionText());
    f.key(ID::Lng, QStringLiteral("ENG"));
    f.key(ID::FileType, QLatin1String(OptionsFileType));
    // The key is left out of a normal file altogether, so its mere presence marks a preview.
    if (bPreview) f.key(ID::FileSubType, QStringLiteral("PreviewFile"));
    f.endSection();

    // tm_year counts from 1900 and tm_mon from 0, hence the + 1900 and + 1 below. The fields are
    // padded with zeros to 4, 2 and 2 digits: a tm_mon of 2 and a tm_mday of 7 give "03" and "07".
    // The day is that of the local time zone.
    const std::tm today = orvane::platform::localNow();
    f.section(section::Created);
    f.key(Created::Date, QStringLiteral("%1-%2-%3")
                             .arg(today.tm_year + 1900, 4, 10, QLatin1Char('0'))
                             .arg(today.tm_mon + 1, 2, 10, QLatin1Char('0'))
                             .arg(today.tm_mday, 2, 10, QLatin1Char('0')));
    f.endSection();

    f.section(section::ProjectName);
    f.key(ProjectName::ProjectName, m.tProjectName);
    f.endSection();

    f.section(section::Version);
    f.key(Version::CompanyName, d.sCompanyName);
    f.key(Version::ProductName, d.sProductName);
    f.key(Version::ProductVersion, d.sProductVersion);
    // The version is read from the named file while the text is being built, so it reflects that
    // file at this moment. Without a file name the key is missing, not empty.
    if (!d.sXProductVersionFName.isEmpty())
        f.key(Version::XProductVersion, General::GetProductVersionOfFile(d.sXProductVersionFName));
    f.endSection();

    f.section(section::Media);
    f.key(Media::TargetMedia, d.iTargetMedia);
    f.endSection();

    f.section(section::Compression);
    f.flag(Compression::CompressFiles, d.bCompressFiles);
    f.key(Compression::KeepCompressedFilesOneAndOne, d.iCompressionKeepCompressedFilesOneAndOne);
    // This flag and the next come from the editor settings, not from the project. The same project
    // can therefore give a different file under other editor settings.
    f.flag(Compression::PlaceCompressedFilesInFolderSetupFiles, s.bPlaceCompressedFilesInFolderSetupFiles);
    f.flag(Compression::CreateFolderStructureInFolderSetupFiles, s.bCreateFolderStructureInFolderSetupFiles);
    f.endSection();
}

void writeInstallationSections(InfText& f)
{
    // Not const on purpose: this function stores two values back into the open project, the
    // program group default and the .NET download address. Building the text thus changes project
    // data, for a preview or a test run as well.
    ProjectData& d = projectData();
    const MainFormState& m = mainForm();

    f.section(section::InstallDirectories);
    // The replacement works on a copy, so the text in the main window keeps the slashes the user
    // typed.
    f.key(InstallDirectories::DestinationDirectory, QString(m.tDestinationDirectory).replace(u'/', u'\\'));
    f.endSection();

    f.section(section::ProgramGroup);
    // An empty group takes the project name, and the project keeps it from then on. A later change
    // of the project name does not reach the group any more, since the field is no longer empty.
    if (d.sProgramGroup.isEmpty()) d.sProgramGroup = m.tProjectName;
    f.key(ProgramGroup::ProgramGroup, d.sProgramGroup);
    // After the default above, the group is empty only if the project name is empty too. In that
    // case there is nothing a submenu could belong to, and its key is left out.
    if (!d.sProgramGroup.isEmpty()) f.key(ProgramGroup::ProgramGroupSubMenu, d.sProgramGroupSubMenu);
    f.flag(ProgramGroup::ProgramGroup_CurrentUser, d.bProgramGroup_CurrentUser);
    f.flag(ProgramGroup::ProgramGroup_AllUsers, d.bProgramGroup_AllUsers);
    f.flag(ProgramGroup::ProgramGroup_UserChoice, d.bProgramGroup_UserChoice);
    // Two display texts stand for "no program". They are compared exactly, case included, and
    // become an empty value so that neither is taken for a file name.
    const bool noMainProgram = d.sProgramGroup_MainProgram == QStringLiteral("<Not selected>") ||
                               d.sProgramGroup_MainProgram == QStringLiteral("<Not relevant>");
    f.key(ProgramGroup::ProgramGroup_MainProgram, noMainProgram ? QString() : d.sProgramGroup_MainProgram);
    f.endSection();

    f.section(section::ShortcutOptions);
    // Derived from the registry text and not from a setting of its own:
    // HandleRegistryBeforeShortcuts looks for entries below HKEY_CLASSES_ROOT\Applications.
    f.flag(ShortcutOptions::HandleRegistryBeforeShortcuts, HandleRegistryBeforeShortcuts(m.editRegistryList));
    f.endSection();

    f.section(section::InstallOptions);
    f.key(InstallOptions::SetupName, d.sSetupName);
    f.flag(InstallOptions::DeleteProgGroup, d.bDeleteProgGroup);
    f.flag(InstallOptions::RestartWindows, d.bRestartWindows);
    f.flag(InstallOptions::NeverRestartWindows, d.bNeverRestartWindows);
    f.flag(InstallOptions::CreateAutorunFile, d.bCreateAutorunFile);
    f.flag(InstallOptions::AllowSetupOnRemovableMedia, d.bAllowSetupOnRemovableMedia);
    f.flag(InstallOptions::UninstallSupport, d.bUninstallSupport);
    f.flag(InstallOptions::CreateUninstallIcon, d.bCreateUninstallIcon);
    // A fixed value; no project setting stands behind it.
    f.key(InstallOptions::DontInstallSysFilesOnNewWin, 1);
    f.flag(InstallOptions::ExpandVariablesInRegistryKeys, d.bExpandVariablesInRegistryKeys);
    f.flag(InstallOptions::ExpandVariablesInDialogBoxes, d.bExpandVariablesInDialogBoxes);
    f.flag(InstallOptions::Registration_DisplayFilenames, d.bRegistration_DisplayFilenames);
    f.flag(InstallOptions::FileExistsBox_ShowVerInfo, d.bFileExistsBox_ShowVerInfo);
    f.endSection();

    f.section(section::UninstallSupportInformation);
    f.key(UninstallSupportInformation::Uni_Publisher, d.sUni_Publisher);
    f.key(UninstallSupportInformation::Uni_ProductName, d.sUni_ProductName);
    f.key(UninstallSupportInformation::Uni_Version, d.sUni_Version);
    f.key(UninstallSupportInformation::Uni_URLSupport, d.sUni_URLSupport);
    f.key(UninstallSupportInformation::Uni_URLUpdates, d.sUni_URLUpdates);
    f.key(UninstallSupportInformation::Uni_Icon, d.sUni_Icon);
    f.endSection();

    // The section appears only if uninstall support is on and one of the scripts names a log file.
    // If either is missing, the section is absent as a whole.
    if (d.bUninstallSupport) {
        const QString logFile = GetUninstallLogFileName();
        if (!logFile.isEmpty()) {
            f.section(section::UninstallLogFile);
            f.key(UninstallLogFile::UserName_UninstallLogFile, logFile);
            f.endSection();
        }
    }

    f.section(section::TargetOS);
    f.flag(TargetOS::TargetOS_Win98, d.bTargetOS_Win98);
    f.flag(TargetOS::TargetOS_WinME, d.bTargetOS_WinME);
    f.flag(TargetOS::TargetOS_Win2000, d.bTargetOS_Win2000);
    f.flag(TargetOS::TargetOS_WinXP, d.bTargetOS_WinXP);
    f.flag(TargetOS::TargetOS_WinVista, d.bTargetOS_WinVista);
    f.flag(TargetOS::TargetOS_Win7, d.bTargetOS_Win7);
    f.flag(TargetOS::TargetOS_Win8, d.bTargetOS_Win8);
    f.flag(TargetOS::TargetOS_Win10, d.bTargetOS_Win10);
    f.flag(TargetOS::TargetOS_Win11, d.bTargetOS_Win11);
    f.flag(TargetOS::TargetOS_WarnIfWrong, d.bTargetOS_WarnIfWrong);
    f.flag(TargetOS::TargetOS_StopIfWrong, d.bTargetOS_StopIfWrong);
    f.endSection();

    f.section(section::Bitness32Or64);
    f.key(Bitness32Or64::Bitness_UserProg_32or64, d.iBitness_UserProg_32or64);
    f.flag(Bitness32Or64::Bitness_PreventChooseOfWrongDir, d.bBitness_PreventChooseOfWrongDir);
    f.endSection();

    f.section(section::Memory);
    // The project stores a list index, the file a size in megabytes; GetRequiredMemoryMB converts,
    // for example index 1 to 4096.
    f.key(Memory::Memory_Required_MB, GetRequiredMemoryMB(d.iPhysicalMemory_Required_Index));
    f.flag(Memory::Memory_StopInstallationIfNotEnough, d.bPhysicalMemory_StopInstallationIfNotEnough);
    f.endSection();

    f.section(section::NET);
    f.flag(NET::NET_TestIfInstalled, d.bNET_TestIfInstalled);
    // Fixed at 0, while the versions below follow the project.
    f.key(NET::NET_ver10, 0);
    f.flag(NET::NET_ver11, d.bNET_ver11);
    f.flag(NET::NET_ver20, d.bNET_ver20);
    f.flag(NET::NET_ver30, d.bNET_ver30);
    f.flag(NET::NET_ver35, d.bNET_ver35);
    f.flag(NET::NET_ver40, d.bNET_ver40);
    f.flag(NET::NET_ver45, d.bNET_ver45);
    f.flag(NET::NET_ver45_1, d.bNET_ver45_1);
    f.flag(NET::NET_ver45_2, d.bNET_ver45_2);
    f.flag(NET::NET_ver46, d.bNET_ver46);
    f.flag(NET::NET_ver46_1, d.bNET_ver46_1);
    f.flag(NET::NET_ver46_2, d.bNET_ver46_2);
    f.flag(NET::NET_ver47, d.bNET_ver47);
    f.flag(NET::NET_ver47_1, d.bNET_ver47_1);
    f.flag(NET::NET_ver47_2, d.bNET_ver47_2);
    f.flag(NET::NET_ver48, d.bNET_ver48);
    f.flag(NET::NET_WarnIfNoNET, d.bNET_WarnIfNoNET);
    f.flag(NET::NET_StopIfNoNET, d.bNET_StopIfNoNET);
    f.flag(NET::NET_DownloadAndInstallIfNoNET, d.bNET_DownloadAndInstallIfNoNET);
    // Blanks are removed before the call, so the function sees the bare address, and once more
    // from its result. The result is stored in the project first and written from there, so
    // project and file agree.
    d.sNET_DownloadURL = trimBlanks(NETFramework_DownloadURL::GetDefaultDownloadURL(trimBlanks(d.sNET_DownloadURL)));
    f.key(NET::NET_DownloadURL, d.sNET_DownloadURL);
    // Trimmed for the file only. Unlike the address above, the project keeps the text with its
    // blanks.
    f.key(NET::NET_Parameters, trimBlanks(d.sNET_Parameters));
    f.key(NET::NET_Language, d.iNET_Language);
    f.endSection();

    f.section(section::Language);
    f.key(Language::LanguageFile, d.sLanguageFile);
    f.endSection();

    f.section(section::Databases);
    f.flag(Databases::MDAHiddenInstall, d.bMDAHiddenInstall);
    f.flag(Databases::MDAAskUser, d.bMDAAskUser);
    f.endSection();

    f.section(section::RunAppAfter);
    f.key(RunAppAfter::AppFileName1, d.sAppFileName1);
    f.key(RunAppAfter::AppParam1, d.sAppParam1);
    f.key(RunAppAfter::AppFileName2, d.sAppFileName2);
    f.key(RunAppAfter::AppParam2, d.sAppParam2);
    f.flag(RunAppAfter::DoNotRunIfInUse, d.bDoNotRunIfInUse);
    f.flag(RunAppAfter::ShowCheckBox, d.bRunAppAfterShowCheckBox);
    f.key(RunAppAfter::CheckBoxText, d.sRunAppAfterCheckBoxText);
    f.endSection();

    f.section(section::ShowDocAfter);
    QString doc = d.sDocFileName;
    // A bare name is taken to lie in the destination folder: "readme.txt" becomes
    // "%DESTDIR\readme.txt". A name that contains a backslash already has a path and stays as it
    // is, and an empty name stays empty instead of turning into a folder alone. Only the local
    // copy changes.
    if (!doc.isEmpty() && !doc.contains(u'\\')) doc = QStringLiteral("%DESTDIR\\") + doc;
    f.key(ShowDocAfter::DocFileName, doc);
    f.flag(ShowDocAfter::ShowCheckBox, d.bShowDocAfterShowCheckBox);
    f.key(ShowDocAfter::CheckBoxText, d.sShowDocAfterCheckBoxText);
    f.flag(ShowDocAfter::UseInternalRTFBox, d.bUseInternalRTFBox);
    f.key(ShowDocAfter::InternalRTFBoxDlgTitle, d.sInternalRTFBoxDlgTitle);
    f.endSection();

    f.section(section::FontOptions);
    f.key(FontOptions::NeverReplaceExistingFonts, d.iNeverReplaceExistingFonts);
    f.endSection();
}

// The scrambled setup password. A password the scrambler refuses would leave the package
// without any password; that stops a build or a test installation. The preview installs
// nothing, so it goes on with the empty value.
QString scrambledPassword(bool bPreview)
{
    const QString& password = projectData().sCorrectPassword;
    const QString scrambled = EnCryptStr::EncryptString(password);
    // Looking at the password itself tells "none set" from "refused": with an empty password an
    // empty result is normal. The error is thrown during the text build, so an existing target
    // file stays as it was.
    if (!password.isEmpty() && scrambled.isEmpty() && !bPreview)
        throw RunTimeError(ErrSetupPasswordNotScrambled, "setup password");
    return scrambled;
}

void writeDialogSections(InfText& f, bool bTestRun, bool bPreview)
{
    const ProjectData& d = projectData();
    const MainFormState& m = mainForm();
    using LoadSaveProjects::EncodeCrLf;
    using LoadSaveProjects::GetFirstLine;

    f.section(section::DialogBoxes);
    f.key(DialogBoxes::WelcomeDlg, checkBox(m.cWelcomeDlg));
    f.key(DialogBoxes::GeneralInfoDlg, checkBox(m.cGeneralInfoDlg));
    f.key(DialogBoxes::GeneralInfoDlg2, checkBox(m.cGeneralInfoDlg2));
    f.key(DialogBoxes::LicenseInfoDlg, checkBox(m.cLicenseInfoDlg));
    f.key(DialogBoxes::LicenseInfoRtfDlg, checkBox(m.cLicenseInfoRtfDlg));
    f.key(DialogBoxes::PasswordDlg, checkBox(m.cPasswordDlg));
    f.key(DialogBoxes::NameCompanyDlg, checkBox(m.cNameCompanyDlg));
    f.key(DialogBoxes::DestinationDlg, checkBox(m.cDestinationDlg));
    f.key(DialogBoxes::DestinationDriveDlg, checkBox(m.cDestinationDriveDlg));
    f.key(DialogBoxes::ProgramGroupDlg, checkBox(m.cSelectProgGroup));
    f.key(DialogBoxes::UserOptionsDlg, checkBox(m.cUserOptions));
    f.key(DialogBoxes::StartInstallDlg, checkBox(m.cStartInstallDlg));
    f.key(DialogBoxes::InstallCompletedDlg, checkBox(m.cInstallCompletedDlg));
    // The style is stored as a choice of two buttons but written as a number: 1 for the first
    // style, 2 for anything else.
    f.key(DialogBoxes::DlgStyle, m.oDlgStyleOrvane ? 1 : 2);
    f.flag(DialogBoxes::DlgColorWhiteBkg, m.oDlgColorWhite);
    f.key(DialogBoxes::DlgBitmap, MakeDialogPictureReference(m.sDlgBitmapFilename, bTestRun));
    f.endSection();

    f.section(section::DialogBoxData);
    f.key(DialogBoxData::WelcomeDlgTitle, d.sWelcomeDlgTitle);
    f.key(DialogBoxData::GeneralDlgTitle, d.sGeneralDlgTitle);
    f.key(DialogBoxData::GeneralDlgTitle2, d.sGeneralDlgTitle2);
    f.key(DialogBoxData::StartInstallDlgTitle, d.sStartInstallDlgTitle);
    f.key(DialogBoxData::InstallCompleteDlgTitle, d.sInstallCompleteDlgTitle);
    // The five dialog texts may have several lines. EncodeCrLf brings each into a form that fits
    // the one line a key has.
    f.key(DialogBoxData::WelcomeDlgText, EncodeCrLf(d.sWelcomeDlgText));
    f.key(DialogBoxData::GeneralDlgText, EncodeCrLf(d.sGeneralDlgText));
    f.key(DialogBoxData::GeneralDlgText2, EncodeCrLf(d.sGeneralDlgText2));
    f.key(DialogBoxData::StartInstallDlgText, EncodeCrLf(d.sStartInstallDlgText));
    f.key(DialogBoxData::InstallCompleteDlgText, EncodeCrLf(d.sInstallCompleteDlgText));
    f.key(DialogBoxData::WelcomeDlgBitmap, MakeDialogPictureReference(d.sWelcomeDlgBitmap, bTestRun));
    f.key(DialogBoxData::GeneralDlgBitmap, MakeDialogPictureReference(d.sGeneralDlgBitmap, bTestRun));
    f.key(DialogBoxData::GeneralDlgBitmap2, MakeDialogPictureReference(d.sGeneralDlgBitmap2, bTestRun));
    f.key(DialogBoxData::StartInstallDlgBitmap, MakeDialogPictureReference(d.sStartInstallDlgBitmap, bTestRun));
    f.key(DialogBoxData::InstallCompleteDlgBitmap, MakeDialogPictureReference(d.sInstallCompleteDlgBitmap, bTestRun));
    f.key(DialogBoxData::NameCompanyDlgBitmap, MakeDialogPictureReference(d.sNameCompanyDlgBitmap, bTestRun));
    f.key(DialogBoxData::UserOptionsDlgBitmap, MakeDialogPictureReference(d.sUserOptionsDlgBitmap, bTestRun));
    // A name of fewer than 2 characters, empty or a lone "-", is written as "-". Longer names are
    // treated like the other dialog pictures.
    f.key(DialogBoxData::UninstallDlgBitmap, d.sUninstallDlgBitmap.size() < 2
                                                 ? QStringLiteral("-")
                                                 : MakeDialogPictureReference(d.sUninstallDlgBitmap, bTestRun));
    f.key(DialogBoxData::LicenseTitle, d.sLicenseTitle);
    f.key(DialogBoxData::LicenseText, EncodeCrLf(d.sLicenseText));
    f.key(DialogBoxData::LicenseFootText, d.sLicenseFootText);
    f.key(DialogBoxData::LicenseTitleRtf, d.sLicenseTitleRtf);
    f.key(DialogBoxData::LicenseFootTextRtf, d.sLicenseFootTextRtf);
    // Only the first line of the text is used, so this value needs no encoding of line breaks.
    f.key(DialogBoxData::PasswordDialogText, GetFirstLine(d.sPasswordDialogText));
    // May throw, which ends the whole build. In a preview a refused password gives an empty value
    // instead.
    f.key(DialogBoxData::CorrectPassword, scrambledPassword(bPreview));
    f.flag(DialogBoxData::NameCompanyExtendedInfo, d.bNameCompanyExtendedInfo);
    f.flag(DialogBoxData::AskRegionAndZip, d.bAskRegionAndZip);
    f.flag(DialogBoxData::GetNameCompanyFromRegistry, d.bGetNameCompanyFromRegistry);
    f.flag(DialogBoxData::DestDirShowSizeInfo, d.bDestDirShowSizeInfo);
    f.flag(DialogBoxData::DestDirShowSizeInfoButton, d.bDestDirShowSizeInfoButton);
    f.flag(DialogBoxData::DestDirMustInstallToFolder, d.bDestDirMustInstallToFolder);
    f.flag(DialogBoxData::WarnIfDestDirExists, d.bWarnIfDestDirExists);
    f.flag(DialogBoxData::DestDriveShowSizeInfo, d.bDestDriveShowSizeInfo);
    f.flag(DialogBoxData::DestDriveShowSizeInfoButton, d.bDestDriveShowSizeInfoButton);
    f.flag(DialogBoxData::DestDriveShowNetworkDrives, d.bDestDriveShowNetworkDrives);
    f.endSection();

    // Unlike the sections before it, this one depends on its dialog being ticked; otherwise the
    // file has no trace of the option texts.
    if (m.cUserOptions == 1) {
        f.section(section::DialogBoxData_UserOptionsDlg);
        f.key(DialogBoxData_UserOptionsDlg::UserOptionsDlgTitle, d.sUserOptionsDlgTitle);
        f.key(DialogBoxData_UserOptionsDlg::UserOptionsDlgText, EncodeCrLf(d.sUserOptionsDlgText));
        f.key(DialogBoxData_UserOptionsDlg::UserOptionsDlgBitmap,
              LoadSaveProjects::MakeRelativeSourcePath(d.sUserOptionsDlgBitmap));
        f.flag(DialogBoxData_UserOptionsDlg::UseRadioButtons, d.bUseRadioButtons);
        // The option arrays are read at 1 to 9, so the index equals the number in the key and
        // element 0 is not used here. Each key is written only if there is something to say: an
        // option with a text that is neither visible nor checked gets one line, an unused option
        // none.
        for (int n = 1; n <= 9; ++n) {
            if (!d.aOptionText[n].isEmpty())
                f.key(numbered(DialogBoxData_UserOptionsDlg::OptionText, n), d.aOptionText[n]);
            if (d.aOptionVisible[n] > 0)
                f.key(numbered(DialogBoxData_UserOptionsDlg::OptionVisible, n), QStringLiteral("1"));
            if (d.aOptionChecked[n] > 0)
                f.key(numbered(DialogBoxData_UserOptionsDlg::OptionChecked, n), QStringLiteral("1"));
        }
        f.endSection();
    }

    f.section(section::LicenseData);
    f.key(LicenseData::UserCompany, d.sUserCompany);
    f.key(LicenseData::UserName, d.sUserName);
    f.key(LicenseData::UserAddress, d.sUserAddress);
    f.key(LicenseData::UserRegion, d.sUserRegion);
    f.key(LicenseData::UserZipCode, d.sUserZipCode);
    f.key(LicenseData::UserPhone, d.sUserPhone);
    f.key(LicenseData::UserFax, d.sUserFax);
    f.key(LicenseData::Useremail, d.sUseremail);
    f.endSection();

    f.section(section::RegPrivateVar);
    f.key(numbered(RegPrivateVar::Reg, 1), d.sReg1);
    f.key(numbered(RegPrivateVar::Reg, 2), d.sReg2);
    f.key(numbered(RegPrivateVar::Reg, 3), d.sReg3);
    f.key(numbered(RegPrivateVar::Reg, 4), d.sReg4);
    f.key(numbered(RegPrivateVar::Reg, 5), d.sReg5);
    f.endSection();

    f.section(section::Updates);
    f.flag(Updates::HandleUpdate, d.bHandleUpdate);
    f.key(Updates::UpdateReferenceFile, d.sUpdateReferenceFile);
    f.key(Updates::AdvUpdateRegHKEYIndex, d.iAdvUpdateRegHKEYIndex);
    f.key(Updates::AdvUpdateRegSubKey, d.sAdvUpdateRegSubKey);
    f.key(Updates::AdvUpdateRegValueName, d.sAdvUpdateRegValueName);
    f.flag(Updates::AdvUpdateRegAlwaysUseUserDefKey, d.bAdvUpdateRegAlwaysUseUserDefKey);
    f.endSection();

    // The whole section is left out when the function is off, so the first flag in it is always 1
    // when it appears.
    if (d.bUD_WinUserDirs_ActivateFunction) {
        f.section(section::WinUserDirs);
        f.flag(WinUserDirs::UD_WinUserDirs_ActivateFunction, d.bUD_WinUserDirs_ActivateFunction);
        f.flag(WinUserDirs::UD_EndUserCanChangeFolders, d.bUD_EndUserCanChangeFolders);
        f.key(WinUserDirs::UD_OptionText1_CurrentUser, d.sUD_OptionText1_CurrentUser);
        f.key(WinUserDirs::UD_OptionText2_AllUsers, d.sUD_OptionText2_AllUsers);
        f.key(WinUserDirs::UD_DestinationFolder1_CurrentUser, d.sUD_DestinationFolder1_CurrentUser);
        f.key(WinUserDirs::UD_DestinationFolder2_AllUsers, d.sUD_DestinationFolder2_AllUsers);
        f.key(WinUserDirs::UD_AdditionalInfo1_CurrentUser, d.sUD_AdditionalInfo1_CurrentUser);
        f.key(WinUserDirs::UD_AdditionalInfo2_AllUsers, d.sUD_AdditionalInfo2_AllUsers);
        f.flag(WinUserDirs::UD_Default1_CurrentUser, d.bUD_Default1_CurrentUser);
        f.flag(WinUserDirs::UD_Default2_AllUsers, d.bUD_Default2_AllUsers);
        f.endSection();
    }
}

void writeDesignSections(InfText& f, bool bTestRun, TwipsPerPixel ratio)
{
    const ProjectData& d = projectData();
    // In a test run the full source path is written, otherwise what MakeSetupFileReference leaves
    // of it. Capturing the flag once keeps all design files of one output on the same rule.
    const auto fileRef = [bTestRun](const QString& path) { return MakeSetupFileReference(path, bTestRun); };
    // Horizontal and vertical positions have separate ratios because the twips per pixel may
    // differ by axis. Use x for widths and left positions and y for heights and top positions.
    // Both can throw the overflow error through pixels().
    const auto x = [ratio](qint32 twips) { return pixels(twips, ratio.x); };
    const auto y = [ratio](qint32 twips) { return pixels(twips, ratio.y); };

    f.section(section::DesScreen);
    const DesignCanvas& canvas = designCanvas();
    f.key(DesScreen::DesWidth, x(canvas.width));
    f.key(DesScreen::DesHeight, y(canvas.height));
    if (d.bNoScreen) {
        // No setup window: a window of a given size of 0 by 0 pixels.
        f.key(DesScreen::SetUserDimensions, 1);
        f.key(DesScreen::User_DesWidth, 0);
        f.key(DesScreen::User_DesHeight, 0);
        f.key(DesScreen::User_DesMinWidth, 0);
    } else {
        // The keys for percent and absolute size exist only in this branch; without a setup window
        // they are not written at all.
        f.flag(DesScreen::SetUserDimensions, d.bScreenUserScreen);
        f.flag(DesScreen::SetSizePercent, d.bSetSizePercent);
        f.flag(DesScreen::SetSizeAbsolute, d.bSetSizeAbsolute);
        f.key(DesScreen::User_DesSizeInPercent, d.iUser_DesSizeInPercent);
        // Width and height are stored as text. An empty field is written as "0" so that both keys
        // always carry a value; the minimum width below is only trimmed and may stay empty.
        f.key(DesScreen::User_DesWidth, d.sUser_DesWidth.isEmpty() ? QStringLiteral("0") : d.sUser_DesWidth);
        f.key(DesScreen::User_DesHeight, d.sUser_DesHeight.isEmpty() ? QStringLiteral("0") : d.sUser_DesHeight);
        f.key(DesScreen::User_DesMinWidth, trimBlanks(d.sUser_DesMinWidth));
    }
    f.key(DesScreen::User_ScreenPosition, d.iUser_ScreenPosition);
    f.flag(DesScreen::User_ShowCap, d.bUser_ShowCap);
    f.key(DesScreen::User_Cap, d.sUser_Cap);
    f.endSection();

    f.section(section::DesBackground);
    f.key(DesBackground::Type, d.iDesBackgroundType);
    f.key(DesBackground::BackColor1, d.lBackColor1);
    f.key(DesBackground::BackColor2, d.lBackColor2);
    f.key(DesBackground::BlendDirection, d.iBlendDirection);
    f.key(DesBackground::BlendDepth, d.sBlendDepth);
    f.key(DesBackground::PictureFilename, fileRef(d.sDesBackgroundPictureFilename));
    f.flag(DesBackground::StretchPicture, d.bDesBackgroundStretchPicture);
    f.endSection();

    f.section(section::DesTitle);
    f.key(DesTitle::TitleText, d.sTitleText);
    f.key(DesTitle::TitleForeColor, d.lTitleForeColor);
    f.key(DesTitle::TitleAlignment, d.iTitleAlignment);
    f.flag(DesTitle::TitleShadow, d.bTitleShadow);
    f.key(DesTitle::TitleCharInterSpace, d.sTitleCharInterSpace);
    f.key(DesTitle::TitleFontName, d.sTitleFontName);
    f.key(DesTitle::TitleFontSize, d.iTitleFontSize);
    f.flag(DesTitle::TitleFontBold, d.bTitleFontBold);
    f.flag(DesTitle::TitleFontItalic, d.bTitleFontItalic);
    f.endSection();

    f.section(section::DesTitleUnderline);
    f.key(DesTitleUnderline::UnderlineType, d.iUnderlineType);
    f.key(DesTitleUnderline::UnderlineColor1, d.lUnderlineColor1);
    f.key(DesTitleUnderline::UnderlineColor2, d.lUnderlineColor2);
    f.key(DesTitleUnderline::UnderlineHeight, d.iUnderlineHeight);
    f.key(DesTitleUnderline::UnderlineTextOnly, d.iUnderlineTextOnly);
    f.endSection();

    f.section(section::DesSubTitle);
    f.key(DesSubTitle::SubTitleText, d.sSubTitleText);
    f.endSection();

    f.section(section::DesTextBox);
    f.key(DesTextBox::BoxTitle, d.sBoxTitle);
    f.key(DesTextBox::BoxText, LoadSaveProjects::EncodeCrLf(d.sBoxText));
    f.key(DesTextBox::BoxTitleColor, d.lBoxTitleColor);
    f.key(DesTextBox::BoxTextColor, d.lBoxTextColor);
    f.key(DesTextBox::BoxBackColor, d.lBoxBackColor);
    f.flag(DesTextBox::BoxUseBackColor, d.bBoxUseBackColor);
    f.flag(DesTextBox::ShowTextBox, d.bShowTextBox);
    f.flag(DesTextBox::BoxCenter, d.bBoxCenter);
    f.flag(DesTextBox::BoxPlaceBelowTitle, d.bBoxPlaceBelowTitle);
    f.key(DesTextBox::BoxWidth, d.iBoxWidth);
    f.key(DesTextBox::BoxHeight, d.iBoxHeight);
    f.key(DesTextBox::BoxXPos, x(d.iBoxXPosTwips));
    f.key(DesTextBox::BoxYPos, y(d.iBoxYPosTwips));
    f.key(DesTextBox::BoxTitleFontName, d.sBoxTitleFontName);
    f.key(DesTextBox::BoxTitleFontSize, d.iBoxTitleFontSize);
    f.flag(DesTextBox::BoxTitleFontBold, d.bBoxTitleFontBold);
    f.flag(DesTextBox::BoxTitleFontItalic, d.bBoxTitleFontItalic);
    f.key(DesTextBox::BoxTextFontName, d.sBoxTextFontName);
    f.key(DesTextBox::BoxTextFontSize, d.iBoxTextFontSize);
    f.flag(DesTextBox::BoxTextFontBold, d.bBoxTextFontBold);
    f.flag(DesTextBox::BoxTextFontItalic, d.bBoxTextFontItalic);
    f.endSection();

    f.section(section::DesRTFbox);
    QString rtf = d.sRTFfilename;
    // In a test run the stored name gets the RTF folder in front; a build writes the name as
    // stored. The test for empty keeps a project without an RTF file from writing just the folder.
    if (bTestRun && !rtf.isEmpty()) rtf = MainForm::GetPathToRTFboxFolder() + rtf;
    f.key(DesRTFbox::RTFfilename, rtf);
    f.key(DesRTFbox::RTFboxBackColor, d.lRTFboxBackColor);
    f.flag(DesRTFbox::ShowRTFbox, d.bShowRTFbox);
    f.key(DesRTFbox::RTFboxWidth, d.iRTFboxWidth);
    f.key(DesRTFbox::RTFboxHeight, d.iRTFboxHeight);
    f.key(DesRTFbox::RTFboxXPos, x(d.iRTFboxXPosTwips));
    f.key(DesRTFbox::RTFboxYPos, y(d.iRTFboxYPosTwips));
    f.endSection();

    f.section(section::DesPictures);
    for (int n = 1; n <= 3; ++n) {
        // The keys count from 1 but these arrays from 0, unlike the option and component arrays,
        // which are read at the number itself.
        const int i = n - 1;
        f.key(numbered(DesPictures::PictureFilename, n), fileRef(d.aPictureFilename[i]));
        f.key(numbered(DesPictures::UseTransparentBkg, n), yesNo(d.aUseTransparentBkg[i]));
        f.key(numbered(DesPictures::StretchPicture, n), yesNo(d.aStretchPicture[i]));
        f.key(numbered(DesPictures::PictureWidth, n), QString::number(d.aPictureWidth[i]));
        f.key(numbered(DesPictures::PictureHeight, n), QString::number(d.aPictureHeight[i]));
        f.key(numbered(DesPictures::PictureXPos, n), x(d.aPictureXPosTwips[i]));
        f.key(numbered(DesPictures::PictureYPos, n), y(d.aPictureYPosTwips[i]));
    }
    f.key(DesPictures::TransparentColorNr, d.iDesPicturesTransparentColorNr);
    f.key(DesPictures::HidePicturesWhenDialogsShowed, d.iHidePicturesWhenDialogsShowed);
    f.endSection();

    f.section(section::DesPicturesAnim);
    f.key(DesPicturesAnim::NrAnimPictures, d.iNrAnimPictures);
    f.flag(DesPicturesAnim::StretchPicture, d.bDesPicturesAnimStretchPicture);
    f.key(DesPicturesAnim::PictureWidth, d.iDesPicturesAnimPictureWidth);
    f.key(DesPicturesAnim::PictureHeight, d.iDesPicturesAnimPictureHeight);
    f.key(DesPicturesAnim::PictureXPos, x(d.iDesPicturesAnimPictureXPosTwips));
    f.key(DesPicturesAnim::PictureYPos, y(d.iDesPicturesAnimPictureYPosTwips));
    f.key(DesPicturesAnim::IntervalSeconds, d.iIntervalSeconds);
    // The count is stored separately from the list of names, so the two can disagree. With a count
    // of 4 and 3 names, P entries 1 to 3 are added and n = 4 throws error 9 before the list is
    // read past its end. The text built so far is dropped. A count of 0 writes no names.
    for (int n = 1; n <= d.iNrAnimPictures; ++n) {
        if (n > int(d.aDesPicturesAnimP.size())) throw RunTimeError(ErrSubscriptOutOfRange, "subscript out of range");
        f.key(numbered(DesPicturesAnim::P, n), fileRef(d.aDesPicturesAnimP[n - 1]));
    }
    f.endSection();

    f.section(section::DesLogotype);
    f.key(DesLogotype::LogotypeFilename, fileRef(d.sLogotypeFilename));
    f.key(DesLogotype::LogotypeAlignment, d.iLogotypeAlignment);
    f.flag(DesLogotype::UseTransparentBkg, d.bDesLogotypeUseTransparentBkg);
    f.key(DesLogotype::TransparentColorNr, d.iDesLogotypeTransparentColorNr);
    f.key(DesLogotype::LogotypeWMFWidth, d.iLogotypeWMFWidth);
    f.key(DesLogotype::LogotypeWMFHeight, d.iLogotypeWMFHeight);
    f.endSection();

    f.section(section::DesPercentGauge);
    f.key(DesPercentGauge::GaugeAlignmentH, d.iGaugeAlignmentH);
    f.key(DesPercentGauge::GaugeAlignmentV, d.iGaugeAlignmentV);
    f.endSection();

    f.section(section::DesSound);
    f.key(DesSound::BackSoundFilename, fileRef(d.sBackSoundFilename));
    f.endSection();
}

void writeContentSections(InfText& f)
{
    const ProjectData& d = projectData();
    const MainFormState& m = mainForm();

    f.section(section::Scripts);
    // The two flags only tell whether a script has any text. The scripts themselves follow in
    // their own sections, which are written even when empty.
    f.flag(Scripts::RunScriptBefore, !d.sRunScriptBefore.isEmpty());
    f.flag(Scripts::RunScriptAfter, !d.sRunScriptAfter.isEmpty());
    f.endSection();

    f.section(section::RunScriptBefore);
    // Tabs are replaced before the text goes into the block, so the lines reach the file with
    // blanks only. The project keeps its tabs.
    f.block(ReplaceTabsWithBlanks(d.sRunScriptBefore));

    f.section(section::RunScriptAfter);
    f.block(ReplaceTabsWithBlanks(d.sRunScriptAfter));

    f.section(section::Configuration);
    f.flag(Configuration::RegistryUse, !m.editRegistryList.isEmpty());
    f.flag(Configuration::INIFilesUse, !m.editINIList.isEmpty());
    f.endSection();

    f.section(section::Registry);
    f.block(m.editRegistryList);

    f.section(section::INIFiles);
    // Each INI line comes back with ">" in front. A line "...." in the user's text becomes
    // ">....", cannot be taken for the block end, and so need not be dropped as block() does.
    const QString iniLines = IniFilesBlockLines(m.editINIList);
    // The lines carry their own CR LF; only "...." and the empty line follow.
    f.line(iniLines + QLatin1String(BlockEnd));
    f.endSection();

    f.section(section::RegisterFiles);
    f.flag(RegisterFiles::FileRegisterListUsed, !d.sRegisterFileList.isEmpty());
    f.endSection();

    f.section(section::RegisterFileList);
    f.block(d.sRegisterFileList);

    f.section(section::FileComponents);
    // Asked once and used for both the flag and the details below, so the two cannot contradict
    // each other within one file.
    const bool useComponents = MainForm::IsAnyComponentInUse();
    f.flag(FileComponents::UseComponents, useComponents);
    if (useComponents) {
        for (int n = 1; n <= 9; ++n) {
            QString dir = m.tCompDir[n];
            // Only one leading backslash is removed: "\Tools" becomes "Tools". The folder is then
            // written as a relative one, and the text in the main window is not changed.
            if (dir.startsWith(u'\\')) dir.remove(0, 1);
            f.key(numbered(FileComponents::Comp, n), checkBox(m.cComp[n]));
            f.key(numbered(FileComponents::CompName, n), m.tCompName[n]);
            f.key(numbered(FileComponents::CompDir, n), dir);
            f.key(numbered(FileComponents::CompText, n), d.aCompText[n]);
            f.key(numbered(FileComponents::CompDefault, n), QString::number(d.aCompDefault[n]));
            f.key(numbered(FileComponents::CompCanChangeDir, n), QString::number(d.aCompCanChangeDir[n]));
            f.key(numbered(FileComponents::CompMustAlwaysBeInstalled, n),
                  QString::number(d.aCompMustAlwaysBeInstalled[n]));
            // The update details are written only for the exact value 1. For a component without
            // them, all four keys are missing.
            if (d.aCompAdvOnlyUpdate[n] == 1) {
                f.key(numbered(FileComponents::CompAdvOnlyUpdate, n), QString::number(d.aCompAdvOnlyUpdate[n]));
                f.key(numbered(FileComponents::CompAdvUpdateRefFile, n), d.aCompAdvUpdateRefFile[n]);
                f.key(numbered(FileComponents::CompAdvUpdateInfoBoxTitle, n), d.aCompAdvUpdateInfoBoxTitle[n]);
                f.key(numbered(FileComponents::CompAdvUpdateInfoBoxText, n), d.aCompAdvUpdateInfoBoxText[n]);
            }
        }
    }
    f.endSection();

    f.section(section::FileListInfo);
    f.key(FileListInfo::Files, d.nFileListInfoFiles);
    // The total size is worked out now from the rows that pass the target system filter, whereas
    // the number of files above is a value already stored in the project.
    f.key(FileListInfo::TotalSize, GetTotalSizeOfFilesX());
    f.endSection();

    // The end mark comes after all sections and is followed by one blank line. A new section must
    // be written before it.
    f.line(QLatin1String(EndLine));
    f.line(QString());
}

// The native path of the target and the folder it goes into; RunTimeError 76 when that
// folder does not exist.
std::filesystem::path nativeTarget(const QString& sFilePath)
{
    const std::string native = text::nativeOf(sFilePath);
    // An empty result has no folder to check and is reported as a path that was not found.
    if (native.empty()) throw RunTimeError(ErrPathNotFound, "path not found");
    const std::filesystem::path target(native);
    // With an error code, is_directory reports a failure as false instead of throwing. A folder
    // that cannot be examined therefore ends up as error 76, not as the general error 51.
    std::error_code ec;
    // A path that ends in a separator has no file name and is refused. So is a bare name such as
    // "setup.inf": its parent path is empty, and an empty path is not a directory. Callers have to
    // pass a path with a folder.
    if (!target.has_filename() || !std::filesystem::is_directory(target.parent_path(), ec))
        throw RunTimeError(ErrPathNotFound, "path not found");
    // A folder that already has the target's name cannot be replaced by a file, so it is refused
    // here with 75, before the text is built.
    if (std::filesystem::is_directory(target, ec)) throw RunTimeError(ErrPathFileAccess, "path/file access error");
    return target;
}

void writeReplacing(const std::filesystem::path& target, const std::string& bytes)
{
    // A file that may not be written is refused; a link keeps pointing at the new file.
    orvane::platform::ReplaceOptions options;
    options.refuseReadOnly = true;
    options.followSymlink = true;
    orvane::platform::AtomicFile file;
    // Failing to open gives 75, as for a path that may not be written; failing later gives 57.
    if (!file.open(target, options)) throw RunTimeError(ErrPathFileAccess, "path/file access error");
    // The order matters: commit() puts the new file in place and is reached only after a complete
    // write. If write() fails, the || stops there and the old target stays.
    if (!file.write(bytes.data(), bytes.size()) || !file.commit()) throw RunTimeError(ErrDeviceIo, "device I/O error");
}

} // namespace

// ---------------------------------------------------------------------------------------
// Helpers

QString MakeSetupFileReference(const QString& sPath, bool bTestRun)
{
    // A test run works with the files where they lie on this computer, so the path stays whole. In
    // a built package the source folders mean nothing, and the path is reduced to the file name.
    if (bTestRun) return sPath;
    return KORB2000::ExtractFilename(sPath);
}

QString MakeDialogPictureReference(const QString& sPath, bool bTestRun)
{
    // The path is put into lower case first, so the spelling does not matter. The name may stand
    // anywhere in the path, and a match gives an empty reference in a test run as well as in a
    // build.
    if (text::ansiLower(sPath).contains(QStringLiteral("setupdef-1.bmp"))) return QString();
    return MakeSetupFileReference(sPath, bTestRun);
}

// Each tab becomes exactly two blanks, whatever its column, so text is not aligned to tab stops.
// The replacement works on a copy.
QString ReplaceTabsWithBlanks(const QString& sText) { return QString(sText).replace(u'\t', QStringLiteral("  ")); }

qint32 GetRequiredMemoryMB(qint16 iIndex)
{
    // Index 0 means no requirement. Without this line the formula would give 2048 for it.
    if (iIndex == 0) return 0;
    // The steps are 2 GB wide and start at 4 GB: index 1 gives (2 + 2) * 1024 = 4096, index 2
    // gives 6144 and index 3 gives 8192. Widening to 32 bits first leaves room for the largest
    // index.
    return (qint32(iIndex) * 2 + 2) * 1024;
}

QString GetUninstallLogFileName()
{
    const ProjectData& d = projectData();
    if (d.sRunScriptBefore.isEmpty() && d.sRunScriptAfter.isEmpty()) return QString();

    // Upper case makes the keyword search independent of spelling. The script that runs before
    // comes first, so its keyword wins if both have one. The line break between them keeps the
    // last line of the first script from running into the second.
    const QString joined = text::ansiUpper(d.sRunScriptBefore) + CrLf + text::ansiUpper(d.sRunScriptAfter);
    const QString keyword = QStringLiteral("UNINSTALL_RENAME_LOGFILE");
    const qsizetype at = joined.indexOf(keyword);
    if (at < 0) return QString();

    // Takes everything behind the keyword, then cuts at the first line end.
    // "Uninstall_Rename_Logfile MyApp" followed by further lines is reduced to "MYAPP", gets
    // ".LOG" added and is returned as "myapp.log".
    QString name = trimBlanks(joined.mid(at + keyword.size()));
    const qsizetype lineEnd = name.indexOf(CrLf);
    if (lineEnd >= 0) name.truncate(lineEnd);
    // The text is in upper case by now, so this one comparison covers every spelling. ".LOG" is
    // accepted anywhere in the name; it is added only if it does not occur at all.
    if (!name.contains(QStringLiteral(".LOG"))) name += QStringLiteral(".LOG");
    return text::ansiLower(name);
}

bool HandleRegistryBeforeShortcuts(const QString& sRegistryText)
{
    // A quick test on the unchanged text: both words must occur, in exactly this spelling, before
    // a copy is made. Most of the work is saved for texts without such entries.
    if (!sRegistryText.contains(QStringLiteral("HKEY_CLASSES_ROOT")) ||
        !sRegistryText.contains(QStringLiteral("Applications")))
        return false;
    const QString joined = QString(sRegistryText).remove(u' ');
    return joined.contains(QStringLiteral("HKEY_CLASSES_ROOT\\Applications"));
}

QString IniFilesBlockLines(const QString& sIniText)
{
    // Without this return, an empty text would get a line end below and come out as one line with
    // just ">".
    if (sIniText.isEmpty()) return QString();
    QString text = sIniText;
    // One final line break is removed and one added, so the text always ends with exactly the
    // break the loop needs. "a" CR LF "b" gives the lines ">a" and ">b" with or without a break at
    // the end. Further empty lines at the end are kept, each as ">".
    if (text.endsWith(CrLf)) text.chop(2);
    text += CrLf;

    QString out;
    qsizetype pos = 0;
    for (;;) {
        // Since the text ends with CR LF, the last line is found like the others and nothing is
        // left over. After it, pos equals the length of the text, the search returns -1 and the
        // loop ends.
        const qsizetype lineEnd = text.indexOf(CrLf, pos);
        if (lineEnd < 0) break;
        out += QLatin1Char('>') + text.mid(pos, lineEnd - pos) + CrLf;
        pos = lineEnd + 2;
    }
    return out;
}

qint32 GetTotalSizeOfFilesX()
{
    // The filter decides on the text of each row, so files not meant for the chosen target systems
    // do not add to the size.
    return MainForm::GetTotalSizeOfFiles([](const FileListRow& row) { return IncludeFileForTargetOS(row.text); });
}

QString SetupInfText(bool bTestRun, bool bPreview, TwipsPerPixel ratio)
{
    // The order of the calls is the order of the sections in the file. Any of the writers may
    // throw, and then no text is returned. The installation sections also store defaults in the
    // project, so calling this function is not free of side effects.
    InfText f;
    writeHeader(f, bPreview);
    writeInstallationSections(f);
    writeDialogSections(f, bTestRun, bPreview);
    writeDesignSections(f, bTestRun, ratio);
    writeContentSections(f);
    return f.text();
}

qint16 WriteSetupInfFile(const QString& sFilePath, bool bTestRun, bool bPreview)
{
    try {
        // The target is checked before the text is built. A wrong folder is thus reported without
        // reading the whole project and before any default is stored in it.
        const std::filesystem::path target = nativeTarget(sFilePath);
        // The whole text exists before the target is opened, so an error in any section leaves the
        // old file alone.
        const QString text = SetupInfText(bTestRun, bPreview, screenTwipsPerPixel());
        // The file gets the text in the ANSI code page form, not as Unicode.
        writeReplacing(target, text::ansi(text));
        return 0;
    } catch (const RunTimeError& e) {
        // From here on every exception turns into a number, so none leaves this function. The
        // catch clauses go from the special to the general.
        return e.number();
    } catch (const BindingError&) {
        // A failed binding to an external library is reported as a library that could not be
        // loaded.
        return ErrDllLoad;
    } catch (const std::bad_alloc&) {
        return ErrOutOfMemory;
    } catch (...) {
        // Takes whatever the clauses above do not name, such as an exception from the standard
        // library, and reports it as 51.
        return ErrInternal;
    }
}

} // namespace ov::CreateSetupFile
