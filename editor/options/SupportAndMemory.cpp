/*
 * Carries the support information, its icon choice and the memory requirement between dialogs and
 * project options. The icon picker first reduces the file list to rows of name and destination,
 * and a chosen index is then turned into a path from those same rows. Memory is stored as a list
 * index, not as a size, so the order of the entries is part of the project format.
 */
#include "editor/options/SupportAndMemory.h"

#include "editor/builder/SetupInfWriterInternal.h"
#include "editor/project/FileListView.h"
#include "editor/project/ProjectFileFormat.h"
#include "editor/project/ProjectOptionsData.h"

namespace ov::DlgSupportInformation {

Values FromProject(const ProjectOptionsData& d)
{
    // The values are matched by position, so this order must follow the members of Values.
    return {d.sUni_Publisher, d.sUni_ProductName, d.sUni_Version, d.sUni_URLSupport, d.sUni_URLUpdates, d.sUni_Icon};
}

void ToProject(const Values& v, ProjectOptionsData& d)
{
    d.sUni_Publisher = v.tPublisher;
    d.sUni_ProductName = v.tProductName;
    d.sUni_Version = v.tVersion;
    d.sUni_URLSupport = v.tURLSupport;
    d.sUni_URLUpdates = v.tURLUpdates;
    d.sUni_Icon = v.tIcon;
}

} // namespace ov::DlgSupportInformation

namespace ov::DlgSupportInformationIcon {

QList<Row> FillFileList(const FileListView& list)
{
    QList<Row> rows;
    for (const FileListRow& row : list.rows)
        if (!row.at(FileColumn::Destination).isEmpty() && !row.text.isEmpty())
            rows.append({ProjectFileFormat::trimBlanks(row.text),
                         ProjectFileFormat::trimBlanks(row.at(FileColumn::Destination))});
    return rows;
}

bool TakeSelectedFile(const QList<Row>& rows, int selected, Selection& selection)
{
    // On false the caller's earlier selection survives, since nothing has been written yet.
    if (rows.isEmpty() || selected < 0 || selected >= rows.size()) return false;
    const Row& row = rows[selected];
    // For "app.exe" in "%DESTDIR" the icon path becomes "%DESTDIR\app.exe".
    selection = {row.file, row.destination, row.destination + QLatin1Char('\\') + row.file};
    return true;
}

} // namespace ov::DlgSupportInformationIcon

namespace ov::DlgMemoryRequirements {

QStringList MemoryEntries()
{
    QStringList entries{QStringLiteral("<None>")};
    // Entry n stands for 2n + 2 GB: index 1 is 4, index 15 is 32. Another range or step would
    // change the meaning of stored indexes and the limit in ListIndexOf.
    for (int gb = 4; gb <= 32; gb += 2)
        entries << QString::number(gb) + QStringLiteral("  GB");
    return entries;
}

int ListIndexOf(qint16 storedIndex) { return storedIndex >= 0 && storedIndex <= 15 ? storedIndex : 0; }

qint32 RequiredMemoryMB(qint16 index) { return CreateSetupFile::GetRequiredMemoryMB(index); }

Values FromProject(const ProjectOptionsData& d)
{
    // One stored flag drives both option buttons, so exactly one of them is set after loading.
    const bool stop = d.bPhysicalMemory_StopInstallationIfNotEnough;
    return {ListIndexOf(d.iPhysicalMemory_Required_Index), !stop, stop};
}

void ToProject(const Values& v, ProjectOptionsData& d)
{
    d.iPhysicalMemory_Required_Index = qint16(v.cbRequiredMemory);
    // Only the stop option is stored; op1_warn is its opposite and is worked out again on loading.
    d.bPhysicalMemory_StopInstallationIfNotEnough = v.op2_stop;
}

} // namespace ov::DlgMemoryRequirements
