/*
 * Runs the editor's main window: it builds the tabs, menus, keys, toolbar and status bar, passes
 * command ids to registered handlers and carries the project's state between the model and the
 * pages. Start-up is a chain: the constructor ends in Form_Load, whose last step starts
 * TimerWinInit; that lays out and shows the window and starts TimerInit, which runs Form_Activate
 * and lifts the painting hold. Menu items and tab pages can be made later than that, so settings
 * they need are kept in members such as m_layout, m_importIniShown and m_textEditorsSetUp and
 * applied when they are made.
 */
#include "editor/ui/shell/MainForm.h"

#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "ui_ComponentsTab.h"
#include "ui_DesignTab.h"
#include "ui_DialogBoxesTab.h"
#include "ui_IniFilesTab.h"
#include "ui_MainForm.h"
#include "ui_RegistryTab.h"

#include "editor/builder/BatchBuild.h"
#include "editor/builder/BuildJob.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/HandleINI.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/MyDocFolders.h"
#include "editor/project/ProjectCommands.h"
#include "editor/project/ProjectDefaultSettings.h"
#include "editor/project/ProjectLoad.h"
#include "editor/project/ProjectNameFields.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/StatusBar.h"
#include "editor/project/Text.h"
#include "editor/shell/CommandTable.h"
#include "editor/shell/RecentLists.h"
#include "editor/ui/builder/DlgCreate.h"
#include "editor/ui/builder/DlgTest.h"
#include "editor/ui/project/AbbreviationTyping.h"
#include "editor/ui/project/ApplicationIcon.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/project/FormParts.h"
#include "editor/ui/project/ProjectCommandWindows.h"
#include "editor/ui/shell/FileListTab.h"
#include "editor/ui/shell/InformationTab.h"
#include "editor/ui/shell/LockKeys.h"
#include "editor/ui/shell/ShellPictures.h"
#include "editor/ui/shell/VisualTheme.h"
#include "platform/Display.h"
#include "platform/Messages.h"
#include "platform/Prefix.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <exception>
#include <utility>

namespace ov::ui {

namespace {

using text::S;

constexpr char IdProperty[] = "commandId";
constexpr char GroupProperty[] = "beginGroup";
constexpr char PendingIconProperty[] = "ovPendingIcon"; // a menu item's picture, drawn when first shown

// One probe for the whole program instead of a member, so that it can be set before a window
// exists: Form_Load already runs inside the constructor.
MainForm::StepProbe& stepProbe()
{
    static MainForm::StepProbe probe;
    return probe;
}

MainForm::ExitHandler& exitHandler()
{
    static MainForm::ExitHandler handler;
    return handler;
}

// Gives -1 for an action without the property, such as a separator; applyCommandState then passes
// it over.
int commandIdOf(const QAction* action)
{
    const QVariant id = action->property(IdProperty);
    return id.isValid() ? id.toInt() : -1;
}

// The failing step's message: number, description and source as the trap reports them.
struct StepFailure {
    int number = 0;
    QString description;
    QString source;
};

// Rethrows the stored exception to sort it by type. A BindingError becomes number 53 with the
// library as its source; whatever else is thrown becomes number 5.
StepFailure failureOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const BindingError& e) {
        // A library that cannot be loaded or lacks a function: "File not found".
        return {53, QString::fromStdString(e.what()), QString::fromStdString(e.library())};
    } catch (const std::exception& e) {
        return {5, QString::fromStdString(e.what()), S("Orvane")};
    } catch (...) {
        return {5, S("Unknown error"), S("Orvane")};
    }
}

// Showing the project changes nothing in it: a page's controls set from the model may run
// their change handlers.
template <class Read> void readKeepingProjectChanged(Read read)
{
    // With the flag false before, a change handler that sets it to true during the read is undone;
    // a project already changed stays changed.
    const bool changed = stateData().bProjectChanged;
    read();
    stateData().bProjectChanged = changed;
}

} // namespace

