#pragma once
// Implemented in SupportAndMemory.cpp. The support information of the uninstall entry, its icon
// picker over the file list, and the memory requirement (ov::DlgSupportInformation,
// ov::DlgSupportInformationIcon, ov::DlgMemoryRequirements).

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ov {
struct FileListView;
struct ProjectOptionsData;
} // namespace ov

namespace ov::DlgSupportInformation {

// The six boxes, tPublisher .. tIcon.
struct Values {
    QString tPublisher;
    QString tProductName;
    QString tVersion;
    QString tURLSupport;
    QString tURLUpdates;
    QString tIcon;
    bool operator==(const Values&) const = default;
};
Values FromProject(const ProjectOptionsData& d);
void ToProject(const Values& v, ProjectOptionsData& d);

} // namespace ov::DlgSupportInformation

namespace ov::DlgSupportInformationIcon {

struct Row {
    QString file;
    QString destination;
    bool operator==(const Row&) const = default;
};
// Every row of the file list whose name and destination are not empty, both trimmed of blanks.
QList<Row> FillFileList(const FileListView& list);

// What "Select" takes: the file, its destination and the icon path (destination, "\", file).
struct Selection {
    QString sSelectedFile;
    QString sSelectedDestination;
    QString sIconPath;
    bool operator==(const Selection&) const = default;
};
// The selected row (0-based, -1 none) taken into `selection`; false, with nothing changed, when
// the list is empty or no row is selected.
bool TakeSelectedFile(const QList<Row>& rows, int selected, Selection& selection);

} // namespace ov::DlgSupportInformationIcon

namespace ov::DlgMemoryRequirements {

// "<None>", then "4  GB" .. "32  GB" (indexes 1 to 15).
QStringList MemoryEntries();
// The entry shown for a stored index: the index itself for 0 to 15, else 0 ("<None>").
int ListIndexOf(qint16 storedIndex);
// Memory_Required_MB of the setup options file: 0 for index 0, else (2n + 2) x 1024.
qint32 RequiredMemoryMB(qint16 index);

struct Values {
    int cbRequiredMemory = 0;
    bool op1_warn = true;
    bool op2_stop = false;
    bool operator==(const Values&) const = default;
};
Values FromProject(const ProjectOptionsData& d);
// The list index and the stop option into the project; bProjectChanged is left alone.
void ToProject(const Values& v, ProjectOptionsData& d);

} // namespace ov::DlgMemoryRequirements
