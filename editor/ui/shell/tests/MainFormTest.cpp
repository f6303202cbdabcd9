// The main window driven offscreen by object names and command ids; every modal window and
// message is answered through the seam.
#include "editor/ui/shell/MainForm.h"
#include "editor/builder/BatchBuild.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/StatusBar.h"
#include "editor/project/Text.h"
#include "editor/shell/CommandTable.h"
#include "editor/shell/MainWindowLayout.h"
#include "editor/shell/RecentLists.h"
#include "editor/ui/builder/DlgCreate.h"
#include "editor/ui/builder/DlgTest.h"
#include "editor/ui/project/DialogSeam.h"
#include "platform/Prefix.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace {

using ov::ui::MainForm;

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Gives each test a fresh window with the process exit and the modal windows replaced by
// recorders. The earlier handlers are kept and put back afterwards, since they are shared by the
// whole test program.
class MainFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before any widget is made.
        uitest::app();
        // A known screen for all tests; a test that needs another one calls setDisplay() again
        // before start().
        setDisplay(1920, 1080, 96, 22);
        // An empty command line, so the start-up opens no project unless the test names one.
        ov::BatchBuild::setCommandLine({});
        // Leaving the editor adds its code to a list instead of ending the test program.
        m_previousExit = MainForm::setExitHandler([this](int code) { exitCodes.push_back(code); });
        // Each modal window is noted by class name and rejected at once, so no test waits for an
        // answer.
        m_previousModal = ov::ui::DialogSeam::setModalHandler([this](QDialog& dialog) {
            modals.push_back(dialog.metaObject()->className());
            dialog.reject();
        });
    }
    void TearDown() override
    {
        // The window goes first, while the recorders are still in place for anything it raises as
        // it closes.
        window.reset();
        // A probe set by a test refers to that test's locals, so it must not stay behind.
        MainForm::setStepProbe({});
        MainForm::setExitHandler(m_previousExit);
        ov::ui::DialogSeam::setModalHandler(m_previousModal);
        ov::BatchBuild::setCommandLine({});
    }

    // Writes the screen size to the platform's ini file. Call it before the window is made,
    // because the layout is worked out during the start-up.
    static void setDisplay(int width, int height, int dpi, int caption)
    {
        std::filesystem::create_directories(orvane::platform::platformIniPath().parent_path());
        // The stream is a temporary, so the file is complete and closed at the end of this
        // statement.
        std::ofstream(orvane::platform::platformIniPath())
            << "[Display]\nWidth = " << width << "\nHeight = " << height << "\nDpi = " << dpi
            << "\nCaptionHeight = " << caption << "\n";
    }

    // Loads the window and waits for the start-up timers to finish.
    MainForm& start()
    {
        // The new window is built before the pointer lets go of an old one. Loops therefore call
        // window.reset() at the end of each pass, so that two windows do not exist together.
        window = std::make_unique<MainForm>();
        // The wait runs the event loop, which the timers need. It is an expectation and not an
        // assertion because this function returns a value.
        EXPECT_TRUE(QTest::qWaitFor([this] { return window->startupComplete(); }, 5000));
        window->activateWindow();
        // Focus and shortcuts work in the active window, and offscreen no window manager activates
        // one.
        QApplication::setActiveWindow(window.get());
        modals.clear(); // the start page
        return *window;
    }

    // Every id any menu, toolbar or key raises gets a handler that records it.
    void recordEveryCommand()
    {
        for (int id : ov::shell::commandIds()) {
            window->commands().setHandler(id, {}); // the window's own handler makes room
            // The id is captured by value, so each handler adds its own number and not the loop's
            // last one.
            window->commands().setHandler(id, [this, id] { raised.push_back(id); });
        }
    }

    // Tests may replace or reset it. References returned by start() are invalid from then on.
    std::unique_ptr<MainForm> window;
    std::vector<int> raised;
    std::vector<int> exitCodes;
    std::vector<std::string> modals;

private:
    MainForm::ExitHandler m_previousExit;
    ov::ui::DialogSeam::ModalHandler m_previousModal;
};

// Lists the items depth first, each submenu's entry directly before its contents. Separators are
// left out because they carry no command.
QList<QAction*> itemActions(QMenu* menu)
{
    QList<QAction*> out;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        out.push_back(action);
        // The entry that opens the submenu has been added already; the caller checks that it
        // raises nothing.
        if (action->menu()) out += itemActions(action->menu());
    }
    return out;
}

// An action without the property gives 0, which is not one of the expected ids.
int idOf(const QAction* action) { return action->property("commandId").toInt(); }

TEST_F(MainFormTest, EveryMenuItemAndToolbarButtonRaisesItsOwnIdOnce)
{
    MainForm& w = start();
    recordEveryCommand();
    for (int position = 0; position < 7; ++position) {
        // Submenus are walked as well, so an item nested at any depth is triggered.
        for (QAction* action : itemActions(w.menu(position))) {
            SCOPED_TRACE(action->text().toStdString());
            raised.clear();
            // trigger() works on an item that is merely hidden, and the check counts on it: a
            // submenu entry or a visible disabled item may stay silent, while a hidden one must
            // still raise its id.
            action->trigger();
            // A popup's own entry only opens its submenu; a disabled item ("(empty)" recent
            // entries) raises nothing.
            if (action->menu() || (action->isVisible() && !action->isEnabled()))
                EXPECT_TRUE(raised.empty());
            else
                EXPECT_EQ(raised, std::vector<int>{idOf(action)});
        }
    }
    // Stops at tab 5, because tab 6 has no toolbar.
    for (int tab = 0; tab < 6; ++tab) {
        w.SelectTab(tab);
        // Asked for after the tab is selected, since each tab brings its own set of buttons.
        for (QAction* action : w.toolbarActions()) {
            SCOPED_TRACE(testing::Message() << "tab " << tab << " " << action->text().toStdString());
            raised.clear();
            action->trigger();
            // Comparing with a list of one id catches a wrong id, a silent button and a button
            // connected twice.
            EXPECT_EQ(raised, std::vector<int>{idOf(action)});
        }
    }
}