// Sets up widgets, timers and listeners before Form_Load, which the last line runs and whose steps
// use them. The rest of the start waits for the event loop.
MainForm::MainForm(QWidget* parent) : QMainWindow(parent), m_ui(std::make_unique<Ui::MainForm>())
{
    m_ui->setupUi(this);

    // The page contents: the shell's own views until an area puts its page in.
    m_fileListTab = new FileListTab(m_ui->tabFileList);
    m_ui->tabFileList->layout()->addWidget(m_fileListTab);
    // The order is the tab index used throughout: 0 files, 1 design, 2 dialog boxes, 3 registry, 4
    // INI files, 5 components, 6 information.
    m_tabPages = {m_ui->tabFileList, m_ui->tabDesign,     m_ui->tabDialogBoxes, m_ui->tabRegistry,
                  m_ui->tabIniFiles, m_ui->tabComponents, m_ui->tabInformation};
    m_placeholders[0] = m_fileListTab->ListViewFiles();
    // The form object is a copy that dies with the call; the widgets it creates belong to w and
    // stay. The placeholder shows until setPage hides it for a real page.
    auto placeholder = [this](int index, auto form) {
        auto* w = new QWidget(m_tabPages[static_cast<std::size_t>(index)]);
        form.setupUi(w);
        m_tabPages[static_cast<std::size_t>(index)]->layout()->addWidget(w);
        m_placeholders[static_cast<std::size_t>(index)] = w;
    };
    placeholder(1, Ui::DesignTab());
    placeholder(2, Ui::DialogBoxesTab());
    placeholder(3, Ui::RegistryTab());
    placeholder(4, Ui::IniFilesTab());
    placeholder(5, Ui::ComponentsTab());
    m_commonDialogs = std::make_unique<CommonDialogs>(this);

    for (QTimer* timer : {&TimerWinInit, &TimerInit, &TimerInitSyntaxEdit, &TimerResize})
        timer->setSingleShot(true);
    // The start-up steps follow each other from the event loop without a pause: the window is
    // laid out and shown, then the command line's project is read into it, before the first
    // paint. The text editors' set-up waits a little, after that paint.
    TimerWinInit.setInterval(0);
    TimerInit.setInterval(0);
    TimerInitSyntaxEdit.setInterval(10);
    TimerResize.setInterval(50);
    connect(&TimerWinInit, &QTimer::timeout, this, &MainForm::TimerWinInit_Timer);
    connect(&TimerInit, &QTimer::timeout, this, &MainForm::TimerInit_Timer);
    connect(&TimerInitSyntaxEdit, &QTimer::timeout, this, &MainForm::TimerInitSyntaxEdit_Timer);
    connect(&TimerResize, &QTimer::timeout, this, &MainForm::TimerResize_Timer);
    connect(m_ui->AppMainTab, &QTabWidget::currentChanged, this, &MainForm::AppMainTab_Change);
    connect(m_fileListTab, &FileListTab::selectionChanged, this, &MainForm::updateCommandStates);

    // While the window runs, the platform's display is this screen unless platform.ini says.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        orvane::platform::DisplayMetrics metrics;
        metrics.width = screen->size().width();
        metrics.height = screen->size().height();
        metrics.dpi = qRound(screen->logicalDotsPerInchY());
        metrics.bitsPerPixel = screen->depth();
        orvane::platform::setHostScreen(metrics);
    }
    // The listener holds this window, so the destructor clears it. The panes are made only near
    // the end of Form_Load, hence the test for null.
    CreateStatusBar::setStatusTextListener([this](const QString& text) {
        if (m_statusPanes[0]) m_statusPanes[0]->setText(text);
    });
    EditorFontHandling::installStartupHandler(*this);
    connectNameRow();

    // The project commands tell the window what to show; the recent lists live in the shell.
    ov::shell::installRecentLists();
    ov::shell::setRecentMenusListener([this] { applyRecentMenus(); });
    // A reset, New or load changed the whole project: every page reads it.
    connect(&ov::ModelChanges::instance(), &ov::ModelChanges::changed, this, [this](ov::ModelPart part) {
        // Changes of single parts are left alone here. While the start is held, a whole change is
        // only noted, and releaseStart reads the model once for however many there were.
        if (part != ov::ModelPart::All) return;
        if (m_startHold)
            m_modelStale = true;
        else
            readModel();
    });
    // In order: show the caption, go to a tab, refresh the command states, open the help. Tabs
    // count from 0 and the Window menu's items from 1, hence tab + 1.
    ov::MainForm::setProjectWindowHooks({
        [this] { SetWindowCaption(); },
        [this](int tab) {
            SelectTab(tab);
            CheckWindowMenuItem(tab + 1);
        },
        [this] { updateCommandStates(); },
        [this] { raiseCommand(shell::CommandId::HelpContents); },
    });

    registerShellCommands();
    registerProjectCommands();
    Form_Load();
}

// Takes back the listeners, hooks and screen measures installed for this window, which live
// outside it and could be used after it is gone. A window destroyed during the held start also
// lets the status bar paint again.
MainForm::~MainForm()
{
    if (m_startHold) CreateStatusBar::holdPaints(false);
    CreateStatusBar::setStatusTextListener({});
    ov::MainForm::setFontSettingsHandler({});
    ov::MainForm::setProjectWindowHooks({});
    ov::shell::setRecentMenusListener({});
    ov::RecentLists::setHooks({});
    orvane::platform::setHostScreen(std::nullopt);
}

// --- Start-up ---------------------------------------------------------------------------------

void MainForm::runSteps(const QString& where, const QList<Step>& steps)
{
    // Each step is caught by itself, so one that fails is reported and the next ones still run. A
    // standard exception "bad" at point 11 of Form_Load reads: Error #5 ("bad") occurred in
    // MainForm - Form_Load! with the source and the function point after it.
    for (const Step& step : steps) {
        try {
            // The probe runs inside the try: if it throws, the step is skipped and reported as if
            // it had failed itself.
            if (stepProbe()) stepProbe()(where, step.functionPoint);
            // A step without a function only marks its place for the probe.
            if (step.run) step.run();
        } catch (...) {
            const StepFailure f = failureOf(std::current_exception());
            const QString message = S("Error #") + QString::number(f.number) + S(" (\"") + f.description +
                                    S("\") occurred in MainForm - ") + where + S("! Additional info: Source =\"") +
                                    f.source + S("\", Function point = ") + step.functionPoint + u'.';
            orvane::platform::showMessage(text::ansi(message), text::ansi(S("Error (MainForm - ") + where + u')'),
                                          orvane::platform::MbOk | orvane::platform::MbIconCritical);
        }
    }
}

