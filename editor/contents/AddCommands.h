#pragma once
// The core halves of the Add menu's commands: what the open dialog returned, the destination
// the dialog starts with, and the adds themselves. The windows ask the questions and show the
// dialogs; these functions add the rows and show the messages of the adds.

#include "editor/contents/AddDataToFileListView.h"
#include "editor/contents/DestinationFolders.h"

#include <QString>
#include <QStringList>

namespace ov::AddCommands {

// Folders the Add commands start from, for as long as the editor runs ("C:\" at start).
QString& sLastAddFilesDir();
QString& sLastDepFileDir();

// What an open dialog that allows several files returns: one full path, or the folder, a NUL
// and the names separated by NULs.
struct ChosenFiles {
    QString folder;    // without a trailing backslash (a root keeps "C:\")
    QStringList names; // in the order returned
    bool several = false;
};
ChosenFiles ParseChosenFiles(const QString& returned);
// The files lie in a drive's root folder (refused with RootFolderMessage).
bool IsInRootFolder(const QString& returned);
QString RootFolderMessage();

// The destination dialog's start: folder text and option, from the chosen file's title and the
// returned text.
struct DestinationPreset {
    QString folder;
    DestinationFolders::Option option = DestinationFolders::Option::UserDirectory;
};
DestinationPreset PresetFor(const QString& fileTitle, const QString& returned, const QString& componentVariable);

// Adds what the open dialog returned (after the root test) with the chosen destination and
// component. One file: a refused duplicate says so, a missing file or folder says which.
// Several: no duplicate test into a list that was empty before; refused names come in one box.
// Sets sLastAddFilesDir, the change flag and the status bar.
void AddChosenFiles(const QString& returned, const QString& destination, const QString& componentNr, bool listHadRows);

// Adds the visible files of one folder (no sub folders); status "i (n)" every tenth file.
void AddAllFilesInFolder(const QString& folder, const QString& destination, const QString& componentNr);

// A "<Dir>" row for the typed folder. False (nothing changes) for a text holding ";", with the
// invalid-characters box; an empty text adds nothing. The status bar is updated in every case.
bool AddEmptyFolder(const QString& typed);

// Sets the change flag and updates the status bar: the end of every add.
void FinishAdd();

} // namespace ov::AddCommands
