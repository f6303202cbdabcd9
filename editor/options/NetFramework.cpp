/*
 * Holds the rules of two .NET dialogs as functions on plain control values. The first part chooses
 * the version to test for and the action when it is missing, with one project flag per version
 * row. The second part edits the download page or the setup path: Open builds the controls, the
 * click functions change them and go through FillStandardPage, and ValidateOK trims and checks
 * them. ToProject does no checking of its own, so ValidateOK belongs before it.
 */
#include "editor/options/NetFramework.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/NetDownloadUrl.h"
#include "editor/project/ProjectFileFormat.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/Text.h"

namespace ov::DlgTestNETFramework {

namespace {
// NetVersionFlag gives no member outside its list, so the loops that dereference its result must
// stay within these rows.
constexpr int VersionCount = 15;
}

Controls FromProject(const ProjectOptionsData& d)
{
    Controls c;
    c.cTestIfNETInstalled = d.bNET_TestIfInstalled;
    // If several flags are set, the last row wins; if none is, cbNETVersion keeps its initial
    // value.
    for (int row = 0; row < VersionCount; ++row)
        if (d.*DlgInstallOptions::NetVersionFlag(row)) c.cbNETVersion = row;
    c.oWarnIfNoNET = d.bNET_WarnIfNoNET;
    c.oStopIfNoNET = d.bNET_StopIfNoNET;
    c.oDownloadAndInstallIfNoNET = d.bNET_DownloadAndInstallIfNoNET;
    return c;
}

void ToProject(const Controls& c, ProjectOptionsData& d)
{
    d.bNET_TestIfInstalled = c.cTestIfNETInstalled;
    // Writes every flag, so the one of the earlier version is cleared. A selection of -1 clears
    // them all.
    for (int row = 0; row < VersionCount; ++row)
        d.*DlgInstallOptions::NetVersionFlag(row) = c.cbNETVersion == row;
    d.bNET_WarnIfNoNET = c.oWarnIfNoNET;
    d.bNET_StopIfNoNET = c.oStopIfNoNET;
    d.bNET_DownloadAndInstallIfNoNET = c.oDownloadAndInstallIfNoNET;
}

Enabling UpdateNETControls(const Controls& c)
{
    const bool e = c.cTestIfNETInstalled;
    return {e, e, e};
}

Enabling ApplyNETVersionRule(Controls& c)
{
    // Row 0 is version 1.1 and -1 is no selection; both lose the download.
    if (c.cbNETVersion >= 1) return UpdateNETControls(c);
    Enabling e = UpdateNETControls(c);
    e.download = false;
    e.options = false;
    // The selected action must move along, or a disabled option would stay selected and reach the
    // project.
    if (c.oDownloadAndInstallIfNoNET) {
        c.oDownloadAndInstallIfNoNET = false;
        c.oWarnIfNoNET = false;
        c.oStopIfNoNET = true;
    }
    return e;
}

} // namespace ov::DlgTestNETFramework

