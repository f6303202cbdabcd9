#pragma once
// The file list's optional columns, row colours, signature check, selection count, the total
// of the packaged files and the refresh of every row from its source file (core halves of the
// main window's procedures; the window shows the model).

#include <QString>

namespace ov {
struct FileListRow;
}

namespace ov::MainForm {

// Header 11 (source) and header 17 (comments): 6000 twips when the editor option shows them.
void ShowHideSourcePathColumn();
void ShowHideCommentsColumn();

// A row's colour for a signed (or not checked), a missing and an unsigned file.
void SetRowColorSigned(FileListRow& row);
void SetRowColorMissing(FileListRow& row);
void SetRowColorUnsigned(FileListRow& row);

// The signature mark and colour of one row of an exe, dll or ocx file: red and no mark when
// the source is missing, black and "Signed" when a signer can be read, else purple. Other
// rows are left alone.
void CheckRowSignature(FileListRow& row);
// The check is wanted after a load: the option is on and the project lists a program file.
bool SignCheckNeeded();
// The timer's one tick: every row through CheckRowSignature.
void RunSignCheck();

// Number of selected rows.
qint16 GetFileListSelCount();
// Total size of the rows that go into the package for the target system.
qint32 GetTotalSizeOfFilesX();

// Re-reads size, date and time of every row; marks missing sources "<File is missing>" and
// reports them in one box; sets the change flag when asked (also when nothing changed).
// Does nothing in a batch build, off the file-list tab or on an empty list.
void UpdateFileList(bool bSetDirtyFlag);
// Command 124.
void RefreshFileList();

} // namespace ov::MainForm
