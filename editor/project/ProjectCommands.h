#pragma once
// Implemented in ProjectCommands.cpp. The core halves of the project commands New, Open, Save
// and Save as: the save question, the project file dialog's settings, loading and storing the
// current project with its recent lists, the new-project choices and the close question. The
// windows (file dialogs, the wizard) come in as callbacks; messages go through the message seam.

#include <QString>
#include <QtGlobal>

#include <functional>

namespace ov {

// The recent lists belong to the main window's shell; the project reaches them through the
// hooks the shell installs. Without hooks nothing is recorded (batch builds, core tests).
namespace RecentLists {
struct Hooks {
    std::function<void()> recordCurrentProject; // project path and its folder first in both lists
    std::function<void(int index)> removeFile;  // entry 1..5 of the recent projects
    // The caption of item 1..6 of the recent projects (folders = false) or folders submenu.
    std::function<QString(bool folders, int position)> caption;
};
Hooks setHooks(Hooks hooks); // returns the hooks before
void recordCurrentProject();
void removeFile(int index);
QString caption(bool folders, int position);
} // namespace RecentLists

// The settings of the project file dialog, for open and save alike.
struct ProjectFileDialog {
    qint32 flags = 0; // hide read-only, path and file must exist, long names; no overwrite prompt
    QString initDir;
    QString fileName;
    QString defaultExt;
    QString filter;
    int filterIndex = 1;
    int maxFileSize = 256;
    QString dialogTitle;
};

// Shows the project file dialog with these settings and returns the chosen Windows path, ""
// when cancelled. save tells the Save dialog from the Open dialog.
using ProjectFileChooser = std::function<QString(const ProjectFileDialog& dialog, bool save)>;

// Which media option and check boxes the new-project wizard starts with, and what it gave.
struct NewProjectChoices {
    int media = 0; // 2 CD/DVD, 3 CD/DVD tree, 4 Internet, 5 USB; anything else: no option
    bool useSetupScreen = false;
    bool useWindowsInstallerDialogBoxes = false;
};

namespace MainForm {

// The file-name part of a Windows path (the library's ExtractFilename; the text after the last
// backslash when the library can not be reached).
QString FileNameOf(const QString& sPath);

// "Tarnwick Orvane - [<file name of sPath>]" into the model's caption.
void SetProjectCaption(const QString& sPath);

// Flags of the project file dialog (their Windows values).
inline constexpr qint32 ProjectDialogFlags = 0x4 | 0x800 | 0x1000 | 0x200000;
// Start folder by the current path, else sDefaultProjectDir or the user's existing default.
ProjectFileDialog PrepareProjectFileDialog();

// 1 go on, 2 abort. Asks only when the project has changed; Yes saves with SaveProject.
int AskToSaveChanges(const ProjectFileChooser& choose);

// How a load ended.
enum class LoadResult {
    NoPath,       // the path was empty: nothing happened
    Loaded,       // the whole file was read
    LoadedInPart, // the reader stopped part-way (it said why); what it read stays
    Refused,      // not a project file (the reader said so): the project is as it was before
};

// The opening of sPath: path and caption set, the file list emptied, the file read, the
// project unchanged and first in the recent lists. A refused file changes nothing: path,
// caption, file list, project, changed flag and recent lists stay as they were.
LoadResult LoadProjectFile(const QString& sPath);

// Writes the project to sProjectFilePath. Only a successful write clears bProjectChanged and
// records the recent lists; false when nothing was saved (the writer said why).
bool SaveCurrentProject();
// The Save dialog; true when a file was chosen and saved.
bool SaveProjectAs(const ProjectFileChooser& choose);
// Save: an example project is redirected into sDefaultProjectDir (through Save as, started
// there, when a file of that name exists); "noname" goes to Save as.
bool SaveProject(const ProjectFileChooser& choose);

// The main window's close question: true when the window must stay open.
bool QueryUnloadCancel(const ProjectFileChooser& choose);

// The wizard's preset from the editor settings and the author's defaults.
NewProjectChoices NewProjectPreset();
// What the wizard's "&New Project" gives the freshly reset project, remembered in the settings.
void ApplyNewProjectChoices(const NewProjectChoices& choices);

// "Can not open '<path>'!" when sPath is not an existing file; true when it exists.
bool CheckProjectFileExists(const QString& sPath);

} // namespace MainForm

} // namespace ov
