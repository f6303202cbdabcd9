// The editor's main window with every area put in as ov puts it in, driven offscreen by command
// ids and object names; every modal window, picker and message is answered through the seam.
#include "editor/app/EditorAreas.h"
#include "editor/builder/BatchBuild.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/shell/CommandTable.h"
#include "editor/ui/contents/ListViewFiles.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/shell/DlgEditorOptions.h"
#include "editor/ui/shell/EditorServices.h"
#include "editor/ui/shell/MainForm.h"
#include "platform/Messages.h"
#include "platform/Prefix.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include "controls/glowkey/VIDoziza.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;
namespace P = orvane::platform;
using ov::ui::CommonDialogs;
using ov::ui::MainForm;
namespace Seam = ov::ui::CommonDialogSeam;

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

template <typename T = QWidget> T& child(QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(S(name));
    if (!found) throw std::runtime_error(std::string("no widget ") + name);
    return *found;
}

QString windowsPath(const fs::path& native) { return ov::text::windowsPathOf(native); }

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        uitest::app();
        fs::create_directories(P::platformIniPath().parent_path());
        orvane::test::writeFile(P::platformIniPath(),
                                "[Display]\nWidth = 1920\nHeight = 1080\nDpi = 96\nCaptionHeight = 22\n");
        ov::BatchBuild::setCommandLine({});
        m_previousExit = MainForm::setExitHandler([this](int code) { exitCodes.push_back(code); });
        m_previousModal = ov::ui::DialogSeam::setModalHandler([this](QDialog& dialog) {
            const QString name = dialog.objectName();
            modals.push_back(name);
            if (const auto handler = onModal.value(name)) handler(dialog);
            if (dialog.isVisible() || !dialog.result()) dialog.reject();
        });
        m_previousPicker = Seam::setHandler([this](Seam::Kind kind, CommonDialogs& dialog) {
            pickers.push_back(kind);
            if (pickerAnswers.empty()) return false;
            dialog.FileName = pickerAnswers.front();
            pickerAnswers.erase(pickerAnswers.begin());
            return !dialog.FileName.isEmpty();
        });
        projectA = copyExample("A.ovp");
        projectB = copyExample("B.ovp");
    }
    void TearDown() override
    {
        window.reset();
        MainForm::setExitHandler(m_previousExit);
        ov::ui::DialogSeam::setModalHandler(m_previousModal);
        Seam::setHandler(m_previousPicker);
        ov::BatchBuild::setCommandLine({});
    }

    static fs::path copyExample(const char* name)
    {
        const fs::path target = orvane::test::testDir() / "projects" / name;
        fs::create_directories(target.parent_path());
        fs::copy_file(orvane::test::sourceDir() / "examples/hello/Hello.ovp", target,
                      fs::copy_options::overwrite_existing);
        return target;
    }

    // The window as ov builds it, after its start-up timers (the start page is answered).
    MainForm& start(const QStringList& commandLine = {})
    {
        ov::BatchBuild::setCommandLine(commandLine);
        window = std::make_unique<MainForm>();
        ov::app::installEditorAreas(*window);
        EXPECT_TRUE(QTest::qWaitFor([this] { return window->startupComplete(); }, 5000));
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        modals.clear();
        return *window;
    }

    void selectTab(int tab)
    {
        window->SelectTab(tab);
        QCoreApplication::processEvents();
    }

    QString recentCaption(int id) const { return window->menuAction(id)->text(); }

    std::unique_ptr<MainForm> window;
    uitest::ScriptedMessages messages;
    std::vector<int> exitCodes;
    QStringList modals;
    QMap<QString, std::function<void(QDialog&)>> onModal;
    std::vector<Seam::Kind> pickers;
    std::vector<QString> pickerAnswers;
    fs::path projectA, projectB;

private:
    MainForm::ExitHandler m_previousExit;
    ov::ui::DialogSeam::ModalHandler m_previousModal;
    Seam::Handler m_previousPicker;
};