TEST_F(MainFormTest, EveryKeyRaisesItsIdOnceOnEveryTab)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int id;
    };
    // Some keys differ by modifier alone: F1 is 302 but Ctrl+F1 is 153, and Ctrl+P is 110 but
    // Alt+P is 105.
    const Key keys[] = {
        {Qt::Key_N, Qt::ControlModifier, 101},  {Qt::Key_O, Qt::ControlModifier, 102},
        {Qt::Key_S, Qt::ControlModifier, 103},  {Qt::Key_P, Qt::ControlModifier, 110},
        {Qt::Key_I, Qt::ControlModifier, 116},  {Qt::Key_K, Qt::ControlModifier, 117},
        {Qt::Key_F, Qt::ControlModifier, 119},  {Qt::Key_D, Qt::ControlModifier, 120},
        {Qt::Key_F5, Qt::NoModifier, 124},      {Qt::Key_F6, Qt::NoModifier, 108},
        {Qt::Key_F7, Qt::NoModifier, 109},      {Qt::Key_C, Qt::ControlModifier, 136},
        {Qt::Key_V, Qt::ControlModifier, 137},  {Qt::Key_F1, Qt::NoModifier, 302},
        {Qt::Key_F1, Qt::ControlModifier, 153}, {Qt::Key_X, Qt::ControlModifier, 303},
        {Qt::Key_Z, Qt::ControlModifier, 304},  {Qt::Key_Y, Qt::ControlModifier, 305},
        {Qt::Key_P, Qt::AltModifier, 105},
    };
    MainForm& w = start();
    recordEveryCommand();
    auto* tabs = w.findChild<QTabWidget*>(S("AppMainTab"));
    ASSERT_NE(tabs, nullptr);
    // The file-list tab hides the Edit menu, the Information tab has no toolbar: keys work anyway.
    for (int tab : {0, 3, 6}) {
        w.SelectTab(tab);
        // The focus is kept out of the page's fields, because a text field would use keys such as
        // Ctrl+C and Ctrl+V itself.
        tabs->setFocus();
        for (const Key& k : keys) {
            SCOPED_TRACE(testing::Message() << "tab " << tab << " id " << k.id);
            raised.clear();
            QTest::keyClick(tabs, k.key, k.modifiers);
            // A key bound twice would show up here as two ids or none.
            EXPECT_EQ(raised, std::vector<int>{k.id});
        }
    }
}

// The rows run in order in one window, so each also checks that what the tab before set is undone.
// The last row goes back to tab 0 for that reason.
TEST_F(MainFormTest, EachTabSetsItsMenusAndToolbar)
{
    struct TabCase {
        int tab;
        // Expected visibility by menu position, from 0 to 6.
        std::array<bool, 7> menus;
        // Whether item 107 shows; tab 4 turns it on.
        bool importIni;
        int buttons; // -1: no toolbar
        const char* createCaption;
    };
    // Tab 6 keeps what the tab before (4, INI files) left.
    const TabCase cases[] = {
        {0, {true, true, false, false, true, true, true}, false, 17, "Create installation package"},
        {1, {true, false, true, false, true, true, true}, false, 15, "Create"},
        {2, {true, false, false, false, true, true, true}, false, 6, "Create"},
        {3, {true, false, false, true, true, true, true}, false, 8, "Create"},
        {4, {true, false, false, true, true, true, true}, true, 8, "Create"},
        {6, {true, false, false, true, true, true, true}, true, -1, nullptr},
        {5, {true, false, false, false, true, true, true}, false, 6, "Create"},
        {0, {true, true, false, false, true, true, true}, false, 17, "Create installation package"},
    };
    MainForm& w = start();
    for (const TabCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab);
        w.SelectTab(c.tab);
        // Asks the menu's own action, because that is what appears or disappears in the menu bar.
        for (int m = 0; m < 7; ++m)
            EXPECT_EQ(w.menu(m)->menuAction()->isVisible(), c.menus[static_cast<std::size_t>(m)]) << "menu " << m;
        EXPECT_EQ(w.menuAction(107)->isVisible(), c.importIni);
        if (c.buttons < 0) {
            // Tab 6 has no toolbar at all, so the button checks are skipped and the row's null
            // caption is never read.
            EXPECT_EQ(w.toolbar(), nullptr);
            continue;
        }
        ASSERT_NE(w.toolbar(), nullptr);
        EXPECT_EQ(w.toolbar()->windowTitle(), S("Standard"));
        const QList<QAction*> actions = w.toolbarActions();
        // Asserted, so that front() and back() below are not called on an empty list.
        ASSERT_EQ(actions.size(), c.buttons);
        EXPECT_EQ(idOf(actions.front()), 101);
        EXPECT_EQ(idOf(actions.back()), 302);
        for (QAction* a : actions) {
            // Command 108, the build, is the button whose caption depends on the tab: the long
            // text on the file list, "Create" on the others.
            if (idOf(a) == 108) {
                EXPECT_EQ(a->text(), S(c.createCaption));
            }
        }
    }
}

