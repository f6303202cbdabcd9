#pragma once
// The editor's main window: the seven main tabs, the menu bar, the per-tab "Standard" toolbar,
// the key bindings, the status bar and the start-up and shutdown of the editor. Every command
// arrives as its numeric id at raiseCommand; areas register their handlers in commands().

#include "editor/shell/CommandDispatch.h"
#include "editor/shell/MainWindowLayout.h"
#include "editor/ui/shell/MainTabPage.h"
#include "editor/ui/shell/WindowBuffer.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;

namespace Ui {
class MainForm;
}

namespace ov::ui {

class CommonDialogs;
class FileListTab;
class InformationTab;

class MainForm final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainForm)
public:
    // Runs the load handler; the start-up timers then lay the window out and show it.
    explicit MainForm(QWidget* parent = nullptr);
    ~MainForm() override;

    // An area's page in tab 0..5 (on tab 0 between the name row and the notes box); the
    // window keeps the page's widget, the caller keeps the page object alive.
    void setPage(int index, MainTabPage* page);
    // A page not shown at start: made when its tab is first shown or page() first asks for it,
    // then laid out and read as the pages made at start were.
    using PageMaker = std::function<MainTabPage*()>;
    void setPageMaker(int index, PageMaker make);
    // Makes the page first if it is still to be made.
    MainTabPage* page(int index);

Q_SIGNALS:
    // A page given by its maker is in its tab, laid out and has read the project.
    void pageMade(int index);

public:
    ov::shell::CommandRegistry& commands() { return m_commands; }
    // The one dispatch slot of menus, toolbar buttons and keys.
    void raiseCommand(int id);
    void raiseCommand(shell::CommandId command) { raiseCommand(shell::id(command)); }

    void SelectTab(int index);
    int selectedTab() const;
    int helpContext() const { return m_helpContext; }
    int ScreenHeightInPixels() const;
    int ScreenWidthInPixels() const;
    // Each page takes the editor settings that shape it (after the editor options' OK).
    void applyEditorSettingsToPages();
    // The Update rules again, for every menu item; a page calls it when its selection changes.
    void updateCommandStates();
    // Tabs 3 to 6 and their Window items follow the [HideTabs] settings.
    void ApplyHideTabSettings();
    CommonDialogs& commonDialogs();

    // Every page reads the model again (after a reset or a load).
    void readModel();
    bool startupComplete() const { return m_bStartupComplete; }

    // The actions by command id: menu items (and popups), toolbar buttons, key bindings.
    QAction* menuAction(int id);
    QList<QAction*> toolbarActions() const;
    QToolBar* toolbar() const { return m_toolbar; }
    QMenu* menu(int position);              // 0..6, menu-bar order
    QLabel* statusPane(int position) const; // 0 text, 1..3 Caps, Num, Scroll Lock

    // Tests: called with the function point before each start-up step; what it throws counts
    // as that step failing. And what ends the process after the settings are written (exit 0).
    using StepProbe = std::function<void(const QString& where, const QString& functionPoint)>;
    static StepProbe setStepProbe(StepProbe probe);
    using ExitHandler = std::function<void(int code)>;
    static ExitHandler setExitHandler(ExitHandler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Step {
        QString functionPoint;
        std::function<void()> run;
    };
    void runSteps(const QString& where, const QList<Step>& steps);

    void Form_Load();
    void TimerWinInit_Timer();
    void TimerInit_Timer();
    void Form_Activate();
    void TimerInitSyntaxEdit_Timer();
    void TimerResize_Timer();
    void LayoutMainWindow();
    void ResizeMainWindow();
    bool QueryUnload();
    void Unload();

    void CreateMenusAndKeyBindings();
    void ensureMenuItems();
    void applyTabMenuItems();
    void buildToolbar(int tab);
    void CreateStatusBarPanes();
    void updateLockPanes();
    void applyCommandState(QAction* action);
    void applyMenuStates(QMenu* menu);
    void CheckWindowMenuItem(int index);
    void AppMainTab_Change(int index);
    void registerShellCommands();
    void registerProjectCommands();
    void connectNameRow();
    void applyRecentMenus();
    void routeEditCommand(shell::CommandId command);
    void SetWindowCaption();

    std::unique_ptr<Ui::MainForm> m_ui;
    FileListTab* m_fileListTab = nullptr;
    // Made when its tab is first shown, with the panel width and window width of the last
    // layout (twips).
    InformationTab* m_informationTab = nullptr;
    int m_infoPanelWidth = 0;
    int m_infoWindowWidth = 0;
    void ensureInformationTab();
    void layOutInformationTab(int panelWidth, int windowWidth);
    // Makes the contents of a tab whose making waited for it to be shown.
    void ensureTabContents(int index);
    std::array<MainTabPage*, 6> m_pages{};
    std::array<PageMaker, 6> m_pageMakers{};
    bool m_textEditorsSetUp = false;
    std::array<QWidget*, 6> m_placeholders{};
    std::array<QWidget*, 7> m_tabPages{};
    std::unique_ptr<CommonDialogs> m_commonDialogs;

    ov::shell::CommandRegistry m_commands;
    QHash<int, QAction*> m_menuActions;
    QList<QMenu*> m_menus;
    bool m_menuItemsMade = true; // until the menus are made without their items
    bool m_importIniShown = true;
    QToolBar* m_toolbar = nullptr;
    std::array<QLabel*, 4> m_statusPanes{};

    QTimer TimerWinInit, TimerInit, TimerInitSyntaxEdit, TimerResize, m_lockTimer;
    bool bLoadingApp = false;
    bool bLoadStartProject = false;
    bool bCanNotShowStartWindow = false;
    bool m_bStartupComplete = false;
    bool bResizeInProgress = false;
    bool m_closing = false;
    bool m_readingModel = false; // the name row and notes show the model: no edit
    // From the start-up layout to the loaded project the window neither paints nor reads the
    // model: the pages read it once, when the start-up's own project is in.
    bool m_startHold = false;
    bool m_modelStale = false;
    WindowBufferWarmup m_bufferWarmup; // while the start is held
    void holdStart();
    void releaseStart();
    int m_previousTab = 0;
    int m_helpContext = 11; // the help topic of the current tab
    std::optional<ov::shell::LayoutResult> m_layout;
    ov::shell::LayoutInput m_layoutInput;
};

} // namespace ov::ui
