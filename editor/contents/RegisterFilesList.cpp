/*
 * Appends the paths of chosen file list rows to the register text; both functions share appendRows
 * and differ in the test they pass as take.
 */
#include "editor/contents/RegisterFilesList.h"

#include "editor/project/FileListView.h"
#include "editor/project/Text.h"

namespace ov::DlgRegisterFiles {

namespace {

template <typename Take> void appendRows(QString& sText, const FileListView& list, Take take)
{
    const QString crlf = QStringLiteral("\r\n");
    // Runs before a row is tested, so a text that is not empty gains this break even when take
    // accepts none.
    if (!sText.isEmpty()) sText += crlf;
    for (const FileListRow& row : list.rows)
        if (take(row)) sText += row.at(FileColumn::Destination) + QLatin1Char('\\') + row.text + crlf;
}

} // namespace

void AppendRegisterMarkedFiles(QString& sText, const FileListView& list)
{
    appendRows(sText, list,
               [](const FileListRow& row) { return row.at(FileColumn::InstallFlags).contains(QLatin1Char('R')); });
}

void AppendDllFiles(QString& sText, const FileListView& list)
{
    appendRows(sText, list, [](const FileListRow& row) {
        return text::ansiUpper(row.at(FileColumn::Extension)) == QStringLiteral("DLL");
    });
}

} // namespace ov::DlgRegisterFiles