// The point labels repeat and serve only the message and the probe; the order of the list is what
// counts. bLoadingApp stays true until the step before the last, so a tab change meanwhile gets no
// further than making the page and recording the index.
void MainForm::Form_Load()
{
    MainFormState& m = mainForm();
    EditorSettings& s = editorSettings();
    const QString load = S("Form_Load");
    // Menus come before the toolbar because buildToolbar also shows or hides the menu titles for
    // its tab, and the settings are read before the notes box is set, whose height depends on the
    // font setting. TimerWinInit starts last and fires once control is back in the event loop.
    runSteps(
        load,
        {
            {S("1"), [this] { bLoadingApp = true; }},
            {S("1"),
             [] {
                 KORB2000::CreateRegKey(2, S("Software\\Tarnwick"));
                 KORB2000::CreateRegKey(2, S("Software\\Tarnwick\\Orvane"));
             }},
            {S("1"), [] { ov::MainForm::setEditorIniFilePaths(); }},
            {S("1"), [] { HandleINI::ResetIniContext(); }},
            {S("1"),
             [this] {
                 // The page is made on demand and normally does not exist yet;
                 // ensureInformationTab fills the labels when it makes it.
                 if (m_informationTab) m_informationTab->ShowVersionAndInstallDate();
             }},
            {S("3"),
             [this, &m] {
                 m_bStartupComplete = false;
                 bResizeInProgress = false;
                 m.bAutoChangeOfDialogBoxPictureAllowed = true;
             }},
            {S("3"), [this] { hide(); }},
            {S("3"), [&s] { s.iSelectedFont = s.iAppVisualTheme = s.iCurrentButtonStyle = 0; }},
            {S("9"), [] { QDir::setCurrent(QString::fromStdString(orvane::platform::editorDir().string())); }},
            {S("9"),
             [this] {
                 m_fileListTab->setNotesShown(false, 495);
                 m_readingModel = true; // an emptied box is no edit of the author's
                 m_fileListTab->tNotes()->clear();
                 m_readingModel = false;
             }},
            {S("10"), [] { resetEditorSettings(); }},
            {S("10"), [this] { m_ui->AppMainTab->setTabVisible(6, false); }},
            {S("10"), [] { ProjectDefaultSettings::ClearDefaultSettings(); }},
            {S("11"),
             [] {
                 // The setup screen's RTF folder; a folder that cannot be made is no error.
                 try {
                     if (KORB2000::IsWindowsVista() != 0) {
                         const QString rtf = KORB2000::GetSysAppDataDirectory() + S("\\Tarnwick\\Orvane\\RTF");
                         if (KORB2000::DirExists(rtf) == 0) QDir().mkpath(QString::fromStdString(text::nativeOf(rtf)));
                     }
                 } catch (...) {
                 }
             }},
            {S("11"), [] { ov::MainForm::ReadDataFromIniFile(); }},
            {S("11"), [] { ov::MainForm::ReadFontSettingsFromIniFile(); }},
            {S("12"),
             [this, &s] { m_fileListTab->setNotesShown(s.bShowProjectNotesField, s.iSelectedFont == 2 ? 510 : 495); }},
            {S("12"),
             [this, &m] {
                 m_ui->AppMainTab->setCurrentIndex(0);
                 m.selectedTab = 0;
                 // Form_Activate's step 4 uses this up: a project on the command line is loaded
                 // there, once the window is laid out.
                 bLoadStartProject = !BatchBuild::commandLine().isEmpty();
             }},
            {S("13"), [] { QDir::setCurrent(QString::fromStdString(orvane::platform::editorDir().string())); }},
            {S("13"),
             [this] {
                 // Page pictures of 16 x 14 and navy captions. The sheet goes on the tab strip
                 // alone: on the tab control it would reach the pages and the dialogs they own,
                 // whose controls then no longer take their window's font.
                 m_ui->AppMainTab->tabBar()->setStyleSheet(S("QTabBar::tab:selected { color: rgb(0, 0, 128); }"));
                 const auto res = orvane::platform::editorFolder("Res");
                 // Picture names count from 1 and tabs from 0, so picture 1 goes on tab 0.
                 for (int k = 1; k <= 7; ++k)
                     m_ui->AppMainTab->setTabIcon(
                         k - 1, QIcon(QString::fromStdString((res / tabPictureName(k).toStdString()).string())));
             }},
            {S("13"),
             [this] {
                 if (KORB2000::IsWindows7() != 0 || KORB2000::IsWindows8() != 0 || KORB2000::IsWindows10() != 0 ||
                     KORB2000::IsWindows11() != 0)
                     ApplicationIcon::SetWindowIcons(*this, S("AAA"), true);
             }},
            // "14": the source-path and comments columns come with the file list's page.
            {S("14"), [] { ov::MainForm::InitEditorPaths(); }},
            {S("14"),
             [] {
                 // The build dialog reads the editor's folders as the batch build does.
                 initBuildEnvironment();
                 buildEnvironment().sLanguageFilesDir = editorPaths().sLanguageFilesDir;
             }},
            {S("15"), [] { ProjectDefaultSettings::ReadDefaultSettingsFile(); }},
            {S("16"), [this] { CreateMenusAndKeyBindings(); }},
            {S("16"), [this] { buildToolbar(0); }},
            {S("16"), [this] { CreateStatusBarPanes(); }},
            {S("16"), [this] { bLoadingApp = false; }},
            {S("16"), [this] { TimerWinInit.start(); }},
        });
}

void MainForm::TimerWinInit_Timer()
{
    TimerWinInit.stop();
    // Comes first: the reset here, the second one in Form_Activate and the loading of a start
    // project then lead to one reading of the model in releaseStart instead of one each.
    holdStart();
    ov::MainForm::ResetProjectToDefaults();
    LayoutMainWindow();
    m_bufferWarmup.start(*this);
    TimerInit.start();
}

void MainForm::TimerInit_Timer()
{
    TimerInit.stop();
    Form_Activate();
    // Form_Activate has normally released the hold already in its step 6; this call covers a start
    // where that step was cut short, and does nothing otherwise.
    releaseStart();
    const EditorSettings& s = editorSettings();
    // Comes after LayoutMainWindow so that the saved widths win over the computed ones. A saved
    // width of 10 twips or less counts as none: 1500 is used, 8 becomes 0 and leaves the column
    // alone.
    m_fileListTab->setColumnWidths(s.iSavedColumn1Width > 10 ? s.iSavedColumn1Width : 0,
                                   s.iSavedColumn2Width > 10 ? s.iSavedColumn2Width : 0);
    // The start-up layout made the window's size: a resize it caused is no author's.
    TimerResize.stop();
    // Set after the stop: ResizeMainWindow returns while this is false, but a timer left running
    // would fire later and pass that test.
    m_bStartupComplete = true;
    ov::MainForm::ShowStartWindow(this, bCanNotShowStartWindow);
}

// Stops the painting of the window and the status bar, and makes whole-project changes only mark
// the model as stale. The hold needs a releaseStart, or the window stays unpainted.
void MainForm::holdStart()
{
    m_startHold = true;
    setUpdatesEnabled(false);
    CreateStatusBar::holdPaints(true);
}

void MainForm::releaseStart()
{
    if (!m_startHold) return;
    // Cleared before the pages read, so that a whole change reported during that reading is taken
    // at once and not left as a stale mark.
    m_startHold = false;
    CreateStatusBar::holdPaints(false);
    // std::exchange clears the mark as it tests it. The reading comes before updates are enabled
    // again, so the first paint shows the filled pages.
    if (std::exchange(m_modelStale, false)) readModel();
    m_bufferWarmup.finish();
    setUpdatesEnabled(true);
}

