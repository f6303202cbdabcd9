#pragma once

#include "editor/project/FileListRow.h"
// One row of the main window's file list, and the one place that knows where its sub-items sit:
// in the list view's columns and in a project file's row.

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>

namespace ov {

// The sub-items of a row. The value is the list view column that shows the sub-item; column 0
// shows the file name.
enum class FileColumn : int {
    Destination = 1,     // destination folder, "%DESTDIR\..." and the like
    Size,                // "Size (kb)": kilobytes with one decimal, the user's decimal sign
    Date,                // yyyy-mm-dd
    Time,                // hh:mm, the user's time separator
    ShortcutPlacement,   // "Icon": where the shortcut goes; empty without one
    InstallFlags,        // "Inst": the copy letters, then from the first ":" the .NET part
    Component,           // "K": the component number; empty counts as 0
    Signed,              // "Signed" or empty; worked out again, never stored
    Extension,           // of the source path
    SourcePath,          // absolute in memory; the project file may hold it relative to the project
    ShortcutDescription, // the shortcut's text; for a registered font its name
    ShortcutParameters,  // command line of the shortcut
    ShortcutWorkDir,     // working folder of the shortcut
    ShortcutIconFile,    // icon file of the shortcut
    DocumentViewer,      // the viewer a document shortcut opens with
    Comment,             // kept in the project file's comment table, not in the row
};

inline constexpr int FileColumnCount = 16;

// The list view column that shows `column`.
constexpr int listColumn(FileColumn column) { return static_cast<int>(column); }

// Every sub-item in column order.
inline constexpr std::array<FileColumn, FileColumnCount> AllFileColumns = [] {
    std::array<FileColumn, FileColumnCount> all{};
    for (int n = 1; n <= FileColumnCount; ++n)
        all[std::size_t(n - 1)] = static_cast<FileColumn>(n);
    return all;
}();

// The sub-items a project file's row holds after the file name, in their order.
inline constexpr std::array<FileColumn, 14> StoredFileColumns = {
    FileColumn::Destination,
    FileColumn::Size,
    FileColumn::Date,
    FileColumn::Time,
    FileColumn::ShortcutPlacement,
    FileColumn::InstallFlags,
    FileColumn::Component,
    FileColumn::Extension,
    FileColumn::SourcePath,
    FileColumn::ShortcutDescription,
    FileColumn::ShortcutParameters,
    FileColumn::ShortcutWorkDir,
    FileColumn::ShortcutIconFile,
    FileColumn::DocumentViewer,
};

// One item of the main window's file list.
struct FileListRow {
    QString text;          // file name, or "<Dir>" for an empty folder to create
    qint16 smallIcon = 0;  // FileListIcon: 0 none, 1 folder, 2 shortcut, 3 %SYSDIR, 4 %FONTDIR
    qint32 foreColor = -1; // text colour as RGB (0xRRGGBB); -1 the list's default; never stored
    bool selected = false; // the row's selection mark; never stored

    QString& at(FileColumn column) { return m_subItems[index(column)]; }
    const QString& at(FileColumn column) const { return m_subItems[index(column)]; }

    // The text list view column `column` shows: 0 the file name, n sub-item n. A column past the
    // last gives the file name.
    const QString& cell(int column) const
    {
        if (column <= 0 || column > FileColumnCount) return text;
        return m_subItems[std::size_t(column)];
    }

    // Whether both rows hold the same sub-items (file name, icon and marks aside).
    bool sameSubItems(const FileListRow& other) const { return m_subItems == other.m_subItems; }

private:
    static std::size_t index(FileColumn column) { return static_cast<std::size_t>(column); }

    std::array<QString, FileColumnCount + 1> m_subItems; // element 0 unused
};

} // namespace ov

// Texts and plain values only: a list of rows may move its block instead of each row.
Q_DECLARE_TYPEINFO(ov::FileListRow, Q_RELOCATABLE_TYPE);
