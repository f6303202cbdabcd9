#include "editor/contents/FileListRefresh.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/builder/TargetOsFilter.h"
#include "editor/contents/AddDataToFileListView.h"
#include "editor/contents/FileListRows.h"
#include "editor/contents/Say.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/StatusBar.h"

namespace ov::MainForm {

namespace R = ::ov::FileListRows;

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

void CheckRowSignature(FileListRow& row)
{
    const QString& source = row.subItems[10];
    if (source.isEmpty() || !General::IsExeDllOrOcx(row.subItems[9])) return;
    if (KORB2000::FileExists(source) == 0) {
        row.subItems[8].clear();
        SetRowColorMissing(row);
    } else if (KORB2000X::IsFileCodeSigned(source)) {
        row.subItems[8] = QStringLiteral("Signed");
        SetRowColorSigned(row);
    } else {
        row.subItems[8].clear();
        SetRowColorUnsigned(row);
    }
}

bool SignCheckNeeded() { return editorSettings().bAllowedToShowSignedColumn && projectData().bFileListHasExeDllOcx; }

void RunSignCheck()
{
    for (FileListRow& row : mainForm().ListViewFiles.rows)
        CheckRowSignature(row);
}

qint16 GetFileListSelCount() { return static_cast<qint16>(R::selectedCount(mainForm().ListViewFiles)); }

qint32 GetTotalSizeOfFilesX()
{
    return GetTotalSizeOfFiles(
        [](const FileListRow& row) { return CreateSetupFile::IncludeFileForTargetOS(row.text); });
}

void UpdateFileList(bool bSetDirtyFlag)
{
    MainFormState& m = mainForm();
    if (bBatchBuildMode || m.selectedTab != 0 || m.ListViewFiles.rows.isEmpty()) return;
    CreateStatusBar::SetStatusBarText(QStringLiteral("Updating file list..."));
    const R::CellFormat format = R::CellFormat::current();
    AddDataToFileListView::PathChecks paths;
    bool missing = false;
    for (FileListRow& row : m.ListViewFiles.rows) {
        const QString& source = row.subItems[10];
        if (source.isEmpty()) continue;
        if (const auto facts = AddDataToFileListView::ReadFileFacts(paths.nativeOf(source))) {
            row.subItems[2] = R::formatSize(facts->size, format);
            row.subItems[3] = R::formatDate(facts->date);
            row.subItems[4] = R::formatTime(facts->time, format);
            if (row.subItems[1] == R::missingMark()) row.subItems[1].clear();
            if (row.foreColor != R::ColorUnsigned) SetRowColorSigned(row);
        } else {
            row.subItems[1] = R::missingMark();
            row.subItems[2] = QStringLiteral("0");
            row.subItems[3].clear();
            row.subItems[4].clear();
            SetRowColorMissing(row);
            missing = true;
        }
    }
    UpdateStatusBar();
    if (missing)
        contents::say(QStringLiteral("One or more files have been removed from their source folders! All files marked "
                                     "with the text '<File is missing>' are missing."),
                      QStringLiteral("Files are missing"), contents::MbIconCritical);
    if (bSetDirtyFlag) projectData().bProjectChanged = true;
}

void RefreshFileList() { UpdateFileList(true); }

} // namespace ov::MainForm
