#pragma once
// Implemented in NetFramework.cpp. The .NET Framework requirement dialogs as functions of their
// control values: the check dialog's transfer and enabling rules, and the download-page
// dialog's opening, its reactions to the action, language and "Standard", and its OK check.

#include "editor/options/InstallOptions.h"

#include <QString>

#include <optional>

namespace ov {
struct ProjectOptionsData;
}

namespace ov::DlgTestNETFramework {

struct Controls {
    bool cTestIfNETInstalled = false;
    int cbNETVersion = 1; // list index; the load selects 2.0
    bool oWarnIfNoNET = true;
    bool oStopIfNoNET = false;
    bool oDownloadAndInstallIfNoNET = false;
    bool operator==(const Controls&) const = default;
};

// What the importers put in: each set version flag selects its row in turn (none keeps 2.0).
Controls FromProject(const ProjectOptionsData& d);
// What they read back on OK: exactly the selected row's flag set.
void ToProject(const Controls& c, ProjectOptionsData& d);

struct Enabling {
    bool controls = false; // label, list, frames and the three actions
    bool download = false; // "Download and install .NET Framework"
    bool options = false;  // "Options..."
    bool operator==(const Enabling&) const = default;
};
// Rule A: everything follows the check box.
Enabling UpdateNETControls(const Controls& c);
// Rule B: version 1.1 (or none) offers no download; a chosen download becomes "Stop".
Enabling ApplyNETVersionRule(Controls& c);

} // namespace ov::DlgTestNETFramework

namespace ov::DlgGetNETFramework {

struct Controls {
    bool oDownload = false;
    bool oInstall = false;
    int cbLanguage = -1; // 0 English .. 3 Swedish
    QString tPath;
    QString tParameters;
    bool operator==(const Controls&) const = default;
};

// The window's title for a version code; "If .NET Framework is missing" for another code.
QString Title(int nNETVersion);
// The language the dialog opens with.
int InitialLanguage(qint16 iNET_Language, const QString& sLanguageFile);
// Text with "http://" or "https://" in it (any case): a web address.
bool IsWebAddress(const QString& sText);

// The controls after the activation: language, path and parameters, the action, the page.
Controls Open(const ProjectOptionsData& d, int nNETVersion);

bool EnableStandardButton(int nNETVersion);
QString SetPathLabel(const Controls& c);
// ArrangeForAction: the width of tPath in twips and whether the parameters show.
int PathWidthTwips(const Controls& c);
bool ParametersVisible(const Controls& c);
// Only for the download action and an empty or built-in address: the built-in page of the
// version and language (unchanged when there is none).
void FillStandardPage(Controls& c, int nNETVersion);
// Empties a web address unless the dialog is still loading; a file path stays.
void ClearWebAddress(Controls& c, bool loading);

// The events after the activation.
void DownloadClicked(Controls& c, int nNETVersion);
void InstallClicked(Controls& c, int nNETVersion);
void LanguageClicked(Controls& c, int nNETVersion);
void StandardClicked(Controls& c, int nNETVersion);

// OK: trims the two boxes, then the refusal, or none.
std::optional<Notice> ValidateOK(Controls& c);
// After a passed check: the three project fields.
void ToProject(const Controls& c, ProjectOptionsData& d);

} // namespace ov::DlgGetNETFramework