TEST_F(MainFormTest, WindowMenuChecksTheCurrentTabAndFollowsHiddenTabs)
{
    MainForm& w = start();
    auto* tabs = w.findChild<QTabWidget*>(S("AppMainTab"));
    // The ids are in tab order, so ids[tab] is the Window menu item of that tab.
    const std::array<int, 7> ids = ov::shell::WindowMenuIds;
    for (int tab = 0; tab < 7; ++tab) {
        SCOPED_TRACE(tab);
        w.raiseCommand(ids[static_cast<std::size_t>(tab)]);
        EXPECT_EQ(tabs->currentIndex(), tab);
        // The tab is kept in the shared model too, and both have to agree after each command.
        EXPECT_EQ(ov::mainForm().selectedTab, tab);
        EXPECT_EQ(w.helpContext(), tab + 11);
        // Checks all seven items, so an old check mark left on another item fails as well.
        for (int item = 0; item < 7; ++item)
            EXPECT_EQ(w.menuAction(ids[static_cast<std::size_t>(item)])->isChecked(), item == tab) << "item " << item;
    }

    // Registry and Information hidden: their tabs and Window items go, the others keep their ids.
    ov::EditorSettings& s = ov::editorSettings();
    // Writing the settings does nothing to the window by itself; ApplyHideTabSettings() carries
    // them over.
    s.iHideTabRegistry = 1;
    s.iHideTabInformation = 1;
    w.ApplyHideTabSettings();
    // The entries at 3 and 6 are false. A hidden tab keeps its index, so the tabs behind it do not
    // move up.
    const std::array<bool, 7> shown{true, true, true, false, true, true, false};
    for (int tab = 0; tab < 7; ++tab) {
        EXPECT_EQ(tabs->isTabVisible(tab), shown[static_cast<std::size_t>(tab)]) << tab;
        EXPECT_EQ(w.menuAction(ids[static_cast<std::size_t>(tab)])->isVisible(), shown[static_cast<std::size_t>(tab)])
            << tab;
    }
    // Item 151 must still lead to index 4, although the tab in front of it is now hidden.
    w.menuAction(151)->trigger();
    EXPECT_EQ(tabs->currentIndex(), 4);
}

// The menus' items are made when first opened: what the window set before is on them then.
TEST_F(MainFormTest, MenuItemsMadeLateShowTheTabRecentListsAndRulesOfTheirTime)
{
    MainForm& w = start();
    // The count is taken before anything opens a menu; a larger one later means that the submenus
    // have been made.
    const qsizetype menusAtStart = w.findChildren<QMenu*>().size();
    ov::EditorSettings& s = ov::editorSettings();
    s.iHideTabComponents = 1;
    w.ApplyHideTabSettings();
    w.raiseCommand(ov::shell::WindowMenuIds[4]); // the INI files tab, with its Import INI item
    // The recent entries go straight into the shared lists while no menu item exists to show them.
    ov::shell::RecentMenus& recent = ov::shell::recentMenus();
    recent.files[0] = {S("Hello.ovp"), true, true};
    recent.folders[1] = {S("C:\\Tools"), false, true};
    // Nothing so far has made the items (the submenus are windows of their own).
    EXPECT_EQ(w.findChildren<QMenu*>().size(), menusAtStart);

    // Asking for a menu is what makes the items.
    QMenu* file = w.menu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_GT(w.findChildren<QMenu*>().size(), menusAtStart);
    EXPECT_FALSE(file->actions().isEmpty());
    // Tab 4 was chosen and tab 5 hidden before the items existed, so the new items have to take
    // both from the window's state.
    for (int tab = 0; tab < 7; ++tab) {
        QAction* item = w.menuAction(ov::shell::WindowMenuIds[static_cast<std::size_t>(tab)]);
        ASSERT_NE(item, nullptr) << tab;
        EXPECT_EQ(item->isChecked(), tab == 4) << tab;
        EXPECT_EQ(item->isVisible(), tab != 5) << tab;
    }
    // Item 107 came into being while tab 4 was in front, so it must start out visible.
    EXPECT_TRUE(w.menuAction(107)->isVisible());
    EXPECT_EQ(w.menuAction(291)->text(), S("Hello.ovp"));
    // The second recent folder was entered with its first flag false, so its item must be hidden.
    EXPECT_FALSE(w.menuAction(892)->isVisible());
    // And they follow the window from then on.
    w.raiseCommand(ov::shell::WindowMenuIds[0]);
    EXPECT_FALSE(w.menuAction(107)->isVisible());
    EXPECT_TRUE(w.menuAction(ov::shell::WindowMenuIds[0])->isChecked());
    // The lists outlive this window; without this the next test would start with these entries.
    recent = ov::shell::RecentMenus();
}

TEST_F(MainFormTest, HiddenTabsOfTheSettingsFileApplyAtStartUp)
{
    // Works out where the settings file lies, so the test can write it before the window exists.
    ov::MainForm::setEditorIniFilePaths();
    const std::string ini = ov::text::nativeOf(ov::editorSettings().sEditorIniFile);
    std::filesystem::create_directories(std::filesystem::path(ini).parent_path());
    // Written before start(), because the hidden tabs are read during the start-up.
    std::ofstream(ini) << "[HideTabs]\r\nHideTabINIFiles=1\r\nHideTabComponents=1\r\n";
    MainForm& w = start();
    auto* tabs = w.findChild<QTabWidget*>(S("AppMainTab"));
    // Only the INI files tab, 4, and the Components tab, 5, are named in the file, so the other
    // five stay visible.
    const std::array<bool, 7> shown{true, true, true, true, false, false, true};
    for (int tab = 0; tab < 7; ++tab) {
        EXPECT_EQ(tabs->isTabVisible(tab), shown[static_cast<std::size_t>(tab)]) << tab;
        EXPECT_EQ(w.menuAction(ov::shell::WindowMenuIds[static_cast<std::size_t>(tab)])->isVisible(),
                  shown[static_cast<std::size_t>(tab)])
            << tab;
    }
}

