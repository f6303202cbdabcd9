/*
 * Carries out the project commands on the shared project data and main-window state: open, save,
 * the save questions and the new-project choices. Saving narrows down step by step: SaveProject
 * settles the path, going through the Save dialog when there is no name yet or a file is in the
 * way, and SaveCurrentProject then writes to that path. The changed flag drives the questions and
 * is cleared only by a load that was not refused or a successful write. Dialogs come in as
 * callbacks, and an empty one counts as cancelled.
 */
#include "editor/project/ProjectCommands.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/FileListOrder.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/MyDocFolders.h"
#include "editor/project/Problems.h"
#include "editor/project/ProjectData.h"
#include "editor/project/ProjectDefaultSettings.h"
#include "editor/project/StatusBar.h"
#include "editor/project/Text.h"
#include "platform/Messages.h"
#include "platform/Prefix.h"

namespace ov {

namespace P = orvane::platform;

namespace {

// Stands in the project path for a project that has no file yet; the save and dialog code compares
// against it exactly.
const QString NoName = QStringLiteral("noname");

RecentLists::Hooks& hooks()
{
    static RecentLists::Hooks installed;
    return installed;
}

int say(const QString& text, const QString& title, unsigned flags)
{
    return P::showMessage(text::ansi(text), text::ansi(title), flags);
}

bool fileExists(const QString& sPath)
{
    try {
        return KORB2000::FileExists(sPath) != 0;
    } catch (const BindingError&) {
        return false;
    }
}

bool isWindowsVista()
{
    try {
        return KORB2000::IsWindowsVista() != 0;
    } catch (const BindingError&) {
        // Without the library the system counts as Vista or later, so SaveProject still keeps
        // example projects from being saved in place.
        return true;
    }
}

// The Save dialog, started in initDir when one is given.
bool saveAs(const ProjectFileChooser& choose, const QString& initDir)
{
    try {
        ProjectFileDialog dialog = MainForm::PrepareProjectFileDialog();
        if (!initDir.isEmpty()) dialog.initDir = initDir;
        dialog.dialogTitle = QStringLiteral("Save project");
        const QString chosen = choose ? choose(dialog, true) : QString();
        if (chosen.isEmpty()) return false;
        // The path has to be set before saving, because SaveCurrentProject takes no argument and
        // works on the project's own path.
        projectData().sProjectFilePath = chosen;
        MainForm::SetProjectCaption(chosen);
        return MainForm::SaveCurrentProject();
    } catch (...) {
        Problems::note(ovProject(), QStringLiteral("Save project as"), Problems::currentExceptionText());
        return false;
    }
}

} // namespace

namespace RecentLists {

// Handing back the earlier hooks lets a caller put them in again when it is done.
Hooks setHooks(Hooks replacement)
{
    Hooks before = std::move(hooks());
    hooks() = std::move(replacement);
    return before;
}

void recordCurrentProject()
{
    if (hooks().recordCurrentProject) hooks().recordCurrentProject();
}

void removeFile(int index)
{
    if (hooks().removeFile) hooks().removeFile(index);
}

QString caption(bool folders, int position)
{
    if (hooks().caption) return hooks().caption(folders, position);
    // Without a shell the caption is what the caption rule would give.
    if (position < 1 || position > 6) return QString();
    // Positions count from 1 and the arrays from 0, so item 1 reads element 0. Folders are shown
    // in full, files by name only.
    const EditorSettings& s = editorSettings();
    const QString& entry = (folders ? s.aRecentFolders : s.aRecentFiles)[position - 1];
    return folders ? entry : MainForm::FileNameOf(entry);
}

} // namespace RecentLists

namespace MainForm {

QString FileNameOf(const QString& sPath)
{
    try {
        return KORB2000::ExtractFilename(sPath);
    } catch (const BindingError&) {
        return sPath.mid(sPath.lastIndexOf(u'\\') + 1);
    }
}

void SetProjectCaption(const QString& sPath)
{
    mainForm().caption = QStringLiteral("Tarnwick Orvane - [") + MainForm::FileNameOf(sPath) + u']';
}

ProjectFileDialog PrepareProjectFileDialog()
{
    ProjectFileDialog dialog;
    dialog.flags = ProjectDialogFlags;
    const QString& sPath = projectData().sProjectFilePath;
    // A named project starts the dialog in its own folder, an unnamed one in the default project
    // folder.
    if (sPath != NoName) {
        dialog.initDir = General::GetFolderPart(sPath);
    } else {
        dialog.initDir = editorPaths().sDefaultProjectDir;
        // The user's own folder wins only when it is set and exists; if the library can't tell,
        // the default set above stays.
        const QString& user = editorSettings().sDefaultUserProjectDir;
        try {
            if (!user.isEmpty() && KORB2000::DirExists(user) != 0) dialog.initDir = user;
        } catch (const BindingError&) {
        }
    }
    dialog.defaultExt = QStringLiteral(".ovp");
    dialog.filter = QStringLiteral("Project files (*.ovp)|*.ovp");
    dialog.filterIndex = 1;
    dialog.maxFileSize = 256;
    return dialog;
}

// A save that fails or is cancelled gives 2, just like Cancel, so the caller doesn't go on to
// discard unsaved changes.
int AskToSaveChanges(const ProjectFileChooser& choose)
{
    if (!projectData().bProjectChanged) return 1;
    switch (say(QStringLiteral("Some settings have been changed. Do you want to save them?"),
                QStringLiteral("Tarnwick Orvane"), P::MbYesNoCancel | P::MbIconQuestion)) {
    case P::IdYes:
        return SaveProject(choose) ? 1 : 2;
    case P::IdNo:
        return 1;
    default:
        return 2;
    }
}

LoadResult LoadProjectFile(const QString& sPath)
{
    if (sPath.isEmpty()) return LoadResult::NoPath;
    // A refused file must leave everything as it was, so the state before is kept until the
    // reader has accepted the file.
    const ProjectData projectBefore = projectData();
    const MainFormState windowBefore = mainForm();

    projectData().sProjectFilePath = sPath;
    SetProjectCaption(sPath);
    CreateStatusBar::SetStatusBarText(QStringLiteral("Opening project..."));
    // Emptied before reading so that rows of the previous project don't mix with the new ones; the
    // selection goes too, as its row no longer exists.
    mainForm().ListViewFiles.rows.clear();
    mainForm().ListViewFiles.selectedRow = -1;
    const LoadSaveProjects::ReadResult read = LoadSaveProjects::ReadProjectFileResult();
    if (read == LoadSaveProjects::ReadResult::Refused) {
        projectData() = projectBefore;
        mainForm() = windowBefore;
        // The state is already restored, but the text is set once more through the status bar's
        // own function, which showed "Opening project..." before.
        CreateStatusBar::SetStatusBarText(windowBefore.statusBarText);
        return LoadResult::Refused;
    }
    FileListOrder::sortLoaded(mainForm().ListViewFiles);
    // Cleared after reading and sorting, so whatever those steps did to the flag doesn't count as
    // an edit. The announcement follows with MarksProject::No for the same reason. A file read
    // only in part gets here too and is recorded in the recent lists.
    projectData().bProjectChanged = false;
    announceChange(ModelPart::All, MarksProject::No);
    RecentLists::recordCurrentProject();
    return read == LoadSaveProjects::ReadResult::Read ? LoadResult::Loaded : LoadResult::LoadedInPart;
}

bool SaveCurrentProject()
{
    if (projectData().sProjectFilePath.isEmpty()) return false;
    CreateStatusBar::SetStatusBarText(QStringLiteral("Saving project..."));
    const bool saved = LoadSaveProjects::WriteProjectFile();
    // After a failed write the flag stays set, so the next close or open asks again. The status
    // bar is refreshed either way to replace "Saving project...".
    if (saved) {
        projectData().bProjectChanged = false;
        RecentLists::recordCurrentProject();
    }
    UpdateStatusBar();
    return saved;
}

bool SaveProjectAs(const ProjectFileChooser& choose) { return saveAs(choose, QString()); }

bool SaveProject(const ProjectFileChooser& choose)
{
    ProjectData& d = projectData();
    if (isWindowsVista() && d.sProjectFilePath != NoName) {
        const QString examples = text::editorFolderOf(QStringLiteral("Examples"));
        // Both sides are upper-cased, so the spelling of the path doesn't matter. A project
        // Demo.ovp from the Examples folder is saved as Demo.ovp in the default project folder
        // instead.
        if (text::ansiUpper(d.sProjectFilePath).startsWith(text::ansiUpper(examples))) {
            const QString folder = editorPaths().sDefaultProjectDir;
            const QString redirected = folder + u'\\' + MainForm::FileNameOf(d.sProjectFilePath);
            // An author's own file of that name is never replaced silently: Save as decides.
            if (fileExists(redirected)) return saveAs(choose, folder);
            // Only the path changes here, not the caption; the save at the end then writes to the
            // new place.
            d.sProjectFilePath = redirected;
        }
    }
    if (d.sProjectFilePath == NoName) return SaveProjectAs(choose);
    return SaveCurrentProject();
}

// The result has the opposite sense of the save functions: true keeps the window open, hence the
// negated calls below. Closing the message box without a choice counts as Cancel.
bool QueryUnloadCancel(const ProjectFileChooser& choose)
{
    if (!projectData().bProjectChanged) return false;
    switch (say(QStringLiteral("Some settings have been changed. Do you want to save them?"),
                QStringLiteral("Tarnwick Orvane"), P::MbYesNoCancel | P::MbIconQuestion)) {
    case P::IdYes:
        // The current path as it is: no redirection of example projects here. A save that
        // failed keeps the window open, or the changes would be lost.
        if (projectData().sProjectFilePath != NoName) return !SaveCurrentProject();
        return !SaveProjectAs(choose);
    case P::IdNo:
        return false;
    default:
        return true;
    }
}

NewProjectChoices NewProjectPreset()
{
    const EditorSettings& s = editorSettings();
    NewProjectChoices preset;
    preset.media = s.iNewProject_TargetMedia;
    preset.useSetupScreen = s.iNewProject_UseSetupScreen == 1;
    preset.useWindowsInstallerDialogBoxes = s.iNewProject_UseWindowsInstallerDialogBoxes == 1;
    // The author's own default style overrides the remembered choice only for the values 0 and 1;
    // with another value the one from the last wizard run stays.
    if (s.bUserWantToUseOwnDefaultsForNewProjects) {
        const qint16 style = projectDefaults().iDefaultDlgStyle;
        if (style == 0) preset.useWindowsInstallerDialogBoxes = false;
        if (style == 1) preset.useWindowsInstallerDialogBoxes = true;
    }
    return preset;
}

void ApplyNewProjectChoices(const NewProjectChoices& choices)
{
    ProjectData& d = projectData();
    MainFormState& m = mainForm();
    EditorSettings& s = editorSettings();
    // Other values, such as the 0 of a wizard without a chosen option, leave the project's medium
    // as it is. The settings below take the medium from the project, not from choices, so such a
    // value is not remembered.
    if (choices.media >= 2 && choices.media <= 5) d.iTargetMedia = static_cast<qint16>(choices.media);
    d.bNoScreen = !choices.useSetupScreen;
    d.bScreenUserScreen = s.iNewProject_UseSetupScreen_User == 1;
    // The gauge position depends on the kind of setup screen: 2 and 2 with the user's own screen,
    // otherwise 1 across and 3 down.
    d.iGaugeAlignmentH = d.bScreenUserScreen ? 2 : 1;
    d.iGaugeAlignmentV = d.bScreenUserScreen ? 2 : 3;
    // The two options exclude each other, so both are written from the same choice.
    m.oDlgStyleOrvane = !choices.useWindowsInstallerDialogBoxes;
    m.oDlgStyleWindowsInstaller = choices.useWindowsInstallerDialogBoxes;
    s.iNewProject_TargetMedia = d.iTargetMedia;
    s.iNewProject_UseSetupScreen = choices.useSetupScreen ? 1 : 0;
    s.iNewProject_UseWindowsInstallerDialogBoxes = choices.useWindowsInstallerDialogBoxes ? 1 : 0;
    // Told once after all fields are set, so the views never read a half-applied choice. A new
    // project doesn't count as edited through this.
    announceChange(ModelPart::All, MarksProject::No);
}

bool CheckProjectFileExists(const QString& sPath)
{
    // A library that can't be reached also counts as a missing file here, so the message appears
    // in that case too.
    if (fileExists(sPath)) return true;
    say(QStringLiteral("Can not open '") + sPath + QStringLiteral("'!"), QStringLiteral("Error"),
        P::MbOk | P::MbIconExclamation);
    return false;
}

} // namespace MainForm

} // namespace ov
