// The help commands and F1, the user's guide and web pages, the example projects and the About
// box, through the main window's command ids and keys.
#include "ServicesFixture.h"

#include "editor/builder/BuildJob.h"
#include "editor/shell/WebAddresses.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/HelpTopic.h"
#include "editor/ui/shell/AboutForm.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <QLabel>
#include <QTabWidget>

#include <functional>
#include <string>
#include <utility>

namespace {

using namespace servicestest;

// Each Help command opens the same help file at its own topic number; command 153, for example,
// opens topic 1.
TEST_F(ServicesTest, HelpCommandsOpenTheirTopics)
{
    ov::ui::MainForm& w = start();
    const std::pair<int, unsigned> cases[] = {{153, 1}, {155, 97}, {156, 98}};
    for (const auto& [id, topic] : cases) {
        SCOPED_TRACE(id);
        help.clear();
        w.raiseCommand(id);
        // Asserted, since the lines below index the first entry.
        ASSERT_EQ(help.size(), 1u);
        EXPECT_EQ(help[0].topic, topic);
        EXPECT_EQ(help[0].command, orvane::platform::HelpContext);
        EXPECT_EQ(help[0].file, (orvane::platform::editorDir() / "OV.CHM").string());
    }
}

// The topic is the tab index plus 11, so tab 0 opens topic 11 and tab 6 opens topic 17.
TEST_F(ServicesTest, F1OpensTheTopicOfTheTabShown)
{
    ov::ui::MainForm& w = start();
    auto* tabs = child<QTabWidget>(w, "AppMainTab");
    ASSERT_NE(tabs, nullptr);
    for (int tab = 0; tab < 7; ++tab) {
        SCOPED_TRACE(tab);
        w.SelectTab(tab);
        // The tab widget takes the focus, so the key is not sent to a field on the page.
        tabs->setFocus();
        help.clear();
        QTest::keyClick(tabs, Qt::Key_F1);
        ASSERT_EQ(help.size(), 1u);
        EXPECT_EQ(help[0].topic, unsigned(tab + 11));
    }
}

// Without the help file (none ships) the Help menu and F1 say which file is missing.
TEST_F(ServicesTest, HelpWithoutTheHelpFileNamesIt)
{
    ov::ui::MainForm& w = start();
    // Installing an empty handler returns the fixture's recorder, which is kept and put back at
    // the end.
    const auto recording = orvane::platform::setHtmlHelpHandler({});
    const std::string expected =
        "Cannot find the help file " + orvane::platform::toWindowsPath(orvane::platform::editorDir() / "OV.CHM") + ".";
    auto* tabs = child<QTabWidget>(w, "AppMainTab");
    ASSERT_NE(tabs, nullptr);
    // The two presses are lambdas of different types, so std::function is used to hold them in one
    // table.
    const std::pair<const char*, std::function<void()>> presses[] = {
        {"Help contents", [&] { w.raiseCommand(153); }},
        {"F1",
         [&] {
             tabs->setFocus();
             QTest::keyClick(tabs, Qt::Key_F1);
         }},
    };
    for (const auto& [what, press] : presses) {
        SCOPED_TRACE(what);
        messages.messages.clear();
        press();
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, expected);
        EXPECT_EQ(messages.messages[0].title, "Help");
    }
    orvane::platform::setHtmlHelpHandler(recording);
    // The recorder was out of place during the presses, and putting it back must not replay them.
    EXPECT_TRUE(help.empty());
}

TEST_F(ServicesTest, GuideAndWebPagesGoToTheShell)
{
    ov::ui::MainForm& w = start();
    namespace Sh = ov::shell;
    // The guide is a file beside the editor. The web targets come from the address table, so this
    // checks which page each command picks, not how its address is spelled.
    const std::pair<int, QString> cases[] = {
        {165, QString::fromStdString((orvane::platform::editorDir() / "OV.pdf").string())},
        {167, Sh::webAddress(Sh::WebPage::GettingStarted)},
        {162, Sh::webAddress(Sh::WebPage::Tips)},
        {163, Sh::webAddress(Sh::WebPage::Articles)},
    };
    for (const auto& [id, target] : cases) {
        SCOPED_TRACE(id);
        opened.clear();
        w.raiseCommand(id);
        // Comparing the whole list also catches a command that opens its target twice.
        EXPECT_EQ(opened, std::vector<QString>{target});
    }
    EXPECT_TRUE(help.empty());
}

