/*
 * Supplies the destination dialog and the component choice with their texts and interprets what
 * the user enters. Typed text is expanded by Abbreviation, checked by Confirmed and remembered by
 * ConfirmRecent, which writes the recent folders in stateData() that RecentFolders reads back.
 * UsedFolders sorts the live list for a moment to collect its folders. ComponentShortListEntries
 * builds the entries that componentOf later parses, so the prefix "Component #<n>" must stay the
 * same in both.
 */
#include "editor/contents/DestinationFolders.h"

#include "editor/contents/FileListRows.h"
#include "editor/project/General.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"

namespace ov::DestinationFolders {

// The whole text must match, case included. "%COM" therefore gives nothing yet: the fourth letter
// decides between "%COMMONFILES\" and "%COMPDIR".
std::optional<QString> Abbreviation(const QString& typed)
{
    static const std::pair<const char*, const char*> table[] = {
        {"%PR", "%PROGRAMFILES\\"}, {"%MY", "%MYDOCUMENTS\\"},   {"%DE", "%DESTDIR"},
        {"%FO", "%FONTDIR"},        {"%COMM", "%COMMONFILES\\"}, {"%COMP", "%COMPDIR"},
    };
    for (const auto& [from, to] : table)
        if (typed == QLatin1String(from)) return QString::fromLatin1(to);
    return std::nullopt;
}

std::optional<QString> Confirmed(const QString& typed, Option option)
{
    // Tested before the option, so a ";" left in the text box refuses the dialog even when the
    // system or Windows directory is chosen.
    if (typed.contains(QLatin1Char(';'))) return std::nullopt;
    if (option == Option::SystemDirectory) return QStringLiteral("%SYSDIR");
    if (option == Option::WindowsDirectory) return QStringLiteral("%WINDIR");
    return General::RemoveTrailingBackslash(typed);
}

// Confirming C on A, B, C, D first gives C, A, B, C, D; the old C at position 3 is then removed,
// leaving C, A, B, D.
QStringList ConfirmRecent(QStringList entries, const QString& typed)
{
    entries.prepend(typed);
    // Starts at 1 because position 0 is the entry just added. The former entries 0 to 3 now stand
    // at 1 to 4.
    for (int position = 1; position <= 4; ++position)
        if (position < entries.size() && entries[position] == typed) entries.removeAt(position);
    entries = entries.mid(0, 4);
    auto& recent = stateData().aRecentDestinationDirs;
    // Only slots that have an entry are written; with two entries, slots 2 and 3 keep their text.
    for (qsizetype i = 0; i < entries.size(); ++i)
        recent[static_cast<std::size_t>(i)] = entries[i];
    return entries;
}

QStringList RecentFolders()
{
    QStringList out;
    const auto& recent = stateData().aRecentDestinationDirs;
    for (std::size_t i = 0; i <= 3; ++i)
        if (!recent[i].isEmpty()) out.append(recent[i]);
    return out;
}

QStringList Variables(bool both32And64)
{
    QStringList v = {QStringLiteral("%DESTDIR"), QStringLiteral("%PROGRAMFILES")};
    if (both32And64)
        v << QStringLiteral("%PROGRAMFILES32") << QStringLiteral("%PROGRAMFILES64") << QStringLiteral("%SYSDIR")
          << QStringLiteral("%SYSDIR32") << QStringLiteral("%SYSDIR64");
    v << QStringLiteral("%MYDOCUMENTS") << QStringLiteral("%MYPICTURES") << QStringLiteral("%COMMONFILES")
      << QStringLiteral("%FONTDIR");
    for (int n = 1; n <= 9; ++n)
        v << QStringLiteral("%COMPDIR") + QString::number(n);
    v << QStringLiteral("%DESKTOPDIR") << QStringLiteral("%APPDATADIR") << QStringLiteral("%APPDATADIR_ALLUSERS")
      << QStringLiteral("%TEMPLATESDIR") << QStringLiteral("%WORDSTARTUPDIR") << QStringLiteral("%EXCELSTARTUPDIR")
      << QStringLiteral("%OFC_TEMPLATESDIR") << QStringLiteral("%OFC_SHAREDTEMPLATESDIR")
      << QStringLiteral("%SHAREDDOCUMENTS") << QStringLiteral("%PUBLICDIR");
    return v;
}

// Sorting by destination puts equal folders next to each other, so comparing with the previous one
// is enough to drop repeats. The comparison is case-sensitive: two spellings of a folder count as
// two.
QStringList UsedFolders(FileListView& list)
{
    // Saved before the first sort, so that the list can be sorted by its former column at the end.
    const qint16 before = list.sortKey;
    FileListRows::sortBy(list, 1, list.sortOrder);
    QStringList out;
    QString last;
    for (const FileListRow& row : list.rows) {
        const QString& folder = row.at(FileColumn::Destination);
        // The refresh's mark of a missing source is no folder to offer.
        if (folder.isEmpty() || folder == FileListRows::missingMark()) continue;
        if (folder != last) out.append(folder);
        last = folder;
    }
    FileListRows::sortBy(list, before, list.sortOrder);
    return out;
}

} // namespace ov::DestinationFolders

namespace ov::MainForm {

// Component numbers run from 1 to 9 and index the arrays directly. A component is listed only
// while its cComp value is 1.
QStringList ComponentShortListEntries()
{
    const MainFormState& m = mainForm();
    QStringList entries = {QStringLiteral("No component")};
    for (std::size_t n = 1; n <= 9; ++n)
        if (m.cComp[n] == 1)
            entries.append(QStringLiteral("Component #") + QString::number(n) + QStringLiteral(" - '") +
                           m.tCompName[n] + QLatin1Char('\''));
    return entries;
}

namespace {

// Looks at the beginning only, so the component's name does not matter: "Component #3 - 'Tools'"
// gives 3. "No component" and other texts give 0, which the two callers turn into "%DESTDIR" and
// an empty number.
int componentOf(const QString& sEntry)
{
    for (int n = 9; n >= 1; --n)
        if (sEntry.startsWith(QStringLiteral("Component #") + QString::number(n))) return n;
    return 0;
}

} // namespace

QString GetComponentDirVariable(const QString& sEntry)
{
    const int n = componentOf(sEntry);
    return n ? QStringLiteral("%COMPDIR") + QString::number(n) : QStringLiteral("%DESTDIR");
}

QString GetComponentNumber(const QString& sEntry)
{
    const int n = componentOf(sEntry);
    return n ? QString::number(n) : QString();
}

} // namespace ov::MainForm
