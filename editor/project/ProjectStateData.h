#pragma once
// Implemented in ProjectData.cpp.
// The project's working state (file path, changed flag, last folders) and its build settings;
// set from everywhere, so kept small.
// A group of the project data block (ProjectData.h); a unit includes only the groups it reads.

#include "editor/project/ProjectDataGroup.h"

#include <QString>
#include <QtGlobal>

// The group's fields in declaration order, as in OV_PROJECT_DATA_FIELDS.
#define OV_PROJECT_STATE_FIELDS(F, A)                                                                                  \
    /* Project and working state */                                                                                    \
    F(QString, sProjectFilePath)                                                                                       \
    F(bool, bProjectChanged)                                                                                           \
    F(bool, bFileListHasExeDllOcx)                                                                                     \
    F(QString, sLastAddFolderDir)                                                                                      \
    A(QString, aRecentDestinationDirs, 5)                                                                              \
    F(qint32, nFileListInfoFiles)                                                                                      \
    F(QString, sCreatationDestDir)                                                                                     \
    F(QString, sLastDir_Create_CdCompress)                                                                             \
    F(QString, sLastDir_Create_CdTree)                                                                                 \
    F(QString, sLastDir_Create_Internet)                                                                               \
    F(QString, sLastDir_Create_USB)                                                                                    \
    /* Build settings */                                                                                               \
    F(qint16, iTargetMedia)                                                                                            \
    F(qint16, iTargetOperatingSystem)                                                                                  \
    F(bool, bCompressFiles)                                                                                            \
    F(qint16, iCompressionKeepCompressedFilesOneAndOne)

namespace ov {

struct ProjectStateData {
    OV_PROJECT_STATE_FIELDS(OV_PROJECT_DATA_DECLARE_FIELD, OV_PROJECT_DATA_DECLARE_ARRAY)
};

// This group of the single project data block.
ProjectStateData& stateData();

} // namespace ov
