#pragma once
// The two programs the setup runs after the installation and their options, as the "Run program
// after installation" dialog and the file list's "Run this program after installation" edit them.

#include <QString>

namespace ov {
struct ProjectOptionsData;
}

namespace ov::DlgRunAppAfter {

struct Values {
    QString tProgramName1;
    QString tParameters1;
    QString tProgramName2;
    QString tParameters2;
    bool cDoNotRunIfInUse = false;
    bool cShowCheckBox = false;
    QString tCheckBoxText;
    bool operator==(const Values&) const = default;
};
Values FromProject(const ProjectOptionsData& d);
void ToProject(const Values& v, ProjectOptionsData& d);

} // namespace ov::DlgRunAppAfter
