#pragma once

#include "editor/project/FileListRow.h"
// The rows of the file list as the list view keeps them: cell texts, icons, colours, the sort
// order, the selection and the current row. Everything here acts on a FileListView given by
// the caller (normally mainForm().ListViewFiles) and touches no file.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ov {
struct FileListView;
}

namespace ov::FilelistHandleSmallIcons {

inline qint16 GetFolderIconIndex() { return 1; }
inline qint16 GetShortcutIconIndex() { return 2; }
inline qint16 GetSysDirIconIndex() { return 3; }
inline qint16 GetFontDirIconIndex() { return 4; }

} // namespace ov::FilelistHandleSmallIcons

namespace ov::FileListRows {

// Row colours as RGB (0xRRGGBB).
inline constexpr qint32 ColorSigned = 0x000000;
inline constexpr qint32 ColorUnsigned = 0x800080;
inline constexpr qint32 ColorMissing = 0xC80000;
inline constexpr qint32 ColorDefault = -1;

// The project file numbers rows with 16 bits: a longer list cannot be saved.
inline constexpr int MaxRows = 32767;

inline QString missingMark() { return QStringLiteral("<File is missing>"); }
inline QString dirText() { return QStringLiteral("<Dir>"); }

// The icon worked out from all fields of a row: "<Dir>" 1, a shortcut 2, %SYSDIR 3, %FONTDIR 4.
qint16 iconOfRow(const FileListRow& row);
// The icon a row gets from its destination alone (3, 4 or 0).
qint16 iconOfDestination(const QString& sDestination);

// The user's separators, read once per batch of rows (the locale lives in a file).
struct CellFormat {
    QString decimalSep = QStringLiteral(".");
    QString timeSep = QStringLiteral(":");
    static CellFormat current();
};
// Size column: bytes / 1024 with one decimal, rounded half up, the user's decimal sign.
QString formatSize(qint64 bytes, const CellFormat& format);
// Date "yyyy-mm-dd" and time "hh:mm" (the user's time separator) of a local time.
QString formatDate(const QDateTime& time);
QString formatTime(const QDateTime& time, const CellFormat& format);
QString formatDate(const QDate& date);
QString formatTime(const QTime& time, const CellFormat& format);

// Ordinal comparison of the ANSI upper-case forms, the one order of every list and walk.
int compareText(const QString& a, const QString& b);
// The upper-case form that compareText compares (ANSI rules, one character for one).
QString sortForm(const QString& text);
// The ANSI lower-case form (one character for one); plain ASCII takes the short way.
QString lowerForm(const QString& text);
// Names (of a folder listing) in that order; equal ones keep their order.
void sortNames(QStringList& names);

// Sorts the rows by `key` (ascending when order is 0); equal cells keep their order. The
// selection marks travel with the rows and the current row stays on the same row. Sets the
// list's sort key, order and switch.
void sortBy(FileListView& list, int key, int order);
// Sorts by the list's own key and order when sorting is on.
void resort(FileListView& list);
// Inserts a row where the list's order puts it (after its equals), or at the end when the list
// is not sorted; returns its index.
int insertRow(FileListView& list, FileListRow row);

// Selection and current row (0-based indexes).
int selectedCount(const FileListView& list);
QList<int> selectedRows(const FileListView& list);
void clearSelection(FileListView& list);
void selectAll(FileListView& list);
// The row becomes current and the only selected one.
void selectOnly(FileListView& list, int row);
// A list with rows always has a current row: the first when none (or a lost one) is set.
void ensureCurrentRow(FileListView& list);
// Removes the rows whose index `remove` holds; the first row becomes current.
void removeRows(FileListView& list, const QList<int>& remove);

} // namespace ov::FileListRows
