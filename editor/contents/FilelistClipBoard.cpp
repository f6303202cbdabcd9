#include "editor/contents/FilelistClipBoard.h"

#include "editor/contents/FileListRows.h"
#include "editor/contents/Say.h"
#include "editor/project/FileListView.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/ProjectFileFormat.h"
#include "platform/Ansi.h"

#include <array>

namespace ov::FilelistClipBoard {

namespace {

constexpr int FieldCount = 16;

// The sub-items a copied line carries after the tag and the file name, in their order.
constexpr std::array<FileColumn, 14> CopiedColumns = {
    FileColumn::Destination,
    FileColumn::Size,
    FileColumn::Date,
    FileColumn::Time,
    FileColumn::ShortcutPlacement,
    FileColumn::InstallFlags,
    FileColumn::Component,
    FileColumn::Signed,
    FileColumn::Extension,
    FileColumn::SourcePath,
    FileColumn::ShortcutDescription,
    FileColumn::ShortcutParameters,
    FileColumn::ShortcutWorkDir,
    FileColumn::ShortcutIconFile,
};

// A field a row may hold: the project file joins a row's fields with ";" and stores its text
// as Windows-1252 on one line.
bool storable(const QString& field)
{
    for (QChar c : field) {
        unsigned char byte = 0;
        if (c == u';' || c.unicode() < 0x20) return false;
        if (c.unicode() >= 0x80 && !orvane::ansi::fromUnicode(c.unicode(), byte)) return false;
    }
    return true;
}

// A field's text as GetTabField gives it: without surrounding blanks and double quotes.
QString cleanField(QStringView raw)
{
    QString field = ProjectFileFormat::trimBlanks(raw.toString());
    field.remove(u'"');
    return field;
}

} // namespace

QString LineOf(const FileListRow& row)
{
    QString line = Tag() + u'\t' + row.text;
    for (FileColumn column : CopiedColumns)
        line += u'\t' + row.at(column);
    return line + QStringLiteral("\r\n");
}

QString CopySelectedRowsText(const FileListView& list)
{
    QString text;
    for (const FileListRow& row : list.rows)
        if (row.selected) text += LineOf(row);
    return text;
}

QString GetNextLine(const QString& sText, int iStart, int& iNext)
{
    const int length = static_cast<int>(sText.size());
    if (iStart < 1 || iStart > length) {
        iNext = length;
        return QString();
    }
    const qsizetype cr = sText.indexOf(u'\r', iStart - 1);
    if (cr < 0) {
        iNext = length;
        return sText.mid(iStart - 1);
    }
    iNext = static_cast<int>(cr) + 3; // the character after the CR is taken as its line feed
    return sText.mid(iStart - 1, cr - (iStart - 1));
}

QString GetTabField(const QString& sLine, int n)
{
    if (n < 1) return QString();
    qsizetype start = 0;
    for (int field = 1; field < n; ++field) {
        const qsizetype tab = sLine.indexOf(u'\t', start);
        if (tab < 0) return QString();
        start = tab + 1;
    }
    qsizetype end = sLine.indexOf(u'\t', start);
    if (end < 0) end = sLine.size();
    return cleanField(QStringView(sLine).mid(start, end - start));
}

int PasteRows(FileListView& list, const QString& clipboardText)
{
    // Text of Linux programs ends its lines with LF alone.
    const QString text = ProjectFileFormat::normaliseLineBreaks(clipboardText);
    const int length = static_cast<int>(text.size());
    int added = 0;
    int position = 1;
    while (position < length) {
        if (list.rows.size() >= FullListRows) {
            contents::say(QStringLiteral("The file list is full!"), QStringLiteral("File list is full"),
                          contents::MbIconExclamation);
            break;
        }
        const QString line = GetNextLine(text, position, position);
        // The fields as GetTabField gives them, the line split once.
        const QList<QStringView> parts = QStringView(line).split(u'\t');
        std::array<QString, FieldCount + 1> fields;
        bool usable = true;
        for (int n = 1; n <= FieldCount && n <= parts.size() && usable; ++n) {
            fields[static_cast<std::size_t>(n)] = ProjectFileFormat::trimBlanks(cleanField(parts[n - 1]));
            usable = storable(fields[static_cast<std::size_t>(n)]);
        }
        if (!usable || fields[1] != Tag() || fields[2].isEmpty()) continue;
        FileListRow row;
        row.text = fields[2];
        for (std::size_t n = 0; n < CopiedColumns.size(); ++n)
            row.at(CopiedColumns[n]) = fields[n + 3];
        row.smallIcon = FileListRows::iconOfRow(row);
        list.rows.append(std::move(row));
        ++added;
    }
    // Each row takes its place by the list's order: one stable sort puts them after their equals.
    if (added > 0) {
        FileListRows::resort(list);
        announceChange(ModelPart::FileList, MarksProject::Yes);
    }
    return added;
}

} // namespace ov::FilelistClipBoard