// Two items depend on the selected row's extension: 118 for a font and 166 for a library. The
// rules run when the menu is about to open and also when the selection changes.
TEST_F(MainFormTest, UpdateRulesApplyWhenAMenuOpensAndWhenTheSelectionChanges)
{
    struct UpdateCase {
        const char* ext; // "" : no rows at all
        int selected;
        bool font, net;
    };
    // The case of the extension does not matter, so "TtF" counts as a font. {"ttf", -1} has the
    // row but no selection, and {"dll", 1} selects the second row, b.txt; both must hide the two
    // items.
    const UpdateCase cases[] = {
        {"", -1, false, false},  {"ttf", 0, true, false},  {"TtF", 0, true, false},   {"dll", 0, false, true},
        {"DLL", 0, false, true}, {"exe", 0, false, false}, {"ttf", -1, false, false}, {"dll", 1, false, false},
    };
    MainForm& w = start();
    QMenu* list = w.menu(1);
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ext << " " << c.selected);
        // A reference to the shared model, so the rows set here are the ones the rules look at.
        ov::FileListView& view = ov::mainForm().ListViewFiles;
        view.rows.clear();
        // An empty extension leaves the list without rows, which together with selection -1 is the
        // state of an empty project.
        if (*c.ext) {
            ov::FileListRow row;
            row.text = S("a.") + S(c.ext);
            row.at(ov::FileColumn::Extension) = S(c.ext);
            ov::FileListRow other;
            other.text = S("b.txt");
            other.at(ov::FileColumn::Extension) = S("txt");
            view.rows = {row, other};
        }
        view.selectedRow = c.selected;
        // Emitted by hand, so the rules run without a popup on the screen.
        emit list->aboutToShow();
        EXPECT_EQ(w.menuAction(118)->isVisible(), c.font);
        EXPECT_EQ(w.menuAction(166)->isVisible(), c.net);
    }

    // The File menu: Twitter never shows, Print starts the group below Test.
    emit w.menu(0)->aboutToShow();
    EXPECT_FALSE(w.menuAction(164)->isVisible());
    const QList<QAction*> file = w.menu(0)->actions();
    const qsizetype print = file.indexOf(w.menuAction(110));
    // Must be above 0: indexOf() gives -1 for an item that is not there, and the next lines read
    // the entry before it.
    ASSERT_GT(print, 0);
    EXPECT_TRUE(file[print - 1]->isSeparator());
    EXPECT_TRUE(file[print - 1]->isVisible());

    // Selecting a row in the list applies the rules without opening the menu.
    ov::FileListRow font;
    font.text = S("x.ttf");
    font.at(ov::FileColumn::Extension) = S("TTF");
    ov::FileListRow text;
    text.text = S("y.txt");
    text.at(ov::FileColumn::Extension) = S("TXT");
    ov::mainForm().ListViewFiles.rows = {text, font};
    // No row is selected at first, so the selection made through the tree below is a change.
    ov::mainForm().ListViewFiles.selectedRow = -1;
    // Copies the rows into the tree; the items selected below do not exist before this.
    w.readModel();
    auto* tree = w.findChild<QTreeWidget*>(S("ListViewFiles"));
    // Selecting in the widget, not in the model, tests the whole way from the tree's signal
    // through selectedRow to the menu item.
    tree->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(ov::mainForm().ListViewFiles.selectedRow, 1);
    EXPECT_TRUE(w.menuAction(118)->isVisible());
    // Cleared first, so that just one row is selected afterwards.
    tree->clearSelection();
    tree->topLevelItem(0)->setSelected(true);
    EXPECT_FALSE(w.menuAction(118)->isVisible());
}

TEST_F(MainFormTest, F6AndF7OpenTheBuildAndTestDialogs)
{
    MainForm& w = start();
    auto* tabs = w.findChild<QTabWidget*>(S("AppMainTab"));
    tabs->setFocus();
    QTest::keyClick(tabs, Qt::Key_F6);
    QTest::keyClick(tabs, Qt::Key_F7);
    w.menuAction(108)->trigger();
    // The fixture rejects each dialog as it opens, so the next key arrives with none open. The key
    // F6 and menu item 108 lead to the same dialog.
    EXPECT_EQ(modals, (std::vector<std::string>{"ov::ui::DlgCreate", "ov::ui::DlgTest", "ov::ui::DlgCreate"}));
}

// Makes one start step throw and expects one message naming the function and the point, after
// which the remaining steps still run to the end.
TEST_F(MainFormTest, AFailingStartStepReportsItsFunctionPointAndTheStartGoesOn)
{
    struct FailCase {
        const char* where;
        const char* point;
    };
    const FailCase cases[] = {{"Form_Load", "1"}, {"Form_Load", "11"}, {"Form_Load", "16"}, {"Form_Activate", "4"}};
    for (const FailCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.where << " " << c.point);
        // New for each case, so the count of one below belongs to this start alone.
        uitest::ScriptedMessages messages;
        bool failed = false;
        // Installed before start(), because the steps run during the start-up. The flag lets the
        // probe throw once, so a second message can only come from the editor itself.
        MainForm::setStepProbe([&](const QString& where, const QString& point) {
            if (!failed && where == S(c.where) && point == S(c.point)) {
                failed = true;
                throw std::runtime_error("the step broke");
            }
        });
        start();
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].title, std::string("Error (MainForm - ") + c.where + ")");
        EXPECT_EQ(messages.messages[0].text,
                  std::string("Error #5 (\"the step broke\") occurred in MainForm - ") + c.where +
                      "! Additional info: Source =\"Orvane\", Function point = " + c.point + ".");
        EXPECT_EQ(messages.messages[0].flags, 0x10u);
        EXPECT_TRUE(window->startupComplete());
        EXPECT_TRUE(window->isVisible());
        // The window goes before the probe is removed, and both before the locals the probe refers
        // to go out of scope.
        window.reset();
        MainForm::setStepProbe({});
    }
}