TEST_F(ServicesTest, ExampleProjectsOpenFromTheExamplesFolder)
{
    ov::ui::MainForm& w = start();
    QString initDir;
    // The handler answers in the dialog's place and notes the folder it was told to start in.
    const auto before =
        ov::ui::CommonDialogSeam::setHandler([&](ov::ui::CommonDialogSeam::Kind, ov::ui::CommonDialogs& dialog) {
            initDir = dialog.InitDir;
            return false;
        });
    w.raiseCommand(157);
    // Put back at once, because the handler refers to the local initDir.
    ov::ui::CommonDialogSeam::setHandler(before);
    EXPECT_EQ(initDir, ov::buildEnvironment().sEditorFolder + S("\\Examples"));
    // The build lays the example out beside the editor.
    EXPECT_TRUE(std::filesystem::exists(orvane::test::binDir() / "Examples" / "Hello.ovp"));
    EXPECT_TRUE(std::filesystem::exists(orvane::test::binDir() / "Examples" / "files" / "logo.bmp"));
}

TEST_F(ServicesTest, AboutBoxIsLoadedOnceAndShownAgain)
{
    ov::ui::MainForm& w = start();
    std::vector<QDialog*> shown;
    onModal["ov::ui::AboutForm"] = [&](QDialog& dialog) {
        shown.push_back(&dialog);
        // The label's two trailing blanks are part of the expected text.
        EXPECT_EQ(child<QLabel>(dialog, "LabelVersion")->text(), S("Version 12.1.1  "));
        child<QWidget>(dialog, "CmdOK")->setFocus();
        QTest::mouseClick(child<QWidget>(dialog, "CmdOK"), Qt::LeftButton);
    };
    w.raiseCommand(158);
    w.raiseCommand(158);
    ASSERT_EQ(shown.size(), 2u);
    // The same address twice, and a single AboutForm left under the window, show that closing the
    // box keeps it for the next call.
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(w.findChildren<ov::ui::AboutForm*>().size(), 1);
}

TEST_F(ServicesTest, AboutBoxLinksHelpAndLines)
{
    struct Case {
        int dpi;
        bool linesShown;
    };
    // At 96 dpi the two lines are shown, at 120 dpi they are hidden. The platform is set before
    // the box is built, and isHidden() can be asked without showing the box.
    for (const Case c : {Case{96, true}, Case{120, false}}) {
        SCOPED_TRACE(c.dpi);
        setPlatform(c.dpi, "Windows10");
        ov::ui::AboutForm box;
        EXPECT_EQ(!child<QWidget>(box, "Line1")->isHidden(), c.linesShown);
        EXPECT_EQ(!child<QWidget>(box, "Line2")->isHidden(), c.linesShown);
    }
    // The last pass left 120 dpi behind, so the platform is set back before the box used below is
    // made.
    setPlatform(96, "Windows10");
    ov::ui::AboutForm box;
    box.show();
    auto* link = child<QLabel>(box, "LabelDomainName");
    QTest::mouseMove(link);
    // Sent straight to the label, so the hover colour does not depend on the platform reporting
    // the pointer's movement.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(link, &move);
    EXPECT_TRUE(link->styleSheet().contains(ov::ui::AboutForm::linkHoverColour().name()));
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<QString>{QString::fromLatin1(ov::shell::sMakerWebSiteAddress)});
    // The running timer is what takes the hover colour away again, so it has to be active before
    // the wait below means anything.
    EXPECT_TRUE(box.TimerX.isActive());
    // Half a second later the link is blue again though the mouse did not move.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.TimerX.isActive(); }, 2000));
    EXPECT_TRUE(link->styleSheet().contains(ov::ui::AboutForm::linkColour().name()));

    // The name, the picture and F1 all lead to topic 99. The record is cleared before each one, so
    // a leftover entry cannot pass for a new call.
    for (const char* name : {"LabelAppName", "PictureAbout"}) {
        help.clear();
        QTest::mouseClick(child<QWidget>(box, name), Qt::LeftButton);
        ASSERT_EQ(help.size(), 1u) << name;
        EXPECT_EQ(help[0].topic, 99u);
    }
    help.clear();
    QTest::keyClick(&box, Qt::Key_F1);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].topic, 99u);
}

} // namespace
