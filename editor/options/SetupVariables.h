#pragma once
// Implemented in SetupVariables.cpp. The setup variables as the variables window lists them, with
// their values on this computer, the picking rule of the window, and the transfers of the
// variables editor, its region and zip sub-dialog and the version information dialog.

#include <QList>
#include <QString>

#include <optional>

namespace ov {
struct MainFormState;
struct ProjectData;
} // namespace ov

namespace ov::DlgVariables {

// One row of the list: a group header ("---- Folders ----", no contents) or a variable.
struct Row {
    QString name;
    QString contents;
    QString toolTip; // only the %REGn rows carry one
    bool header = false;
    bool operator==(const Row&) const = default;
};

// The rows in order, from the project, the main window's boxes and this computer. An empty
// program group takes the project name first (and keeps it).
QList<Row> FillVariableList(ProjectData& d, const MainFormState& m);

// The registry view the %REGn values are read in: 64 for a 64-bit program on 64-bit Windows.
int RegistryView(const ProjectData& d);
// A value of fewer than 79 characters whole, else its first 75 and "...".
QString ShortenForTip(const QString& sValue);
// The tool tip of a %REGn definition read in the view.
QString RegistryToolTip(const QString& sDefinition, int iView);

// The name a double click picks: none unless picking is on and the list has rows; none for an
// empty first column or a group header.
std::optional<QString> PickedVariable(bool bCanDoubleClick, int rowCount, const QString& firstColumn);

} // namespace ov::DlgVariables

namespace ov::DlgChVariables {

// The fifteen boxes of the variables editor.
struct Values {
    QString tVerOrganization, tVerProductName, tVerProductVersion, tVerXProductVersion;
    QString tUserCompany, tUserName, tUserAddress, tUserPhone, tUserFax, tUseremail;
    QString tReg1, tReg2, tReg3, tReg4, tReg5;
    bool operator==(const Values&) const = default;
};
Values FromProject(const ProjectData& d);
// OK: every box into its field, the project changed.
void ToProject(const Values& v, ProjectData& d);

} // namespace ov::DlgChVariables

namespace ov::DlgRegionAndZip {

// The sub-dialog's OK writes at once, whatever the variables editor does later.
void ToProject(const QString& tUserRegion, const QString& tUserZipCode, ProjectData& d);

} // namespace ov::DlgRegionAndZip

namespace ov::DlgVersionInfo {

struct Values {
    QString tVerOrganization, tVerProductName, tVerDescription, tVerCopyright, tVerProductVersion, tVerComments;
    bool cSaveVerInfoInSetupPackage = false;
    bool operator==(const Values&) const = default;
};
Values FromProject(const ProjectData& d);
void ToProject(const Values& v, ProjectData& d);
// The longest comment the box takes: as much as the project reader keeps of it.
int CommentsLimit();

} // namespace ov::DlgVersionInfo
