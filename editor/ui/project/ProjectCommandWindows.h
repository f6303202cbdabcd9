#pragma once
// The project commands as the main window runs them: New (101), Open (102), Save (103), Save as
// (104), the project manager (105), the recent projects (291..296) and folders (891..896), the
// close question and the start-up steps of the documents folders and the start page. Each
// shows its windows through the dialog seam, owned by `owner` (the main window).

#include "editor/project/ProjectCommands.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace ov::MainForm {

// What the main window does around the commands; an empty hook does nothing.
struct ProjectWindowHooks {
    std::function<void()> captionChanged;   // after a save: the caption (and path) may have changed
    std::function<void(int tab)> selectTab; // a recent entry selects page 0 and checks Window item 1
    std::function<void()> afterOpen;        // opening steps 3 to 5: design view, file-list refresh, signatures
    std::function<void()> showHelpContents; // the start page's "Help"
};
ProjectWindowHooks setProjectWindowHooks(ProjectWindowHooks hooks); // returns the hooks before

// The project file dialog on the common-dialog control, owned by owner.
ov::ProjectFileChooser projectFileChooser(QWidget* owner);

int AskToSaveChanges(QWidget* owner);
void CreateNewProject(QWidget* owner);
void OpenProject(QWidget* owner);
void OpenProjectFromFolder(QWidget* owner, const QString& sFolder);
void OpenProjectByPath(QWidget* owner, const QString& sPath);
void SaveProjectCommand(QWidget* owner);
void SaveProjectAsCommand(QWidget* owner);
void OpenProjectManager(QWidget* owner);
// Items 1..6 of the recent submenus.
void OpenRecentProject(QWidget* owner, int n);
void OpenRecentFolder(QWidget* owner, int n);
// The QueryUnload answer: true keeps the main window open.
bool QueryUnload(QWidget* owner);

// Start-up "6": the documents-folder offer and sDefaultProjectDir; "8" is
// ov::MainForm::StartupLanguageFiles, "7" the shell's InitRecentMenus.
void StartupDocumentFolders(QWidget* owner);
// The start page, unless switched off or a project came from the command line; then the choice.
void ShowStartWindow(QWidget* owner, bool bCanNotShowStartWindow);

} // namespace ov::MainForm
