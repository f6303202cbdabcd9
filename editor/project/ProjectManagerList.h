#pragma once
// Implemented in ProjectManagerList.cpp. The project manager's list file OVPROJMAN.INI beside
// the editor settings file ([ProjectManager] ProjectFiles and PF1..PFn) and the summary row of a
// listed project.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ov::ProjectManager {

// The list's columns, in order.
enum Column { ColName, ColSystem, ColMedia, ColFiles, ColSize, ColProjectFile, ColDate, ColPath, ColumnCount };

struct ProjectRow {
    QString name, system, media, files, sizeMB, projectFile, date, path;
    QString column(int column) const;
};

// 4 "Internet", 5 "USB", anything else "CD/DVD".
QString MediaText(int targetMedia);
// Kilobytes as megabytes, one decimal with the user's decimal mark ("2048" -> "2.0"); a text
// without a leading number counts as 0.
QString SizeInMB(const QString& kilobytes);

// The summary of a listed project file, read from the file.
ProjectRow SummaryOfProjectFile(const QString& sPath);
// The summary of the project in memory (Add active project): today's date.
ProjectRow SummaryOfCurrentProject();

struct ListContents {
    QList<ProjectRow> rows;
    // An empty PF entry ended the reading: the list is shown unsorted with no row selected.
    bool endedAtEmptyEntry = false;
};
// The rows of the listed files that exist, sorted by date (newest first) unless the reading
// ended at an empty entry. A missing file or a count of 0 gives no rows.
ListContents ReadProjectList();

// Writes the editor settings file, then ProjectFiles = the number of paths and PF1..PFn; other
// keys of the file stay (a longer list's higher PF keys are never read again).
void WriteProjectList(const QStringList& paths);

// Why the current project can not be added (the message, title "Information"); none when it can.
std::optional<QString> AddActiveProjectRefusal(const QList<ProjectRow>& rows);

// Sorting by a clicked column: none for "No. files" and "Size (MB)", descending for "Date",
// ascending by text (without regard to case) otherwise. False when the column does not sort.
bool SortByColumn(QList<ProjectRow>& rows, int column);

struct VersionInfo {
    QString company, product, description, version, comments, path;
};
// The current project's values in memory when the path is the current project's (any case),
// else the [Version] keys of the file.
VersionInfo MoreInfo(const QString& sRowPath);

} // namespace ov::ProjectManager
