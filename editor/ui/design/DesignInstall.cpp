/*
 * Connects the design canvas to the main window: installDesignTab creates the view and a page
 * object that draws or hides it as its tab comes and goes, then ties the window's commands to the
 * design dialogs. The project is read late: a model read while another tab is current just sets a
 * flag, which the next shown() spends on a reset before it redraws. The new-project wizard's
 * callback works on copies of the editor settings and the project, and hands back what was chosen
 * there.
 */
#include "editor/ui/design/DesignInstall.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/ui/design/DesignCommands.h"
#include "editor/ui/design/DesignView.h"
#include "editor/ui/project/DlgNewProject.h"
#include "editor/ui/shell/MainForm.h"

#include <QTimer>

#include <utility>

namespace ov::ui {

namespace {

constexpr int DesignTab = 1;

// The main window's hooks on the Design page: the canvas is placed and drawn while its tab is
// current; elsewhere its boxes are hidden and the unused ones parked out of sight.
class DesignPage : public QObject, public MainTabPage {
public:
    // As a QObject child of the view the page is deleted with it, so m_view stays valid for as
    // long as the page is in use.
    DesignPage(MainForm& form, DesignView& view) : QObject(&view), m_form(form), m_view(view) {}

    QWidget* widget() override { return &m_view; }
    // A hidden page draws the project it read when its tab is next shown.
    void readModel() override
    {
        if (!current()) {
            m_resetPending = true;
            return;
        }
        m_resetPending = false;
        m_view.ResetDesignView();
        redraw();
    }
    void startupLayout(const ov::shell::LayoutResult&) override { m_view.PlaceDesignBackground(); }
    void afterResize() override
    {
        // Off the tab only the canvas geometry follows the new size; drawing would make the boxes
        // visible again.
        if (current())
            redraw();
        else
            m_view.PlaceDesignBackground();
    }
    void shown() override
    {
        // The flag is read and cleared in one step, so a later return to the tab redraws without
        // another reset.
        if (std::exchange(m_resetPending, false)) m_view.ResetDesignView();
        m_view.ParkUnusedElements();
        redraw();
        // A page shown for the first time gets its size from the next layout pass.
        QTimer::singleShot(0, this, [this] {
            if (current()) redraw();
        });
    }
    void hidden() override
    {
        // Parking comes first, so boxes without content are already out of the way when something
        // shows them again.
        m_view.ParkUnusedElements();
        m_view.HideDesignElements();
    }

private:
    bool current() const { return m_form.selectedTab() == DesignTab; }
    void redraw()
    {
        m_view.PlaceDesignBackground();
        m_view.RedrawDesignView();
    }

    MainForm& m_form;
    DesignView& m_view;
    bool m_resetPending = false;
};

std::optional<SetupWindowSettings> newProjectSettings(QWidget* owner, const SetupWindowSettings& preset)
{
    // Both objects are copies: the dialog writes into them, and Cancel ends in nullopt with the
    // copies thrown away.
    EditorSettings settings = editorSettings();
    settings.iNewProject_UseSetupScreen_Full = preset.oMaximized ? 1 : 0;
    settings.iNewProject_UseSetupScreen_User = preset.oSetupScreenUserValue ? 1 : 0;
    ProjectDesignData newProject = designData();
    newProject.iUser_DesSizeInPercent = preset.iCurrentSetupWinUserValue;
    newProject.iUser_ScreenPosition = preset.iScreenPosition;
    if (!RunNewProjectSettings(owner, settings, newProject)) return std::nullopt;
    SetupWindowSettings chosen;
    chosen.oMaximized = settings.iNewProject_UseSetupScreen_Full == 1;
    chosen.oSetupScreenUserValue = settings.iNewProject_UseSetupScreen_User == 1;
    chosen.iCurrentSetupWinUserValue = newProject.iUser_DesSizeInPercent;
    chosen.iScreenPosition = newProject.iUser_ScreenPosition;
    return chosen;
}

} // namespace

DesignView& installDesignTab(MainForm& form)
{
    auto* view = new DesignView(&form);
    auto* page = new DesignPage(form, *view);
    form.setPage(DesignTab, page);
    // The handler keeps a reference to the form, so the form must outlive the view; it does, being
    // the view's parent.
    view->setCommandHandler([&form](int command) { form.raiseCommand(command); });

    shell::CommandRegistry& commands = form.commands();
    commands.setHandler(shell::CommandId::Background,
                        [&form, view] { OpenDesBackgroundDialogBox(&form, &form.commonDialogs(), view); });
    commands.setHandler(shell::CommandId::Logotype,
                        [&form, view] { OpenDesLogotypeDialogBox(&form, &form.commonDialogs(), view); });
    commands.setHandler(shell::CommandId::PercentGauge, [&form] { OpenDesPercentGaugeDialogBox(&form); });
    commands.setHandler(shell::CommandId::Sound, [&form] { OpenSoundDialogBox(&form, &form.commonDialogs()); });
    commands.setHandler(shell::CommandId::SetupWindow, [&form] { OpenDesWindowDialogBox(&form); });
    DlgNewProject::setSettingsDialog(&newProjectSettings);
    return *view;
}

} // namespace ov::ui