namespace ov::DlgGetNETFramework {

namespace {

using text::S;
namespace Url = NETFramework_DownloadURL;

QString trimmed(const QString& s) { return ProjectFileFormat::trimBlanks(s); }

} // namespace

QString Title(int nNETVersion)
{
    // The last word of the list entry is the version number, so an entry ending in " 4.8" gives
    // "If .NET Framework 4.8 is missing".
    for (int row = 0; row < 15; ++row)
        if (DlgInstallOptions::NetVersionCode(row) == nNETVersion)
            return S("If .NET Framework ") + DlgInstallOptions::NetVersions().at(row).section(u' ', -1) +
                   S(" is missing");
    return S("If .NET Framework is missing");
}

int InitialLanguage(qint16 iNET_Language, const QString& sLanguageFile)
{
    if (iNET_Language >= 0 && iNET_Language <= 3) return iNET_Language;
    // None chosen (or a value no list holds): from the setup's language file, else Swedish.
    const QString upper = text::ansiUpper(sLanguageFile);
    // The position in this array is the language index: "german.lng" starts with "GER" and gives
    // 1.
    const char* prefixes[] = {"ENG", "GER", "SPA", "SWE"};
    for (int i = 0; i < 4; ++i)
        if (upper.startsWith(QLatin1String(prefixes[i]))) return i;
    return 3;
}

bool IsWebAddress(const QString& sText)
{
    const QString lower = sText.toLower();
    return lower.contains(S("http://")) || lower.contains(S("https://"));
}

// Codes are versions without the dot, so 35 stands for 3.5.
bool EnableStandardButton(int nNETVersion) { return nNETVersion >= 35; }

QString SetPathLabel(const Controls& c) { return c.oDownload ? S("&Download page:") : S("&File path (setup):"); }

int PathWidthTwips(const Controls& c) { return c.oDownload ? 11445 : 5685; }

bool ParametersVisible(const Controls& c) { return !c.oDownload; }

void FillStandardPage(Controls& c, int nNETVersion)
{
    if (!c.oDownload) return;
    const QString path = trimmed(c.tPath);
    // Only an empty box or a built-in page is replaced; a page the author typed survives a change
    // of language.
    if (!path.isEmpty() && !Url::IsBuiltInDownloadURL(path)) return;
    const QString page = Url::GetDownloadPage(nNETVersion, c.cbLanguage);
    // With no page for this version and language, the box keeps its text.
    if (!page.isEmpty()) c.tPath = page;
}

void ClearWebAddress(Controls& c, bool loading)
{
    if (!loading && IsWebAddress(c.tPath)) c.tPath.clear();
}

Controls Open(const ProjectOptionsData& d, int nNETVersion)
{
    Controls c;
    c.cbLanguage = InitialLanguage(d.iNET_Language, d.sLanguageFile);
    c.tPath = trimmed(d.sNET_DownloadURL);
    c.tParameters = trimmed(d.sNET_Parameters);
    // The project stores no separate action; it is derived from the path. An empty path counts as
    // a download, which lets FillStandardPage offer a page.
    c.oDownload = c.tPath.isEmpty() || IsWebAddress(c.tPath);
    c.oInstall = !c.oDownload;
    // The click handlers run while loading: nothing is cleared, the page is filled in.
    FillStandardPage(c, nNETVersion);
    return c;
}

void DownloadClicked(Controls& c, int nNETVersion)
{
    c.oDownload = true;
    c.oInstall = false;
    // A file path left from the install action is not empty, so it stays unless it is a built-in
    // page.
    FillStandardPage(c, nNETVersion);
}

void InstallClicked(Controls& c, int nNETVersion)
{
    c.oDownload = false;
    c.oInstall = true;
    ClearWebAddress(c, false);
    // Does nothing here, because oDownload is already false.
    FillStandardPage(c, nNETVersion);
}

void LanguageClicked(Controls& c, int nNETVersion) { FillStandardPage(c, nNETVersion); }

void StandardClicked(Controls& c, int nNETVersion)
{
    // Emptying the box first is what lets FillStandardPage replace a page of the author's own.
    // With the install action both boxes just stay empty.
    c.tPath.clear();
    c.tParameters.clear();
    FillStandardPage(c, nNETVersion);
}

std::optional<Notice> ValidateOK(Controls& c)
{
    c.tPath = trimmed(c.tPath);
    c.tParameters = trimmed(c.tParameters);
    // A text that starts with "@" skips all the checks below, for either action.
    if (c.tPath.startsWith(u'@')) return std::nullopt;
    const auto refuse = [](const char* message) { return Notice{S(message), S("Information"), MbIconInformation}; };
    if (c.oDownload && !IsWebAddress(c.tPath))
        return refuse("The download page must be a URL that begins with a protocol: \"http://\" or \"https://\"!");
    if (c.oInstall) {
        // "C:\setup.exe" would also fail the backslash test; testing for the drive first gives the
        // clearer message. An empty path falls through to the backslash test and is refused there.
        if (c.tPath.size() >= 2 && c.tPath[1] == u':') return refuse("The file path can not contain a drive letter!");
        if (!c.tPath.startsWith(u'\\'))
            return refuse("The file path must be absolute and start with a backslash ('\\')!");
    }
    return std::nullopt;
}

void ToProject(const Controls& c, ProjectOptionsData& d)
{
    d.sNET_DownloadURL = trimmed(c.tPath);
    d.sNET_Parameters = trimmed(c.tParameters);
    d.iNET_Language = qint16(c.cbLanguage);
}

} // namespace ov::DlgGetNETFramework
