/*
 * Runs the project commands that need windows: new, open, save, the recent lists, the project
 * manager and the start window. Commands that replace the project first call AskToSaveChanges and
 * stop when it returns 2. Opening then ends in openingSteps, which loads the file and reports
 * success through a hook. The main window is reached only through the installed hooks and the
 * owner pointer, and dialogs return their results as plain values before the next step begins.
 */
#include "editor/ui/project/ProjectCommandWindows.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/MyDocFolders.h"
#include "editor/project/Problems.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/DlgCreateFoldersAtMyDoc.h"
#include "editor/ui/project/DlgNewProject.h"
#include "editor/ui/project/ProjectManager.h"
#include "editor/ui/project/StartWindow.h"
#include "platform/Prefix.h"

namespace ov::MainForm {

namespace {

ProjectWindowHooks& hooks()
{
    static ProjectWindowHooks installed;
    return installed;
}

template <typename... Args> void call(const std::function<void(Args...)>& hook, Args... args)
{
    // A hook that was not installed is skipped, so the commands also run without a main window
    // attached.
    if (hook) hook(args...);
}

// Opening steps after a load; a refused file left the project as it was.
void openingSteps(const QString& sPath)
{
    if (LoadProjectFile(sPath) == LoadResult::Refused) return;
    UpdateStatusBar();
    call(hooks().afterOpen);
}

void open(QWidget* owner, const QString* folder)
{
    // Whatever is thrown while asking, choosing or loading ends here as a noted problem and does
    // not reach the caller.
    try {
        mainForm().bProjectNameTyped = false;
        if (AskToSaveChanges(owner) == 2) return;
        ProjectFileDialog dialog = PrepareProjectFileDialog();
        dialog.dialogTitle = QStringLiteral("Open project");
        // Without a folder the start directory from PrepareProjectFileDialog stays in force.
        if (folder) dialog.initDir = *folder;
        const QString chosen = projectFileChooser(owner)(dialog, false);
        if (!chosen.isEmpty()) openingSteps(chosen);
    } catch (...) {
        Problems::note(ovProject(), QStringLiteral("Open project"), Problems::currentExceptionText());
    }
}

} // namespace

ProjectWindowHooks setProjectWindowHooks(ProjectWindowHooks replacement)
{
    return std::exchange(hooks(), std::move(replacement));
}

ov::ProjectFileChooser projectFileChooser(QWidget* owner)
{
    // The chooser holds only the owner pointer, so it must not be called after that window is
    // gone.
    return [owner](const ProjectFileDialog& settings, bool save) {
        ov::ui::CommonDialogs dialog(owner);
        dialog.Flags = settings.flags;
        dialog.InitDir = settings.initDir;
        dialog.FileName = settings.fileName;
        dialog.DefaultExt = settings.defaultExt;
        dialog.Filter = settings.filter;
        dialog.FilterIndex = settings.filterIndex;
        dialog.MaxFileSize = settings.maxFileSize;
        dialog.DialogTitle = settings.dialogTitle;
        const bool chosen = save ? dialog.ShowSave() : dialog.ShowOpen();
        // An empty string stands for Cancel; open() relies on it.
        return chosen ? dialog.FileName : QString();
    };
}

int AskToSaveChanges(QWidget* owner) { return AskToSaveChanges(projectFileChooser(owner)); }

void CreateNewProject(QWidget* owner)
{
    // Asked while the old project is still in place, since the reset below discards it.
    if (AskToSaveChanges(owner) == 2) return;
    // The window shows the new project once, after the wizard's choices.
    const ModelChanges::Hold once;
    // The reset comes before the wizard, so cancelling the wizard leaves a default project, not
    // the previous one.
    ResetProjectToDefaults();
    mainForm().selectedTab = 0;
    call(hooks().selectTab, 0);
    ov::ui::DlgNewProject wizard(owner);
    const NewProjectChoices preset = NewProjectPreset();
    wizard.preset(preset.media, preset.useSetupScreen, preset.useWindowsInstallerDialogBoxes);
    ov::ui::DialogSeam::showModal(wizard);
    if (wizard.bNewProject)
        ApplyNewProjectChoices(
            {wizard.selectedMedia(), wizard.useSetupScreen(), wizard.useWindowsInstallerDialogBoxes()});
    // Cleared last, so that neither the reset nor the wizard's choices count as unsaved changes.
    stateData().bProjectChanged = false;
}

void OpenProject(QWidget* owner) { open(owner, nullptr); }

void OpenProjectFromFolder(QWidget* owner, const QString& sFolder) { open(owner, &sFolder); }

void OpenProjectByPath(QWidget* owner, const QString& sPath)
{
    if (AskToSaveChanges(owner) == 2) return;
    if (!CheckProjectFileExists(sPath)) return;
    openingSteps(sPath);
}

void SaveProjectCommand(QWidget* owner)
{
    SaveProject(projectFileChooser(owner));
    call(hooks().captionChanged);
}

void SaveProjectAsCommand(QWidget* owner)
{
    SaveProjectAs(projectFileChooser(owner));
    call(hooks().captionChanged);
}

void OpenProjectManager(QWidget* owner)
{
    // The inner block destroys the manager window before the save question and the load; only the
    // chosen name outlives it.
    QString chosen;
    {
        ov::ui::ProjectManager manager(owner);
        manager.ClickedProjektFilename.clear();
        ov::ui::DialogSeam::showModal(manager);
        chosen = manager.ClickedProjektFilename;
    }
    if (chosen.isEmpty()) return;
    if (AskToSaveChanges(owner) == 2) return;
    // Not tested for existence here: the reader refuses a missing file and nothing changes.
    openingSteps(chosen);
}

void OpenRecentProject(QWidget* owner, int n)
{
    // n counts from 1 and the array from 0: entry 6 is element 5.
    if (n < 1 || n > 6) return;
    const QString entry = editorSettings().aRecentFiles[static_cast<std::size_t>(n) - 1];
    if (RecentLists::caption(false, n).size() < 3 || entry.isEmpty()) return;
    // The tab is switched before the save question, so it stays switched even if the user cancels
    // there.
    mainForm().selectedTab = 0;
    call(hooks().selectTab, 0);
    OpenProjectByPath(owner, entry);
}

void OpenRecentFolder(QWidget* owner, int n)
{
    if (n < 1 || n > 6) return;
    const QString entry = editorSettings().aRecentFolders[static_cast<std::size_t>(n) - 1];
    if (RecentLists::caption(true, n).size() < 3 || entry.isEmpty()) return;
    mainForm().selectedTab = 0;
    call(hooks().selectTab, 0);
    OpenProjectFromFolder(owner, entry);
}

bool QueryUnload(QWidget* owner)
{
    // True means the window must stay open; the caption is refreshed with either answer.
    const bool cancel = QueryUnloadCancel(projectFileChooser(owner));
    call(hooks().captionChanged);
    return cancel;
}

void StartupDocumentFolders(QWidget* owner)
{
    // The lambda selects the overload that takes a callable, so this is not a call to itself. That
    // overload decides whether the offer is shown.
    ov::MainForm::StartupDocumentFolders([owner] {
        ov::ui::DlgCreateFoldersAtMyDoc offer(owner);
        ov::ui::DialogSeam::showModal(offer);
    });
}

void ShowStartWindow(QWidget* owner, bool bCanNotShowStartWindow)
{
    if (editorSettings().bDontShowStartWindow || bCanNotShowStartWindow) return;
    qint16 command = 0;
    // Command and extra are copied out so that the start window is gone before the chosen command
    // opens its own dialogs.
    qint16 extra = 0;
    {
        ov::ui::StartWindow start(owner);
        ov::ui::DialogSeam::showModal(start);
        command = start.iUserCommand;
        extra = start.iExtraInfo;
    }
    switch (command) {
    case 101:
        // The change flag is cleared first because the command begins with the question about
        // unsaved changes; 102 and 103 do the same.
        stateData().bProjectChanged = false;
        CreateNewProject(owner);
        break;
    case 102:
        stateData().bProjectChanged = false;
        OpenProject(owner);
        break;
    case 103:
        stateData().bProjectChanged = false;
        // Narrower than the 1 to 6 that OpenRecentProject accepts: an extra of 5 does nothing
        // here.
        if (extra >= 1 && extra <= 4) OpenRecentProject(owner, extra);
        break;
    case 401:
        // Only a BindingError is turned into a noted problem; other exceptions pass on to the
        // caller.
        try {
            KORB2000::ShellExecuteOpen(text::editorFolderOf(QStringLiteral("OV.pdf")));
        } catch (const BindingError& e) {
            Problems::note(ovProject(), QStringLiteral("User's Guide"), QString::fromUtf8(e.what()));
        }
        break;
    case 402:
        call(hooks().showHelpContents);
        break;
    default:
        break;
    }
}

} // namespace ov::MainForm
