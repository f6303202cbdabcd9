/*
 * Replaces the project in memory with the one read from disk, then tells the rest of the editor
 * and runs an optional hook.
 */
#include "editor/project/ProjectLoad.h"

#include "editor/project/FileListOrder.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/ProjectData.h"
#include "editor/project/StatusBar.h"

#include <utility>

namespace ov::MainForm {

namespace {
// A local static exists from the first call on, so the hook can be set even during start-up
// initialisation.
std::function<void()>& afterProjectLoaded()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

std::function<void()> setAfterProjectLoaded(std::function<void()> hook)
{
    std::function<void()> before = std::move(afterProjectLoaded());
    afterProjectLoaded() = std::move(hook);
    return before;
}

bool LoadCurrentProject()
{
    ProjectData& p = projectData();
    if (p.sProjectFilePath.isEmpty()) return true;
    CreateStatusBar::SetStatusBarText(QStringLiteral("Opening project..."));
    mainForm().ListViewFiles.rows.clear();
    // The old index would point into the rows just removed.
    mainForm().ListViewFiles.selectedRow = -1;
    const bool read = LoadSaveProjects::ReadProjectFile();
    FileListOrder::sortLoaded(mainForm().ListViewFiles);
    // Cleared only after reading and sorting, and also after a refused read.
    p.bProjectChanged = false;
    announceChange(ModelPart::All, MarksProject::No);
    // Runs last, on sorted and announced data.
    if (read && afterProjectLoaded()) afterProjectLoaded()();
    // The recent lists take the project with the project commands.
    return read;
}

} // namespace ov::MainForm
