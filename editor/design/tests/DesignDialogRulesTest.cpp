/*
 * Pins down the setup window, background and logotype dialog rules, largely with tables: a row
 * gives the input and the expected result, and a loop runs the rows. EXPECT failures do not stop
 * the loop, so SCOPED_TRACE tells which row failed. Tests that need a project start from
 * newProject, which resets the shared project data and returns a copy, so what one case changes
 * does not reach the next. The window tests follow the dialog's path: FromProject reads the
 * project into a choice, TypeClicked changes the choice and StoreInProject writes it back.
 */
#include "editor/design/DesignDialogRules.h"
#include "editor/project/MainFormCore.h"

#include "editor/project/ProjectData.h"

#include <gtest/gtest.h>

using namespace ov;

namespace {

ProjectData newProject()
{
    MainForm::ResetProjectToDefaults();
    return projectData();
}

// A size of 50 selects Percent50 only in percent mode: the "absolute" row also holds 50 and opens
// as UserSize. In the "no window wins" row both screen flags are set and bNoScreen decides.
TEST(SetupWindowRules, OpensWithTheStoredType)
{
    struct Case {
        const char* what;
        bool userScreen, noScreen, percent, absolute;
        qint16 size;
        SetupWindowType type;
        SetupWindowSizeMode mode;
    } cases[] = {
        {"full screen", false, false, true, false, 50, SetupWindowType::Maximized, SetupWindowSizeMode::Percent},
        {"50 percent", true, false, true, false, 50, SetupWindowType::Percent50, SetupWindowSizeMode::Percent},
        {"70 percent", true, false, true, false, 70, SetupWindowType::UserSize, SetupWindowSizeMode::Percent},
        {"absolute", true, false, false, true, 50, SetupWindowType::UserSize, SetupWindowSizeMode::Absolute},
        {"no window wins", true, true, true, false, 50, SetupWindowType::NoScreen, SetupWindowSizeMode::Percent},
        {"neither size flag", false, false, false, false, 50, SetupWindowType::Maximized, SetupWindowSizeMode::Percent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectData d = newProject();
        d.bScreenUserScreen = c.userScreen;
        d.bNoScreen = c.noScreen;
        d.bSetSizePercent = c.percent;
        d.bSetSizeAbsolute = c.absolute;
        d.iUser_DesSizeInPercent = c.size;
        const SetupWindowChoice choice = DlgDesWindow::FromProject(d);
        EXPECT_EQ(choice.type, c.type);
        EXPECT_EQ(choice.sizeMode, c.mode);
        EXPECT_EQ(choice.iCurrentPercentSizeValue, c.size);
        // A project with neither flag keeps percentage mode, also after a Cancel.
        EXPECT_EQ(d.bSetSizePercent, c.percent || !c.absolute);
        // Filling in a missing percent flag is a repair and must not mark the project as changed.
        EXPECT_FALSE(d.bProjectChanged);
    }
}

// The sizes are stored whatever the type: full screen still keeps 70 percent and an absolute width
// of 800, so the values survive a switch of type.
TEST(SetupWindowRules, OkStoresTypeSizesAndGauge)
{
    struct Case {
        const char* what;
        SetupWindowType type;
        SetupWindowSizeMode mode;
        qint16 percent;
        bool userScreen, noScreen, percentFlag, absoluteFlag;
        qint16 storedPercent;
        qint16 gaugeH, gaugeV;
    } cases[] = {
        {"full screen", SetupWindowType::Maximized, SetupWindowSizeMode::Percent, 70, false, false, true, false, 70, 1,
         3},
        {"no window", SetupWindowType::NoScreen, SetupWindowSizeMode::Absolute, 70, false, true, false, true, 70, 1, 3},
        {"50 percent", SetupWindowType::Percent50, SetupWindowSizeMode::Percent, 50, true, false, true, false, 50, 2,
         2},
        {"given size", SetupWindowType::UserSize, SetupWindowSizeMode::Absolute, 65, true, false, false, true, 65, 2,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectData d = newProject();
        // Both start values differ from the expected gauge in every row (1 and 3, or 2 and 2), so
        // the check fails if StoreInProject leaves the gauge alone.
        d.iGaugeAlignmentH = 3;
        d.iGaugeAlignmentV = 1;
        SetupWindowChoice choice;
        choice.type = c.type;
        choice.sizeMode = c.mode;
        choice.iCurrentPercentSizeValue = c.percent;
        choice.sCurrentAbsWidth = QStringLiteral("800");
        choice.showCaption = true;
        choice.caption = QStringLiteral("Setup");
        // A position of -1 has to be stored as 0. The absolute height is left unset and has to
        // arrive as an empty text.
        choice.position = -1;
        DlgDesWindow::StoreInProject(d, d.bProjectChanged, choice);
        EXPECT_EQ(d.bScreenUserScreen, c.userScreen);
        EXPECT_EQ(d.bNoScreen, c.noScreen);
        EXPECT_EQ(d.bSetSizePercent, c.percentFlag);
        EXPECT_EQ(d.bSetSizeAbsolute, c.absoluteFlag);
        EXPECT_EQ(d.iUser_DesSizeInPercent, c.storedPercent);
        EXPECT_EQ(d.sUser_DesWidth, QStringLiteral("800"));
        EXPECT_EQ(d.sUser_DesHeight, QString());
        EXPECT_TRUE(d.bUser_ShowCap);
        EXPECT_EQ(d.sUser_Cap, QStringLiteral("Setup"));
        EXPECT_EQ(d.iUser_ScreenPosition, 0);
        EXPECT_EQ(d.iGaugeAlignmentH, c.gaugeH);
        EXPECT_EQ(d.iGaugeAlignmentV, c.gaugeV);
        EXPECT_TRUE(d.bProjectChanged);
    }
}

// A project can hold both flags; reading it into a choice and storing that choice again settles
// it, as a choice has a single type.
TEST(SetupWindowRules, NoScreenAndUserScreenTogetherBecomeNoScreen)
{
    ProjectData d = newProject();
    d.bNoScreen = true;
    d.bScreenUserScreen = true;
    DlgDesWindow::StoreInProject(d, d.bProjectChanged, DlgDesWindow::FromProject(d));
    EXPECT_TRUE(d.bNoScreen);
    EXPECT_FALSE(d.bScreenUserScreen);
}

TEST(SetupWindowRules, FiftyPercentOptionResetsThePercentage)
{
    SetupWindowChoice choice;
    choice.type = SetupWindowType::UserSize;
    choice.sizeMode = SetupWindowSizeMode::Absolute;
    choice.iCurrentPercentSizeValue = 70;
    // One click has to change both parts, from 70 in absolute mode to 50 in percent mode, since a
    // project stored with 70 percent opens as UserSize.
    DlgDesWindow::TypeClicked(choice, SetupWindowType::Percent50);
    EXPECT_EQ(choice.iCurrentPercentSizeValue, 50);
    EXPECT_EQ(choice.sizeMode, SetupWindowSizeMode::Percent);
    const SetupWindowEnabled e = DlgDesWindow::EnabledControls(choice.type, choice.sizeMode);
    EXPECT_FALSE(e.CmdSetSizePercent);
    EXPECT_FALSE(e.CmdSetSizeAbsolute);
}

TEST(SetupWindowRules, EnabledControls)
{
    using T = SetupWindowType;
    using M = SetupWindowSizeMode;
    struct Case {
        T type;
        M mode;
        SetupWindowEnabled enabled;
    } cases[] = {
        {T::Maximized, M::Percent, {false, false, false, false, false}},
        {T::NoScreen, M::Absolute, {false, false, false, false, false}},
        {T::Percent50, M::Percent, {false, true, false, false, true}},
        {T::UserSize, M::Percent, {true, true, true, false, true}},
        {T::UserSize, M::Absolute, {true, true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type) * 10 + int(c.mode));
        EXPECT_EQ(DlgDesWindow::EnabledControls(c.type, c.mode), c.enabled);
    }
}

TEST(SetupWindowRules, Captions)
{
    EXPECT_EQ(DlgDesWindow::PercentCaption(70), QStringLiteral("Percentage si&ze: 70 %"));
    EXPECT_EQ(DlgDesWindow::AbsoluteCaption(QStringLiteral("800"), QStringLiteral("600")),
              QStringLiteral("&Absolute size: 800 x 600 pixels"));
    EXPECT_EQ(DlgDesWindow::AbsoluteCaption(QStringLiteral("800"), QString()),
              QStringLiteral("&Absolute size: <Not specified>"));
    EXPECT_EQ(DlgNewProjectSettings::UserValueCaption(75),
              QStringLiteral("The &setup window should cover 75% of the screen"));
}

// A value over 2048 is cut to 2048, but 40000, past the 16-bit limit of 32767, is emptied like
// "abc". Empty stays empty and is not raised to a bound, and an accepted " 640" keeps its blank.
TEST(SetupWindowRules, AbsoluteSizeRule)
{
    struct Case {
        const char* typed;
        const char* result;
    } cases[] = {{"", ""},       {"3000", "2048"}, {"-5", "0"}, {"abc", ""},      {"40000", ""},
                 {"800", "800"}, {"2048", "2048"}, {"0", "0"},  {" 640", " 640"}, {"2049", "2048"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(DlgDesWindowAbsSize::SizeRule(QString::fromUtf8(c.typed)), QString::fromUtf8(c.result));
    }
}

TEST(SetupWindowRules, MinimumWidthCheck)
{
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {{"", true}, {"640", true}, {"12.5", true}, {"12a", false}, {"px", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DlgDesWindowMore::IsAcceptedMinWidth(QString::fromUtf8(c.text)), c.accepted);
    }
    EXPECT_EQ(DlgDesWindowMore::BadFormatMessage().text,
              QStringLiteral("The text that you enter in this dialog box can only contain digits!"));
}

// The shape shrinks around a fixed centre, (2205, 1425), the middle of the full shape: 285 + 3840
// / 2 and 270 + 2310 / 2. Half sides are cut, not rounded: 33 percent of 3840 is 1267.2, kept as
// 1267, and its half, 633.5, counts as 633.
TEST(SetupWindowRules, WindowPicture)
{
    struct Case {
        int value;
        DialogRect shape;
    } cases[] = {
        {100, {285, 270, 3840, 2310}},
        {50, {2205 - 960, 1425 - 577, 1920, 1155}},
        {33, {2205 - 633, 1425 - 381, 1267, 762}},
        {0, {2205, 1425, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DlgDesWindowPercGauge::SetupWinShape(c.value), c.shape);
    }
    EXPECT_EQ(DlgDesWindowPercGauge::ShapeScreen, DlgDesWindowPercGauge::SetupWinShape(100));
}

// Of the indexes tried only 5 enables the depth, and only there does an empty text become "100". A
// disabled depth keeps its text, so "35" is not lost while another index is chosen.
TEST(BackgroundRules, DepthRule)
{
    struct Case {
        int index;
        const char* text;
        bool enabled;
        const char* result;
    } cases[] = {{5, "", true, "100"}, {5, "35", true, "35"}, {3, "35", false, "35"}, {0, "", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const DlgDesBackground::DepthState s = DlgDesBackground::DepthRule(c.index, QString::fromUtf8(c.text));
        EXPECT_EQ(s.enabled, c.enabled);
        EXPECT_EQ(s.text, QString::fromUtf8(c.result));
    }
    EXPECT_EQ(DlgDesBackground::BlendDirectionNames().at(4), QStringLiteral("Blend down"));
}

// Colour 2 is 0 in the first and last rows, yet only type 1 gives the dark grey 0x1F1F1F, RGB(31,
// 31, 31); type 2 takes colour 1 instead.
TEST(BackgroundRules, MetafileLogotypeColour)
{
    struct Case {
        qint16 type;
        qint32 colour1, colour2, box;
    } cases[] = {{1, 0xFF, 0, 0x1F1F1F}, {1, 0xFF, 0x00FF00, 0x00FF00}, {2, 0xFF, 0, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour2);
        ProjectData d = newProject();
        d.iDesBackgroundType = c.type;
        d.lBackColor1 = c.colour1;
        d.lBackColor2 = c.colour2;
        EXPECT_EQ(MainForm::metafileLogotypeBackColor(d), c.box);
    }
}

// A value out of range falls back to the default, 100 wide or 50 high, and not to the nearest
// bound: 900 gives 100, not 800. One list serves both sides, whose upper limits differ: 601 passes
// as a width but not as a height, where 600 is the limit.
TEST(LogotypeRules, SizeRules)
{
    struct Case {
        const char* typed;
        const char* width;
        const char* height;
    } cases[] = {
        {"", "100", "50"},    {"0", "100", "50"},  {"900", "100", "50"},  {"abc", "100", "50"}, {"800", "800", "50"},
        {"601", "601", "50"}, {"-3", "100", "50"}, {"600", "600", "600"}, {"1", "1", "1"},      {"12.5", "100", "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(DlgDesLogotype::WidthRule(QString::fromUtf8(c.typed)), QString::fromUtf8(c.width));
        EXPECT_EQ(DlgDesLogotype::HeightRule(QString::fromUtf8(c.typed)), QString::fromUtf8(c.height));
    }
    // Twelve names, as many as the numbers 0 to 11 of TransparentColorRgb, where 8 is black too.
    EXPECT_EQ(DlgDesLogotype::TransparentColorNames().at(8), QStringLiteral("Black"));
    EXPECT_EQ(DlgDesLogotype::TransparentColorNames().size(), 12);
}

} // namespace