TEST_F(MainFormTest, ExitAndTheCloseBoxWriteTheWholeSettingsFile)
{
    // The Exit command and the close box must have the same effect.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        exitCodes.clear();
        MainForm& w = start();
        const std::string ini = ov::text::nativeOf(ov::editorSettings().sEditorIniFile);
        // Removed after the start-up, so the file read below was written by leaving the editor.
        std::filesystem::remove(ini);
        ov::editorSettings().iHideTabINIFiles = 1;
        // The first recent file, index 0, is written under the key F1, so the numbering in the
        // file starts at 1.
        ov::editorSettings().aRecentFiles[0] = S("C:\\P\\A.ovp");
        if (closeBox)
            w.close();
        else
            w.raiseCommand(112);
        // One entry with code 0: the exit ran, and it did not run twice.
        EXPECT_EQ(exitCodes, std::vector<int>{0});
        const std::string text = orvane::test::readFile(ini);
        // The sections are looked for beside the two settings changed above, because the whole
        // file has to be written, not just what changed.
        for (const char* line :
             {"[Directories]", "[RecentFiles]", "F1 = C:\\P\\A.ovp", "[HideTabs]", "HideTabINIFiles = 1", "[Options]",
              "[EditorFont]", "[NewProjectSettings]", "[FileListColumnWidth]", "Column1 = 2850", "Column2 = 4290"})
            EXPECT_NE(text.find(line), std::string::npos) << line;
        window.reset();
    }
}

TEST_F(MainFormTest, TheCommandLineProjectOpensWithItsCaptionAndRows)
{
    // A relative, quoted path from the folder ov started in; the editor then moves to its own.
    const std::filesystem::path hello = orvane::test::sourceDir() / "examples" / "hello";
    std::filesystem::current_path(hello);
    // The quotes are part of the argument, as they may arrive from a command line.
    ov::BatchBuild::setCommandLine({S("\"Hello.ovp\"")});
    MainForm& w = start();
    EXPECT_EQ(w.windowTitle(), S("Tarnwick Orvane - [Hello.ovp]"));
    // The relative name is kept as a full Windows path, with the host's folders under drive Z:.
    EXPECT_TRUE(ov::stateData().sProjectFilePath.startsWith(S("Z:\\")));
    EXPECT_TRUE(ov::stateData().sProjectFilePath.endsWith(S("\\examples\\hello\\Hello.ovp")));
    // Opening a project must not count as changing it.
    EXPECT_FALSE(ov::stateData().bProjectChanged);
    const ov::FileListView& model = ov::mainForm().ListViewFiles;
    // Asserted, because with no rows the loop below would check nothing and still pass.
    ASSERT_FALSE(model.rows.isEmpty());
    auto* tree = w.findChild<QTreeWidget*>(S("ListViewFiles"));
    // Also keeps the loop from asking the tree for items it does not have.
    ASSERT_EQ(tree->topLevelItemCount(), model.rows.size());
    for (int i = 0; i < model.rows.size(); ++i) {
        EXPECT_EQ(tree->topLevelItem(i)->text(0), model.rows[i].text);
        // The tree's second column shows the row's destination.
        EXPECT_EQ(tree->topLevelItem(i)->text(1), model.rows[i].at(ov::FileColumn::Destination));
    }
    EXPECT_EQ(w.findChild<QLineEdit*>(S("tProjectName"))->text(), ov::mainForm().tProjectName);
    // Without this, the line above would also hold for two empty names.
    EXPECT_FALSE(ov::mainForm().tProjectName.isEmpty());
    EXPECT_TRUE(w.statusPane(0)->text().endsWith(S(" kb")));
}

// While an area's list stands in tab 0, the shell's own list holds no rows, so a large project
// is read into one view only; without the page the shell's list shows the project again.
TEST_F(MainFormTest, TheShellsListHoldsNoRowsWhileAnAreasListStandsInItsPlace)
{
    struct Page : ov::ui::MainTabPage {
        QWidget* w = new QWidget; // the window takes it
        QWidget* widget() override { return w; }
    };
    const std::filesystem::path hello = orvane::test::sourceDir() / "examples" / "hello";
    std::filesystem::current_path(hello);
    ov::BatchBuild::setCommandLine({S("Hello.ovp")});
    Page page;
    // Built here and not by start(), because the page must be in place before the start-up reads
    // the project.
    window = std::make_unique<MainForm>();
    // Looked up before the page takes the list's place, and used again once the page is gone.
    auto* tree = window->findChild<QTreeWidget*>(S("ListViewFiles"));
    window->setPage(0, &page);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->startupComplete(); }, 5000));
    const ov::FileListView& model = ov::mainForm().ListViewFiles;
    ASSERT_FALSE(model.rows.isEmpty());
    // The last row, so that an accidental fall back to row 0 or to -1 can be noticed in a project
    // with more than one row.
    const int selected = static_cast<int>(model.rows.size()) - 1;
    ov::mainForm().ListViewFiles.selectedRow = selected;
    // Reads the model again with the page in place; the shell's tree has to stay empty this time
    // too.
    window->readModel();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(model.selectedRow, selected); // the emptied list changed no selection
    // Taking the page away has to fill the tree from the model, selection included, without
    // another readModel() from the test.
    window->setPage(0, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), model.rows.size());
    EXPECT_EQ(tree->topLevelItem(0)->text(0), model.rows[0].text);
    EXPECT_TRUE(tree->topLevelItem(selected)->isSelected());
    EXPECT_FALSE(tree->isHidden());
    // The page is a local, so the window must go first; TearDown() would destroy it too late.
    window.reset();
}

