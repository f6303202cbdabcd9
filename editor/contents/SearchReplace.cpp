/*
 * Works out, cell by cell, what a search and replace makes of the file list. Replaced holds the
 * matching rule and changes nothing itself; ReplaceAll runs it over the rows, stores the results
 * and announces a single change at the end. ReplaceAll does not test the replacement text, so
 * RefusedReplacement has to be asked before it.
 */
#include "editor/contents/SearchReplace.h"

#include "editor/contents/DestinationFolders.h"
#include "editor/project/FileListView.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/Text.h"

namespace ov::SearchReplace {

namespace {

FileColumn fileColumnOf(Column column)
{
    switch (column) {
    case Column::Destination:
        return FileColumn::Destination;
    case Column::Source:
        return FileColumn::SourcePath;
    case Column::CopyOptions:
        return FileColumn::InstallFlags;
    }
    return FileColumn::Destination;
}

QString folderPart(const QString& path)
{
    const qsizetype at = path.lastIndexOf(QLatin1Char('\\'));
    return at < 0 ? QString() : path.left(at);
}

} // namespace

std::optional<QString> Replaced(Column column, const QString& cell, const QString& find, const QString& replacement,
                                bool partOfText)
{
    if (find.isEmpty()) return std::nullopt;
    // Copy settings match as a whole cell, whatever partOfText says, and the result is cut to 10
    // characters.
    if (column == Column::CopyOptions) {
        if (cell != find) return std::nullopt;
        return text::ansiUpper(replacement).left(10);
    }
    if (partOfText) {
        if (!cell.contains(find)) return std::nullopt;
        QString out = cell;
        return out.replace(find, replacement);
    }
    if (column == Column::Destination) {
        if (cell != find) return std::nullopt;
        return replacement;
    }
    // A whole-text search in a source path compares the folder alone and keeps the file name. With
    // find "C:\A" and replacement "D:\B", "C:\A\x.txt" becomes "D:\B\x.txt", because mid(at) still
    // holds the backslash. A path without a backslash does not match.
    const qsizetype at = cell.lastIndexOf(QLatin1Char('\\'));
    if (at < 0 || cell.left(at) != find) return std::nullopt;
    return replacement + cell.mid(at);
}

int ReplaceAll(FileListView& list, Column column, const QString& find, const QString& replacement, bool partOfText)
{
    const FileColumn cellColumn = fileColumnOf(column);
    int changed = 0;
    for (FileListRow& row : list.rows) {
        QString& cell = row.at(cellColumn);
        // A match counts as changed even when the new text equals the old one.
        if (auto out = Replaced(column, cell, find, replacement, partOfText)) {
            cell = *out;
            ++changed;
        }
    }
    // The dialog's OK has marked the project.
    if (changed > 0) announceChange(ModelPart::FileList, MarksProject::No);
    return changed;
}

std::optional<QString> RefusedReplacement(Column column, const QString& replacement)
{
    if (!replacement.contains(QLatin1Char(';'))) return std::nullopt;
    if (column == Column::Destination) return DestinationFolders::InvalidDestinationMessage();
    return InvalidSourceMessage();
}

QChar CopyOptionsKey(QChar typed)
{
    const QChar up = text::ansiUpper(QString(typed)).at(0);
    return (up.unicode() < u'A' || up.unicode() > u'Z') ? QChar(u'X') : up;
}

QString StartText(const FileListView& list, Column column)
{
    if (list.selectedRow < 0 || list.selectedRow >= list.rows.size()) return QString();
    const FileListRow& row = list.rows[list.selectedRow];
    // Gives the folder without its last backslash, the form that the whole-text search in Replaced
    // compares with.
    if (column == Column::Source) return folderPart(row.at(FileColumn::SourcePath));
    return row.at(fileColumnOf(column));
}

QString NormalizedSourcePath(const QString& typed, bool toLowerCase)
{
    QString out = typed.trimmed();
    return toLowerCase ? text::ansiLower(out) : out;
}

bool FileNameDiffers(const QString& newPath, const QString& oldName)
{
    const qsizetype at = newPath.lastIndexOf(QLatin1Char('\\'));
    const QString name = at < 0 ? newPath : newPath.mid(at + 1);
    return text::ansiLower(name) != text::ansiLower(oldName);
}

} // namespace ov::SearchReplace
