#pragma once
// Dependency files (DEP): the "Uses<n>" lists of a program or library and the filter that keeps
// or redirects the old Windows run-time files (taken from the redistribution folder of the
// development environment, MainForm::GetDirectoryToVB6RedistDir in BuildChecks.h).

#include "editor/contents/AddDataToFileListView.h"

#include <QString>

namespace ov::MainForm {

// Reads section FName of the DEP file and adds what it uses (and, one level down, what those
// use) with destination DestDir. False after an error message; the rows added before stay. A
// bulk add notes refused names there instead of showing them.
bool AddFilesToFileListViaDepFile(const QString& sDependencyFile, const QString& FName, const QString& FDir,
                                  const QString& DestDir, AddDataToFileListView::BulkAdd* bulk = nullptr);

// SHDOCVW.DLL is never added; on Windows XP or later the five newer-Windows run-time files come
// from the redistribution folder (SrcPath changes) or are left out. Errors reach the caller.
AddDataToFileListView::AddResult AddFileToFileListView_UseFilter(const QString& FName, QString& SrcPath,
                                                                 const QString& DestPath, bool bSelectItem,
                                                                 bool DoNotAddIfExist, bool IfFileExistShowMsgBox,
                                                                 const QString& CmpNr, bool AnalyzeVerInfo,
                                                                 AddDataToFileListView::BulkAdd* bulk = nullptr);

// Steps 5 and 6 of Add files via DEP file: what the main file uses, then what each used file's
// own DEP file lists. The caller reports the bulk and updates the status bar.
void AddFilesOfMainFile(const QString& sDepFile, const QString& sMainFile, const QString& DestDir,
                        AddDataToFileListView::BulkAdd& bulk);

} // namespace ov::MainForm
