// The start page, the project manager and the defaults dialog, driven through the seams.
#include "ProjectUiFixture.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"

#include "editor/project/ProjectDefaultSettings.h"
#include "editor/ui/project/DlgProjectDefaultSettings.h"
#include "editor/ui/project/ProjectManager.h"
#include "editor/ui/project/StartWindow.h"
#include "platform/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

namespace {

using namespace projectui;
namespace P = orvane::platform;
namespace fs = std::filesystem;
using ov::text::ansi;
using ov::text::nativeOf;

// Gives the list's texts from top to bottom, so that one comparison covers order, count and
// wording; an empty list gives an empty QStringList.
QStringList rowsOf(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Finds the page's widgets by object name. The actions are looked up from popupMenu(), not from
// the window. findChild gives null for a name that doesn't exist, and the tests use the result
// unchecked, so renaming an object in the window means renaming it here too.
class StartPage : public ProjectUiTest {
protected:
    static QListWidget* list(QWidget& w) { return w.findChild<QListWidget*>(q("ListRecentProjects")); }
    static QAction* action(ov::ui::StartWindow& w, const char* name)
    {
        return w.popupMenu()->findChild<QAction*>(QLatin1String(name));
    }
};

// Builds a page for each set of stored files. The array has six places and the ones a case leaves
// out are empty strings. At most four names are listed, without their folders; an empty place is
// skipped and the later ones move up, so One, empty, Three gives two rows. A first entry of
// "(tom)" or "(empty)" hides even a real path in the second place.
TEST_F(StartPage, RecentList)
{
    const struct {
        const char* name;
        std::array<QString, 6> files;
        QStringList rows;
    } cases[] = {
        {"six entries show four",
         {q("C:\\a\\One.ovp"), q("C:\\b\\Two.ovp"), q("C:\\Three.ovp"), q("D:\\Four.ovp"), q("D:\\Five.ovp"),
          q("D:\\Six.ovp")},
         {q("One.ovp"), q("Two.ovp"), q("Three.ovp"), q("Four.ovp")}},
        {"\"(tom)\" first empties the list", {q("(tom)"), q("C:\\Two.ovp")}, {}},
        {"\"(empty)\" first empties the list", {q("(empty)"), q("C:\\Two.ovp")}, {}},
        {"free places add nothing", {q("C:\\One.ovp"), {}, q("C:\\Three.ovp")}, {q("One.ovp"), q("Three.ovp")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ov::editorSettings().aRecentFiles = c.files;
        // The window is built after the settings are filled, and a new one for each case, so that
        // it starts from that case's files. The page is never shown here: the rows and the
        // action's visible flag have to be right without it.
        ov::ui::StartWindow w(&owner);
        EXPECT_EQ(rowsOf(list(w)), c.rows);
        EXPECT_EQ(action(w, "mpRemoveProject")->isVisible(), !c.rows.isEmpty());
    }
}

// Each case makes one choice and then looks at the three things it leaves behind: the command, the
// extra number and whether the page closed. The extra number is the chosen row counted from 1, and
// 0 where no row is involved. Closing the page and clicking an empty place both leave command 0,
// so only the closed flag tells them apart.
TEST_F(StartPage, ChoicesAndRows)
{
    ov::editorSettings().aRecentFiles = {q("C:\\P\\One.ovp"), q("C:\\P\\Two.ovp"), q("C:\\P\\Three.ovp")};
    const struct {
        const char* name;
        std::function<void(ov::ui::StartWindow&)> act;
        qint16 command;
        qint16 extra;
        bool closed;
    } cases[] = {
        {"New Project",
         [](ov::ui::StartWindow& w) { QTest::mouseClick(w.findChild<QLabel*>(q("NewProject")), Qt::LeftButton); }, 101,
         0, true},
        {"Open Project",
         [](ov::ui::StartWindow& w) { QTest::mouseClick(w.findChild<QLabel*>(q("OpenProject")), Qt::LeftButton); }, 102,
         0, true},
        {"User's Guide",
         [](ov::ui::StartWindow& w) { QTest::mouseClick(w.findChild<QLabel*>(q("DocUsersGuide")), Qt::LeftButton); },
         401, 0, true},
        {"Help",
         [](ov::ui::StartWindow& w) { QTest::mouseClick(w.findChild<QLabel*>(q("DocHelpContents")), Qt::LeftButton); },
         402, 0, true},
        {"Close", [](ov::ui::StartWindow& w) { click(w, "CmdClose"); }, 0, 0, true},
        {"left click on the second row",
         [](ov::ui::StartWindow& w) {
             // The clicks aim at quarters of the list's height, one for each of the four possible
             // rows. 3/8 is the middle of the second quarter: in a list 65 high that is y 24,
             // between 16 and 32, so row 2 is expected.
             auto* l = list(w);
             QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(10, l->height() * 3 / 8));
         },
         103, 2, true},
        {"left click in the lowest quarter of three rows",
         [](ov::ui::StartWindow& w) {
             // 7/8 is the middle of the fourth quarter. With three files nothing stands there, so
             // the click must not fall back to the last row, and the page stays open.
             auto* l = list(w);
             QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(10, l->height() * 7 / 8));
         },
         0, 0, false},
        {"popup Open on the third row",
         [](ov::ui::StartWindow& w) {
             // The right button only picks the row and leads to the popup; the command comes from
             // the action triggered afterwards. 5/8 of the height lies in the third quarter, hence
             // the extra number 3. The handler is called directly because it takes just the button
             // and the y position.
             w.ListRecentProjects_MouseUp(Qt::RightButton, list(w)->height() * 5 / 8);
             action(w, "mpOpenProject")->trigger();
         },
         103, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ov::ui::StartWindow w(&owner);
        w.show();
        c.act(w);
        EXPECT_EQ(w.iUserCommand, c.command);
        EXPECT_EQ(w.iExtraInfo, c.extra);
        EXPECT_EQ(w.isVisible(), !c.closed);
        // A popup opened by the case must not stay up into the next one.
        w.popupMenu()->hide();
    }
}

// The link under the mouse turns to the lighter blue while another keeps its dark blue. Moving
// over the frame around the links has to give the dark colour back.
TEST_F(StartPage, HoverColours)
{
    ov::ui::StartWindow w(&owner);
    w.show();
    auto* link = w.findChild<QLabel*>(q("OpenProject"));
    auto* other = w.findChild<QLabel*>(q("NewProject"));
    QTest::mouseMove(link, QPoint(5, 5));
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(40, 40, 255));
    EXPECT_EQ(other->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // The move is sent straight to the frame and handled before sendEvent returns, so the colour
    // can be checked at once and the real pointer position plays no part.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.findChild<QWidget*>(q("FrameProject")), &move);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

// Removes the first row twice at the same y. 2 lies in the top quarter, and once One.ovp is gone
// Two.ovp has moved up there, so the second round empties the list. The right click by itself sets
// no command, and with no rows left the remove action is hidden again.
TEST_F(StartPage, RemoveProject)
{
    ov::editorSettings().aRecentFiles = {q("C:\\P\\One.ovp"), q("C:\\P\\Two.ovp")};
    ov::ui::StartWindow w(&owner);
    w.show();
    for (const char* expected : {"Two.ovp", ""}) {
        w.ListRecentProjects_MouseUp(Qt::RightButton, 2);
        EXPECT_EQ(w.iUserCommand, 0);
        action(w, "mpRemoveProject")->trigger();
        EXPECT_EQ(rowsOf(list(w)).join(u','), q(expected).isEmpty() ? QString() : q(expected));
        w.popupMenu()->hide();
    }
    EXPECT_FALSE(action(w, "mpRemoveProject")->isVisible());
    EXPECT_TRUE(w.isVisible()) << "the page stays open";
}

// The list is squeezed to 40 after the constructor has run, so it is showing the window that has
// to raise it. The expected height is 980 divided by 15 and rounded: 987 / 15 in whole numbers is
// 65.
TEST_F(StartPage, LowListIsMadeHigher)
{
    ov::ui::StartWindow w(&owner);
    list(w)->resize(list(w)->width(), 40);
    w.show();
    EXPECT_EQ(list(w)->height(), (980 + 7) / 15);
}

// Runs the page through MainForm::ShowStartWindow. The callbacks in windows are stored under a
// window's name and make the choice in it, and shown collects the windows that came up: two where
// the page leads on to the new-project wizard, otherwise just the page. The recent project has to
// be the last case, since the checks after the loop read what it leaves behind and a further round
// would reset the project.
TEST_F(StartPage, MainWindowActsOnTheChoice)
{
    const QString two = projectFile("SP/Two.ovp", "Two");
    ov::editorSettings().aRecentFiles = {q("C:\\Gone\\One.ovp"), two};
    const struct {
        const char* name;
        std::function<void(QDialog&)> choose;
        const char* nextWindow;
    } cases[] = {
        {"New", [](QDialog& d) { QTest::mouseClick(d.findChild<QLabel*>(q("NewProject")), Qt::LeftButton); },
         "DlgNewProject"},
        {"Open", [](QDialog& d) { QTest::mouseClick(d.findChild<QLabel*>(q("OpenProject")), Qt::LeftButton); },
         nullptr},
        {"Help", [](QDialog& d) { QTest::mouseClick(d.findChild<QLabel*>(q("DocHelpContents")), Qt::LeftButton); },
         nullptr},
        {"second recent project",
         [](QDialog& d) {
             static_cast<ov::ui::StartWindow&>(d).ListRecentProjects_MouseUp(Qt::LeftButton, list(d)->height() * 3 / 8);
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ov::MainForm::ResetProjectToDefaults();
        ov::stateData().bProjectChanged = true; // no save question for the page's choices
        shown.clear();
        box.messages.clear();
        pickerTitles.clear();
        windows["StartWindow"] = c.choose;
        windows["DlgNewProject"] = [](QDialog& d) { click(d, "cmdCancel"); };
        ov::MainForm::ShowStartWindow(&owner, false);
        // Only the title is compared, so messages with another title don't fail the case.
        for (const auto& m : box.messages)
            EXPECT_NE(m.title, "Tarnwick Orvane") << "no save question: " << m.text;
        EXPECT_EQ(shown.size(), c.nextWindow ? 2u : 1u);
    }
    // pickerTitles is cleared in every round, so this speaks for the last case alone: a recent
    // project opens without asking for a file. helps is not cleared and counts over all the cases,
    // of which one asks for help.
    EXPECT_EQ(pickerTitles.size(), 0u);
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(ov::stateData().sProjectFilePath, two);

    shown.clear();
    // The setting and the second argument each suppress the page on their own. They are tried one
    // at a time, with the setting put back to false before the argument is true, so that neither
    // covers for the other.
    ov::editorSettings().bDontShowStartWindow = true;
    ov::MainForm::ShowStartWindow(&owner, false);
    ov::editorSettings().bDontShowStartWindow = false;
    ov::MainForm::ShowStartWindow(&owner, true);
    EXPECT_TRUE(shown.empty());
}

// Gives each test a list file with three entries, of which the middle one names a project that
// doesn't exist. The order in the file (Alpha, Gone, beta) differs from the order by date, so a
// window that merely copied the file would be noticed.
class ProjectManagerWindow : public ProjectUiTest {
protected:
    void SetUp() override
    {
        // The base comes first: the settings path and the project folder used below are read after
        // it has set up.
        ProjectUiTest::SetUp();
        listFile = nativeOf(ov::editorSettings().sProjectManagerIniFile);
        alpha = projectFile("PM/Alpha.ovp", "Alpha", 4);
        beta = projectFile("PM/beta.ovp", "beta", 5);
        gone = folder("PM") + q("\\Gone.ovp");
        // Two days back makes Alpha clearly the older file. Both were written moments ago, and
        // their own times could be too close to give a certain order.
        fs::last_write_time(nativeOf(alpha), fs::file_time_type::clock::now() - std::chrono::hours(48));
        orvane::test::writeFile(listFile, "[ProjectManager]\r\nProjectFiles=3\r\nPF1=" + ansi(alpha) +
                                              "\r\nPF2=" + ansi(gone) + "\r\nPF3=" + ansi(beta) + "\r\n");
    }
    static QTreeWidget* tree(QDialog& d) { return d.findChild<QTreeWidget*>(q("ListViewProjects")); }
    static QStringList names(QDialog& d)
    {
        QStringList out;
        for (int i = 0; i < tree(d)->topLevelItemCount(); ++i)
            out << tree(d)->topLevelItem(i)->text(0);
        return out;
    }
    std::string listFile;
    QString alpha, beta, gone;
};

// Closing with the button stores the list as shown: by date, without the vanished file. The media
// numbers given in SetUp come back as words, 5 for beta as USB and 4 for Alpha as Internet.
TEST_F(ProjectManagerWindow, CloseWritesTheList)
{
    QStringList seen;
    windows["ProjectManager"] = [&](QDialog& d) {
        seen = names(d);
        EXPECT_EQ(tree(d)->currentItem(), tree(d)->topLevelItem(0));
        EXPECT_EQ(tree(d)->topLevelItem(0)->text(2), q("USB"));
        EXPECT_EQ(tree(d)->topLevelItem(1)->text(2), q("Internet"));
        auto* close = d.findChild<QPushButton*>(q("cmdOK"));
        // Enter must reach Close even after another button had the focus, which is why the others
        // must not be autoDefault.
        EXPECT_TRUE(close->isDefault());
        for (const char* other : {"cmdOpen", "cmdAddProject", "cmdDeleteProject", "cmdMoreInfo"})
            EXPECT_FALSE(d.findChild<QPushButton*>(QLatin1String(other))->autoDefault()) << other;
        click(d, "cmdOK");
    };
    ov::MainForm::OpenProjectManager(&owner);
    EXPECT_EQ(seen, (QStringList{q("beta"), q("Alpha")})) << "the vanished file left out, newest first";
    // Only the count and the entries up to it are rewritten. Two projects remain, so PF1 and PF2
    // change while the old PF3 line stays in the file, beyond ProjectFiles=2.
    EXPECT_EQ(orvane::test::readFile(listFile), "[ProjectManager]\r\nProjectFiles=2\r\nPF1=" + ansi(beta) +
                                                    "\r\nPF2=" + ansi(alpha) + "\r\nPF3=" + ansi(beta) + "\r\n");
    EXPECT_EQ(ov::stateData().sProjectFilePath, q("noname")) << "Close opens nothing";
}

// Checks the columns in front of ColPath, which alone may run out of view: each has to end inside
// the viewport and be wider than its longest text. The widths are measured in the list's own font,
// so the test holds for whatever font is installed.
TEST_F(ProjectManagerWindow, EveryColumnUpToTheDateShowsWhole)
{
    windows["ProjectManager"] = [&](QDialog& d) {
        QTreeWidget& list = *tree(d);
        const QFontMetrics metrics(list.font());
        const int visible = list.viewport()->width();
        for (int column = 0; column < ov::ProjectManager::ColPath; ++column) {
            const int right = list.header()->sectionPosition(column) + list.header()->sectionSize(column);
            EXPECT_LE(right, visible) << "column " << column << " runs past the list's edge";
            for (int row = 0; row < list.topLevelItemCount(); ++row)
                EXPECT_GT(list.header()->sectionSize(column),
                          metrics.horizontalAdvance(list.topLevelItem(row)->text(column)))
                    << "column " << column << " cuts " << list.topLevelItem(row)->text(column).toStdString();
        }
        click(d, "cmdOK");
    };
    ov::MainForm::OpenProjectManager(&owner);
}

// Adds the current project, whose path and name are set before each click. The refused cases come
// first and must leave the row count as it was. The upper-case path shows that paths are compared
// without regard to case. Gamma.ovp is never written to disk here, yet it is added from the
// project in memory.
TEST_F(ProjectManagerWindow, AddingSortingAndTitleBarClose)
{
    const std::string before = orvane::test::readFile(listFile);
    const struct {
        const char* name;
        QString path;
        const char* projectName;
        const char* message; // nullptr: added
    } adds[] = {
        {"never saved", q("noname"), "X",
         "Before you add a project to the project manager you must save the project on your harddisk!"},
        {"no name", alpha, "", "Before you add a project to the project manager you must specify a project name!"},
        {"already listed (other case)", alpha.toUpper(), "Alpha", "The project file has already been added!"},
        {"added", folder("PM") + q("\\Gamma.ovp"), "Gamma", nullptr},
    };
    QStringList afterSize, afterName;
    windows["ProjectManager"] = [&](QDialog& d) {
        for (const auto& a : adds) {
            SCOPED_TRACE(a.name);
            ov::stateData().sProjectFilePath = a.path;
            ov::mainForm().tProjectName = q(a.projectName);
            box.messages.clear();
            const int rows = tree(d)->topLevelItemCount();
            click(d, "cmdAddProject");
            if (a.message) {
                ASSERT_EQ(box.messages.size(), 1u);
                EXPECT_EQ(box.messages[0].text, a.message);
                EXPECT_EQ(box.messages[0].title, "Information");
                EXPECT_EQ(tree(d)->topLevelItemCount(), rows);
            } else {
                EXPECT_TRUE(box.messages.empty());
                EXPECT_EQ(tree(d)->topLevelItemCount(), rows + 1);
            }
        }
        // The header's signal is raised directly, which needs no mouse position. The order stays
        // by date with the new row at the end: beta, Alpha, Gamma.
        tree(d)->header()->sectionClicked(4); // "Size (MB)" does not sort
        afterSize = names(d);
        // Names sort without regard to case: Alpha, beta, Gamma. A plain comparison of characters
        // would put beta last, which is why that project is written in lower case.
        tree(d)->header()->sectionClicked(0);
        afterName = names(d);
        // Unlike cmdOK this writes nothing, so the file keeps even the entry of the vanished
        // project, along with its count of three.
        d.reject(); // the title-bar close
    };
    ov::MainForm::OpenProjectManager(&owner);
    EXPECT_EQ(afterSize, (QStringList{q("beta"), q("Alpha"), q("Gamma")}));
    EXPECT_EQ(afterName, (QStringList{q("Alpha"), q("beta"), q("Gamma")}));
    EXPECT_EQ(orvane::test::readFile(listFile), before) << "nothing of the visit is kept";
}

// beta is both the first, selected row and the project in memory. Its company was changed in
// memory only, so seeing that text in the details window shows that an open project is described
// from memory and not from its file.
TEST_F(ProjectManagerWindow, RemoveAndMoreInfo)
{
    ov::stateData().sProjectFilePath = beta;
    ov::optionsData().sCompanyName = q("Firm in memory");
    QString company, path;
    windows["PMMoreInfo"] = [&](QDialog& d) {
        company = d.findChild<QLabel*>(q("labCompany"))->text();
        path = d.findChild<QLabel*>(q("labPath"))->text();
        click(d, "CmdOK");
    };
    QStringList after;
    windows["ProjectManager"] = [&](QDialog& d) {
        auto& pm = static_cast<ov::ui::ProjectManager&>(d);
        pm.popupMenu()->findChild<QAction*>(q("mPMMoreInfo"))->trigger();
        // The answers are used in order: the button's question gets No and keeps the row, the
        // menu's question gets Yes and removes it. Two messages therefore also prove that both
        // ways ask.
        box.answers = {P::IdNo, P::IdYes};
        click(d, "cmdDeleteProject");
        pm.popupMenu()->findChild<QAction*>(q("mPMDeleteProject"))->trigger();
        after = names(d);
        click(d, "cmdOK");
    };
    ov::MainForm::OpenProjectManager(&owner);
    EXPECT_EQ(company, q("Firm in memory"));
    EXPECT_EQ(path, beta);
    ASSERT_EQ(box.messages.size(), 2u);
    EXPECT_EQ(box.messages[0].text, "Do you want to remove the selected project file from the project manager list?");
    EXPECT_EQ(box.messages[0].title, "beta");
    EXPECT_EQ(after, QStringList{q("Alpha")});
    EXPECT_TRUE(fs::exists(nativeOf(beta))) << "the file itself stays";
}

// Opening a project replaces the current one, so unsaved changes raise the question first. Cancel
// leaves the name Current and the changed flag set; No loads Alpha and clears the flag.
TEST_F(ProjectManagerWindow, OpeningAskTheSaveQuestionAfterWritingTheList)
{
    const struct {
        const char* name;
        int answer;
        bool opens;
        std::function<void(QDialog&)> choose;
    } cases[] = {
        {"Open, Cancel keeps the current project", P::IdCancel, false, [](QDialog& d) { click(d, "cmdOpen"); }},
        {"double click, No opens the chosen one", P::IdNo, true,
         [](QDialog& d) { emit tree(d)->itemDoubleClicked(tree(d)->topLevelItem(0), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each round, then given a name of its own, so that the name afterwards tells
        // which project is in memory.
        ov::MainForm::ResetProjectToDefaults();
        ov::mainForm().tProjectName = q("Current");
        ov::stateData().bProjectChanged = true;
        fs::remove(listFile);
        orvane::test::writeFile(listFile, "[ProjectManager]\r\nProjectFiles=1\r\nPF1=" + ansi(alpha) + "\r\n");
        box.answers = {c.answer};
        windows["ProjectManager"] = c.choose;
        ov::MainForm::OpenProjectManager(&owner);
        ASSERT_FALSE(box.messages.empty());
        EXPECT_EQ(box.messages.front().text, "Some settings have been changed. Do you want to save them?");
        EXPECT_NE(orvane::test::readFile(listFile).find("ProjectFiles=1\r\nPF1="), std::string::npos);
        EXPECT_EQ(ov::mainForm().tProjectName, c.opens ? q("Alpha") : q("Current"));
        EXPECT_EQ(ov::stateData().bProjectChanged, !c.opens);
    }
}

// Takes the defaults through the dialog three times: cancelled, accepted, and with values that
// don't fit its lists. The callbacks keep what they saw in locals, because the dialog is only
// there while EditProjectDefaultSettings runs; that returns true for OK and false for Cancel.
TEST_F(ProjectUiTest, DefaultSettingsRoundTrip)
{
    const QString languages = folder("Lang");
    // Endings in three spellings and one text file: the list must take .lng in any case and leave
    // Readme.txt out. german.lng between the other two shows that case doesn't count in the order
    // either.
    for (const char* name : {"ENGLISH.LNG", "german.lng", "Readme.txt", "Swedish.Lng"})
        orvane::test::writeFile(nativeOf(languages + q("\\") + q(name)), "x");
    ov::editorPaths().sLanguageFilesDir = languages;
    // The language differs in case from the file on disk. The dialog has to find it all the same
    // and show the file's own spelling, german.lng.
    ov::projectDefaults() = ov::ProjectDefaults{3, 1, 10, 2, 1, 1, 0, 1, 0, 2, q("GERMAN.LNG")};
    ov::ProjectDefaultSettings::WriteDefaultSettingsFile();
    const std::string file = orvane::test::readFile(nativeOf(ov::ProjectDefaultSettings::GetDefaultSettingsFilePath()));

    QStringList languageItems;
    QString selectedLanguage, os, net;
    windows["DlgProjectDefaultSettings"] = [&](QDialog& d) {
        auto* language = d.findChild<QComboBox*>(q("cbLanguage"));
        for (int i = 0; i < language->count(); ++i)
            languageItems << language->itemText(i);
        selectedLanguage = language->currentText();
        os = d.findChild<QComboBox*>(q("cbOS"))->currentText();
        net = d.findChild<QComboBox*>(q("cbNET"))->currentText();
        click(d, "cmdCancel");
    };
    EXPECT_FALSE(ov::ui::EditProjectDefaultSettings(&owner));
    EXPECT_EQ(languageItems, (QStringList{q("ENGLISH.LNG"), q("german.lng"), q("Swedish.Lng")}));
    EXPECT_EQ(selectedLanguage, q("german.lng"));
    EXPECT_EQ(os, q("Windows Vista"));
    EXPECT_EQ(net, q(".NET Framework version 4.6.1"));
    // Cancel must leave the file the same byte for byte.
    EXPECT_EQ(orvane::test::readFile(nativeOf(ov::ProjectDefaultSettings::GetDefaultSettingsFilePath())), file);

    // Changes three values, and expected below differs from the first set in just these: the first
    // number goes from 3 to 6, the ninth from 0 to 1, and the language to index 2, Swedish.Lng.
    // The rest has to come through the dialog unchanged.
    windows["DlgProjectDefaultSettings"] = [](QDialog& d) {
        d.findChild<QComboBox*>(q("cbOS"))->setCurrentIndex(6);
        d.findChild<QCheckBox*>(q("cUSBToken"))->click();
        d.findChild<QComboBox*>(q("cbLanguage"))->setCurrentIndex(2);
        click(d, "cmdOK");
    };
    EXPECT_TRUE(ov::ui::EditProjectDefaultSettings(&owner));
    ov::ProjectDefaults expected{6, 1, 10, 2, 1, 1, 0, 1, 1, 2, q("Swedish.Lng")};
    EXPECT_EQ(ov::projectDefaults(), expected);
    // The values in memory are cleared first, so equal values afterwards can only have come from
    // the file.
    ov::ProjectDefaultSettings::ClearDefaultSettings();
    ov::ProjectDefaultSettings::ReadDefaultSettingsFile();
    EXPECT_EQ(ov::projectDefaults(), expected) << "written and read back";

    // No default language: the current project's file is selected; a number outside its list
    // shows the first item.
    ov::projectDefaults() = ov::ProjectDefaults{9, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}};
    ov::optionsData().sLanguageFile = q("english.lng");
    windows["DlgProjectDefaultSettings"] = [&](QDialog& d) {
        selectedLanguage = d.findChild<QComboBox*>(q("cbLanguage"))->currentText();
        os = d.findChild<QComboBox*>(q("cbOS"))->currentText();
        click(d, "cmdCancel");
    };
    ov::ui::EditProjectDefaultSettings(&owner);
    EXPECT_EQ(selectedLanguage, q("ENGLISH.LNG"));
    EXPECT_EQ(os, q("Don't check minimum"));
    // The empty default was filled from the project, in the project's spelling and not in that of
    // the file shown in the list.
    EXPECT_EQ(ov::projectDefaults().sDefaultLanguageFile, q("english.lng")) << "kept also when cancelled";
}

} // namespace