TEST_F(MainWindowTest, EachAreasPageIsOnItsTabAndShowsTheLoadedProject)
{
    MainForm& w = start({QString::fromStdString(projectA.string())});
    EXPECT_EQ(w.windowTitle().toStdString(), "Tarnwick Orvane - [A.ovp]");
    auto& tabs = child<QTabWidget>(w, "AppMainTab");
    const struct {
        int tab;
        const char* page;
        std::function<bool(QWidget& page)> showsProject;
    } cases[] = {
        {1, "DesignView",
         [](QWidget& page) {
             const QWidget& canvas = child(page, "colorblendBackground");
             return canvas.isVisible() && canvas.width() > 100 && canvas.height() > 100;
         }},
        {2, "DialogBoxesPage", [](QWidget& page) { return child<QCheckBox>(page, "cWelcomeDlg").isChecked(); }},
        {3, "RegistryPage",
         [](QWidget& page) {
             return child<QPlainTextEdit>(page, "editRegistryList")
                 .toPlainText()
                 .contains(S("Greeting=\"Hello, world\""));
         }},
        {4, "IniFilesPage",
         [](QWidget& page) {
             return child<QPlainTextEdit>(page, "editINIList").toPlainText().contains(S("%DESTDIR\\HELLO.INI"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // Pages not shown at start are made when their tab is first shown.
        selectTab(c.tab);
        ASSERT_NE(w.page(c.tab), nullptr);
        QWidget* page = w.page(c.tab)->widget();
        EXPECT_EQ(page->objectName().toStdString(), c.page);
        EXPECT_TRUE(tabs.widget(c.tab)->isAncestorOf(page));
        EXPECT_TRUE(page->isVisible());
        // A page shown for the first time may take a layout pass or two to get its size.
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.showsProject(*page); }, 5000));
    }
    // Leaving the design tab hides its boxes; the name row shows the project on tab 0.
    selectTab(0);
    EXPECT_EQ(child<QLineEdit>(w, "tProjectName").text().toStdString(), "Hello");
    EXPECT_EQ(child<QLineEdit>(w, "tDestinationDirectory").text().toStdString(), "%PROGRAMFILES\\Hello");
}

TEST_F(MainWindowTest, EveryCommandOfTheTableHasExactlyOneHandler)
{
    MainForm& w = start();
    ov::ui::installEditorServices(w); // as ov does, after the areas
    for (int id : ov::shell::commandIds())
        EXPECT_TRUE(w.commands().hasHandler(id)) << id;
    // No area offered a second handler for an id another had taken.
    EXPECT_EQ(w.commands().refusedIds(), QList<int>());
}

TEST_F(MainWindowTest, OpenSaveRecentEntriesAndNewGoThroughTheSeam)
{
    MainForm& w = start();
    pickerAnswers = {windowsPath(projectA)};
    w.raiseCommand(102);
    pickerAnswers = {windowsPath(projectB)};
    w.raiseCommand(102);
    EXPECT_EQ(w.windowTitle().toStdString(), "Tarnwick Orvane - [B.ovp]");
    EXPECT_EQ(recentCaption(291).toStdString(), "B.ovp");
    EXPECT_EQ(recentCaption(292).toStdString(), "A.ovp");
    EXPECT_TRUE(w.menuAction(292)->isVisible());

    // Typing changes the project; Save writes it where it came from, without a picker.
    auto& name = child<QLineEdit>(w, "tProjectName");
    name.setFocus();
    QTest::keyClicks(&name, S(" Two"));
    EXPECT_TRUE(ov::stateData().bProjectChanged);
    pickers.clear();
    w.raiseCommand(103);
    EXPECT_TRUE(pickers.empty());
    EXPECT_FALSE(ov::stateData().bProjectChanged);
    EXPECT_NE(orvane::test::readFile(projectB).find("ProjectName = Hello Two"), std::string::npos);

    // The second recent entry opens A and moves it first.
    w.raiseCommand(292);
    EXPECT_EQ(w.windowTitle().toStdString(), "Tarnwick Orvane - [A.ovp]");
    EXPECT_EQ(name.text().toStdString(), "Hello");
    EXPECT_EQ(recentCaption(291).toStdString(), "A.ovp");

    // A vanished entry says so and changes nothing.
    fs::remove(projectB);
    messages.messages.clear();
    w.raiseCommand(292);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Can not open '" + windowsPath(projectB).toStdString() + "'!");
    EXPECT_EQ(w.windowTitle().toStdString(), "Tarnwick Orvane - [A.ovp]");

    // New through the wizard: an Internet package, the name row reset.
    onModal[S("DlgNewProject")] = [](QDialog& d) {
        child<QRadioButton>(d, "oInternet").setChecked(true);
        child<QAbstractButton>(d, "cmdNewProject").click();
    };
    w.raiseCommand(101);
    EXPECT_TRUE(modals.contains(S("DlgNewProject")));
    EXPECT_EQ(ov::stateData().iTargetMedia, 4);
    EXPECT_FALSE(ov::stateData().bProjectChanged);
    EXPECT_NE(name.text().toStdString(), "Hello");
}

TEST_F(MainWindowTest, ClosingAsksToSaveAChangedProject)
{
    const struct {
        const char* what;
        bool named; // the project has a file; else "noname" goes to Save as
        int answer; // to "save changes?"
        bool exits;
        bool savedToDisk;
    } cases[] = {
        {"Yes saves and closes", true, P::IdYes, true, true},
        {"No closes without saving", true, P::IdNo, true, false},
        {"Cancel keeps the window", true, P::IdCancel, false, false},
        {"Yes on noname with Save as cancelled keeps the window", false, P::IdYes, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        copyExample("A.ovp");
        MainForm& w = start(c.named ? QStringList{QString::fromStdString(projectA.string())} : QStringList{});
        auto& name = child<QLineEdit>(w, "tProjectName");
        name.setFocus();
        QTest::keyClicks(&name, S(" changed"));
        ASSERT_TRUE(ov::stateData().bProjectChanged);
        exitCodes.clear();
        messages.messages.clear();
        messages.answers = {c.answer};
        pickerAnswers.clear();
        w.raiseCommand(112);
        ASSERT_FALSE(messages.messages.empty());
        EXPECT_EQ(exitCodes.size(), c.exits ? 1u : 0u);
        EXPECT_EQ(w.isVisible(), !c.exits);
        EXPECT_EQ(orvane::test::readFile(projectA).find("Hello changed") != std::string::npos, c.savedToDisk);
        EXPECT_EQ(ov::stateData().bProjectChanged, !c.savedToDisk);
        window.reset();
    }
}

TEST_F(MainWindowTest, CommandsOpenTheirAreasDialogs)
{
    MainForm& w = start();
    // The build dialog's "&Options..." opens the same Setup options as 138.
    onModal[S("DlgCreate")] = [](QDialog& d) { child<QAbstractButton>(d, "cmdOptions").click(); };
    const struct {
        int id;
        QStringList opened;
    } cases[] = {
        {138, {S("DlgInstallOptions")}}, {108, {S("DlgCreate"), S("DlgInstallOptions")}},
        {141, {S("DlgShowDocAfter")}},   {142, {S("DlgRunScript")}},
        {122, {S("DlgRegisterFiles")}},  {125, {S("DlgDesBackground")}},
        {132, {S("DlgDesLogotype")}},    {133, {S("DlgDesPercentGauge")}},
        {134, {S("DlgSound")}},          {159, {S("DlgDesWindow")}},
        {126, {S("DlgDesTitle")}},       {127, {S("DlgUnderline")}},
        {128, {S("DlgDesTextbox")}},     {129, {S("DlgDesRTFbox")}},
        {130, {S("DlgDesPictures")}},    {131, {S("DlgDesPicturesAnim")}},
        {135, {S("DlgDesOverview")}},    {140, {S("DlgRunAppAfter")}},
        {144, {S("DlgVariables")}},      {202, {S("DlgImportVB6Project")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        modals.clear();
        w.raiseCommand(c.id);
        EXPECT_EQ(modals.join(u' ').toStdString(), c.opened.join(u' ').toStdString());
    }
}

TEST_F(MainWindowTest, DialogBoxButtonsOpenTheirEditors)
{
    MainForm& w = start();
    selectTab(2);
    const struct {
        const char* button;
        const char* editor;
    } cases[] = {
        {"cmdWelcomeDlg", "DlgGeneral"},         {"cmdGeneralInfoDlg", "DlgGeneral"},
        {"cmdLicenseInfoDlg", "DlgLicenseInfo"}, {"cmdLicenseInfoRtfDlg", "DlgLicenseInfoRtf"},
        {"cmdUninstallation", "DlgUninstall"},   {"cmdPasswordDlg", "DlgPassword"},
        {"cmdNameCompanyDlg", "DlgNameCompany"}, {"cmdUserOptions", "DlgUserOptions"},
        {"cmdDestDirDlg", "DlgDestDirDlg"},      {"cmdDestDriveDlg", "DlgDestDriveDlg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        modals.clear();
        QWidget& button = child(*w.page(2)->widget(), c.button);
        ASSERT_TRUE(button.isVisible());
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(modals.join(u' ').toStdString(), c.editor);
    }
}

TEST_F(MainWindowTest, TheMainFolderButtonOffersItsSuggestions)
{
    MainForm& w = start();
    auto& button = child<QAbstractButton>(w, "CmdMainFolderSuggestions");
    ASSERT_TRUE(button.isEnabled());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(modals.join(u' ').toStdString(), "DlgMainFolderSuggestions");
}

TEST_F(MainWindowTest, ImportIniFileAddsItToTheIniTabOnly)
{
    const fs::path ini = orvane::test::writeFile("Extra.ini", "[Colours]\r\nBack=Blue\r\n");
    MainForm& w = start();
    auto& editor = child<QPlainTextEdit>(*w.page(4)->widget(), "editINIList");
    // Elsewhere the command asks for nothing.
    selectTab(3);
    pickerAnswers = {windowsPath(ini)};
    w.raiseCommand(107);
    EXPECT_TRUE(pickers.empty());
    selectTab(4);
    w.raiseCommand(107);
    ASSERT_EQ(pickers.size(), 1u);
    EXPECT_TRUE(editor.toPlainText().contains(S("Back=Blue")));
    EXPECT_TRUE(ov::mainForm().editINIList.contains(S("Back=Blue")));
    EXPECT_TRUE(ov::stateData().bProjectChanged);
}

TEST_F(MainWindowTest, EditCommandsActOnTheCurrentTextEditorOnly)
{
    MainForm& w = start();
    const std::pair<int, const char*> editors[] = {{3, "editRegistryList"}, {4, "editINIList"}};
    for (const auto& [tab, name] : editors) {
        SCOPED_TRACE(name);
        auto& editor = child<QPlainTextEdit>(*w.page(tab)->widget(), name);
        auto& other =
            child<QPlainTextEdit>(*w.page(tab == 3 ? 4 : 3)->widget(), tab == 3 ? "editINIList" : "editRegistryList");
        selectTab(tab);
        editor.setFocus();
        editor.setPlainText(S("HKCU\\Key"));
        other.setPlainText(S("untouched"));
        other.selectAll();
        editor.selectAll();
        QApplication::clipboard()->clear();
        const struct {
            int id;
            const char* editorText;
            const char* clipboard;
        } steps[] = {
            {136, "HKCU\\Key", "HKCU\\Key"}, // copy
            {303, "", "HKCU\\Key"},          // cut
            {304, "HKCU\\Key", "HKCU\\Key"}, // undo
            {305, "", "HKCU\\Key"},          // redo
            {137, "HKCU\\Key", "HKCU\\Key"}, // paste
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.id);
            w.raiseCommand(step.id);
            EXPECT_EQ(editor.toPlainText().toStdString(), step.editorText);
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), step.clipboard);
            EXPECT_EQ(other.toPlainText().toStdString(), "untouched");
        }
    }
    // On the design and dialog-box tabs the commands do nothing.
    auto& registry = child<QPlainTextEdit>(*w.page(3)->widget(), "editRegistryList");
    registry.setPlainText(S("kept"));
    registry.selectAll();
    for (int tab : {1, 2}) {
        selectTab(tab);
        for (int id : {303, 137, 304})
            w.raiseCommand(id);
        EXPECT_EQ(registry.toPlainText().toStdString(), "kept");
    }
}

// The source-path and comments columns follow the editor options from their OK on.
TEST_F(MainWindowTest, EditorOptionsShowAndHideTheSourcePathAndCommentsColumns)
{
    MainForm& w = start({QString::fromStdString(projectA.string())});
    auto* list = w.findChild<ov::ui::ListViewFiles*>();
    ASSERT_NE(list, nullptr);
    for (const bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        onModal[S("DlgEditorOptions")] = [on](QDialog& d) {
            child<QCheckBox>(d, "cShowAlsoSourcePathInFileList").setChecked(on);
            child<QCheckBox>(d, "cShowAlsoCommentsInFileList").setChecked(on);
            child<QAbstractButton>(d, "cmdOK").click();
        };
        ov::ui::OpenEditorOptionsDialogBox(w);
        EXPECT_EQ(ov::editorSettings().bShowAlsoSourcePathInFileList, on);
        EXPECT_EQ(list->isColumnHidden(10), !on); // source path
        EXPECT_EQ(list->isColumnHidden(16), !on); // comment
    }
    // Cancel leaves the columns as they are.
    onModal[S("DlgEditorOptions")] = [](QDialog& d) {
        child<QCheckBox>(d, "cShowAlsoSourcePathInFileList").setChecked(false);
        child<QAbstractButton>(d, "cmdCancel").click();
    };
    ov::ui::OpenEditorOptionsDialogBox(w);
    EXPECT_FALSE(list->isColumnHidden(10));
}

// The faces the windows are designed with; each shows as the chosen one.
bool isInterfaceFace(const QString& face)
{
    return face == S("MS Sans Serif") || face == S("Microsoft Sans Serif") || face == S("Tahoma") ||
           face == S("Segoe UI");
}

// Every label and button of the window (not of windows it owns) in the chosen face at 8 points.
// A control drawn in a face of its own (a title, a fixed-width box) keeps it; one in the
// application's default face lost the window's.
std::string controlsNotInFace(QWidget& window, const QString& face)
{
    QStringList wrong;
    const QString appFace = QApplication::font().family();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
        if (w->window() != window.window() || !w->isVisibleTo(&window)) continue;
        const QFont font = w->font();
        if (font.family() != appFace && !isInterfaceFace(font.family())) continue;
        if (font.family() != face || font.pointSizeF() != 8.0)
            wrong << S("%1: %2 %3").arg(w->objectName(), font.family()).arg(font.pointSizeF());
    }
    return wrong.join(S(", ")).toStdString();
}

TEST_F(MainWindowTest, EveryPageAndEveryWindowTheMainWindowOpensShowTheChosenFace)
{
    MainForm& w = start({QString::fromStdString(projectA.string())});
    const QString face = ov::EditorFontHandling::GetSelectedFontName();
    // The start-up choice on a machine with the face installed.
    if (ov::EditorFontHandling::IsFontInstalled(S("MS Sans Serif")) && ov::editorSettings().iSelectedFont == 0) {
        EXPECT_EQ(face, S("MS Sans Serif"));
    }

    // Each shown window is checked, its preview opened from it, and then closed.
    QStringList shown;
    int depth = 0;
    onModal.clear();
    ov::ui::DialogSeam::setModalHandler([&](QDialog& dialog) {
        const QString name = dialog.objectName();
        shown << name;
        EXPECT_EQ(controlsNotInFace(dialog, face), "") << name.toStdString();
        if (depth == 0)
            if (auto* preview = dialog.findChild<QPushButton*>(S("cmdTest")); preview && preview->isEnabled()) {
                ++depth;
                preview->click();
                --depth;
            }
        dialog.reject();
    });
    auto& tabs = child<QTabWidget>(w, "AppMainTab");
    for (int tab = 0; tab < tabs.count(); ++tab) {
        selectTab(tab);
        QWidget& page = *tabs.widget(tab);
        SCOPED_TRACE(page.objectName().toStdString());
        EXPECT_EQ(controlsNotInFace(page, face), "");
        QList<QPointer<QWidget>> buttons;
        for (QWidget* b : page.findChildren<QWidget*>())
            if ((qobject_cast<QPushButton*>(b) || qobject_cast<VIDoziza*>(b)) && b->isVisible() && b->isEnabled())
                buttons << b;
        for (const QPointer<QWidget>& b : buttons) {
            QWidget* const button = b.data();
            if (button == nullptr || !button->isEnabled()) continue;
            if (auto* push = qobject_cast<QPushButton*>(button))
                push->click();
            else if (auto* key = qobject_cast<VIDoziza*>(button))
                key->DoClick();
            QCoreApplication::processEvents();
        }
    }
    // Then every command of the menus, the toolbars and the keys: each window it opens, and the
    // real folder picker, as no answer is set for it. Left out are the commands that open no
    // window of the editor: Exit, the help and web pages (the desktop's browser), the setup
    // screen's preview (the setup engine, a program of its own) and the recent entries.
    selectTab(0);
    const QList<int> noEditorWindow{112, 153, 155, 157, 163, 165, 167, 301};
    for (const int id : ov::shell::commandIds()) {
        if (noEditorWindow.contains(id) || (id > 290 && id < 300) || (id > 890 && id < 900)) continue;
        SCOPED_TRACE(id);
        w.raiseCommand(id);
        QCoreApplication::processEvents();
    }
    // The buttons and commands reached the windows the fault showed in.
    for (const char* name : {"DlgAddRegKey", "DlgGeneral", "DlgLicenseInfoRtf", "InstDlgLicenseInfoRtf",
                             "DlgCompMoreData", "DlgCreate", "DlgTest", "SelectDir"})
        EXPECT_TRUE(shown.contains(S(name))) << name;
}

// At the start size the explanation sits below the nine rows, as wide as they are, all of it
// inside the page.
TEST_F(MainWindowTest, ComponentsExplanationIsBelowTheRowsAndFullyVisible)
{
    MainForm& w = start({QString::fromStdString(projectA.string())});
    w.resize(1041, 817);
    w.show();
    selectTab(5);
    auto& tabs = child<QTabWidget>(w, "AppMainTab");
    QWidget& page = *tabs.currentWidget();
    const QWidget& rows = child(page, "FrameComp");
    const QWidget& info = child(page, "FrameCompInfo");
    ASSERT_TRUE(QTest::qWaitFor([&] { return info.isVisible(); }, 5000));
    EXPECT_GE(info.y(), rows.geometry().bottom());
    EXPECT_EQ(info.x(), rows.x());
    EXPECT_EQ(info.width(), rows.width());
    const QRect inPage(info.mapTo(&page, QPoint(0, 0)), info.size());
    EXPECT_TRUE(page.rect().contains(inPage)) << inPage.bottom() << " " << page.height();
}

} // namespace