TEST_F(MainFormTest, WithoutAProjectTheWindowShowsTheResetProject)
{
    MainForm& w = start();
    // A reset project goes by the name "noname" instead of a path.
    EXPECT_EQ(ov::stateData().sProjectFilePath, S("noname"));
    EXPECT_EQ(w.windowTitle(), ov::mainForm().caption);
    EXPECT_EQ(w.findChild<QTreeWidget*>(S("ListViewFiles"))->topLevelItemCount(), 0);
}

// The expected numbers come from LayoutMainWindow() itself, fed with the same screen. The test
// therefore covers how the window applies the result, not the calculation.
TEST_F(MainFormTest, TheWindowTakesTheCalculatedOuterSizeTopAndColumns)
{
    struct LayoutCase {
        int width, height, dpi, caption;
    };
    const LayoutCase cases[] = {{1366, 768, 96, 23}, {1920, 1080, 96, 22}, {1280, 1024, 120, 23}, {1024, 767, 96, 23}};
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Replaces the fixture's screen before the window is made.
        setDisplay(c.width, c.height, c.dpi, c.caption);
        ov::shell::LayoutInput in;
        in.screenWidth = c.width;
        in.screenHeight = c.height;
        in.dpi = c.dpi;
        in.captionHeight = c.caption;
        const ov::shell::LayoutResult expected = ov::shell::LayoutMainWindow(in);
        MainForm& w = start();
        EXPECT_EQ(w.ScreenHeightInPixels(), c.height);
        EXPECT_EQ(w.ScreenWidthInPixels(), c.width);
        // The layout works in units of 15 to the pixel, and adding 7 rounds to the nearest one:
        // 1500 and 1507 both give 100, 1508 gives 101.
        EXPECT_EQ(w.frameGeometry().width(), (expected.windowWidth + 7) / 15);
        EXPECT_EQ(w.frameGeometry().height(), (expected.windowHeight + 7) / 15);
        // The top is optional; where the calculation gives none, the window's position is not
        // checked.
        if (expected.windowTop) {
            EXPECT_EQ(w.frameGeometry().top(), (*expected.windowTop + 7) / 15);
        }
        // Checked for small screens as well, because the second column's default is kept there
        // although the columns are not resized.
        EXPECT_EQ(ov::mainForm().iDefaultColumn2Width, expected.column2);
        // Small screens leave the columns as they are.
        if (expected.column1 > 0) {
            auto* tree = w.findChild<QTreeWidget*>(S("ListViewFiles"));
            EXPECT_EQ(tree->columnWidth(0), (expected.column1 + 7) / 15);
            EXPECT_EQ(tree->columnWidth(1), (expected.column2 + 7) / 15);
            // The model counts its columns from 1, so entry 1 is the tree's column 0.
            EXPECT_EQ(ov::mainForm().ListViewFiles.columnWidth[1], expected.column1);
        }
        window.reset();
    }
}

TEST_F(MainFormTest, StatusBarHasTheTextPaneThenTheThreeLockPanes)
{
    MainForm& w = start();
    const char* names[] = {"StatusTextPane", "Pane59137", "Pane59138", "Pane59139"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.statusPane(i)->objectName(), S(names[i]));
    EXPECT_EQ(w.statusPane(0)->width(), 400);
    // The panes are compared by position, because the order of their indexes alone does not prove
    // the order on screen.
    EXPECT_LT(w.statusPane(0)->x(), w.statusPane(1)->x());
    EXPECT_LT(w.statusPane(1)->x(), w.statusPane(2)->x());
    EXPECT_LT(w.statusPane(2)->x(), w.statusPane(3)->x());
    // Offscreen there is no X server: the lock panes stay blank.
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(w.statusPane(i)->text().isEmpty());
    // A static call with no window given, so it has to find the pane of the open window.
    ov::CreateStatusBar::SetStatusBarText(S("Opening project..."));
    EXPECT_EQ(w.statusPane(0)->text(), S("Opening project..."));
    ov::CreateStatusBar::SetStatusBarText(QString());
    EXPECT_TRUE(w.statusPane(0)->text().isEmpty());
}

// A page that notes which of the window's hooks reached it.
struct RecordingPage : ov::ui::MainTabPage {
    QWidget* w = new QWidget; // the window takes it
    // In the order the hooks arrive, since the tests compare the sequence and not just which ones
    // came.
    std::vector<std::string> calls;
    QWidget* widget() override { return w; }
    void readModel() override { calls.push_back("read"); }
    void startupLayout(const ov::shell::LayoutResult&) override { calls.push_back("layout"); }
    void shown() override { calls.push_back("shown"); }
    void hidden() override { calls.push_back("hidden"); }
    void initTextEditor() override { calls.push_back("editor"); }
    void afterResize() override { calls.push_back("resize"); }
};

