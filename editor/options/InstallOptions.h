#pragma once
// Implemented in InstallOptions.cpp. The rules of the Setup options dialog (ov::DlgInstallOptions):
// its control values as a plain structure, the transfer between them and the project, the
// checks of its OK button and which controls are enabled when. The window only shows these
// values and reads them back.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

namespace ov {

struct ProjectOptionsData;

// A message box a rule asks for: text, title and the Windows icon number (orvane::platform::MessageIcon).
struct Notice {
    QString text;
    QString title;
    qint32 icon = 0;
    bool operator==(const Notice&) const = default;
};

// Shows the notice through the message seam with an OK button.
void showNotice(const Notice& notice);

} // namespace ov

namespace ov::DlgInstallOptions {

// The state of every control the transfer touches, named as the dialog names them. Option
// buttons are true when selected; list values are list indexes. The defaults are the state the
// load handler leaves: every list on its first entry, the .NET list on version 2.0.
struct Controls {
    // General
    bool oDelOldGroup = true;
    bool oDoNotDelOldGroup = false;
    bool cUninstallSupport = false;
    bool cCreateUninstallIcon = false;
    int ComboSetupFilename = 0;
    bool cCreateAutorunFile = false;
    bool cAllowSetupOnRemovableMedia = false;
    int ComboRestartOption = 0;
    // Operating Systems, cWin98 .. cWin11 in the order of WindowsVersionNames()
    std::array<bool, 9> cWin{};
    bool oWarnIfWrongOS = true;
    bool oStopIfWrongOS = false;
    // 32/64 bit
    bool oInstall32bitProgram = true;
    bool oInstall64bitProgram = false;
    bool oWarnIfWrongBitness = true;
    bool oStopIfWrongBitness = false;
    bool cBoth32And64bitFilesIncluded = false;
    // Internet
    QString tSelfExtractFilename;
    QString tSelfExtractIconFilename;
    QString tFtpServer; // shown only; never read back
    QString tFtpServerPath;
    // Code Signing
    bool cUseSign = false;
    QString tSignerProgram;
    bool cUSBToken = false;
    QString tPFX;
    QString tSPC;
    QString tPVK;
    QString tHash;
    QString tPassword;
    QString tURL;
    int ComboTimeStamp = 0;
    bool oUseSHA1 = true;
    bool oUseSHA2 = false;
    bool oUseSHA1andSHA2 = false;
    // .NET
    bool cTestIfNETInstalled = false;
    int cbNETVersion = 1;
    bool oWarnIfNoNET = true;
    bool oStopIfNoNET = false;
    bool oDownloadAndInstallIfNoNET = false;
    // Various
    bool cExpandVariablesInRegistryKeys = false;
    bool cExpandVariablesInDialogBoxes = false;
    bool cRegistration_DisplayFilenames = false;
    bool cFileExistsBox_ShowVerInfo = false;

    bool operator==(const Controls&) const = default;
};

// The fixed lists the load handler fills.
QStringList RestartOptions();
QStringList SetupFilenames();
QStringList TimeStampSystems();
QStringList NetVersions();
// The version code of each entry of NetVersions() (11, 20, ... 48).
int NetVersionCode(int listIndex);
// The version flag of each entry of NetVersions() (bNET_ver11 .. bNET_ver48); none outside.
bool ProjectOptionsData::*NetVersionFlag(int listIndex);
// Object names of the Windows version boxes, cWin98 .. cWin11.
QStringList WindowsVersionNames();
// The help topic of each tab of the dialog (0 General .. 6 Various); 0 for another index.
int HelpTopicOfTab(int tab);

// The project's fields as the dialog shows them.
Controls FromProject(const ProjectOptionsData& d);
// The controls back into the project, with the normalisations of the transfer (restart, setup
// name, bitness, server folder, digest, .NET version). Fields the dialog does not show stay.
void ToProject(const Controls& c, ProjectOptionsData& d);

// A folder path on the server: a non-empty path gets a leading "/" unless present, then every
// "//" becomes "/" in one left-to-right pass.
QString NormalizeServerPath(const QString& sPath);

// The checks of the OK button in their order: the first one that fails, or none. The tool path
// is trimmed of blanks first, in `c` as in the box.
std::optional<Notice> CheckOK(Controls& c);

// Which controls of the signing tab are enabled: `signing` for the whole tab, `certificates`
// for the certificate files, the password and the URL.
struct SigningEnabling {
    bool signing = false;
    bool certificates = false;
    bool operator==(const SigningEnabling&) const = default;
};
SigningEnabling SigningControlsEnabling(const Controls& c);
// Switching signing on fills an empty tool box with the newest tool found (it stays empty when
// none is); switching it off changes nothing.
void UpdateSigningTool(Controls& c);
// The inner tab of the certificate files shown first: 2 "SPC/PVK files" for a PVK file, or an
// SPC file without a PFX file; else 0 "USB token".
int InitialCertificateTab(const Controls& c);

// Enabled states of the .NET tab: the list and the actions, the download action, "Options...".
struct NetEnabling {
    bool controls = false;
    bool download = false;
    bool options = false;
    bool operator==(const NetEnabling&) const = default;
};
// UpdateNETControls: everything follows the check box; "Options..." also needs the download action.
NetEnabling UpdateNETControls(const Controls& c);
// ApplyNETVersionRule: version 1.1 (or none) never offers the download; a selected download
// action moves to "Stop the installation".
NetEnabling ApplyNETVersionRule(Controls& c);
// A change of the version list empties a built-in download page (trimmed) in the project.
// Returns true when it did.
bool ClearBuiltInDownloadURL(ProjectOptionsData& d);

// Ticking "Create also an uninstall icon" ticks "Uninstall support"; unticking "Uninstall
// support" unticks the icon.
void CreateUninstallIconClicked(Controls& c);
void UninstallSupportClicked(Controls& c);

// The name check of the self-extracting program when its box loses the focus: none for an
// empty name or one ending in ".EXE" in any case.
std::optional<Notice> CheckSelfExtractFilename(const QString& sName);

// A browse button of the Internet and signing tabs: filter, title and the box it fills.
struct BrowseButton {
    const char* button;
    const char* box;
    const char* filter;
    const char* title;
};
const std::array<BrowseButton, 5>& BrowseButtons();

} // namespace ov::DlgInstallOptions
