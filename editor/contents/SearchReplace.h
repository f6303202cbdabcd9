#pragma once
// Search and replace over the whole file list (destination folders, source paths, copy
// settings) and the change of one row's source path. Comparisons are exact and case-sensitive;
// an empty search text matches nothing.

#include <QChar>
#include <QString>

#include <optional>

namespace ov {
struct FileListView;
}

namespace ov::SearchReplace {

enum class Column { Destination, Source, CopyOptions };

// The new text of one cell, or nothing when the rule does not match.
std::optional<QString> Replaced(Column column, const QString& cell, const QString& find, const QString& replacement,
                                bool partOfText);
// Applies the rule to every row in list order; returns how many cells changed.
int ReplaceAll(FileListView& list, Column column, const QString& find, const QString& replacement, bool partOfText);

// A replacement that would shift the fields of a saved row (";") is refused with this text
// (title "Invalid characters"); nothing for an acceptable one.
std::optional<QString> RefusedReplacement(Column column, const QString& replacement);
inline QString InvalidSourceMessage() { return QStringLiteral("Invalid characters found in source path!"); }

// A key typed into the copy-settings replacement: upper case, anything but A to Z becomes "X".
QChar CopyOptionsKey(QChar typed);

// The search text a command starts with, taken from the current row ("" without one).
QString StartText(const FileListView& list, Column column);

// The source path OK of the change-source dialog makes of the typed text: trimmed, and in lower
// case when asked.
QString NormalizedSourcePath(const QString& typed, bool toLowerCase);
// The file name part of a path differs from the old one (compared in lower case).
bool FileNameDiffers(const QString& newPath, const QString& oldName);

} // namespace ov::SearchReplace
