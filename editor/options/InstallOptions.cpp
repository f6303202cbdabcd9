/*
 * Carries the Setup options dialog's state between ProjectOptionsData and Controls, and holds the
 * rules that apply while the dialog is open. FromProject fills Controls, the click and enabling
 * functions adjust it, CheckOK looks for conflicts, and ToProject writes it back. List choices
 * travel as indexes, so the string lists, the flag tables and the code table must keep the same
 * order. Option buttons are separate bools, kept exclusive through setOption.
 */
#include "editor/options/InstallOptions.h"

#include "editor/builder/CodeSign.h"
#include "editor/builder/CodeSignValidations.h"
#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/NetDownloadUrl.h"
#include "editor/project/ProjectFileFormat.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/Text.h"

#include "platform/Messages.h"

namespace ov {

void showNotice(const Notice& notice)
{
    // The icon value is combined with the button flag in one word, as the Windows message box
    // style expects.
    orvane::platform::showMessage(text::ansi(notice.text), text::ansi(notice.title),
                                  orvane::platform::MbOk | unsigned(notice.icon));
}

} // namespace ov

namespace ov::DlgInstallOptions {

namespace {

using text::S;

// The .NET version flags in list order.
constexpr std::array<bool ProjectOptionsData::*, 15> NetFlags{
    &ProjectOptionsData::bNET_ver11,   &ProjectOptionsData::bNET_ver20,   &ProjectOptionsData::bNET_ver30,
    &ProjectOptionsData::bNET_ver35,   &ProjectOptionsData::bNET_ver40,   &ProjectOptionsData::bNET_ver45,
    &ProjectOptionsData::bNET_ver45_1, &ProjectOptionsData::bNET_ver45_2, &ProjectOptionsData::bNET_ver46,
    &ProjectOptionsData::bNET_ver46_1, &ProjectOptionsData::bNET_ver46_2, &ProjectOptionsData::bNET_ver47,
    &ProjectOptionsData::bNET_ver47_1, &ProjectOptionsData::bNET_ver47_2, &ProjectOptionsData::bNET_ver48};
// Runs parallel to NetFlags and NetVersions: index 6 is "4.5.1", 451 and bNET_ver45_1. The codes
// do not rise with the version, 451 standing before 46, so compare versions by index and not by
// code.
constexpr std::array<int, 15> NetCodes{11, 20, 30, 35, 40, 45, 451, 452, 46, 461, 462, 47, 471, 472, 48};

// Same order as WindowsVersionNames and the cWin array; index 3 is Windows XP in all three. A new
// version has to be added to each at the same place.
constexpr std::array<bool ProjectOptionsData::*, 9> WindowsFlags{
    &ProjectOptionsData::bTargetOS_Win98,    &ProjectOptionsData::bTargetOS_WinME,
    &ProjectOptionsData::bTargetOS_Win2000,  &ProjectOptionsData::bTargetOS_WinXP,
    &ProjectOptionsData::bTargetOS_WinVista, &ProjectOptionsData::bTargetOS_Win7,
    &ProjectOptionsData::bTargetOS_Win8,     &ProjectOptionsData::bTargetOS_Win10,
    &ProjectOptionsData::bTargetOS_Win11};

// Selecting an option button clears the others of its group; clearing one touches nothing else.
void setOption(std::initializer_list<bool*> group, bool* button, bool value)
{
    if (value)
        for (bool* other : group)
            *other = false;
    *button = value;
}

Notice information(const QString& text) { return {text, QStringLiteral("Information"), MbIconInformation}; }
Notice information(const char* text) { return information(S(text)); }

} // namespace

// FromProject and ToProject rely on these positions: 0 sets neither restart flag, 1 is always and
// 2 is never.
QStringList RestartOptions()
{
    return {QStringLiteral("Restart if needed (recommended)"), QStringLiteral("Always restart computer"),
            QStringLiteral("Never restart computer")};
}

// The project stores the name itself, not its index, and CheckOK compares two of these texts
// literally. A changed spelling would no longer match projects saved with the old one.
QStringList SetupFilenames()
{
    return {QStringLiteral("SETUP.EXE"), QStringLiteral("INSTALL.EXE"), QStringLiteral("SETUP32.EXE"),
            QStringLiteral("SETUP64.EXE"), QStringLiteral("START.EXE")};
}

// Here the index is what the project stores, so new entries belong at the end; reordering would
// change the meaning of saved projects.
QStringList TimeStampSystems()
{
    return {QStringLiteral("Not used"), QStringLiteral("Symantec / VeriSign"), QStringLiteral("GlobalSign"),
            QStringLiteral("COMODO"), QStringLiteral("Sectigo")};
}

QStringList NetVersions()
{
    QStringList list;
    // The position in this list is the index used for NetCodes and NetFlags, so all three have to
    // grow together.
    for (const char* v : {"1.1", "2.0", "3.0", "3.5", "4.0", "4.5", "4.5.1", "4.5.2", "4.6", "4.6.1", "4.6.2", "4.7",
                          "4.7.1", "4.7.2", "4.8"})
        list << QStringLiteral(".NET Framework version ") + S(v);
    return list;
}

// Index 7 gives 452. An index outside the list, such as -1 for no selection, gives 0, which is no
// version's code.
int NetVersionCode(int listIndex)
{
    return listIndex >= 0 && listIndex < int(NetCodes.size()) ? NetCodes[std::size_t(listIndex)] : 0;
}

// Returns a pointer to a member, to be applied to a project as d.*flag. It is null for an index
// outside the list, so test it before use.
bool ProjectOptionsData::*NetVersionFlag(int listIndex)
{
    return listIndex >= 0 && listIndex < int(NetFlags.size()) ? NetFlags[std::size_t(listIndex)] : nullptr;
}

QStringList WindowsVersionNames()
{
    return {QStringLiteral("cWin98"), QStringLiteral("cWinME"),    QStringLiteral("cWin2000"),
            QStringLiteral("cWinXP"), QStringLiteral("cWinVista"), QStringLiteral("cWin7"),
            QStringLiteral("cWin8"),  QStringLiteral("cWin10"),    QStringLiteral("cWin11")};
}

// Tab 2 gives topic 192; a tab outside the seven gives 0.
int HelpTopicOfTab(int tab)
{
    constexpr std::array<int, 7> topics{156, 157, 192, 158, 159, 178, 175};
    return tab >= 0 && tab < int(topics.size()) ? topics[std::size_t(tab)] : 0;
}

// Builds the dialog state from a project that may hold contradictory or out-of-range values. Where
// flags conflict the later assignment wins, and where a stored value is unknown a default stands
// in for it.
Controls FromProject(const ProjectOptionsData& d)
{
    Controls c;
    // General, in the order of its table.
    setOption({&c.oDelOldGroup, &c.oDoNotDelOldGroup}, d.bDeleteProgGroup ? &c.oDelOldGroup : &c.oDoNotDelOldGroup,
              true);
    c.ComboRestartOption = 0;
    if (d.bRestartWindows) c.ComboRestartOption = 1;
    // Tested last, so "never" wins if a project has both restart flags set.
    if (d.bNeverRestartWindows) c.ComboRestartOption = 2;
    c.cCreateAutorunFile = d.bCreateAutorunFile;
    c.cAllowSetupOnRemovableMedia = d.bAllowSetupOnRemovableMedia;
    c.cUninstallSupport = d.bUninstallSupport;
    c.cCreateUninstallIcon = d.bCreateUninstallIcon;
    const int setupIndex = SetupFilenames().indexOf(d.sSetupName); // exact case
    // A name that is not in the list leaves the index Controls starts with, and ToProject then
    // stores the listed name for that index.
    if (setupIndex >= 0) c.ComboSetupFilename = setupIndex;

    for (std::size_t i = 0; i < WindowsFlags.size(); ++i)
        c.cWin[i] = d.*WindowsFlags[i];
    // With both flags set, the second call clears the warning and leaves only the stop selected.
    // With neither set, no button of the group is selected; the .NET group below works the same
    // way.
    const std::initializer_list<bool*> os{&c.oWarnIfWrongOS, &c.oStopIfWrongOS};
    setOption(os, &c.oWarnIfWrongOS, d.bTargetOS_WarnIfWrong);
    setOption(os, &c.oStopIfWrongOS, d.bTargetOS_StopIfWrong);

    const std::initializer_list<bool*> bits{&c.oInstall32bitProgram, &c.oInstall64bitProgram};
    // 32 bit is selected first so the group is never empty; only a stored value of exactly 64
    // moves the choice.
    setOption(bits, &c.oInstall32bitProgram, true);
    if (d.iBitness_UserProg_32or64 == 64) setOption(bits, &c.oInstall64bitProgram, true);
    const std::initializer_list<bool*> wrongDir{&c.oWarnIfWrongBitness, &c.oStopIfWrongBitness};
    setOption(wrongDir, &c.oWarnIfWrongBitness, true);
    if (d.bBitness_PreventChooseOfWrongDir) setOption(wrongDir, &c.oStopIfWrongBitness, true);
    c.cBoth32And64bitFilesIncluded = d.bBitness_Both32And64bitFilesIncluded;

    c.tSelfExtractFilename = d.sSelfExtractFilename;
    c.tSelfExtractIconFilename = d.sSelfExtractIconFilename;
    // ToProject writes the path back but not this server name, which reaches the project through
    // StoreFtpSettings.
    c.tFtpServer = d.sFTPTransferServer;
    c.tFtpServerPath = d.sFTPTransferServerPath;

    c.cUseSign = d.bSignSelfExtractFile;
    c.tSignerProgram = d.sSignerProgram;
    c.cUSBToken = d.bSignUsbToken;
    c.tPFX = d.sSignPFXFilename;
    c.tSPC = d.sSignSPCFilename;
    c.tPVK = d.sSignPVKFilename;
    c.tHash = d.sSignHash;
    c.tPassword = d.sSignP;
    c.tURL = d.sSignURL;
    // An index outside the list becomes 0, "Not used", so the combo box always has a valid entry.
    c.ComboTimeStamp =
        d.iSignTimeStampSystem >= 0 && d.iSignTimeStampSystem < TimeStampSystems().size() ? d.iSignTimeStampSystem : 0;
    const std::initializer_list<bool*> sha{&c.oUseSHA1, &c.oUseSHA2, &c.oUseSHA1andSHA2};
    // SHA1 is the fallback: stored values other than 2 and 3 end there.
    setOption(sha, &c.oUseSHA1, true);
    if (d.iSignShaAlgorithm == 2) setOption(sha, &c.oUseSHA2, true);
    if (d.iSignShaAlgorithm == 3) setOption(sha, &c.oUseSHA1andSHA2, true);

    c.cTestIfNETInstalled = d.bNET_TestIfInstalled;
    for (std::size_t i = 0; i < NetFlags.size(); ++i)
        if (d.*NetFlags[i]) c.cbNETVersion = int(i); // the newest set wins
    const std::initializer_list<bool*> net{&c.oWarnIfNoNET, &c.oStopIfNoNET, &c.oDownloadAndInstallIfNoNET};
    setOption(net, &c.oWarnIfNoNET, d.bNET_WarnIfNoNET);
    setOption(net, &c.oStopIfNoNET, d.bNET_StopIfNoNET);
    // Called last of the three, so download wins over warn and stop if several flags are set.
    setOption(net, &c.oDownloadAndInstallIfNoNET, d.bNET_DownloadAndInstallIfNoNET);

    c.cExpandVariablesInRegistryKeys = d.bExpandVariablesInRegistryKeys;
    c.cExpandVariablesInDialogBoxes = d.bExpandVariablesInDialogBoxes;
    c.cRegistration_DisplayFilenames = d.bRegistration_DisplayFilenames;
    c.cFileExistsBox_ShowVerInfo = d.bFileExistsBox_ShowVerInfo;
    return c;
}

// Overwrites only the fields this dialog edits; the rest of the project keeps its values, so pass
// the project itself and not a fresh one.
void ToProject(const Controls& c, ProjectOptionsData& d)
{
    d.bDeleteProgGroup = c.oDelOldGroup;
    d.bRestartWindows = c.ComboRestartOption == 1;
    d.bNeverRestartWindows = c.ComboRestartOption == 2;
    d.bCreateAutorunFile = c.cCreateAutorunFile;
    d.bAllowSetupOnRemovableMedia = c.cAllowSetupOnRemovableMedia;
    d.bUninstallSupport = c.cUninstallSupport;
    d.bCreateUninstallIcon = c.cCreateUninstallIcon;
    const QStringList names = SetupFilenames();
    // An index outside the list, such as -1, falls back to the first name, SETUP.EXE.
    d.sSetupName = names.value(c.ComboSetupFilename, names.first());

    for (std::size_t i = 0; i < WindowsFlags.size(); ++i)
        d.*WindowsFlags[i] = c.cWin[i];
    d.bTargetOS_WarnIfWrong = c.oWarnIfWrongOS;
    d.bTargetOS_StopIfWrong = c.oStopIfWrongOS;

    // Any choice other than 64 bit is stored as 32, so the project always gets one of the two
    // values.
    d.iBitness_UserProg_32or64 = c.oInstall64bitProgram ? 64 : 32;
    d.bBitness_PreventChooseOfWrongDir = c.oStopIfWrongBitness;
    d.bBitness_Both32And64bitFilesIncluded = c.cBoth32And64bitFilesIncluded;

    d.sSelfExtractFilename = c.tSelfExtractFilename;
    d.sSelfExtractIconFilename = c.tSelfExtractIconFilename;
    d.sFTPTransferServerPath = NormalizeServerPath(c.tFtpServerPath);

    d.bSignSelfExtractFile = c.cUseSign;
    d.sSignerProgram = c.tSignerProgram;
    d.bSignUsbToken = c.cUSBToken;
    d.sSignPFXFilename = c.tPFX;
    d.sSignSPCFilename = c.tSPC;
    d.sSignPVKFilename = c.tPVK;
    d.sSignHash = c.tHash;
    d.sSignP = c.tPassword;
    d.sSignURL = c.tURL;
    d.iSignTimeStampSystem = qint16(c.ComboTimeStamp);
    // With none of the three buttons selected, the stored algorithm is left as it was.
    if (c.oUseSHA1)
        d.iSignShaAlgorithm = 1;
    else if (c.oUseSHA2)
        d.iSignShaAlgorithm = 2;
    else if (c.oUseSHA1andSHA2)
        d.iSignShaAlgorithm = 3;

    d.bNET_TestIfInstalled = c.cTestIfNETInstalled;
    // A valid index leaves exactly one flag set: index 7 sets bNET_ver45_2 and clears the other
    // fourteen, even if the project had several. An index outside the list must skip the loop,
    // which would otherwise clear them all.
    if (c.cbNETVersion >= 0 && c.cbNETVersion < int(NetFlags.size()))
        for (std::size_t i = 0; i < NetFlags.size(); ++i)
            d.*NetFlags[i] = int(i) == c.cbNETVersion;
    d.bNET_WarnIfNoNET = c.oWarnIfNoNET;
    d.bNET_StopIfNoNET = c.oStopIfNoNET;
    d.bNET_DownloadAndInstallIfNoNET = c.oDownloadAndInstallIfNoNET;

    d.bExpandVariablesInRegistryKeys = c.cExpandVariablesInRegistryKeys;
    d.bExpandVariablesInDialogBoxes = c.cExpandVariablesInDialogBoxes;
    d.bRegistration_DisplayFilenames = c.cRegistration_DisplayFilenames;
    d.bFileExistsBox_ShowVerInfo = c.cFileExistsBox_ShowVerInfo;
}

QString NormalizeServerPath(const QString& sPath)
{
    // An empty path stays empty rather than turning into "/", so having no folder remains
    // different from the root folder.
    if (sPath.isEmpty()) return sPath;
    // The slash is added before the doubled ones are reduced: "in//out" becomes "/in//out" and
    // then "/in/out".
    QString path = sPath.startsWith(QLatin1Char('/')) ? sPath : QLatin1Char('/') + sPath;
    // One pass from the left, as a single replace does: "a///b" keeps one doubled slash.
    return path.replace(QStringLiteral("//"), QStringLiteral("/"));
}

// Returns the first conflict found, or nothing when the dialog may close, so the order of the
// tests decides which message the user sees. The signing tests do not look at cUseSign; they apply
// even while signing is switched off.
std::optional<Notice> CheckOK(Controls& c)
{
    // The trimmed path is written back to the controls, also when a notice follows, so the tests
    // below and ToProject see the same text.
    c.tSignerProgram = ProjectFileFormat::trimBlanks(c.tSignerProgram);
    // An index outside the list gives an empty name, which matches neither of the two tests below.
    const QString setupName = SetupFilenames().value(c.ComboSetupFilename);
    if (setupName == QStringLiteral("SETUP32.EXE") && c.oInstall64bitProgram)
        return Notice{QStringLiteral("You have selected that the installation is 64 bit but you have choosen a "
                                     "filename (SETUP32.EXE) that is typical for 32 bit installations. You should "
                                     "change the filename to another one."),
                      QStringLiteral("Not matching filename"), MbIconInformation};
    if (setupName == QStringLiteral("SETUP64.EXE") && c.oInstall32bitProgram)
        return Notice{QStringLiteral("You have selected that the installation is 32 bit but you have choosen a "
                                     "filename (SETUP64.EXE) that is typical for 64 bit installations. You should "
                                     "change the filename to another one."),
                      QStringLiteral("Not matching filename"), MbIconInformation};
    if (CodeSign::UnfitForLine(c.tPassword))
        return Notice{CodeSign::UnfitPasswordText(QStringLiteral("the 'Code Signing' tab")),
                      QStringLiteral("Invalid Character"), MbIconExclamation};
    // Needs all three files to be named. A PFX file beside only an SPC or only a PVK file gets
    // past this test.
    if (!c.tPVK.isEmpty() && !c.tSPC.isEmpty() && !c.tPFX.isEmpty())
        return information("You can not use both a PFX file and a SPC and PVK file. You must remove either the PFX "
                           "file or the SPC and PVK file from the 'Code Signing' tab. We recommend you to use the PFX "
                           "file if you have such one available. PFX is a newer format.");
    // Lower-cased and searched with contains, so a full path in any case is recognised, such as
    // "C:\Tools\SignTool.exe".
    const QString tool = text::ansiLower(c.tSignerProgram);
    if (tool.contains(QStringLiteral("signcode.exe")) && !c.tPFX.isEmpty())
        return information("You have chosen to use the 'signcode.exe' tool for code signing of your setup program. "
                           "This tool does not support PFX files. You must specify file paths to SPC and PVK files "
                           "instead, or you must change to the 'signtool.exe' tool.");
    // Objects only when SPC and PVK are both given; one of them alone does not stop the dialog
    // here.
    if (tool.contains(QStringLiteral("signtool.exe")) && !c.tSPC.isEmpty() && !c.tPVK.isEmpty())
        return information("You have chosen to use the 'signtool.exe' tool for code signing of your setup program. "
                           "This tool does not support SPC and PVK files. You must specify a file path to a PFX file "
                           "instead, or you must change to the 'signcode.exe' tool.");
    // Without a program there is no tool to judge. SHA1 alone needs no test, as only the two SHA2
    // choices depend on the tool.
    if (!c.tSignerProgram.isEmpty()) {
        namespace V = CodeSignValidations;
        const bool signCode = V::IsSignCodeTool(c.tSignerProgram);
        if (c.oUseSHA2 && signCode) return information(V::Sha2NeedsSignToolText());
        if (c.oUseSHA1andSHA2) {
            // The signcode test comes first, so the question about dual signing is put only to
            // another tool and the user gets the more fitting message.
            if (signCode) return information(V::DualSignNeedsSignToolText());
            if (!V::SignToolSupportsDualSign(c.tSignerProgram)) return information(V::DualSignNeedsNewSignToolText());
        }
    }
    return std::nullopt;
}

// The second value needs signing to be on and no USB token in use; the first follows the signing
// check box alone.
SigningEnabling SigningControlsEnabling(const Controls& c) { return {c.cUseSign, c.cUseSign && !c.cUSBToken}; }

void UpdateSigningTool(Controls& c)
{
    // Searches only when signing is on and the box is empty, so a path the user has entered is not
    // replaced.
    if (c.cUseSign && c.tSignerProgram.isEmpty()) c.tSignerProgram = CodeSign::FindSignTool();
}

int InitialCertificateTab(const Controls& c)
{
    // A PVK file selects tab 2 even beside a PFX file, while an SPC file alone does so only if no
    // PFX is named. SPC with PFX but no PVK gives 0, as do three empty boxes.
    return !c.tPVK.isEmpty() || (!c.tSPC.isEmpty() && c.tPFX.isEmpty()) ? 2 : 0;
}

// The check box governs all three values; the last also needs the download option to be selected.
// It only reads the controls, so call it again after either of them changes.
NetEnabling UpdateNETControls(const Controls& c)
{
    const bool e = c.cTestIfNETInstalled;
    return {e, e, e && c.oDownloadAndInstallIfNoNET};
}

// Use this in place of UpdateNETControls when the version may have changed, since it can also move
// the selected option.
NetEnabling ApplyNETVersionRule(Controls& c)
{
    NetEnabling enabling = UpdateNETControls(c);
    // Index 0 is version 1.1 and a negative index means no selection. For both, the options and
    // the download are switched off below.
    if (c.cbNETVersion > 0) return enabling;
    enabling.download = false;
    enabling.options = false;
    // A download choice must not stay selected once it is disabled, so it moves to stop. A
    // selected warn or stop is left as it is.
    if (c.oDownloadAndInstallIfNoNET)
        setOption({&c.oWarnIfNoNET, &c.oStopIfNoNET, &c.oDownloadAndInstallIfNoNET}, &c.oStopIfNoNET, true);
    return enabling;
}

// Returns true only if the address was removed. Blanks around it are ignored for the comparison,
// and an address that is not built in stays exactly as stored.
bool ClearBuiltInDownloadURL(ProjectOptionsData& d)
{
    if (!NETFramework_DownloadURL::IsBuiltInDownloadURL(ProjectFileFormat::trimBlanks(d.sNET_DownloadURL)))
        return false;
    d.sNET_DownloadURL.clear();
    return true;
}

void CreateUninstallIconClicked(Controls& c)
{
    // Together with UninstallSupportClicked this keeps one rule: no uninstall icon without
    // uninstall support. Ticking the icon brings in the support, but clearing the icon leaves the
    // support on.
    if (c.cCreateUninstallIcon) c.cUninstallSupport = true;
}

void UninstallSupportClicked(Controls& c)
{
    // The other half of the rule: dropping support drops the icon too, while switching support on
    // does not bring the icon back.
    if (!c.cUninstallSupport) c.cCreateUninstallIcon = false;
}

std::optional<Notice> CheckSelfExtractFilename(const QString& sName)
{
    // An empty name passes, and the ending may be in any case: "setup.exe" is accepted, "setup.ex"
    // is not.
    if (sName.isEmpty() || text::ansiUpper(sName).endsWith(QStringLiteral(".EXE"))) return std::nullopt;
    return Notice{QStringLiteral("The filename extension of a self-extracting file must always end with a .EXE!"),
                  QStringLiteral("Error"), MbIconExclamation};
}

const std::array<BrowseButton, 5>& BrowseButtons()
{
    // Each row ties a button to the text box it fills, whose name is also the Controls member,
    // then gives the file filter as "label|pattern" and the dialog title. Being static, the table
    // can be returned by reference and outlives the call.
    static const std::array<BrowseButton, 5> buttons{{
        {"cmdBrowseIcon", "tSelfExtractIconFilename", "Icon files (*.ico)|*.ico", "Select icon file"},
        {"cmdBrowseSignerProgram", "tSignerProgram", "Program files (*.exe)|*.exe",
         "Select code signer program ('signcode.exe' or 'signtool.exe')"},
        {"cmdBrowsePFX", "tPFX", "Certificates (*.pfx)|*.pfx", "Välj certifikationsfil"},
        {"cmdBrowseSPC", "tSPC", "Certificates (*.spc)|*.spc", "Select certificate"},
        {"cmdBrowsePVK", "tPVK", "Private keys (*.pvk)|*.pvk", "Select private key"},
    }};
    return buttons;
}

} // namespace ov::DlgInstallOptions
