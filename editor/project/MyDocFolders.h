#pragma once
// Implemented in MyDocFolders.cpp. The editor's folders in the user's documents
// (Documents\Orvane, its "My Projects" and, from Windows Vista on, "Language Files") and the
// two editor paths that follow them.

#include <QString>

#include <functional>

namespace ov {

struct EditorPaths {
    QString sDefaultProjectDir; // start folder of the project file dialogs
    QString sLanguageFilesDir;  // folder of the setup language files (*.lng)
};
EditorPaths& editorPaths();

namespace CheckFoldersAtMyDoc {
// Documents\Orvane, My Projects and (Vista and later) Language Files all exist; no on any error.
bool MyDocFoldersExist();
} // namespace CheckFoldersAtMyDoc

namespace DlgCreateFoldersAtMyDoc {
// Documents + "\Orvane", the text of labProjFolder.
QString BaseFolder();
// Creates the folders as far as it can and points sDefaultProjectDir (and from Windows Vista on
// sLanguageFilesDir) at them. Never fails.
void CreateOVDocFolders();
} // namespace DlgCreateFoldersAtMyDoc

namespace MainForm {

// The load handler's paths: sDefaultProjectDir = editor folder + "\Projects", or the projects
// folder in the documents when it exists; sLanguageFilesDir = editor folder + "\Language".
void InitEditorPaths();

// Start-up, the documents folders: the offer (showOffer shows DlgCreateFoldersAtMyDoc) when the
// user has not accepted it and the folders are missing, then sDefaultProjectDir = the projects
// folder when it exists, else the documents folder.
void StartupDocumentFolders(const std::function<void()>& showOffer);

// Start-up, the language files (Windows Vista and later, with Documents\Orvane present):
// Language Files created, sLanguageFilesDir pointed at it, ENGLISH.LNG and GERMAN.LNG of the
// editor's Language folder copied there, replacing older copies. Errors are ignored.
void StartupLanguageFiles();
// The same with the folder the two files come from.
void StartupLanguageFiles(const QString& sSourceDir);

} // namespace MainForm

} // namespace ov
