/*
 * Keeps one set of default values for new projects, stores it in an INI file and copies it into a
 * project. Writing builds the complete text from the values in memory, and reading fills the same
 * values again after checking the file's ID section. Applying reads the file first and then turns
 * the stored numbers into the flags of the project block and the main window state. Most of these
 * flags form groups, and a number outside a group's range generally leaves that group as it was.
 * The reset of the project must therefore come before the applying.
 */
#include "editor/project/ProjectDefaultSettings.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/HandleINI.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormState.h"
#include "editor/project/Problems.h"
#include "editor/project/ProjectData.h"

#include <array>

namespace ov {

// The writer, the reader and ApplyDefaultSettings all work on this one object, so values changed
// in memory are what the next write puts into the file.
ProjectDefaults& projectDefaults()
{
    static ProjectDefaults defaults;
    return defaults;
}

namespace ProjectDefaultSettings {

namespace {

const QString FileName = QStringLiteral("OV_DEFAULT_SETTINGS.ini");
const QString CrLf = QStringLiteral("\r\n");

// The .NET version flags in the order of the defaults dialog's list (items 1 to 15).
std::array<bool*, 15> netVersionFlags(ProjectData& d)
{
    // Entry i belongs to the stored number i + 1. The pointers lead into d itself, so writing
    // through them changes the project.
    return {&d.bNET_ver11,   &d.bNET_ver20,   &d.bNET_ver30,   &d.bNET_ver35,   &d.bNET_ver40,
            &d.bNET_ver45,   &d.bNET_ver45_1, &d.bNET_ver45_2, &d.bNET_ver46,   &d.bNET_ver46_1,
            &d.bNET_ver46_2, &d.bNET_ver47,   &d.bNET_ver47_1, &d.bNET_ver47_2, &d.bNET_ver48};
}

} // namespace

// Callers take an empty result to mean that there is no place for the file, and then do nothing.
QString GetDefaultSettingsFilePath()
{
    const QString sIniFile = editorSettings().sEditorIniFile;
    if (sIniFile.isEmpty()) return QString();
    const QString sFolder = General::GetFolderPart(sIniFile).trimmed();
    if (sFolder.isEmpty()) return QString();
    return sFolder + u'\\' + FileName;
}

// Assigning a fresh object also resets members added later, as long as they have a default in the
// struct.
void ClearDefaultSettings() { projectDefaults() = ProjectDefaults{}; }

void WriteDefaultSettingsFile()
{
    const QString sPath = GetDefaultSettingsFilePath();
    if (sPath.isEmpty()) return;
    const ProjectDefaults& v = projectDefaults();
    QString text;
    // The three helpers build on each other: number formats for value, value joins key and text,
    // and line appends the line break. number("OS", 3) adds "OS = 3" and CR LF to the text.
    const auto line = [&text](const QString& s) { text += s + CrLf; };
    const auto value = [&line](const char* key, const QString& s) {
        line(QLatin1String(key) + QStringLiteral(" = ") + s);
    };
    const auto number = [&value](const char* key, qint16 n) { value(key, QString::number(n)); };

    line(QStringLiteral("[Info]"));
    line(QStringLiteral("Info = Default settings for Orvane installation projects"));
    line(QString());
    line(QStringLiteral("[ID]"));
    // ReadDefaultSettingsFile compares this entry and refuses the file if it differs, so both
    // places must change together.
    line(QStringLiteral("App = Orvane"));
    value("Ver", AppVersionText());
    value("AppID", QLatin1String(AppIdTag));
    line(QString());
    line(QStringLiteral("[DefaultSettings]"));
    // The key names from here on are repeated in ReadDefaultSettingsFile; a key renamed on one
    // side only would read back as 0 or "".
    number("OS", v.iDefaultOS);
    number("OSAction", v.iDefaultOSAction);
    number("NET", v.iDefaultNET);
    number("NETAction", v.iDefaultNETAction);
    number("Users", v.iDefaultUsers);
    number("DlgStyle", v.iDefaultDlgStyle);
    number("DlgBColor", v.iDefaultDlgBColor);
    number("ActivateCodeSigning", v.iDefaultActivateCodeSigning);
    number("USBToken", v.iDefaultUSBToken);
    number("TimeStamp", v.iDefaultTimeStamp);
    value("LanguageFile", v.sDefaultLanguageFile);
    line(QString());

    writeAnsiFileReplacing(sPath, text);
}

void ReadDefaultSettingsFile()
{
    using namespace HandleINI;
    const QString sPath = GetDefaultSettingsFilePath();
    if (sPath.isEmpty() || KORB2000::FileExists(sPath) == 0) return;
    // Our INI reads go to the file every time: there is no cache to flush.
    SetIniFile(sPath);
    // The file and section chosen here hold for the ReadIni calls that follow, so each section has
    // to be set before its keys are read.
    SetIniSection(QStringLiteral("ID"));
    // This check comes before the first assignment, which is why a foreign file leaves the values
    // untouched.
    if (ReadIniString(QStringLiteral("App"), 200) != QLatin1String("Orvane")) return;

    // A stored number outside the 16-bit range reads as 0 (HandleINI) and the reading goes on.
    ProjectDefaults& v = projectDefaults();
    SetIniSection(QStringLiteral("DefaultSettings"));
    // The values are stored one at a time. An exception partway leaves those already read in place
    // and the rest as they were.
    v.iDefaultOS = ReadIniInt(QStringLiteral("OS"));
    v.iDefaultOSAction = ReadIniInt(QStringLiteral("OSAction"));
    v.iDefaultNET = ReadIniInt(QStringLiteral("NET"));
    v.iDefaultNETAction = ReadIniInt(QStringLiteral("NETAction"));
    v.iDefaultUsers = ReadIniInt(QStringLiteral("Users"));
    v.iDefaultDlgStyle = ReadIniInt(QStringLiteral("DlgStyle"));
    v.iDefaultDlgBColor = ReadIniInt(QStringLiteral("DlgBColor"));
    v.iDefaultActivateCodeSigning = ReadIniInt(QStringLiteral("ActivateCodeSigning"));
    v.iDefaultUSBToken = ReadIniInt(QStringLiteral("USBToken"));
    v.iDefaultTimeStamp = ReadIniInt(QStringLiteral("TimeStamp"));
    v.sDefaultLanguageFile = ReadIniString(QStringLiteral("LanguageFile"), 128);
}

void ApplyDefaultSettings()
{
    if (!editorSettings().bUserWantToUseOwnDefaultsForNewProjects) return;

    // A file that cannot be read leaves the values in memory, which are applied all the same.
    try {
        // The reading replaces the values in memory, so changes that were not written to the file
        // first are lost here when it can be read.
        ReadDefaultSettingsFile();
    } catch (...) {
        Problems::note(ovProject(), QStringLiteral("Reading the defaults for new projects"),
                       Problems::currentExceptionText());
    }

    const ProjectDefaults& v = projectDefaults();
    ProjectData& d = projectData();
    MainFormState& m = mainForm();

    // Every Windows version from the minimum on; Windows 11 always.
    const qint16 os = v.iDefaultOS;
    // Each version has a rank, and it is a target when the stored minimum is not above that rank.
    // With 3, Windows 98 to XP are off and Vista and later are on; with 7, only Windows 11
    // remains.
    d.bTargetOS_Win98 = os <= 0;
    d.bTargetOS_WinME = os <= 0;
    d.bTargetOS_Win2000 = os <= 1;
    d.bTargetOS_WinXP = os <= 2;
    d.bTargetOS_WinVista = os <= 3;
    d.bTargetOS_Win7 = os <= 4;
    d.bTargetOS_Win8 = os <= 5;
    d.bTargetOS_Win10 = os <= 6;
    d.bTargetOS_Win11 = true;

    // Any other number leaves both flags as the reset set them. Within the range exactly one of
    // the two becomes true.
    if (v.iDefaultOSAction == 0 || v.iDefaultOSAction == 1) {
        d.bTargetOS_WarnIfWrong = v.iDefaultOSAction == 0;
        d.bTargetOS_StopIfWrong = v.iDefaultOSAction == 1;
    }

    d.bNET_TestIfInstalled = v.iDefaultNET > 0;
    // With 0 only the test is switched off and the version flags keep their state. With 3,
    // flags[2], which is bNET_ver30, becomes true and the other fourteen become false.
    if (v.iDefaultNET > 0) {
        const std::array<bool*, 15> flags = netVersionFlags(d);
        for (int i = 0; i < 15; ++i)
            *flags[i] = v.iDefaultNET == i + 1;
    }

    if (v.iDefaultNETAction >= 0 && v.iDefaultNETAction <= 2) {
        d.bNET_WarnIfNoNET = v.iDefaultNETAction == 0;
        d.bNET_StopIfNoNET = v.iDefaultNETAction == 1;
        d.bNET_DownloadAndInstallIfNoNET = v.iDefaultNETAction == 2;
    }

    if (v.iDefaultUsers >= 0 && v.iDefaultUsers <= 2) {
        d.bProgramGroup_CurrentUser = v.iDefaultUsers == 0;
        d.bProgramGroup_AllUsers = v.iDefaultUsers == 1;
        d.bProgramGroup_UserChoice = v.iDefaultUsers == 2;
    }

    // These choices live in the main window state, not in the project block. The second flag is
    // derived from the first, so the two can never both be set.
    if (v.iDefaultDlgStyle == 0 || v.iDefaultDlgStyle == 1) {
        m.oDlgStyleWindowsInstaller = v.iDefaultDlgStyle == 1;
        m.oDlgStyleOrvane = !m.oDlgStyleWindowsInstaller;
    }
    if (v.iDefaultDlgBColor == 0 || v.iDefaultDlgBColor == 1) {
        m.oDlgColorWhite = v.iDefaultDlgBColor == 1;
        m.oDlgColorSystem = !m.oDlgColorWhite;
    }

    // These three are assigned without a range check: any number but 1 turns the two flags off,
    // and the time-stamp number is taken over as it is.
    d.bSignSelfExtractFile = v.iDefaultActivateCodeSigning == 1;
    d.bSignUsbToken = v.iDefaultUSBToken == 1;
    d.iSignTimeStampSystem = v.iDefaultTimeStamp;

    // Only a name with ".LNG" after its first character counts as a language file.
    if (v.sDefaultLanguageFile.indexOf(QLatin1String(".LNG"), 0, Qt::CaseInsensitive) > 0)
        d.sLanguageFile = v.sDefaultLanguageFile;
}

} // namespace ProjectDefaultSettings

} // namespace ov