// Second half of the start, run by TimerInit once the window is laid out. The start project is
// loaded in step 4, after the reset that would otherwise wipe it, and before step 6 lifts the hold
// and may show boxes.
void MainForm::Form_Activate()
{
    const QString activate = S("Form_Activate");
    runSteps(activate, {
                           {S("1"), [] { ov::MainForm::ResetProjectToDefaults(); }},
                           {S("1"), [this] { SelectTab(0); }},
                           {S("1"), [this] { ApplyHideTabSettings(); }},
                           {S("1"), [this] { m_helpContext = ov::shell::helpTopicForTab(0); }},
                           {S("1"), [this] { m_ui->AppMainTab->setFocus(); }},
                           // "VT": the visual theme and button look are applied when the window is first
                           // shown, before this step (the editor's services install them).
                           {S("VT"), {}},
                           {S("4"),
                            [this] {
                                if (!bLoadStartProject) return;
                                bLoadStartProject = false;
                                // Handed to ShowStartWindow at the end of the start; it is set
                                // even when the load below fails.
                                bCanNotShowStartWindow = true;
                                QString sPath = BatchBuild::GetProjectFileFromCommandLine();
                                sPath.remove(u'"');
                                // Relative to the folder ov started in, which the load handler has left.
                                sPath = text::windowsPathOf(BatchBuild::nativeCommandLinePath(sPath));
                                // A file the reader refuses leaves the reset project as it is.
                                ov::MainForm::LoadProjectFile(sPath);
                                ov::MainForm::UpdateStatusBar();
                            }},
                           {S("6"),
                            [this] {
                                // The boxes of the first start show over the painted window.
                                releaseStart();
                                ov::MainForm::StartupDocumentFolders(this);
                            }},
                           {S("7"), [] { ov::shell::MainForm::InitRecentMenus(); }},
                           {S("8"),
                            [] {
                                ov::MainForm::StartupLanguageFiles();
                                // Form_Load copied this folder too; the copy is renewed after
                                // StartupLanguageFiles so that the build uses the folder as it
                                // stands now.
                                buildEnvironment().sLanguageFilesDir = editorPaths().sLanguageFilesDir;
                            }},
                           {S("9"), [this] { TimerInitSyntaxEdit.start(); }},
                       });
}

void MainForm::applyEditorSettingsToPages()
{
    for (MainTabPage* page : m_pages)
        if (page) page->editorSettingsApplied();
}

void MainForm::TimerInitSyntaxEdit_Timer()
{
    TimerInitSyntaxEdit.stop();
    // Remembered for pages made later: ensureTabContents then sets up their text editor at once.
    m_textEditorsSetUp = true;
    for (MainTabPage* page : m_pages)
        if (page) page->initTextEditor();
}

// Measures the screen, has the layout computed in twips, shows the window and applies the result.
// Input and result are kept in m_layoutInput and m_layout, because later resizes start from them
// and pages made later need the layout.
void MainForm::LayoutMainWindow()
{
    const EditorSettings& s = editorSettings();
    const orvane::platform::DisplayMetrics screen = orvane::platform::displayMetrics();
    ov::shell::LayoutInput& in = m_layoutInput;
    in.screenWidth = screen.width;
    in.screenHeight = screen.height;
    in.dpi = screen.dpi;
    in.captionHeight = orvane::platform::captionHeight();
    try {
        in.isXP = KORB2000::IsWindowsXP() != 0;
        in.isVista = KORB2000::IsWindowsVista() != 0;
        in.is7 = KORB2000::IsWindows7() != 0;
        in.is8 = KORB2000::IsWindows8() != 0;
        in.is10 = KORB2000::IsWindows10() != 0;
        in.is11 = KORB2000::IsWindows11() != 0;
    } catch (const BindingError&) {
        // Without the library the defaults (Windows 10) stand.
    }
    in.notesShown = s.bShowProjectNotesField;
    in.selectedFont = s.iSelectedFont;
    const ov::shell::LayoutResult layout = ov::shell::LayoutMainWindow(in);
    m_layout = layout;

    // The window is shown at the centre of the screen, then takes its outer size.
    show();
    // The layout gives the outer size but resize takes the inner one, and the frame can be
    // measured only once the window is shown. An outer width of 800 pixels with 10 pixels of frame
    // gives an inner 790.
    const QSize frameExtra = frameGeometry().size() - size();
    resize(QSize(twips(layout.windowWidth), twips(layout.windowHeight)) - frameExtra);
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        const QRect area = primary->availableGeometry();
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    // An optional top edge replaces the centred height; x is kept unless the layout asks for the
    // left edge. A top of 0 counts as given, since the optional itself is tested.
    if (layout.windowTop) move(layout.windowAtLeftEdge ? 0 : x(), twips(*layout.windowTop));

    mainForm().iDefaultColumn2Width = static_cast<qint16>(layout.column2);
    m_fileListTab->setColumnWidths(layout.column1, layout.column2);
    // Column 7 has no counterpart in the tree, so its width goes straight into the model, and only
    // when the layout gives one.
    if (layout.column7 > 0) mainForm().ListViewFiles.columnWidth[7] = layout.column7;
    m_fileListTab->setNotesShown(layout.notesVisible,
                                 layout.notes.height > 0 ? layout.notes.height : (s.iSelectedFont == 2 ? 510 : 495));
    layOutInformationTab(layout.infoPanelWidth, layout.windowWidth);
    for (MainTabPage* page : m_pages)
        if (page) page->startupLayout(layout);
}

void MainForm::layOutInformationTab(int panelWidth, int windowWidth)
{
    // Kept even while the page does not exist; ensureInformationTab lays it out from these values
    // when it makes the page.
    m_infoPanelWidth = panelWidth;
    m_infoWindowWidth = windowWidth;
    if (!m_informationTab) return;
    m_informationTab->setPanelWidth(panelWidth);
    m_informationTab->ShowInformationItemsByWidth(windowWidth);
}

void MainForm::ensureInformationTab()
{
    if (m_informationTab) return;
    m_informationTab = new InformationTab(m_ui->tabInformation);
    m_ui->tabInformation->layout()->addWidget(m_informationTab);
    // What the window's start-up and theme gave the other pages.
    VisualTheme::AdoptWindowStyle(*m_informationTab);
    // The font goes in before the labels are filled, since ShowVersionAndInstallDate sizes them to
    // their text in the current font.
    EditorFontHandling::ApplyEditorFont(*m_informationTab);
    m_informationTab->ShowVersionAndInstallDate();
    if (m_layout) layOutInformationTab(m_infoPanelWidth, m_infoWindowWidth);
    m_informationTab->show();
}

void MainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Starting it again pushes the 50 ms out, so a drag with many resize events leads to one refit
    // after it pauses.
    TimerResize.start();
}

void MainForm::TimerResize_Timer()
{
    TimerResize.stop();
    ResizeMainWindow();
}

