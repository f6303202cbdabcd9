#pragma once

#include "editor/project/FileListRow.h"
// The printed file list as pages of items placed in millimetres from the top-left corner of the
// printable area: texts (top-left corner, size in points, bold), black bands and thin lines.
// The window paints them on a printer; everything the page shows is decided here.

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

namespace ov::PrintLayout {

struct PageItem {
    enum class Kind : std::uint8_t { Text, Band, Line };
    Kind kind = Kind::Text;
    double x = 0;  // mm, left
    double y = 0;  // mm, top (a line's y)
    double x2 = 0; // mm, right end of a band or line
    double y2 = 0; // mm, bottom of a band; a line's y again
    QString text;
    int pointSize = 0;
    bool bold = false;
};
using Page = std::vector<PageItem>;

// What the printed list shows; rows must outlive the layout call.
struct Source {
    QString sProjectFilePath;
    QString projectName;
    QString mainFolder;
    QString totalSize; // "2 048.0 kb"
    bool componentInUse = false;
    const QList<FileListRow>* rows = nullptr;
};

// The open project: file path, name, main folder, the total of the size column and the rows.
Source currentProject();

// "Orvane 2025 - File list - [<file name>]", without the brackets for a never-saved project.
QString Title(const QString& sProjectFilePath);
// A total in KB without leading blanks and with " kb": "0.0 kb", "2 048.0 kb".
QString TotalSizeText(qint32 totalKb);

// Every page of the document, in order; none for an empty list.
std::vector<Page> PrintList(const Source& source);

// Without a printer the list goes to "<project folder>\<file name without extension>-filelist.pdf",
// or "noname-filelist.pdf" in the documents folder for a never-saved project (Windows paths).
QString PdfFilePath(const QString& sProjectFilePath, const QString& sMyDocumentsDir);
// The same for the open project; "" when the documents folder can not be read.
QString PdfFilePath();

} // namespace ov::PrintLayout
