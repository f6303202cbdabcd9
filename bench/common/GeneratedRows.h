#pragma once
// The generated files as rows of the editor's file list, for the benchmarks that save a project
// through the editor's own writer.

#include "editor/project/FileListRow.h"
#include "editor/project/MainFormState.h"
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

} // namespace bench