void MainForm::ResizeMainWindow()
{
    if (!m_bStartupComplete || !m_layout) return;
    bResizeInProgress = true;
    // The refit works on the outer size in twips, 15 to a pixel: 1000 pixels are 15000 twips.
    const int widthTwips = frameGeometry().width() * 15;
    const int heightTwips = frameGeometry().height() * 15;
    const ov::shell::ResizeResult refit =
        ov::shell::ResizeMainWindow(*m_layout, widthTwips, heightTwips, m_layoutInput);
    if (m_ui->AppMainTab->isTabVisible(6)) {
        layOutInformationTab(refit.infoPanelWidth, widthTwips);
    }
    for (MainTabPage* page : m_pages)
        if (page) page->afterResize();
    bResizeInProgress = false;
}

// --- Shutdown ---------------------------------------------------------------------------------

bool MainForm::QueryUnload() { return !ov::MainForm::QueryUnload(this); }

void MainForm::Unload()
{
    ov::MainForm::WriteDataToIniFile();
    if (exitHandler())
        exitHandler()(0);
    else
        QCoreApplication::exit(0);
}

void MainForm::closeEvent(QCloseEvent* event)
{
    // A further close event after the window agreed to close is accepted without asking about the
    // project or unloading a second time.
    if (m_closing) {
        event->accept();
        return;
    }
    // Turned round from the project's own QueryUnload: there true keeps the window open, here true
    // lets it close.
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    // Set before Unload; it also keeps the event filter from checking the main folder when its box
    // loses the focus.
    m_closing = true;
    event->accept();
    Unload();
}

// --- Menus, keys, toolbar, status bar -----------------------------------------------------------

void MainForm::CreateMenusAndKeyBindings()
{
    // The menu bar's titles now; each menu's items when a menu is first opened or looked at
    // (ensureMenuItems): a few hundred actions and the submenus' windows the first paint does
    // not need. The keys are the window's own actions and work from the start.
    for (const ov::shell::Menu& m : ov::shell::menus()) {
        QMenu* menu = menuBar()->addMenu(m.title);
        // Menus are windows of their own: they take the window's (editor) font explicitly.
        menu->setFont(font());
        menu->setObjectName(S("menu%1").arg(m.id));
        menu->menuAction()->setProperty(IdProperty, m.id);
        // The first menu opened fills all of them; after that each opening refreshes only the menu
        // at hand.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            ensureMenuItems();
            applyMenuStates(menu);
        });
        m_menus.push_back(menu);
    }
    m_menuItemsMade = false;

    for (const ov::shell::KeyBinding& key : ov::shell::keyBindings()) {
        auto* action = new QAction(this);
        action->setObjectName(S("key%1").arg(key.id));
        action->setShortcut(QKeySequence(ov::shell::keyText(key), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setProperty(IdProperty, key.id);
        const int id = key.id;
        connect(action, &QAction::triggered, this, [this, id] { raiseCommand(id); });
        addAction(action);
    }
}

void MainForm::ensureMenuItems()
{
    if (m_menuItemsMade) return;
    // Set at the start, because applyTabMenuItems below returns while it is false.
    m_menuItemsMade = true;
    // A std::function with a name, since the lambda calls itself for submenus and captures that
    // name by reference; it must therefore not be kept beyond this call.
    const std::function<void(QMenu*, const QList<ov::shell::MenuItem>&)> addItems =
        [&](QMenu* menu, const QList<ov::shell::MenuItem>& items) {
            for (const ov::shell::MenuItem& item : items) {
                // Every item has a separator of its own above it, shown while it begins a group.
                QAction* separator = menu->addSeparator();
                separator->setVisible(item.beginGroup);
                QAction* action = nullptr;
                if (item.popup) {
                    QMenu* sub = menu->addMenu(item.caption);
                    sub->setFont(menu->font());
                    action = sub->menuAction();
                    connect(sub, &QMenu::aboutToShow, this, [this, sub] { applyMenuStates(sub); });
                    addItems(sub, item.items);
                } else {
                    QString text = item.caption;
                    // The menu shows the key; the key itself belongs to the window's bindings.
                    if (!item.keyText.isEmpty()) text += u'\t' + item.keyText;
                    action = menu->addAction(text);
                    const int id = item.id;
                    connect(action, &QAction::triggered, this, [this, id] { raiseCommand(id); });
                    // Only items that raise a command are kept, not submenus; items with id 0
                    // would overwrite each other in the map.
                    if (item.id != 0) m_menuActions.insert(item.id, action);
                }
                action->setProperty(IdProperty, item.id);
                action->setProperty(GroupProperty, item.beginGroup);
                // applyCommandState finds the separator through this and shows it according to the
                // item's visibility and group mark.
                action->setProperty("separator", QVariant::fromValue(static_cast<QObject*>(separator)));
                // The picture is drawn when its menu first opens.
                if (ov::shell::hasIcon(item.iconId)) action->setProperty(PendingIconProperty, item.iconId);
            }
        };
    const QList<ov::shell::Menu>& menus = ov::shell::menus();
    for (qsizetype i = 0; i < menus.size() && i < m_menus.size(); ++i)
        addItems(m_menus[i], menus[i].items);
    // Ticks take effect only on checkable actions, so this comes before applyTabMenuItems calls
    // CheckWindowMenuItem.
    for (int id : ov::shell::WindowMenuIds)
        if (QAction* a = m_menuActions.value(id)) a->setCheckable(true);
    // What the window set on its items so far, from the state it keeps.
    applyRecentMenus();
    applyTabMenuItems();
    updateCommandStates();
}

void MainForm::applyTabMenuItems()
{
    if (!m_menuItemsMade) return;
    for (int tab = 3; tab <= 6; ++tab)
        if (QAction* a = m_menuActions.value(ov::shell::WindowMenuIds[static_cast<std::size_t>(tab)]))
            a->setVisible(ov::MainForm::isMainTabShown(tab));
    CheckWindowMenuItem(selectedTab() + 1);
    // buildToolbar may have set m_importIniShown before this item existed, so the flag is applied
    // again here.
    if (QAction* importIni = m_menuActions.value(107)) importIni->setVisible(m_importIniShown);
}

void MainForm::applyCommandState(QAction* action)
{
    const int id = commandIdOf(action);
    if (id <= 0) return;
    auto* separator = qobject_cast<QAction*>(action->property("separator").value<QObject*>());
    const ov::shell::ControlState current{action->isVisible(), action->property(GroupProperty).toBool()};
    const ov::shell::ControlState state = ov::shell::UpdateCommandState(id, current, mainForm().ListViewFiles);
    action->setVisible(state.visible);
    action->setProperty(GroupProperty, state.beginGroup);
    // A hidden item takes its separator along: the group mark alone would leave a line with no
    // item of its own under it.
    if (separator) separator->setVisible(state.visible && state.beginGroup);
}

void MainForm::updateCommandStates()
{
    for (QAction* action : std::as_const(m_menuActions))
        applyCommandState(action);
}

void MainForm::applyMenuStates(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        applyCommandState(action);
        if (const QVariant icon = action->property(PendingIconProperty); icon.isValid()) {
            action->setIcon(commandIcon(icon.toInt()));
            // An invalid QVariant removes the property, so the picture is drawn once.
            action->setProperty(PendingIconProperty, QVariant());
        }
    }
}