TEST_F(MainFormTest, AnAreasPageTakesItsTabAndHearsTheShell)
{
    // Tab 0 is in front when the window starts and tab 3 is not, which covers a page that begins
    // shown and one that begins hidden.
    for (int tab : {0, 3}) {
        SCOPED_TRACE(tab);
        RecordingPage page;
        window = std::make_unique<MainForm>();
        // Set before the event loop runs, so the page takes part in the whole start-up.
        window->setPage(tab, &page);
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->startupComplete(); }, 5000));
        // A wait of its own, since the text editors may be set up after startupComplete() has
        // turned true.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page.calls.empty() && page.calls.back() == "editor"; }, 2000));
        // The start-up's resets and the project it opens are read once, after the layout.
        EXPECT_EQ(page.calls, (std::vector<std::string>{"layout", "read", "editor"}));
        page.calls.clear();
        window->SelectTab(1);
        window->SelectTab(tab);
        // isVisibleTo() looks at the page within the window, whatever the state of the window
        // itself.
        EXPECT_TRUE(page.w->isVisibleTo(window.get()));
        window->SelectTab(1);
        // Tab 0 is already in front, so going to tab 1 hides its page first. The page on tab 3
        // hears nothing until it is shown.
        const std::vector<std::string> expected = tab == 0 ? std::vector<std::string>{"hidden", "shown", "hidden"}
                                                           : std::vector<std::string>{"shown", "hidden"};
        EXPECT_EQ(page.calls, expected);
        page.calls.clear();
        window->resize(window->size() + QSize(40, 30));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page.calls.empty(); }, 2000));
        // One resize of the window must reach the page once, not once for each nested widget.
        EXPECT_EQ(page.calls, std::vector<std::string>{"resize"});
        // The page is a local of this pass, so the window that points to it has to go first.
        window.reset();
    }
}

// A page not shown at start is made when its tab is first shown or first asked for, and then
// gets what the pages made at start got: the layout, the project and the text editors' set-up.
TEST_F(MainFormTest, APageMadeLaterIsLaidOutAndReadWhenMade)
{
    // The two cases differ in the last call: "shown" comes only when the tab is selected, not when
    // the page is merely asked for.
    const struct {
        const char* how;
        bool bySelecting;
        std::vector<std::string> calls;
    } cases[] = {
        {"its tab shown", true, {"layout", "read", "editor", "shown"}},
        {"asked for", false, {"layout", "read", "editor"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Both pages are declared outside the window and must outlive it; the maker hands out a
        // pointer to later and does not create anything.
        RecordingPage early;
        RecordingPage later;
        int makes = 0;
        window = std::make_unique<MainForm>();
        // This page is there from the start. Its last call, "editor", tells when the start-up has
        // finished with the pages.
        window->setPage(4, &early);
        // The maker is only stored here; the count shows when and how often the window calls it.
        window->setPageMaker(3, [&] {
            ++makes;
            return &later;
        });
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->startupComplete(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !early.calls.empty() && early.calls.back() == "editor"; }, 2000));
        // The whole start-up is over and the page has still not been made.
        EXPECT_EQ(makes, 0);
        EXPECT_TRUE(later.calls.empty());
        if (c.bySelecting)
            window->SelectTab(3);
        else
            EXPECT_EQ(window->page(3), &later);
        EXPECT_EQ(makes, 1);
        // The calls have to be complete as soon as the page exists: no waiting for events comes in
        // between.
        EXPECT_EQ(later.calls, c.calls);
        // The window has taken over the page's widget, so the test must not delete it.
        EXPECT_TRUE(window->isAncestorOf(later.w));
        // Made once: the tab shown again and the page asked for again keep it.
        window->SelectTab(0);
        window->SelectTab(3);
        EXPECT_EQ(window->page(3), &later);
        EXPECT_EQ(makes, 1);
        EXPECT_TRUE(later.w->isVisibleTo(window.get()));
        window.reset();
    }
}

TEST_F(MainFormTest, EditCommandsGoToTheCurrentPagesTarget)
{
    // Pages that record what reaches their edit target; the file list's takes Copy and Paste
    // only while it has the focus.
    struct Page : ov::ui::MainTabPage, ov::ui::EditTarget {
        // A line edit, because it can take the keyboard focus that the file list's rule depends
        // on.
        QWidget* w = new QLineEdit;
        // Shared by all four pages, so a command that reaches the wrong page shows under that
        // page's name.
        std::string* log = nullptr;
        std::string name;
        QWidget* widget() override { return w; }
        EditTarget* editTarget() override { return this; }
        void record(const char* op) { *log += name + ":" + op + " "; }
        void cut() override { record("cut"); }
        void copy() override { record("copy"); }
        void paste() override { record("paste"); }
        void undo() override { record("undo"); }
        void redo() override { record("redo"); }
    };
    std::string log;
    std::array<Page, 4> pages;
    // Tab 1 gets no page, which covers a tab without any edit target.
    const std::array<int, 4> tabs{0, 2, 3, 4};
    MainForm& w = start();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i].log = &log;
        pages[i].name = std::to_string(tabs[i]);
        w.setPage(tabs[i], &pages[i]);
    }
    // On tab 0 the focus decides, and even then just Copy and Paste get through. Tab 2 has a page
    // with a target and still receives nothing; tabs 3 and 4 take all five commands without having
    // the focus.
    const struct {
        int tab;
        bool listFocus;
        const char* expected; // after 136, 137, 303, 304, 305
    } cases[] = {
        {0, true, "0:copy 0:paste "},
        {0, false, ""},
        {1, false, ""},
        {2, false, ""},
        {3, false, "3:copy 3:paste 3:cut 3:undo 3:redo "},
        {4, false, "4:copy 4:paste 4:cut 4:undo 4:redo "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << " focus " << c.listFocus);
        w.SelectTab(c.tab);
        if (c.listFocus)
            pages[0].w->setFocus();
        else
            w.findChild<QTabWidget*>(S("AppMainTab"))->setFocus();
        // Lets the change of focus take effect before the commands ask for it.
        QCoreApplication::processEvents();
        // Cleared after the tab and the focus have moved, so that only the five commands below are
        // in the log.
        log.clear();
        for (int id : {136, 137, 303, 304, 305})
            w.raiseCommand(id);
        EXPECT_EQ(log, c.expected);
    }
    // The pages are locals and the window points to them, so it has to be destroyed before they
    // are.
    window.reset();
}

