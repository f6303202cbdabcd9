#pragma once
// Destination folders of the file list: the folder text the destination dialog confirms, its
// typing abbreviations, the recent folders, the folder variables offered, the folders the list
// uses, and the component a new file goes to.

#include <QString>
#include <QStringList>

#include <optional>

namespace ov {
struct FileListView;
}

namespace ov::DestinationFolders {

// The three options of the destination dialog.
enum class Option { UserDirectory, SystemDirectory, WindowsDirectory };

// The expansion of a whole typed text ("%PR" -> "%PROGRAMFILES\" ...), or nothing.
std::optional<QString> Abbreviation(const QString& typed);

// The folder a confirmed dialog gives: nothing when the text holds ";" (refused), else
// "%SYSDIR", "%WINDIR" or the text without one trailing backslash.
std::optional<QString> Confirmed(const QString& typed, Option option);
inline QString InvalidDestinationMessage() { return QStringLiteral("Invalid characters found in destination folder!"); }
inline QString InvalidCharactersTitle() { return QStringLiteral("Invalid characters"); }

// The combo box's list after confirming `typed`: it goes first, an equal entry at positions
// 1 to 4 leaves. Entries 0 to 3 are copied into aRecentDestinationDirs.
QStringList ConfirmRecent(QStringList entries, const QString& typed);
// The non-empty recent folders 0 to 3, in order.
QStringList RecentFolders();

// The folder variables of the picker (25, or 30 when 32- and 64-bit files are both included).
QStringList Variables(bool both32And64);

// The destination folders the list uses, each run of equal folders once, in the order of the
// list sorted by destination (in its sort direction); the list is then sorted by the column
// it had before. The mark "<File is missing>" is no folder and is left out.
QStringList UsedFolders(FileListView& list);

} // namespace ov::DestinationFolders

namespace ov::MainForm {

// The entries of the component choice: "No component", then "Component #n - '<name>'" for
// each component in use.
QStringList ComponentShortListEntries();
// "%COMPDIR<n>" / "<n>" for an entry beginning "Component #<n>", else "%DESTDIR" / "".
QString GetComponentDirVariable(const QString& sEntry);
QString GetComponentNumber(const QString& sEntry);

} // namespace ov::MainForm