void MainForm::buildToolbar(int tab)
{
    // One toolbar at a time: the current tab's, rebuilt from the table; none on tab 6.
    if (m_toolbar) {
        removeToolBar(m_toolbar);
        // Deleted later and not at once, in case the tab change came from one of this toolbar's
        // own buttons, whose action is still running.
        m_toolbar->deleteLater();
        m_toolbar = nullptr;
    }
    // A tab without an entry leaves the menu titles as the tab before set them.
    if (const std::optional<ov::shell::TabMenus> shown = ov::shell::tabMenus(tab)) {
        for (std::size_t i = 0; i < shown->menuShown.size() && i < static_cast<std::size_t>(m_menus.size()); ++i)
            m_menus[static_cast<qsizetype>(i)]->menuAction()->setVisible(shown->menuShown[i]);
        m_importIniShown = shown->importIniShown;
        if (QAction* importIni = m_menuActions.value(107)) importIni->setVisible(m_importIniShown);
    }
    const QList<ov::shell::ToolbarButton> buttons = ov::shell::toolbarButtons(tab);
    if (buttons.isEmpty()) return;
    m_toolbar = new QToolBar(S(ov::shell::ToolbarTitle), this);
    m_toolbar->setObjectName(S(ov::shell::ToolbarTitle));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(16, 16));
    for (const ov::shell::ToolbarButton& button : buttons) {
        // A group mark on the first button would put a separator at the very start, so it is
        // passed over there.
        if (button.beginGroup && !m_toolbar->actions().isEmpty()) m_toolbar->addSeparator();
        QAction* action = m_toolbar->addAction(commandIcon(button.id), button.caption);
        action->setProperty(IdProperty, button.id);
        action->setProperty(GroupProperty, button.beginGroup);
        const int id = button.id;
        connect(action, &QAction::triggered, this, [this, id] { raiseCommand(id); });
    }
    addToolBar(Qt::TopToolBarArea, m_toolbar);
}

void MainForm::CreateStatusBarPanes()
{
    QStatusBar* bar = statusBar();
    bar->setVisible(true);
    // Pane 0 takes the status text; panes 1 to 3 belong to Caps, Num and Scroll Lock in that
    // order, which updateLockPanes relies on.
    static constexpr std::array<const char*, 4> names{"StatusTextPane", "Pane59137", "Pane59138", "Pane59139"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(S(names[i]));
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        if (i == 0) {
            pane->setFixedWidth(400);
            pane->setText(QString());
            bar->addWidget(pane);
        } else {
            // As wide as the widest indicator text, whether it shows or not.
            pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(S("SCRL")) + 16);
            pane->setAlignment(Qt::AlignCenter);
            bar->addPermanentWidget(pane);
        }
        m_statusPanes[i] = pane;
    }
    mainForm().statusBarText.clear();
    updateLockPanes();
    // Polling also catches a key pressed while another window has the focus; a change shows after
    // about 300 ms at most.
    m_lockTimer.setInterval(300);
    connect(&m_lockTimer, &QTimer::timeout, this, &MainForm::updateLockPanes);
    m_lockTimer.start();
}

void MainForm::updateLockPanes()
{
    const LockKeyState keys = lockKeyState();
    static constexpr std::array<const char*, 3> texts{"CAP", "NUM", "SCRL"};
    const std::array<bool, 3> on{keys.caps, keys.num, keys.scroll};
    for (std::size_t i = 0; i < 3; ++i)
        if (QLabel* pane = m_statusPanes[i + 1]) pane->setText(on[i] ? S(texts[i]) : QString());
}

QAction* MainForm::menuAction(int id)
{
    // Callers may ask before a menu was ever opened, so the items are made first; an unknown id
    // gives nullptr.
    ensureMenuItems();
    return m_menuActions.value(id);
}

QList<QAction*> MainForm::toolbarActions() const
{
    QList<QAction*> out;
    if (!m_toolbar) return out;
    for (QAction* action : m_toolbar->actions())
        if (!action->isSeparator()) out.push_back(action);
    return out;
}

QMenu* MainForm::menu(int position)
{
    ensureMenuItems();
    return position >= 0 && position < m_menus.size() ? m_menus[position] : nullptr;
}

QLabel* MainForm::statusPane(int position) const
{
    return position >= 0 && position < 4 ? m_statusPanes[static_cast<std::size_t>(position)] : nullptr;
}

// --- Commands and tabs --------------------------------------------------------------------------

void MainForm::raiseCommand(int id) { m_commands.execute(id); }

void MainForm::registerShellCommands()
{
    m_commands.setHandler(shell::CommandId::CreateSetupPackage, [this] {
        DlgCreate dlg(this);
        CreateSetupPackage(dlg);
    });
    m_commands.setHandler(shell::CommandId::Test, [this] { OpenTestDialogBox(this); });
    // close() goes through closeEvent, so Exit passes the same QueryUnload test as the window's
    // close button.
    m_commands.setHandler(shell::CommandId::Exit, [this] { close(); });
    for (int tab = 0; tab < static_cast<int>(ov::shell::WindowMenuIds.size()); ++tab) {
        m_commands.setHandler(ov::shell::WindowMenuIds[static_cast<std::size_t>(tab)], [this, tab] {
            SelectTab(tab);
            // AppMainTab_Change ticks the item only when the tab really changes. Choosing the
            // current tab's item again toggles its tick, which this sets back.
            CheckWindowMenuItem(tab + 1);
        });
    }
    using shell::CommandId;
    for (CommandId command : {CommandId::Copy, CommandId::Paste, CommandId::Cut, CommandId::Undo, CommandId::Redo})
        m_commands.setHandler(command, [this, command] { routeEditCommand(command); });
}

