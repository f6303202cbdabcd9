#pragma once
// Implemented in ProjectData.cpp.
// The project data block: one set of global fields, read and written directly by every part
// of the editor; it exists once, from start to end of the editor, on the user-interface
// thread. The main window's own project state is in MainFormState.h, its file list in
// FileListView.h and the core halves of its methods in MainFormCore.h, so a unit that reads
// only those does not depend on the fields below.

#include "editor/project/ProjectComponentsData.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"

#include <QString>

// The fields of the whole project data block in declaration order, group after group; one list
// feeds dumpProjectData(), so the dump can never miss a field.
#define OV_PROJECT_DATA_FIELDS(F, A)                                                                                   \
    OV_PROJECT_STATE_FIELDS(F, A)                                                                                      \
    OV_PROJECT_OPTIONS_FIELDS(F, A)                                                                                    \
    OV_PROJECT_DIALOGS_FIELDS(F, A)                                                                                    \
    OV_PROJECT_DESIGN_FIELDS(F, A)                                                                                     \
    OV_PROJECT_COMPONENTS_FIELDS(F, A)

namespace ov {

// The project data block. Text is held with CR LF line breaks; colours are
// red + 256 * green + 65536 * blue. Fields have no meaningful value until the first
// MainForm::ResetProjectToDefaults().
struct ProjectData : ProjectStateData,
                     ProjectOptionsData,
                     ProjectDialogsData,
                     ProjectDesignData,
                     ProjectComponentsData {};

// The single instance.
ProjectData& projectData();

// Every field of the project data block as "name = value" lines in declaration order: texts
// quoted (CR, LF, tab, quote and backslash escaped), yes/no as "yes"/"no", array elements as
// "name(index) = value".
QString dumpProjectData();

} // namespace ov
