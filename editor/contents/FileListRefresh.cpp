/*
 * Brings the rows of the main file list up to date with the disk and keeps their colours and the
 * two optional columns in step with the settings. UpdateFileList rereads size, date and time and
 * marks vanished files; the signature check is a separate run that fills the "Signed" cell. Both
 * write the row's foreColor, and the refresh also reads it to recognise a row the signature check
 * found unsigned.
 */
#include "editor/contents/FileListRefresh.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/builder/TargetOsFilter.h"
#include "editor/contents/AddDataToFileListView.h"
#include "editor/contents/FileListRows.h"
#include "editor/contents/Say.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/StatusBar.h"

namespace ov::MainForm {

namespace R = ::ov::FileListRows;

// Width 0 hides the column. The index is one above the column number used for sorting: the source
// path is 10 there and 11 here.
void ShowHideSourcePathColumn()
{
    mainForm().ListViewFiles.columnWidth[11] = editorSettings().bShowAlsoSourcePathInFileList ? 6000 : 0;
}

void ShowHideCommentsColumn()
{
    mainForm().ListViewFiles.columnWidth[17] = editorSettings().bShowAlsoCommentsInFileList ? 6000 : 0;
}

void SetRowColorSigned(FileListRow& row) { row.foreColor = R::ColorSigned; }
void SetRowColorMissing(FileListRow& row) { row.foreColor = R::ColorMissing; }
void SetRowColorUnsigned(FileListRow& row) { row.foreColor = R::ColorUnsigned; }

// Rows without a source and rows that are not EXE, DLL or OCX keep their cell and colour. The
// file's existence is tested first, so that a vanished file gets the missing colour and not the
// unsigned one.
void CheckRowSignature(FileListRow& row)
{
    const QString& source = row.at(FileColumn::SourcePath);
    if (source.isEmpty() || !General::IsExeDllOrOcx(row.at(FileColumn::Extension))) return;
    if (KORB2000::FileExists(source) == 0) {
        row.at(FileColumn::Signed).clear();
        SetRowColorMissing(row);
    } else if (KORB2000X::IsFileCodeSigned(source)) {
        row.at(FileColumn::Signed) = QStringLiteral("Signed");
        SetRowColorSigned(row);
    } else {
        row.at(FileColumn::Signed).clear();
        SetRowColorUnsigned(row);
    }
}

// RunSignCheck does not ask this itself; a caller that wants to respect the setting must do so
// first.
bool SignCheckNeeded() { return editorSettings().bAllowedToShowSignedColumn && stateData().bFileListHasExeDllOcx; }

void RunSignCheck()
{
    for (FileListRow& row : mainForm().ListViewFiles.rows)
        CheckRowSignature(row);
}

qint16 GetFileListSelCount() { return static_cast<qint16>(R::selectedCount(mainForm().ListViewFiles)); }

qint32 GetTotalSizeOfFilesX()
{
    // The row's name alone decides whether the target operating system includes the file.
    return GetTotalSizeOfFiles(
        [](const FileListRow& row) { return CreateSetupFile::IncludeFileForTargetOS(row.text); });
}

// Does nothing in a batch build, on another tab or with an empty list; in those cases no change is
// announced either, even with bSetDirtyFlag set.
void UpdateFileList(bool bSetDirtyFlag)
{
    MainFormState& m = mainForm();
    if (bBatchBuildMode || m.selectedTab != 0 || m.ListViewFiles.rows.isEmpty()) return;
    CreateStatusBar::SetStatusBarText(QStringLiteral("Updating file list..."));
    // The format and the path checks are created once and shared by all rows of this refresh.
    const R::CellFormat format = R::CellFormat::current();
    AddDataToFileListView::PathChecks paths;
    bool missing = false;
    for (FileListRow& row : m.ListViewFiles.rows) {
        const QString& source = row.at(FileColumn::SourcePath);
        // A row without a source has nothing to compare with the disk and must not be marked as
        // missing.
        if (source.isEmpty()) continue;
        if (const auto facts = AddDataToFileListView::ReadFileFacts(paths.nativeOf(source))) {
            row.at(FileColumn::Size) = R::formatSize(facts->size, format);
            row.at(FileColumn::Date) = R::formatDate(facts->date);
            row.at(FileColumn::Time) = R::formatTime(facts->time, format);
            // Only the mark is removed; a real destination stays. The mark replaced the former
            // folder, so a file that has come back starts with an empty destination.
            if (row.at(FileColumn::Destination) == R::missingMark()) row.at(FileColumn::Destination).clear();
            // The signature is not checked here, so the unsigned colour is kept. A row coloured as
            // missing returns to the normal colour, which is the signed one.
            if (row.foreColor != R::ColorUnsigned) SetRowColorSigned(row);
        } else {
            row.at(FileColumn::Destination) = R::missingMark();
            row.at(FileColumn::Size) = QStringLiteral("0");
            row.at(FileColumn::Date).clear();
            row.at(FileColumn::Time).clear();
            SetRowColorMissing(row);
            missing = true;
        }
    }
    UpdateStatusBar();
    // One box after the loop, however many files are missing; the rows carry the mark that its
    // text refers to.
    if (missing)
        contents::say(QStringLiteral("One or more files have been removed from their source folders! All files marked "
                                     "with the text '<File is missing>' are missing."),
                      QStringLiteral("Files are missing"), contents::MbIconCritical);
    announceChange(ModelPart::FileList, bSetDirtyFlag ? MarksProject::Yes : MarksProject::No);
}

// The refresh asked for by this call marks the project as changed, even if no file differs.
void RefreshFileList() { UpdateFileList(true); }

} // namespace ov::MainForm
