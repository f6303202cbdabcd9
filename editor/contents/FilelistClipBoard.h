#pragma once
// The file list's rows as clipboard text and back: one line per row, CR LF after each, sixteen
// TAB-separated fields: the tag "Orvane", the file name and columns 1 to 14. The clipboard
// itself is the window's business; these functions make and read the text.

#include <QString>

namespace ov {
struct FileListRow;
struct FileListView;
} // namespace ov

namespace ov::FilelistClipBoard {

inline QString Tag() { return QStringLiteral("Orvane"); }
// A paste stops when the list holds this many rows.
inline constexpr int FullListRows = 15000;

// The line of one row, CR LF included.
QString LineOf(const FileListRow& row);
// The lines of the selected rows in list order; "" when the list is empty or none is selected.
QString CopySelectedRowsText(const FileListView& list);

// The line of sText that starts at character iStart (1-based) and where the next one starts.
QString GetNextLine(const QString& sText, int iStart, int& iNext);
// Field n (1-based) of a TAB-separated line, without surrounding blanks and double quotes; ""
// for n = 0 and for a field the line does not have.
QString GetTabField(const QString& sLine, int n);

// Adds the rows of clipboard text (line ends of any form) to the list: lines without the tag
// or a file name, and lines with a ";" or a character outside Windows-1252 in a field, are
// skipped; a list of FullListRows rows or more stops it with "The file list is full!". Each
// added row marks the project changed. Returns the number of rows added.
int PasteRows(FileListView& list, const QString& text);

} // namespace ov::FilelistClipBoard
