/*
 * Drives the design dialogs without a user and checks what they show, what OK stores in the
 * project and what Cancel leaves. Most tests register a function under a dialog's class name in
 * Script::steps, call the function that opens the dialog, and judge the shared project data once
 * it returns; the step itself must end the dialog with OK or Cancel. Colour and file choosers are
 * answered through CommonDialogSeam, message boxes are collected by ScriptedMessages. The last
 * test opens nothing: it loads and stores directly and compares the projects field by field.
 */
#include "editor/project/MainFormCore.h"
#include "editor/ui/design/DesignCommands.h"
#include "editor/ui/design/DesignView.h"
#include "editor/ui/design/DlgDesBackground.h"
#include "editor/ui/design/DlgDesLogotype.h"
#include "editor/ui/design/DlgDesPercentGauge.h"
#include "editor/ui/design/DlgDesPictures.h"
#include "editor/ui/design/DlgDesPicturesAnim.h"
#include "editor/ui/design/DlgDesRTFbox.h"
#include "editor/ui/design/DlgDesTextbox.h"
#include "editor/ui/design/DlgDesTitle.h"
#include "editor/ui/design/DlgDesWindow.h"
#include "editor/ui/design/DlgDesWindowAbsSize.h"
#include "editor/ui/design/DlgDesWindowMore.h"
#include "editor/ui/design/DlgDesWindowPercGauge.h"
#include "editor/ui/design/DlgNewProjectSettings.h"
#include "editor/ui/design/DlgSound.h"

#include "DialogScript.h"
#include "PictureFixtures.h"
#include "controls/huefade2/ZuzidOrave.h"
#include "editor/design/DesignLayout.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/DialogSeam.h"

#include "editor/project/Text.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace ov;
using designtest::child;
using designtest::click;
using designtest::Script;
using designtest::type;
namespace seam = ov::ui::DialogSeam;