void MainForm::registerProjectCommands()
{
    m_commands.setHandler(shell::CommandId::NewProject, [this] { ov::MainForm::CreateNewProject(this); });
    m_commands.setHandler(shell::CommandId::OpenProject, [this] { ov::MainForm::OpenProject(this); });
    m_commands.setHandler(shell::CommandId::SaveProject, [this] { ov::MainForm::SaveProjectCommand(this); });
    m_commands.setHandler(shell::CommandId::SaveProjectAs, [this] { ov::MainForm::SaveProjectAsCommand(this); });
    m_commands.setHandler(shell::CommandId::ProjectManager, [this] { ov::MainForm::OpenProjectManager(this); });
    for (int n = 1; n <= 6; ++n) {
        m_commands.setHandler(id(shell::CommandId::RecentProjects) + n,
                              [this, n] { ov::MainForm::OpenRecentProject(this, n); });
        m_commands.setHandler(id(shell::CommandId::RecentFolders) + n,
                              [this, n] { ov::MainForm::OpenRecentFolder(this, n); });
    }
}

void MainForm::applyRecentMenus()
{
    const ov::shell::RecentMenus& menus = ov::shell::recentMenus();
    const auto apply = [this](int firstId, const std::array<ov::shell::RecentMenuItem, 6>& items) {
        for (int i = 0; i < 6; ++i) {
            // Null until ensureMenuItems has made the items; it calls applyRecentMenus itself
            // afterwards.
            QAction* action = m_menuActions.value(firstId + i);
            if (!action) continue;
            const ov::shell::RecentMenuItem& item = items[static_cast<std::size_t>(i)];
            action->setText(item.caption);
            action->setVisible(item.visible);
            action->setEnabled(item.enabled);
        }
    };
    // Six entries each: ids 291 to 296 and 891 to 896.
    apply(291, menus.files);
    apply(891, menus.folders);
}

// Copy and Paste act on the file list only while it has the focus; the text editors of the
// registry and INI pages take all five.
void MainForm::routeEditCommand(shell::CommandId command)
{
    const int tab = selectedTab();
    if (tab != 0 && tab != 3 && tab != 4) return;
    MainTabPage* current = page(tab);
    EditTarget* target = current ? current->editTarget() : nullptr;
    if (!target) return;
    if (tab == 0) {
        QWidget* list = current->widget();
        const QWidget* focus = QApplication::focusWidget();
        // The focus may be on a child widget of the list. With the focus in the name row, for
        // instance, both commands do nothing here.
        if (!list || !focus || (focus != list && !list->isAncestorOf(focus))) return;
        if (command == shell::CommandId::Copy) target->copy();
        if (command == shell::CommandId::Paste) target->paste();
        return;
    }
    switch (command) {
    case shell::CommandId::Copy:
        target->copy();
        break;
    case shell::CommandId::Paste:
        target->paste();
        break;
    case shell::CommandId::Cut:
        target->cut();
        break;
    case shell::CommandId::Undo:
        target->undo();
        break;
    case shell::CommandId::Redo:
        target->redo();
        break;
    default:
        break;
    }
}

