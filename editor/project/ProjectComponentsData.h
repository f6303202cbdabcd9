#pragma once
// Implemented in ProjectData.cpp.
// The components' texts and settings.
// A group of the project data block (ProjectData.h); a unit includes only the groups it reads.

#include "editor/project/ProjectDataGroup.h"

#include <QString>
#include <QtGlobal>

// The group's fields in declaration order, as in OV_PROJECT_DATA_FIELDS.
#define OV_PROJECT_COMPONENTS_FIELDS(F, A)                                                                             \
    /* Components 1 to 9 (element 0 unused); in use, name and folder are main-window state */                          \
    A(QString, aCompText, 9)                                                                                           \
    A(qint16, aCompDefault, 9)                                                                                         \
    A(qint16, aCompCanChangeDir, 9)                                                                                    \
    A(qint16, aCompMustAlwaysBeInstalled, 9)                                                                           \
    A(qint16, aCompAdvOnlyUpdate, 9)                                                                                   \
    A(QString, aCompAdvUpdateRefFile, 9)                                                                               \
    A(QString, aCompAdvUpdateInfoBoxTitle, 9)                                                                          \
    A(QString, aCompAdvUpdateInfoBoxText, 9)

namespace ov {

struct ProjectComponentsData {
    OV_PROJECT_COMPONENTS_FIELDS(OV_PROJECT_DATA_DECLARE_FIELD, OV_PROJECT_DATA_DECLARE_ARRAY)
};

// This group of the single project data block.
ProjectComponentsData& componentsData();

} // namespace ov
