#pragma once
// Implemented in RegisterFilesList.cpp. The rules of ov::DlgRegisterFiles: the register list
// filled from the rows of the file list.

#include <QString>

namespace ov {
struct FileListView;
}

namespace ov::DlgRegisterFiles {

// "Get all register marked files from the file list": a line break when the text is not empty,
// then destination + "\" + file name + CR LF for every row whose copy options hold "R".
void AppendRegisterMarkedFiles(QString& sText, const FileListView& list);
// "Get all DLL files from file list": the same for every row whose extension is DLL in any case.
void AppendDllFiles(QString& sText, const FileListView& list);

} // namespace ov::DlgRegisterFiles
