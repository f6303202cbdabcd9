#pragma once
// The two text files the setup engine reads at installation time.

#include <QString>

namespace ov::CreateSetupFile {

// FILELIST.INF: one line per listed file; counts projectData().nFileListInfoFiles up.
// 0 when written, else the run-time error number (53 a listed file is missing, 76 a source
// folder is missing); a file that fails half-way is removed.
qint16 WriteFileListFile(const QString& sFilePath);

// OVSETUP.INF: every option, text and design setting of the project. 0 when written, else
// the run-time error number; a file that fails half-way is removed.
qint16 WriteSetupInfFile(const QString& sFilePath, bool bTestRun, bool bPreview);

} // namespace ov::CreateSetupFile
