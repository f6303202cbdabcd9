// The run as the end user sees it, driven through the engine's real windows (offscreen, by their
// object names): the Hello package's boxes in order, Back and Cancel, the gauge, and a test run
// that shows everything and copies nothing.
#include "setup-engine/Installer.h"
#include "setup-engine/PreviewHost.h"
#include "setup-engine/screen/RunView.h"

#include "setup-engine/tests/HelloPackage.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using orvane::test::filesBelow;
using orvane::test::readFile;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

// The Hello example's boxes: welcome, destination folder, program group and the closing box.
const char* const HelloBoxes = "[DialogBoxes]\r\nWelcomeDlg = 1\r\nDestinationDlg = 1\r\nProgramGroupDlg = 1\r\n"
                               "InstallCompletedDlg = 1\r\nDlgStyle = 1\r\nDlgColorWhiteBkg = 0\r\n\r\n"
                               "[DialogBoxData]\r\nWelcomeDlgTitle = Welcome to Hello\r\n"
                               "WelcomeDlgText = Hello will be installed.\r\n"
                               "InstallCompleteDlgTitle = Hello is installed\r\n\r\n"
                               "[ProgramGroup]\r\nProgramGroup = Hello\r\n\r\n"
                               "[DesScreen]\r\nDesWidth = 640\r\nDesHeight = 480\r\n\r\n"
                               "[DesTitle]\r\nTitleText = Hello Setup\r\n\r\n";

// What the end user does in a box: the button pressed, after typing into a field.
struct Action {
    // The object name of a child of the box, not its caption. An action of just {"cmdNext"} leaves
    // the other two null, and then nothing is typed.
    const char* button;
    const char* field = nullptr;
    const char* typed = nullptr;
};

// Answers each modal window as it comes: records its object name and caption, then acts.
class EndUser {
public:
    // The run blocks inside its boxes, and the timer fires in their event loops; that is how the
    // answers come. So an EndUser has to be made before run() is called and live until it returns,
    // and two alive at once would compete for the same windows.
    explicit EndUser(std::vector<Action> actions) : m_actions(std::move(actions))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(10);
    }
    std::vector<std::string> seen;
    // The window is already in seen at that moment, so seen.size() is the number of the box now
    // open. Message boxes do not get here.
    std::function<void()> onBox; // called before each box's action

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // The mark keeps a later tick from answering a window that is still closing. It stays on
        // the widget, so a box that comes again has to be a new widget to be answered.
        if (!modal || modal->property("answered").toBool()) return;
        modal->setProperty("answered", true);
        seen.push_back(modal->objectName().toStdString() + " \"" + modal->windowTitle().toStdString() + "\"");
        // Message boxes use up no action, but they are recorded, so one that is not expected makes
        // the comparison of seen fail.
        if (auto* message = qobject_cast<QMessageBox*>(modal)) {
            message->accept();
            return;
        }
        if (onBox) onBox();
        // With no action left the box is rejected, so a run that shows more boxes than planned
        // does not wait forever.
        if (m_next >= m_actions.size()) {
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        // The index moves on before the click, because the click may bring up the next box and
        // with it another look().
        const Action& a = m_actions[m_next++];
        if (a.field) modal->findChild<QLineEdit*>(QString::fromLatin1(a.field))->setText(QString::fromUtf8(a.typed));
        modal->findChild<QAbstractButton*>(QString::fromLatin1(a.button))->click();
    }
    std::vector<Action> m_actions;
    std::size_t m_next = 0;
    QTimer m_timer;
};

class ShownRun : public testing::Test {
protected:
    void SetUp() override
    {
        uitest::app();
        // The hook is static and outlives the test, so TearDown() clears it for the tests that
        // follow.
        ovsetup::ShownRun::setEntryForTests(&ovscreen::openRunView);
        hello::writePackage(package(), hello::files(), 3);
        std::string inf = hello::setupInf(3, hello::files().size());
        // The sections go in front of the end marker. Were the marker absent, find() would give
        // npos and insert() would throw.
        inf.insert(inf.find("-(EOF)-"), HelloBoxes);
        writeFile(package() / "OVSETUP.INF", inf);
    }
    void TearDown() override { ovsetup::ShownRun::setEntryForTests(nullptr); }

    fs::path package() const { return testDir() / "package"; }
    fs::path target() const { return testDir() / "target"; }