void MainForm::connectNameRow()
{
    QLineEdit* name = m_fileListTab->tProjectName();
    QLineEdit* folder = m_fileListTab->tDestinationDirectory();
    QPlainTextEdit* notes = m_fileListTab->tNotes();
    name->installEventFilter(this);
    folder->installEventFilter(this);
    // Only the author's typing changes the project; readModel's texts do not.
    connect(name, &QLineEdit::textEdited, this, [](const QString& text) {
        mainForm().tProjectName = text;
        stateData().bProjectChanged = true;
    });
    // Set up ahead of the textEdited handler, which reads the box again and does not use the
    // signal's text.
    typeAbbreviations(*folder, &ov::MainForm::MainFolderShortForm);
    connect(folder, &QLineEdit::textEdited, this, [folder] {
        // What the box shows after its abbreviations answered the typing.
        mainForm().tDestinationDirectory = folder->text();
        ov::MainForm::tDestinationDirectory_Change();
    });
    connect(notes, &QPlainTextEdit::textChanged, this, [this, notes] {
        // textChanged comes for typing and for texts set by the program alike; the flag tells
        // readModel's text from the author's.
        if (m_readingModel) return;
        QString text = notes->toPlainText();
        if (text.size() > 512) {
            // The box holds 512 characters, pasted text too.
            text.truncate(512);
            // Without the block, setPlainText would call this handler again from within itself.
            const QSignalBlocker block(notes);
            notes->setPlainText(text);
            notes->moveCursor(QTextCursor::End);
        }
        // The model keeps CRLF, so a stored text can be longer than the box's limit: 512
        // characters with 10 line breaks are stored as 522.
        mainForm().tNotes = text.replace(u'\n', S("\r\n"));
        stateData().bProjectChanged = true;
    });
}

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* name = m_fileListTab->tProjectName();
    QLineEdit* folder = m_fileListTab->tDestinationDirectory();
    if (watched == name && event->type() == QEvent::KeyPress) {
        ov::MainForm::tProjectName_KeyDown(m_bStartupComplete);
    } else if (event->type() == QEvent::FocusOut && (watched == name || watched == folder)) {
        // Focus that went to another window leaves the checks for later.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool inWindow = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (watched == name) {
            mainForm().tProjectName = name->text();
            // A true answer asks for the focus back. It is set from the event loop, because the
            // focus change that sent this event is still under way.
            if (ov::MainForm::tProjectName_LostFocus(m_bStartupComplete, inWindow))
                QTimer::singleShot(0, name, [name] { name->setFocus(); });
        } else if (!m_closing) {
            mainForm().tDestinationDirectory = folder->text();
            const QString checked = ov::MainForm::tDestinationDirectory_LostFocus();
            // setText raises no textEdited, so a corrected folder does not run the typing handler.
            if (checked != folder->text()) folder->setText(checked);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainForm::SelectTab(int index)
{
    if (index < 0 || index >= m_ui->AppMainTab->count()) return;
    // A real change of index runs AppMainTab_Change through currentChanged; choosing the current
    // tab again raises no signal.
    m_ui->AppMainTab->setCurrentIndex(index);
}

int MainForm::selectedTab() const { return m_ui->AppMainTab->currentIndex(); }

void MainForm::CheckWindowMenuItem(int index)
{
    // Counts from 1: index 3 ticks the item of tab 2 and clears the others.
    if (index < 1 || index > static_cast<int>(ov::shell::WindowMenuIds.size())) return;
    for (std::size_t i = 0; i < ov::shell::WindowMenuIds.size(); ++i)
        if (QAction* a = m_menuActions.value(ov::shell::WindowMenuIds[i]))
            a->setChecked(static_cast<int>(i) + 1 == index);
}

void MainForm::AppMainTab_Change(int index)
{
    // Done ahead of the test below, so that the tab's page is made even when the change happens
    // during loading or a resize.
    ensureTabContents(index);
    mainForm().selectedTab = index;
    if (bLoadingApp || bResizeInProgress) return;
    m_helpContext = ov::shell::helpTopicForTab(index);
    // The old page hears of the change before the new one. m_pages is read directly, since page()
    // could make a page only to hide it. Tab 6 has no MainTabPage.
    if (m_previousTab >= 0 && m_previousTab < 6)
        if (MainTabPage* page = m_pages[static_cast<std::size_t>(m_previousTab)]) page->hidden();
    m_previousTab = index;
    if (index < 6)
        if (MainTabPage* page = m_pages[static_cast<std::size_t>(index)]) page->shown();
    // A change made before the window is shown keeps the toolbar Form_Load built.
    if (!isVisible()) return;
    buildToolbar(index);
    CheckWindowMenuItem(index + 1);
}

void MainForm::ApplyHideTabSettings()
{
    for (int tab = 3; tab <= 6; ++tab)
        m_ui->AppMainTab->setTabVisible(tab, ov::MainForm::isMainTabShown(tab));
    applyTabMenuItems();
}

int MainForm::ScreenHeightInPixels() const { return orvane::platform::displayMetrics().height; }
int MainForm::ScreenWidthInPixels() const { return orvane::platform::displayMetrics().width; }

CommonDialogs& MainForm::commonDialogs() { return *m_commonDialogs; }

void MainForm::setPage(int index, MainTabPage* page)
{
    if (index < 0 || index > 5) return;
    const auto i = static_cast<std::size_t>(index);
    m_pages[i] = page;
    // A page given directly cancels a maker waiting for this tab, which would otherwise replace it
    // on first use.
    m_pageMakers[i] = {};
    QWidget* widget = page ? page->widget() : nullptr;
    // The start-up font pass ran before the pages came in.
    if (widget) EditorFontHandling::ApplyEditorFont(*widget);
    if (index == 0) {
        m_fileListTab->setPageWidget(widget);
        return;
    }
    QLayout* layout = m_tabPages[i]->layout();
    m_placeholders[i]->setVisible(widget == nullptr);
    if (widget) {
        // The tab's widget becomes the parent of the page's widget and so its owner.
        widget->setParent(m_tabPages[i]);
        layout->addWidget(widget);
        widget->show();
    }
}

void MainForm::setPageMaker(int index, PageMaker make)
{
    if (index < 0 || index > 5) return;
    m_pageMakers[static_cast<std::size_t>(index)] = std::move(make);
    // The current tab raises no change signal until it is left, so its page is made at once
    // instead of on the next visit.
    if (selectedTab() == index) ensureTabContents(index);
}

MainTabPage* MainForm::page(int index)
{
    if (index < 0 || index > 5) return nullptr;
    ensureTabContents(index);
    return m_pages[static_cast<std::size_t>(index)];
}

void MainForm::ensureTabContents(int index)
{
    if (index == 6) {
        ensureInformationTab();
        return;
    }
    if (index < 0 || index > 5 || !m_pageMakers[static_cast<std::size_t>(index)]) return;
    // Taken out before it runs: should make() lead back here, the page is not made twice. A maker
    // that returns nullptr is not tried again.
    const PageMaker make = std::exchange(m_pageMakers[static_cast<std::size_t>(index)], {});
    MainTabPage* made = make();
    if (!made) return;
    setPage(index, made);
    // What the window's start-up, theme and text editors' set-up gave the other pages.
    if (QWidget* widget = made->widget()) VisualTheme::AdoptWindowStyle(*widget);
    if (m_layout) made->startupLayout(*m_layout);
    readKeepingProjectChanged([made] { made->readModel(); });
    // Until TimerInitSyntaxEdit has fired this is left to its handler, which finds the page in
    // m_pages.
    if (m_textEditorsSetUp) made->initTextEditor();
    // Comes last, so that listeners find a page with its style, layout and contents.
    Q_EMIT pageMade(index);
}

void MainForm::readModel()
{
    const MainFormState& m = mainForm();
    // Keeps the notes box's textChanged handler from writing the text back and marking the project
    // as changed.
    m_readingModel = true;
    m_fileListTab->readModel();
    m_readingModel = false;
    SetWindowCaption();
    if (m_statusPanes[0]) m_statusPanes[0]->setText(m.statusBarText);
    readKeepingProjectChanged([this] {
        // Pages not made yet are skipped; ensureTabContents reads the model into them when they
        // are.
        for (MainTabPage* page : m_pages)
            if (page) page->readModel();
    });
}

void MainForm::SetWindowCaption()
{
    const QString& caption = mainForm().caption;
    setWindowTitle(caption.isEmpty() ? S("Tarnwick Orvane") : caption);
}

// Returns the former probe so that a caller can put it back afterwards. To see Form_Load's steps
// it must be set before the window is constructed.
MainForm::StepProbe MainForm::setStepProbe(StepProbe probe)
{
    StepProbe before = std::move(stepProbe());
    stepProbe() = std::move(probe);
    return before;
}

// The handler takes the place of QCoreApplication::exit in Unload; an empty one restores the
// normal exit. The former one is returned.
MainForm::ExitHandler MainForm::setExitHandler(ExitHandler handler)
{
    ExitHandler before = std::move(exitHandler());
    exitHandler() = std::move(handler);
    return before;
}

} // namespace ov::ui
