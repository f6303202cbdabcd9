/*
 * Copies the two after-install programs and their options from the project data into a Values and
 * back, unchanged.
 */
#include "editor/project/RunAppAfter.h"

#include "editor/project/ProjectOptionsData.h"

namespace ov::DlgRunAppAfter {

Values FromProject(const ProjectOptionsData& d)
{
    // Filled by position, so the order must follow the members of Values; two swapped texts would
    // still compile.
    return {d.sAppFileName1,           d.sAppParam1,
            d.sAppFileName2,           d.sAppParam2,
            d.bDoNotRunIfInUse,        d.bRunAppAfterShowCheckBox,
            d.sRunAppAfterCheckBoxText};
}

void ToProject(const Values& v, ProjectOptionsData& d)
{
    d.sAppFileName1 = v.tProgramName1;
    d.sAppParam1 = v.tParameters1;
    d.sAppFileName2 = v.tProgramName2;
    d.sAppParam2 = v.tParameters2;
    d.bDoNotRunIfInUse = v.cDoNotRunIfInUse;
    d.bRunAppAfterShowCheckBox = v.cShowCheckBox;
    d.sRunAppAfterCheckBoxText = v.tCheckBoxText;
}

} // namespace ov::DlgRunAppAfter