namespace {

// Runs the same round over nine dialogs: caption, default button, OK, then Escape on the same
// object. A new dialog with these habits needs only a row in the table.
TEST(DesignDialogs, CaptionsDefaultButtonAndEscape)
{
    // There is no Script here, so the test brings up the application and resets the project itself
    // before a dialog is constructed.
    uitest::app();
    MainForm::ResetProjectToDefaults();
    struct Case {
        const char* caption;
        std::function<QDialog*()> make;
        // OKPressed belongs to each dialog class and not to QDialog, so every row brings its own
        // cast.
        std::function<bool(QDialog&)> okPressed;
    } cases[] = {
        {"Setup window", [] { return new ui::DlgDesWindow; },
         [](QDialog& d) { return static_cast<ui::DlgDesWindow&>(d).OKPressed; }},
        {"Setup window - Part of screen", [] { return new ui::DlgDesWindowPercGauge; },
         [](QDialog& d) { return static_cast<ui::DlgDesWindowPercGauge&>(d).OKPressed; }},
        {"Minimum width", [] { return new ui::DlgDesWindowMore; },
         [](QDialog& d) { return static_cast<ui::DlgDesWindowMore&>(d).OKPressed; }},
        {"Setup window - Absolute size", [] { return new ui::DlgDesWindowAbsSize; },
         [](QDialog& d) { return static_cast<ui::DlgDesWindowAbsSize&>(d).OKPressed; }},
        {"Setup window - Settings", [] { return new ui::DlgNewProjectSettings; },
         [](QDialog& d) { return static_cast<ui::DlgNewProjectSettings&>(d).OKPressed; }},
        {"Background", [] { return new ui::DlgDesBackground; },
         [](QDialog& d) { return static_cast<ui::DlgDesBackground&>(d).OKPressed; }},
        {"Background sound/music", [] { return new ui::DlgSound; },
         [](QDialog& d) { return static_cast<ui::DlgSound&>(d).OKPressed; }},
        {"Percent gauge", [] { return new ui::DlgDesPercentGauge; },
         [](QDialog& d) { return static_cast<ui::DlgDesPercentGauge&>(d).OKPressed; }},
        {"Logotype", [] { return new ui::DlgDesLogotype; },
         [](QDialog& d) { return static_cast<ui::DlgDesLogotype&>(d).OKPressed; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        std::unique_ptr<QDialog> dialog(c.make());
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(child<QPushButton>(*dialog, "cmdOK")->isDefault());
        // Shown without exec(), so the call returns at once and the test can press the buttons
        // itself.
        dialog->show();
        click(*dialog, "cmdOK");
        EXPECT_TRUE(c.okPressed(*dialog));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // The dialog is shown again with OKPressed still true from the first round, so the check
        // after Escape proves that rejecting clears it.
        dialog->show();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_FALSE(c.okPressed(*dialog));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
}

// Starts from a stored size of 50 percent, which has a radio button of its own, changes to the
// free percentage, raises it to 70 in the sub-dialog and expects 70 in the project after the outer
// OK.
TEST(DlgDesWindow, OpensWithTheStoredTypeAndStoresOnOk)
{
    Script script;
    ProjectData& d = projectData();
    d.bScreenUserScreen = true;
    d.bSetSizePercent = true;
    d.iUser_DesSizeInPercent = 50;
    d.iUser_ScreenPosition = 2;
    script.steps["DlgDesWindow"] = [](QDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Setup window"));
        EXPECT_TRUE(child<QRadioButton>(dlg, "oSetupScreen50Percent")->isChecked());
        // The button for the free percentage belongs to the user size and stays disabled until
        // oUserSize is chosen, as the click below shows.
        EXPECT_FALSE(child<QPushButton>(dlg, "CmdSetSizePercent")->isEnabled());
        EXPECT_EQ(child<QComboBox>(dlg, "cbPosition")->currentIndex(), 2);
        EXPECT_TRUE(child<QPushButton>(dlg, "cmdOK")->isDefault());
        click(dlg, "oUserSize");
        EXPECT_TRUE(child<QPushButton>(dlg, "CmdSetSizePercent")->isEnabled());
        // Opens the sub-dialog, whose step runs to its end inside this click; the next line
        // therefore already sees the new percentage in the caption.
        click(dlg, "CmdSetSizePercent");
        EXPECT_EQ(child<QRadioButton>(dlg, "oSetSizePercent")->text(), QStringLiteral("Percentage si&ze: 70 %"));
        click(dlg, "cShowCaption");
        child<QLineEdit>(dlg, "tCaption")->setText(QStringLiteral("My setup"));
        click(dlg, "cmdOK");
    };
    // Must be registered before the dialog is opened below, since the step above reaches this one
    // while it is still running.
    script.steps["DlgDesWindowPercGauge"] = [](QDialog& dlg) {
        EXPECT_EQ(child<QSlider>(dlg, "SliderX")->value(), 50);
        child<QSlider>(dlg, "SliderX")->setValue(70);
        // Adding 7 before the integer division by 15 rounds to the nearest whole number: 2695 / 15
        // gives 179.
        EXPECT_EQ(child<QWidget>(dlg, "ShapeSetupWin")->width(), (2688 + 7) / 15);
        click(dlg, "cmdOK");
    };
    ui::OpenDesWindowDialogBox(nullptr);
    EXPECT_TRUE(d.bScreenUserScreen);
    EXPECT_TRUE(d.bSetSizePercent);
    EXPECT_EQ(d.iUser_DesSizeInPercent, 70);
    EXPECT_TRUE(d.bUser_ShowCap);
    EXPECT_EQ(d.sUser_Cap, QStringLiteral("My setup"));
    // Only the size and the caption were edited; the position set at the start has to come through
    // OK as it was.
    EXPECT_EQ(d.iUser_ScreenPosition, 2);
    EXPECT_EQ(d.iGaugeAlignmentH, 2);
    EXPECT_TRUE(d.bProjectChanged);
}

// Three dialogs are nested here: window, percentage, minimum width. Only the innermost is left
// with OK, and its value stays although both outer ones are cancelled.
TEST(DlgDesWindow, CancelKeepsTheProjectButNotTheMinimumWidth)
{
    Script script;
    ProjectData& d = projectData();
    d.bScreenUserScreen = true;
    d.bSetSizePercent = false;
    d.bSetSizeAbsolute = false;
    d.iUser_DesSizeInPercent = 60;
    // Collects the message box raised by the bad width, so that it can be checked instead of
    // waiting for a user.
    uitest::ScriptedMessages messages;
    script.steps["DlgDesWindow"] = [](QDialog& dlg) {
        EXPECT_TRUE(child<QRadioButton>(dlg, "oUserSize")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(dlg, "oSetSizePercent")->isChecked());
        // A choice that is not stored yet, made only to show that it is lost when the sub-dialog
        // closes.
        child<QComboBox>(dlg, "cbPosition")->setCurrentIndex(4);
        click(dlg, "CmdSetSizePercent");
        // The stored position is back after the sub-dialog.
        EXPECT_EQ(child<QComboBox>(dlg, "cbPosition")->currentIndex(), 0);
        click(dlg, "cmdCancel");
    };
    // Goes on to the minimum width and then cancels, so the percentage of 60 must stay.
    script.steps["DlgDesWindowPercGauge"] = [](QDialog& dlg) {
        click(dlg, "CmdMore");
        click(dlg, "cmdCancel");
    };
    script.steps["DlgDesWindowMore"] = [&](QDialog& dlg) {
        // The letter can be typed; it is OK that refuses it. The count of one message shows that
        // the refusal came exactly once, before the good value is tried.
        type(dlg, "tMinWidth", "12a");
        click(dlg, "cmdOK");
        EXPECT_EQ(messages.messages.size(), 1u);
        EXPECT_TRUE(dlg.isVisible()); // refused: still open
        // The blanks around the number are accepted and dropped: the project ends with \"640\".
        type(dlg, "tMinWidth", " 640 ");
        click(dlg, "cmdOK");
    };
    ui::OpenDesWindowDialogBox(nullptr);
    // An assertion that ends the test, because the lines below index the first message and must
    // not run on an empty list.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "The text that you enter in this dialog box can only contain digits!");
    EXPECT_EQ(messages.messages[0].title, "Bad format");
    EXPECT_EQ(d.sUser_DesMinWidth, QStringLiteral("640"));
    EXPECT_TRUE(d.bSetSizePercent); // set at once, kept after Cancel
    EXPECT_EQ(d.iUser_DesSizeInPercent, 60);
    // The changed mark stays off after the outer Cancel, even with the width and the percentage
    // flag already written.
    EXPECT_FALSE(d.bProjectChanged);
}

// Shows two ways of ruling a size: typing 3000 is brought down to 2048 in the field at once, while
// -5 is put in by setText() and becomes 0 at OK.
TEST(DlgDesWindow, AbsoluteSize)
{
    Script script;
    ProjectData& d = projectData();
    script.steps["DlgDesWindow"] = [](QDialog& dlg) {
        click(dlg, "oUserSize");
        click(dlg, "oSetSizeAbsolute");
        click(dlg, "CmdSetSizeAbsolute");
        // The caption shows the ruled pair as soon as the sub-dialog has closed, before the outer
        // OK.
        EXPECT_EQ(child<QRadioButton>(dlg, "oSetSizeAbsolute")->text(),
                  QStringLiteral("&Absolute size: 2048 x 0 pixels"));
        click(dlg, "cmdOK");
    };
    script.steps["DlgDesWindowAbsSize"] = [](QDialog& dlg) {
        type(dlg, "tWidth", "3000");
        EXPECT_EQ(child<QLineEdit>(dlg, "tWidth")->text(), QStringLiteral("2048"));
        child<QLineEdit>(dlg, "tHeight")->setText(QStringLiteral("-5")); // ruled by OK itself
        click(dlg, "cmdOK");
    };
    ui::OpenDesWindowDialogBox(nullptr);
    EXPECT_TRUE(d.bSetSizeAbsolute);
    EXPECT_EQ(d.sUser_DesWidth, QStringLiteral("2048"));
    EXPECT_EQ(d.sUser_DesHeight, QStringLiteral("0"));
}

// Here the result goes to two places: the kind of window to the editor settings, the percentage
// and the position to the project.
TEST(DlgNewProjectSettings, ReturnsThePercentageAndPosition)
{
    Script script;
    EditorSettings s;
    // With the user size preselected the button that changes the percentage is enabled, which the
    // step below relies on.
    s.iNewProject_UseSetupScreen_Full = 0;
    s.iNewProject_UseSetupScreen_User = 1;
    ProjectData& d = projectData();
    // No list entry matches -3: the dialog shows the first one, and OK stores 0 in its place.
    d.iUser_ScreenPosition = -3;
    script.steps["DlgNewProjectSettings"] = [](QDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Setup window - Settings"));
        EXPECT_TRUE(child<QPushButton>(dlg, "CmdChange")->isEnabled());
        EXPECT_EQ(child<QComboBox>(dlg, "cbPosition")->currentIndex(), 0);
        click(dlg, "CmdChange");
        EXPECT_EQ(child<QRadioButton>(dlg, "oSetupScreenUserValue")->text(),
                  QStringLiteral("The &setup window should cover 75% of the screen"));
        // Choosing the maximized window after setting 75 percent moves the settings from user to
        // full, yet the 75 is still stored in the project.
        click(dlg, "oMaximized");
        click(dlg, "cmdOK");
    };
    script.steps["DlgDesWindowPercGauge"] = [](QDialog& dlg) {
        child<QSlider>(dlg, "SliderX")->setValue(75);
        click(dlg, "cmdOK");
    };
    EXPECT_TRUE(ui::RunNewProjectSettings(nullptr, s, d));
    EXPECT_EQ(d.iUser_DesSizeInPercent, 75);
    EXPECT_EQ(d.iUser_ScreenPosition, 0);
    EXPECT_EQ(s.iNewProject_UseSetupScreen_Full, 1);
    EXPECT_EQ(s.iNewProject_UseSetupScreen_User, 0);

    // Replaces the step of the first run under the same name. This time Cancel gives false, and
    // the settings written by the first run stay.
    script.steps["DlgNewProjectSettings"] = [](QDialog& dlg) { click(dlg, "cmdCancel"); };
    EXPECT_FALSE(ui::RunNewProjectSettings(nullptr, s, d));
    EXPECT_EQ(s.iNewProject_UseSetupScreen_Full, 1);
}

// Follows the background through the dialog, into the project and onto the canvas, first with OK
// and then with Cancel.
TEST(DlgDesBackground, FillsCopiesBackAndRedraws)
{
    Script script;
    ProjectData& d = projectData();
    d.sLogotypeFilename = QStringLiteral("C:\\logo.WMF");
    // One handler answers both choosers: black for a colour, a fixed path for a file, with true
    // standing for a choice made. The handler it replaces is kept and put back at the end, so that
    // later tests do not get these answers.
    auto pickers = ui::CommonDialogSeam::setHandler([](ui::CommonDialogSeam::Kind kind, ui::CommonDialogs& cd) {
        if (kind == ui::CommonDialogSeam::Kind::Color) {
            cd.Color = 0;
            return true;
        }
        cd.FileName = QStringLiteral("C:\\Pictures\\back.jpg");
        return true;
    });
    ui::DesignView view;
    view.resize(800, 400);
    // The canvas is laid out once before the dialog opens, so the checks below compare against a
    // view that already had a background.
    view.PlaceDesignBackground();
    script.steps["DlgDesBackground"] = [](QDialog& dlg) {
        EXPECT_TRUE(child<QRadioButton>(dlg, "oColor")->isChecked());
        EXPECT_EQ(child<QComboBox>(dlg, "ComboBlendDirection")->currentIndex(), 4);
        EXPECT_FALSE(child<QLineEdit>(dlg, "tBlendDepth")->isEnabled());
        // Choosing a picture selects the picture kind by itself, and choosing a colour further
        // down selects Colour again. The order matters: the colour comes last, so the project ends
        // with type 1 and no picture.
        click(dlg, "cmdSelectPicture");
        EXPECT_TRUE(child<QRadioButton>(dlg, "oPicture")->isChecked());
        EXPECT_EQ(child<QLabel>(dlg, "sPictureFileName")->text(), QStringLiteral("C:\\Pictures\\back.jpg"));
        // Going from entry 4 to entry 5 gives the depth field, disabled until now, the value 100.
        child<QComboBox>(dlg, "ComboBlendDirection")->setCurrentIndex(5);
        EXPECT_EQ(child<QLineEdit>(dlg, "tBlendDepth")->text(), QStringLiteral("100"));
        click(dlg, "cmdBackColor2");
        EXPECT_TRUE(child<QRadioButton>(dlg, "oColor")->isChecked());
        click(dlg, "cmdOK");
    };
    ui::OpenDesBackgroundDialogBox(nullptr, nullptr, &view);
    EXPECT_EQ(d.iDesBackgroundType, 1);
    EXPECT_TRUE(d.sDesBackgroundPictureFilename.isEmpty()); // OK with Colour drops the picture
    EXPECT_EQ(d.iBlendDirection, 5);
    EXPECT_EQ(d.sBlendDepth, QStringLiteral("100"));
    EXPECT_EQ(d.lBackColor2, 0);
    // The folder of the chosen file is remembered even though the picture itself was dropped.
    EXPECT_EQ(editorSettings().sLastPictureDir, QStringLiteral("C:\\Pictures"));
    // One byte for each channel, all of them 31: 31 + 7936 + 2031616 = 2039583, a dark grey.
    EXPECT_EQ(view.layout().logotype.backColor, 31 + 31 * 256 + 31 * 65536);
    // The blend control has its own numbering: the direction stored as 5 reaches it as 4.
    EXPECT_EQ(view.colorblendBackground->Direction(), 4);

    // Cancel after a change of direction: marked changed, the direction kept, the canvas redrawn.
    d.bProjectChanged = false;
    // Set behind the dialog's back, so the canvas can show this colour only if it is redrawn after
    // Cancel; the check of StartColor() below rests on that.
    d.lBackColor1 = 0x00FF00;
    script.steps["DlgDesBackground"] = [](QDialog& dlg) {
        child<QComboBox>(dlg, "ComboBlendDirection")->setCurrentIndex(3);
        EXPECT_TRUE(child<QLineEdit>(dlg, "tBlendDepth")->text() == QStringLiteral("100"));
        click(dlg, "cmdCancel");
    };
    ui::OpenDesBackgroundDialogBox(nullptr, nullptr, &view);
    EXPECT_TRUE(d.bProjectChanged);
    EXPECT_EQ(d.iBlendDirection, 5);
    EXPECT_EQ(view.colorblendBackground->StartColor(), 0x00FF00u);
    ui::CommonDialogSeam::setHandler(pickers);
}

TEST(DlgSound, RemoveThenOkStoresNoSound)
{
    Script script;
    ProjectData& d = projectData();
    // There has to be a sound first, or the empty name at the end would prove nothing.
    d.sBackSoundFilename = QStringLiteral("C:\\music.mid");
    script.steps["DlgSound"] = [](QDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Background sound/music"));
        EXPECT_EQ(child<QLabel>(dlg, "sBackSoundFilenameX")->text(), QStringLiteral("C:\\music.mid"));
        click(dlg, "cmdReset");
        click(dlg, "cmdOK");
    };
    ui::OpenSoundDialogBox(nullptr, nullptr);
    EXPECT_TRUE(d.sBackSoundFilename.isEmpty());
    EXPECT_TRUE(d.bProjectChanged);
}

// Each row names the two radio buttons to click, how the dialog is left, and the codes expected in
// the project afterwards.
TEST(DlgDesPercentGauge, StoresTheChosenPlace)
{
    struct Case {
        const char* h;
        const char* v;
        bool ok;
        // Right is 3, top is 1 and centre is 2. The middle row picks left and bottom but cancels,
        // so the 2 and 2 from the start must still be there.
        qint16 storedH, storedV;
    } cases[] = {
        {"oRight", "oTop", true, 3, 1}, {"oLeft", "oBottom", false, 2, 2}, {"oHCenter", "oVCenter", true, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.h) + c.v);
        // A new Script for each row. The second row counts on starting from the centre again,
        // although the first has just stored 3 and 1.
        Script script;
        script.steps["DlgDesPercentGauge"] = [&](QDialog& dlg) {
            EXPECT_TRUE(child<QRadioButton>(dlg, "oHCenter")->isChecked());
            click(dlg, c.h);
            click(dlg, c.v);
            click(dlg, c.ok ? "cmdOK" : "cmdCancel");
        };
        ui::OpenDesPercentGaugeDialogBox(nullptr);
        EXPECT_EQ(projectData().iGaugeAlignmentH, c.storedH);
        EXPECT_EQ(projectData().iGaugeAlignmentV, c.storedV);
        // The last row stores the values that were there already; OK marks the project as changed
        // all the same.
        EXPECT_EQ(projectData().bProjectChanged, c.ok);
    }
}

// The first half checks the rules applied at OK, the second what happens to a logotype that does
// not fit the canvas.
TEST(DlgDesLogotype, RulesOnOkAndRefusalOfATooBigLogotype)
{
    Script script;
    ProjectData& d = projectData();
    d.sLogotypeFilename = QStringLiteral("C:\\logo.bmp");
    // Switched on beforehand, so that the cleared check box after cmdReset is seen to be the work
    // of that button.
    d.bDesLogotypeUseTransparentBkg = true;
    script.steps["DlgDesLogotype"] = [](QDialog& dlg) {
        EXPECT_EQ(child<QComboBox>(dlg, "ComboTransparentColor")->currentIndex(), 8);
        EXPECT_TRUE(child<QRadioButton>(dlg, "oRight")->isChecked());
        // Too wide: OK stores 100 in place of 900. The height of 600 is within its rule and is
        // stored as typed, and so is the width of 800 used further down.
        child<QLineEdit>(dlg, "tLogotypeWMFWidth")->setText(QStringLiteral("900"));
        child<QLineEdit>(dlg, "tLogotypeWMFHeight")->setText(QStringLiteral("600"));
        click(dlg, "oLeft");
        click(dlg, "cmdReset");
        EXPECT_FALSE(child<QCheckBox>(dlg, "cTransparentBkg")->isChecked());
        click(dlg, "cmdOK");
    };
    ui::OpenDesLogotypeDialogBox(nullptr, nullptr, nullptr);
    EXPECT_TRUE(d.sLogotypeFilename.isEmpty());
    EXPECT_FALSE(d.bDesLogotypeUseTransparentBkg);
    EXPECT_EQ(d.iLogotypeAlignment, 1);
    EXPECT_EQ(d.iLogotypeWMFWidth, 100);
    EXPECT_EQ(d.iLogotypeWMFHeight, 600);
    EXPECT_TRUE(d.bProjectChanged);

    // A metafile larger than the canvas, chosen now: refused with its box. The same logotype on a
    // missing drive is only kept hidden.
    struct Case {
        const char* what;
        bool exists;
        bool refused;
    } cases[] = {{"file there: refused", true, true}, {"file missing: kept hidden", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uitest::ScriptedMessages messages;
        ui::DesignView view;
        // Smaller than the 800 given as width below, which is what makes the logotype too big.
        view.resize(300, 200);
        view.PlaceDesignBackground();
        designtest::Metafile wmf(1440, 1440, 1440);
        wmf.rectangle(0, 0, 720, 720, QColor(0, 0, 255));
        const std::string bytes(wmf.bytes().constData(), std::size_t(wmf.bytes().size()));
        // The dialog deals in Windows paths, so the path of the file just written is mapped to
        // one; the other row names a drive where nothing is found.
        const QString file = c.exists ? text::windowsPathOf(orvane::test::writeFile("big.wmf", bytes))
                                      : QStringLiteral("Q:\\gone\\big.wmf");
        // The lambda refers to the local file name, so it has to be taken out again before this
        // round of the loop ends.
        auto pickers = ui::CommonDialogSeam::setHandler([&](ui::CommonDialogSeam::Kind, ui::CommonDialogs& cd) {
            cd.FileName = file;
            return true;
        });
        script.steps["DlgDesLogotype"] = [](QDialog& dlg) {
            click(dlg, "cmdSelectPicture");
            child<QLineEdit>(dlg, "tLogotypeWMFWidth")->setText(QStringLiteral("800"));
            click(dlg, "cmdOK");
        };
        ui::OpenDesLogotypeDialogBox(nullptr, nullptr, &view);
        ui::CommonDialogSeam::setHandler(pickers);
        // The width is stored in both cases: a refusal takes back the file name, not the size.
        EXPECT_EQ(d.iLogotypeWMFWidth, 800);
        // Hidden in both rows. What tells them apart is the file name, emptied only by a refusal,
        // and the message box.
        EXPECT_FALSE(view.DesLogotype->isVisible());
        EXPECT_EQ(d.sLogotypeFilename.isEmpty(), c.refused);
        ASSERT_EQ(messages.messages.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(messages.messages[0].title, "Can not add logotype");
        }
    }
}

// The fields in which two projects differ, by name.
std::set<std::string> differingFields(const ProjectData& a, const ProjectData& b)
{
    std::set<std::string> names;
// Expanded once for every field in the project's own list, so a field added there is compared
// without a change here. The name becomes the string that the tables of the last test use.
#define OV_TEST_COMPARE_FIELD(type, name)                                                                              \
    if (!(a.name == b.name)) names.insert(#name);
// Arrays are compared as a whole and appear under one name, whichever element differs; the upper
// bound is not needed.
#define OV_TEST_COMPARE_ARRAY(type, name, upper) OV_TEST_COMPARE_FIELD(type, name)
    OV_PROJECT_DATA_FIELDS(OV_TEST_COMPARE_FIELD, OV_TEST_COMPARE_ARRAY)
#undef OV_TEST_COMPARE_ARRAY
#undef OV_TEST_COMPARE_FIELD
    return names;
}

// The dialog is never shown: filling the controls and reading them back is the whole round. Each
// instance has the same signature and so fits the function pointer in the table below.
template <typename Dialog> void loadAndStore(const ProjectData& in, ProjectData& out)
{
    Dialog dlg;
    dlg.load(in);
    dlg.store(out);
}

// A dialog that loads a project and stores into another gives back exactly its own fields: a
// control filled from one field and read into another, or not read back, shows as a difference.
TEST(DesignDialogs, StoreGivesBackWhatLoadFilledAndNothingElse)
{
    uitest::app();
    MainForm::ResetProjectToDefaults();
    // A copy of the defaults that stays untouched; it is both the start of each output and the
    // measure of what was written.
    const ProjectData base = projectData();
    ProjectData p = base;
    // From here on every field named in the table below gets a value that differs from the
    // default.
    p.iDesBackgroundType = 2;
    p.lBackColor1 = 0x102030;
    p.lBackColor2 = 0x405060;
    p.iBlendDirection = 2;
    p.sBlendDepth = QStringLiteral("70");
    p.sDesBackgroundPictureFilename = QStringLiteral("C:\\Pictures\\back.bmp");
    // Negating the default keeps the two projects different whatever the default is; the other
    // flags are set the same way.
    p.bDesBackgroundStretchPicture = !base.bDesBackgroundStretchPicture;
    p.iGaugeAlignmentH = 3;
    p.iGaugeAlignmentV = 3;
    p.sLogotypeFilename = QStringLiteral("C:\\Pictures\\logo.wmf");
    p.bDesLogotypeUseTransparentBkg = !base.bDesLogotypeUseTransparentBkg;
    p.iDesLogotypeTransparentColorNr = 5;
    p.iLogotypeAlignment = 1;
    p.iLogotypeWMFWidth = 123;
    p.iLogotypeWMFHeight = 45;
    p.sTitleText = QStringLiteral("Hello World 2.0");
    p.lTitleForeColor = 0x0000A0;
    p.iTitleAlignment = 3;
    p.bTitleShadow = !base.bTitleShadow;
    p.sTitleCharInterSpace = QStringLiteral("4");
    p.sSubTitleText = QStringLiteral("Version %APPVERSION%");
    p.sBoxTitle = QStringLiteral("What's new");
    // The line break is a carriage return with a line feed, and the dialog has to give back that
    // pair, not a bare line feed.
    p.sBoxText = QStringLiteral("Faster.\r\nSmaller.");
    p.lBoxBackColor = 0x00F0F0;
    p.bBoxUseBackColor = !base.bBoxUseBackColor;
    p.bShowTextBox = !base.bShowTextBox;
    p.bBoxCenter = !base.bBoxCenter;
    p.bBoxPlaceBelowTitle = !base.bBoxPlaceBelowTitle;
    // The sizes differ from box to box (310 x 170, 320 x 180, 330 x 190), so a value taken from
    // another box's field cannot pass as the right one.
    p.iBoxWidth = 310;
    p.iBoxHeight = 170;
    p.iRTFboxWidth = 320;
    p.iRTFboxHeight = 180;
    p.lRTFboxBackColor = 0xF0FFFF;
    p.bShowRTFbox = !base.bShowRTFbox;
    for (std::size_t i = 0; i < 3; ++i) {
        p.aPictureFilename[i] = QStringLiteral("C:\\Pictures\\photo%1.bmp").arg(i);
        // Each picture gets its own values: only the middle one is transparent, only the outer two
        // are stretched, and the widths run 200, 201, 202. A mixed-up index therefore shows.
        p.aUseTransparentBkg[i] = i == 1;
        p.aStretchPicture[i] = i != 1;
        p.aPictureWidth[i] = qint16(200 + i);
        p.aPictureHeight[i] = qint16(100 + i);
    }
    p.iDesPicturesTransparentColorNr = 3;
    p.iHidePicturesWhenDialogsShowed = base.iHidePicturesWhenDialogsShowed != 0 ? 0 : 1;
    // Matches the two file names set below.
    p.iNrAnimPictures = 2;
    p.aDesPicturesAnimP[0] = QStringLiteral("C:\\Pictures\\slide1.jpg");
    p.aDesPicturesAnimP[1] = QStringLiteral("C:\\Pictures\\slide2.jpg");
    p.bDesPicturesAnimStretchPicture = !base.bDesPicturesAnimStretchPicture;
    p.iDesPicturesAnimPictureWidth = 330;
    p.iDesPicturesAnimPictureHeight = 190;
    p.iIntervalSeconds = 7;

    struct Case {
        const char* dialog;
        // The complete list of fields the dialog may write. When a dialog gains a field, it
        // belongs here and needs a differing value above.
        std::set<std::string> fields;
        void (*loadAndStore)(const ProjectData& in, ProjectData& out);
    };
    const Case cases[] = {
        {"background",
         {"iDesBackgroundType", "lBackColor1", "lBackColor2", "iBlendDirection", "sBlendDepth",
          "sDesBackgroundPictureFilename", "bDesBackgroundStretchPicture"},
         &loadAndStore<ui::DlgDesBackground>},
        {"percent gauge", {"iGaugeAlignmentH", "iGaugeAlignmentV"}, &loadAndStore<ui::DlgDesPercentGauge>},
        {"logotype",
         {"sLogotypeFilename", "bDesLogotypeUseTransparentBkg", "iDesLogotypeTransparentColorNr", "iLogotypeAlignment",
          "iLogotypeWMFWidth", "iLogotypeWMFHeight"},
         &loadAndStore<ui::DlgDesLogotype>},
        {"title",
         {"sTitleText", "lTitleForeColor", "iTitleAlignment", "bTitleShadow", "sTitleCharInterSpace", "sSubTitleText"},
         &loadAndStore<ui::DlgDesTitle>},
        {"text box",
         {"sBoxTitle", "sBoxText", "lBoxBackColor", "bBoxUseBackColor", "bShowTextBox", "bBoxCenter",
          "bBoxPlaceBelowTitle", "iBoxWidth", "iBoxHeight"},
         &loadAndStore<ui::DlgDesTextbox>},
        {"pictures",
         {"aPictureFilename", "aUseTransparentBkg", "aStretchPicture", "aPictureWidth", "aPictureHeight",
          "iDesPicturesTransparentColorNr", "iHidePicturesWhenDialogsShowed"},
         &loadAndStore<ui::DlgDesPictures>},
        {"switchable pictures",
         {"iNrAnimPictures", "aDesPicturesAnimP", "bDesPicturesAnimStretchPicture", "iDesPicturesAnimPictureWidth",
          "iDesPicturesAnimPictureHeight", "iIntervalSeconds"},
         &loadAndStore<ui::DlgDesPicturesAnim>},
        {"RTF box",
         {"iRTFboxWidth", "iRTFboxHeight", "lRTFboxBackColor", "bShowRTFbox"},
         [](const ProjectData& in, ProjectData& out) {
             // A lambda in place of the template, because load() takes a second argument here. It
             // captures nothing, so it still converts to a plain function pointer.
             ui::DlgDesRTFbox dlg;
             dlg.load(in, std::nullopt);
             dlg.store(out);
         }},
    };
    // Guards the test itself: a field with the same value in both projects could not show whether
    // the dialog had stored it.
    const std::set<std::string> changed = differingFields(p, base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        for (const std::string& field : c.fields)
            ASSERT_TRUE(changed.count(field)) << field << " is the same in both projects";
        ProjectData out = base;
        c.loadAndStore(p, out);
        // Compared with the defaults, the output must differ in exactly the listed fields: one too
        // many means that the dialog writes what is not its own, one too few that it does not
        // store a value.
        EXPECT_EQ(differingFields(out, base), c.fields);
        // The check above sees only that a field changed, not to what. Width and height stored the
        // wrong way round, 170 and 310, can still both differ from the defaults; they are caught
        // here against the loaded project. Fields of other dialogs differ too and are passed over.
        for (const std::string& field : differingFields(out, p))
            EXPECT_FALSE(c.fields.count(field)) << field << " was not given back";
    }
}

} // namespace