    // Clears out first, so a check sees this run alone, and appends the error text at the end, so
    // tests look for errors in out as well. With withTarget false the folder is left to what the
    // destination box holds.
    int run(bool test = false, bool withTarget = true)
    {
        ovsetup::Options o;
        o.test = test;
        if (withTarget) o.target = target();
        o.packageFolders = {package()};
        out.str({});
        std::ostringstream err;
        const int code = ovsetup::run(o, out, err);
        out << err.str();
        return code;
    }
    std::ostringstream out;
};

// Two boxes share InstDlgGeneral and two share InstDlgDestDir, so the caption has to be part of
// what is compared.
const std::string Welcome = "InstDlgGeneral \"Welcome to Hello\"";
const std::string Destination = "InstDlgDestDir \"Destination Folder\"";
const std::string ProgramGroup = "InstDlgDestDir \"Program Group\"";
const std::string Completed = "InstDlgGeneral \"Hello is installed\"";

} // namespace

// Cancel and the final Close have the same button name, cmdClose: on the closing box it gives 0,
// on an earlier one 1. In the Back case six actions meet six boxes, as Welcome and Destination
// come twice.
TEST_F(ShownRun, TheHelloBoxesComeInOrderAndBackNextAndCancelWork)
{
    struct Case {
        const char* name;
        std::vector<Action> actions;
        std::vector<std::string> seen;
        int exitCode;
    } cases[] = {
        {"Next through every box",
         {{"cmdNext"}, {"cmdNext"}, {"cmdNext"}, {"cmdClose"}},
         {Welcome, Destination, ProgramGroup, Completed},
         0},
        {"Back from the destination folder",
         {{"cmdNext"}, {"cmdPrev"}, {"cmdNext"}, {"cmdNext"}, {"cmdNext"}, {"cmdClose"}},
         {Welcome, Destination, Welcome, Destination, ProgramGroup, Completed},
         0},
        {"Cancel on the destination folder", {{"cmdNext"}, {"cmdClose"}}, {Welcome, Destination}, 1},
        {"Cancel on the program group",
         {{"cmdNext"}, {"cmdNext"}, {"cmdClose"}},
         {Welcome, Destination, ProgramGroup},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files left by the case before would satisfy the checks of an installation or spoil the
        // one for an empty target.
        fs::remove_all(target());
        EndUser user(c.actions);
        EXPECT_EQ(run(), c.exitCode) << out.str();
        EXPECT_EQ(user.seen, c.seen);
        if (c.exitCode == 0) {
            for (const hello::File& f : hello::files())
                EXPECT_EQ(readFile(target() / f.installedAt), f.content) << f.installedAt;
        } else {
            EXPECT_NE(out.str().find("ovsetup: error: The setup was cancelled."), std::string::npos) << out.str();
            EXPECT_TRUE(filesBelow(target()).empty());
        }
    }
}

TEST_F(ShownRun, CancelWhileTheFilesAreHandledTakesBackWhatTheRunMade)
{
    // The screen's close box asks to cancel; the engine stops after the file it is handling.
    EndUser user({{"cmdNext"}, {"cmdNext"}, {"cmdNext"}});
    // The third box is still open when the screen is closed, and its Next is pressed right
    // afterwards. The request is therefore pending before the first file, and the count of 1 file
    // below shows where the engine looks at it.
    user.onBox = [&user] {
        if (user.seen.size() == 3)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("SetupScreen")) w->close();
    };
    EXPECT_EQ(run(), 1) << out.str();
    EXPECT_NE(out.str().find("Removed what this run had made: 1 file, "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("ovsetup: error: The setup was cancelled."), std::string::npos) << out.str();
    EXPECT_TRUE(filesBelow(target()).empty());
}

TEST_F(ShownRun, ATestRunShowsTheWholeRunAndCopiesNothing)
{
    // A test run takes the author's files where they lie: the example's own folder on Z:.
    std::string shortFolder = (orvane::test::sourceDir() / "examples" / "hello" / "files").relative_path().string();
    // relative_path() dropped the leading slash, and this turns the rest into the backslash form
    // of the list: /a/b becomes a\b.
    std::replace(shortFolder.begin(), shortFolder.end(), '/', '\\');
    writeFile(package() / "FILELIST.INF", hello::fileListInf(hello::files(shortFolder)));
    EndUser user({{"cmdNext"}, {"cmdNext"}, {"cmdNext"}, {"cmdClose"}});
    EXPECT_EQ(run(true), 0) << out.str();
    EXPECT_EQ(user.seen, (std::vector<std::string>{Welcome, Destination, ProgramGroup, Completed}));
    EXPECT_FALSE(fs::exists(target()));
    const fs::path source = orvane::test::sourceDir() / "examples" / "hello" / "files" / "hello.cmd";
    EXPECT_NE(out.str().find("Would install F1 %DESTDIR\\hello.cmd from " + source.string() + " -> " +
                             (target() / "DESTDIR" / "hello.cmd").string() + " ("),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("Test run finished: 5 files would be installed, 0 folders would be created; nothing was "
                             "copied.\n"),
              std::string::npos)
        << out.str();
}

TEST_F(ShownRun, TheDestinationBoxShowsThePackagesFolder)
{
    EndUser user({{"cmdNext"}, {"cmdNext"}, {"cmdNext"}, {"cmdClose"}});
    std::string shown;
    // The second box is the destination box, read before its Next is pressed. The run is given a
    // target, yet the field has to show the project's own folder.
    user.onBox = [&] {
        if (user.seen.size() == 2)
            shown = QApplication::activeModalWidget()
                        ->findChild<QLineEdit*>(QStringLiteral("tDestDir"))
                        ->text()
                        .toStdString();
    };
    EXPECT_EQ(run(), 0) << out.str();
    EXPECT_EQ(shown, "C:\\Program Files (x86)\\Hello"); // as a 32-bit setup sees it
}

TEST_F(ShownRun, TheFilesGoToTheFolderTheEndUserChose)
{
    EndUser user({{"cmdNext"}, {"cmdNext", "tDestDir", "C:\\Chosen\\Hello"}, {"cmdNext"}, {"cmdClose"}});
    EXPECT_EQ(run(false, false), 0) << out.str();
    EXPECT_NE(out.str().find("Destination directory chosen: C:\\Chosen\\Hello -> "), std::string::npos) << out.str();
    const char* prefix = std::getenv("ORVANE_PREFIX");
    ASSERT_NE(prefix, nullptr);
    std::vector<std::string> chosen;
    // Only the part from Chosen/Hello/ on is compared, so the place of the drive in the prefix
    // does not matter.
    for (const auto& f : filesBelow(prefix))
        if (f.find("Chosen/Hello/") != std::string::npos) chosen.push_back(f.substr(f.find("Chosen/Hello/")));
    std::sort(chosen.begin(), chosen.end());
    std::vector<std::string> expected;
    for (const hello::File& f : hello::files()) {
        // DESTDIR/hello.cmd becomes Chosen/Hello/hello.cmd: only the first folder is exchanged,
        // deeper ones stay.
        const std::string& at = f.installedAt;
        expected.push_back("Chosen/Hello/" + at.substr(at.find('/') + 1)); // below DESTDIR
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(chosen, expected) << out.str();
}

TEST_F(ShownRun, TheUninstallBoxAsksBeforeAnythingIsTakenBack)
{
    const struct {
        const char* name;
        const char* button;
        int exitCode;
        bool removed;
    } cases[] = {
        {"closed", "cmdClose", 1, false},
        {"confirmed", "cmdUninstall", 0, true},
    };
    {
        // The inner block ends this EndUser and its timer before the loop makes others. Of the
        // cases, the refusal has to come first, since the confirmed one removes the installation
        // both need.
        EndUser user({{"cmdNext"}, {"cmdNext"}, {"cmdNext"}, {"cmdClose"}});
        ASSERT_EQ(run(), 0) << out.str();
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EndUser user({{c.button}});
        ovsetup::Options o;
        o.uninstall = target();
        o.packageFolders = {package()};
        out.str({});
        std::ostringstream err;
        EXPECT_EQ(ovsetup::run(o, out, err), c.exitCode) << out.str() << err.str();
        ASSERT_EQ(user.seen.size(), 1u) << out.str() << err.str();
        // rfind() with position 0 tests only the beginning, so the caption may be anything.
        EXPECT_EQ(user.seen[0].rfind("InstDlgUninstall ", 0), 0u) << user.seen[0];
        EXPECT_EQ(fs::exists(target() / hello::files().front().installedAt), !c.removed);
    }
}
