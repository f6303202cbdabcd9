#pragma once
// The generated files as rows of the editor's file list, for the benchmarks that save a project
// through the editor's own writer.

#include "editor/project/FileListRow.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "platform/Ansi.h"
#include "platform/WinPath.h"

#include "bench/common/GeneratedTree.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace bench {

inline QString windowsPath(const std::filesystem::path& native)
{
    return QString::fromStdString(orvane::ansi::toUtf8(orvane::platform::toWindowsPath(native)));
}

// One row a file, below %DESTDIR in the file's own folder.
inline void appendRows(ov::MainFormState& m, const std::vector<GeneratedFile>& files)
{
    for (const GeneratedFile& g : files) {
        ov::FileListRow row;
        row.text = QString::fromStdString(g.file.filename().string());
        row.at(ov::FileColumn::Destination) = QString::fromStdString("%DESTDIR\\" + g.folder);
        row.at(ov::FileColumn::SourcePath) = windowsPath(g.file);
        m.ListViewFiles.rows.append(row);
    }
}

// The project file of the generated files, written by the editor's own writer: a compressed
// CD package, built into packageFolder (Windows form) when one is given.
inline bool writeProject(const std::filesystem::path& projectFile, const std::vector<GeneratedFile>& files,
                         const QString& packageFolder = {})
{
    ov::MainForm::ResetProjectToDefaults();
    ov::ProjectData& d = ov::projectData();
    ov::MainFormState& m = ov::mainForm();
    m.tProjectName = QStringLiteral("Bench");
    m.tDestinationDirectory = QStringLiteral("%PROGRAMFILES\\Bench");
    // No dialog pictures: the bench has no Res folder of the editor's.
    for (QString* s : {&d.sWelcomeDlgBitmap, &d.sGeneralDlgBitmap, &d.sGeneralDlgBitmap2, &d.sStartInstallDlgBitmap,
                       &d.sInstallCompleteDlgBitmap, &d.sNameCompanyDlgBitmap, &d.sUserOptionsDlgBitmap,
                       &d.sUninstallDlgBitmap, &m.sDlgBitmapFilename})
        s->clear();
    d.iTargetMedia = 2;
    d.bCompressFiles = true;
    d.iCompressionKeepCompressedFilesOneAndOne = 0;
    d.sCreatationDestDir = packageFolder;
    m.ListViewFiles.rows.clear();
    appendRows(m, files);
    d.sProjectFilePath = windowsPath(projectFile);
    return ov::LoadSaveProjects::WriteProjectFile();
}

} // namespace bench