// Types into the folder and name fields key by key and checks the field, the model and the
// messages, both while typing and after the focus has left.
TEST_F(MainFormTest, TheNameRowEditsTheProjectWithItsChecks)
{
    MainForm& w = start();
    auto* name = w.findChild<QLineEdit*>(S("tProjectName"));
    auto* folder = w.findChild<QLineEdit*>(S("tDestinationDirectory"));
    auto* notes = w.findChild<QPlainTextEdit*>(S("tNotes"));
    // Typing "%PR" completes to "%PROGRAMFILES\" at once, and leaving the field drops the last
    // backslash. With "%PRTool" the rest goes behind the completed name. With "%MYDOCUMENTS" the
    // completion comes at "%MY" and the letters typed after it are not added again. Lower case is
    // neither completed nor accepted.
    const struct {
        const char* typed;
        const char* shown;      // while typing
        const char* afterLeave; // after the focus moved on
        const char* message;    // title of the box leaving shows, "" none
    } cases[] = {
        {"%PR", "%PROGRAMFILES\\", "%PROGRAMFILES", ""},
        {"%MY", "%MYDOCUMENTS\\", "%MYDOCUMENTS", ""},
        {"%PROGRAMFILES\\Tool", "%PROGRAMFILES\\Tool", "%PROGRAMFILES\\Tool", ""}, // the whole name: no doubling
        {"%PRTool", "%PROGRAMFILES\\Tool", "%PROGRAMFILES\\Tool", ""},
        {"%MYDOCUMENTS", "%MYDOCUMENTS\\", "%MYDOCUMENTS", ""},
        {"%PR\b", "%PR", "%PR", "Bad variable"}, // Backspace takes the offered name back
        {"%programfiles\\Tool", "%programfiles\\Tool", "%programfiles\\Tool", "Bad variable"},
        {"%pr", "%pr", "%pr", "Bad variable"},
        {"C:", "C:", "", "Bad folder"},
        {"C:\\Apps\\Tool\\", "C:\\Apps\\Tool\\", "C:\\Apps\\Tool", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Made for each case, so the title checked at the end belongs to this text.
        uitest::ScriptedMessages messages;
        ov::stateData().bProjectChanged = false;
        folder->setFocus();
        folder->clear();
        // One key at a time, to the focused widget ("\b" is Backspace).
        ASSERT_EQ(QApplication::focusWidget(), folder);
        // One key at a time, because the completion reacts to each key; setting the whole text at
        // once would skip it.
        for (const char key : std::string(c.typed))
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(folder->text().toStdString(), c.shown);
        // The model follows on each key and does not wait for the field to be left.
        EXPECT_EQ(ov::mainForm().tDestinationDirectory.toStdString(), c.shown);
        EXPECT_TRUE(ov::stateData().bProjectChanged);
        // Moving the focus away is what starts the check of the folder.
        name->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(folder->text().toStdString(), c.afterLeave);
        EXPECT_EQ(ov::mainForm().tDestinationDirectory.toStdString(), c.afterLeave);
        // Compares the first message's title, or an empty text if there was none, so an unexpected
        // message fails too.
        EXPECT_EQ(messages.messages.empty() ? std::string() : messages.messages.front().title, c.message);
    }

    // A backslash in the name is refused when the name is left, and the focus comes back.
    {
        uitest::ScriptedMessages messages;
        name->setFocus();
        QTest::keyClicks(name, S("a\\b"));
        // The model takes the backslash as typed; the refusal comes later, on leaving.
        EXPECT_EQ(ov::mainForm().tProjectName.toStdString(), name->text().toStdString());
        folder->setFocus();
        // The focus may come back after the event that took it away has ended, so this waits
        // instead of checking at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == name; }, 5000));
        ASSERT_FALSE(messages.messages.empty());
        EXPECT_EQ(messages.messages.front().title, "Bad character found");
        // Takes the backslash out, so that the next move to the notes is not refused as well.
        name->clear();
        QTest::keyClicks(name, S("ab"));
    }

    // Loading the model is no edit; typing into the notes is, and the model keeps CR LF.
    ov::mainForm().tNotes = S("one\r\ntwo");
    // Cleared here, so that a change reported after readModel() can only come from loading.
    ov::stateData().bProjectChanged = false;
    w.readModel();
    EXPECT_FALSE(ov::stateData().bProjectChanged);
    // The notes field may be hidden at this point, and a hidden field cannot take the focus or the
    // keys.
    notes->show();
    notes->setFocus();
    // Puts the cursor at the end, where the typed character is expected.
    notes->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes, S("!"));
    EXPECT_TRUE(ov::stateData().bProjectChanged);
    // The text field separates its lines with a bare line feed, so the model gets CR LF back when
    // the edited text is stored.
    EXPECT_EQ(ov::mainForm().tNotes.toStdString(), "one\r\ntwo!");
}

} // namespace
