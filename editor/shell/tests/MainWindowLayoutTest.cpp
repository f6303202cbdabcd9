/*
 * Checks the arithmetic that sizes the main window and places its controls, without creating a
 * window. A screen description goes into LayoutMainWindow, which returns the start-up positions
 * together with the margins between the window and its parts. ResizeMainWindow then takes that
 * result and a new window size and subtracts the recorded margins, so it depends on the start-up
 * layout having been computed first. Most expected numbers can be traced from the 1366 x 768
 * screen, whose start-up window is 14125 wide and 10270 high.
 */
#include "editor/shell/MainWindowLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace ov::shell;

// Marks sizes that a row does not check. The test looks at the tab width alone to decide, so a row
// must skip all four tab and list sizes or none.
constexpr int Skip = -1;
// Means that no top is expected in the result. It cannot be 0, because 0 is a real position on a
// 480 high screen.
constexpr int NoTop = -2;

// Leaves the system flags at the defaults of LayoutInput, which therefore have to describe Windows
// 10. The other helpers take such an input by value and return a changed copy, so they can be
// nested.
LayoutInput windows10(int width, int height, int dpi = 96, int caption = 23)
{
    LayoutInput in;
    in.screenWidth = width;
    in.screenHeight = height;
    in.dpi = dpi;
    in.captionHeight = caption;
    return in;
}

// Only adds is11 and leaves the earlier flags alone, since the flags build on one another.
LayoutInput windows11(LayoutInput in)
{
    in.is11 = true;
    return in;
}

// Has to clear the flags of the later systems too, because the defaults would otherwise still mark
// the input as newer than XP.
LayoutInput windowsXP(LayoutInput in)
{
    in.isXP = true;
    in.isVista = in.is7 = in.is8 = in.is10 = in.is11 = false;
    return in;
}

LayoutInput withNotes(LayoutInput in, int font = 0)
{
    in.notesShown = true;
    in.selectedFont = font;
    return in;
}

struct LayoutCase {
    const char* what;
    LayoutInput in;
    // Compared with growth, heightAllowance and captionCorrection of the result, in this order.
    int g, b, a;
    int windowWidth, windowHeight, windowTop; // windowTop NoTop: position kept
    int tabWidth, tabHeight;
    int listWidth, listHeight;
    int column1, column2;
    int uninstallFrame;
};

TEST(LayoutMainWindow, ScreenClassesAndCorrections)
{
    // On the first screen the width is 11805 + 2320 = 14125 and the height 8445 + 2320 - 495 =
    // 10270. At 767 high the growth is 0, the window stays 11475 wide and the columns are 0. The
    // rows at 99 and 100 dpi differ by 135 in growth, which shows where the caption correction
    // stops.
    const LayoutCase cases[] = {
        {"1366 x 768, Windows 10", windows10(1366, 768), 2320, 495, 105, 14125, 10270, 105, 14020, 8660, 13525, 7375,
         2385, 3900, 780},
        {"767 high: no growth", windows10(1366, 767), 0, 0, 105, 11475, DesignWindowHeight, NoTop, 11700, 6835, 11205,
         5550, 0, 0, 0},
        {"1280 x 768 at 120 dpi, Windows 11", windows11(windows10(1280, 768, 120)), 15, 540, 105, 11820, 7920, 105,
         11715, 6310, 11220, 5025, 2385, 3900, 0},
        {"100 dpi on 1024 high: no caption correction", windows10(1280, 1024, 100, 20), 3810, 0, 105, 15615, 12255,
         NoTop, Skip, Skip, Skip, Skip, 2385, 3900, 780},
        {"99 dpi on 1024 high: caption 20 corrected", windows10(1280, 1024, 99, 20), 3675, 0, 105, 15480, 12120, NoTop,
         Skip, Skip, Skip, Skip, 2385, 3900, 780},
        {"1024 high above 100 dpi: Top 400", windows10(1280, 1024, 120), 2675, 0, 105, 14480, 11120, 400, Skip, Skip,
         Skip, Skip, 2385, 3900, 780},
        {"1920 x 1080, caption 22", windows10(1920, 1080, 96, 22), 3675, 0, 105, 15480, 12150, NoTop, 15375, 10510,
         14880, 9225, 2850, 4290, 780},
        {"caption 20 on XP changes nothing", windowsXP(windows10(1024, 768, 96, 20)), 2185, 420, 0, 13990, 10210, 105,
         13885, 8710, 13510, 7525, 1905, 3750, 780},
        {"caption 21 on XP", windowsXP(windows10(1024, 768, 96, 21)), 2320, 420, 0, 14125, 10345, 105, 14020, 8765,
         13645, 7450, 1905, 3750, 780},
        {"caption 20 on Vista", windows10(1024, 768, 96, 20), 2185, 495, 105, 13990, 10135, 105, 13885, 8525, 13390,
         7240, 1905, 3750, 780},
        {"Windows 8 on 768",
         [] {
             // Clearing is10 alone is enough to get Windows 8. Compared with the first row the
             // height allowance drops from 495 to 465, so the window becomes 30 higher.
             LayoutInput in = windows10(1366, 768);
             in.is10 = false;
             return in;
         }(),
         2320, 465, 105, 14125, 10300, 105, Skip, Skip, Skip, Skip, 2385, 3900, 780},
        {"864 high", windows10(1152, 864), 3385, 0, 105, 15190, 11830, 250, Skip, Skip, Skip, Skip, 2385, 3900, 780},
        {"600 high", windows10(800, 600), 0, 0, 105, 11475, DesignWindowHeight, 70, Skip, Skip, Skip, Skip, 0, 0, 0},
        {"notes on", withNotes(windows10(1366, 768)), 2320, 495, 105, 14125, 10270, 105, 14020, 8660, 13525, 6640, 2385,
         3900, 780},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LayoutResult r = LayoutMainWindow(c.in);
        EXPECT_EQ(r.growth, c.g);
        EXPECT_EQ(r.heightAllowance, c.b);
        EXPECT_EQ(r.captionCorrection, c.a);
        EXPECT_EQ(r.windowWidth, c.windowWidth);
        EXPECT_EQ(r.windowHeight, c.windowHeight);
        // windowTop is optional, and an empty one means that the window keeps its position. In the
        // else branch an empty value compares unequal to any number, so a missing top fails as
        // well.
        if (c.windowTop == NoTop)
            EXPECT_FALSE(r.windowTop.has_value());
        else
            EXPECT_EQ(r.windowTop, c.windowTop);
        if (c.tabWidth != Skip) {
            EXPECT_EQ(r.tab.width, c.tabWidth);
            EXPECT_EQ(r.tab.height, c.tabHeight);
            EXPECT_EQ(r.list.width, c.listWidth);
            EXPECT_EQ(r.list.height, c.listHeight);
        }
        EXPECT_EQ(r.column1, c.column1);
        EXPECT_EQ(r.column2, c.column2);
        // Follows the other columns: where no default widths are set, as in the rows without
        // growth, this one stays 0 too.
        EXPECT_EQ(r.column7, c.column1 ? 1100 : 0);
        EXPECT_EQ(r.uninstallFrameHeight, c.uninstallFrame);
        EXPECT_FALSE(r.windowAtLeftEdge);
    }
}

TEST(LayoutMainWindow, WorkedExampleInDetail)
{
    const LayoutResult r = LayoutMainWindow(windows10(1366, 768));
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(r.tab, (Rect{15, 750, 14020, 8660}));
    EXPECT_EQ(r.list, (Rect{180, 765, 13525, 7375}));
    EXPECT_EQ(r.registryEditor, (Rect{240, 240, 13375, 7370}));
    EXPECT_EQ(r.iniEditor, r.registryEditor);
    EXPECT_EQ(r.buttonRowTop, 7790);
    EXPECT_EQ(r.registryVariablesButtonLeft, 11935);
    EXPECT_EQ(r.iniVariablesButtonLeft, 11935);
    EXPECT_EQ(r.registryViewerButtonLeft, 10105);
    EXPECT_EQ(r.infoPanelWidth, 13375);
    // Right-aligned in the info panel: 240 + 13375 - 1800 = 11815.
    EXPECT_EQ(r.downloadButtonLeft, 11815);
    EXPECT_EQ(r.mainFolderLeft, 9130);
    EXPECT_EQ(r.mainFolderLabelLeft, 8205);
    // Follows from the folder field: 9130 + 4155 + 90 = 13375. The label sits 925 to the left of
    // the field, at 8205.
    EXPECT_EQ(r.mainFolderButtonLeft, 13375);
    EXPECT_EQ(r.dialogBoxesGrowth, 420);
    EXPECT_EQ(r.uninstallFrameTop, 6975);
    EXPECT_EQ(r.dialogOptionsFrameHeight, 7515);
    EXPECT_EQ(r.componentsGrowth, 1000);
    EXPECT_FALSE(r.notesVisible);
    // A hidden notes box is parked far to the right of the 14125 wide window.
    EXPECT_EQ(r.notes.left, 60000);

    // The margins are what a later resize works from. Container margins are the window size less
    // the part's size, for example 10270 - 8660 = 1610 for the tab height and 14125 - 13525 = 600
    // for the list width.
    const LayoutMargins& m = r.margins;
    EXPECT_EQ(m.tabHeight, 1610);
    EXPECT_EQ(m.tabWidth, 105);
    EXPECT_EQ(m.listHeight, 2895);
    EXPECT_EQ(m.listWidth, 600);
    EXPECT_EQ(m.registryEditorHeight, 2900);
    EXPECT_EQ(m.registryEditorWidth, 750);
    EXPECT_EQ(m.iniEditorHeight, 2900);
    EXPECT_EQ(m.iniEditorWidth, 750);
    // Button margins are measured from the tab, not from the window: 8660 - 7790 = 870 here, and
    // 14020 - 11935 = 2085 for the variables buttons.
    EXPECT_EQ(m.buttonRow, 870);
    EXPECT_EQ(m.registryVariablesButton, 2085);
    EXPECT_EQ(m.iniVariablesButton, 2085);
    EXPECT_EQ(m.registryViewerButton, 3915);
    EXPECT_EQ(m.infoAreaWidth, 750);
}

TEST(LayoutMainWindow, NotesBoxAndExactScreenHeights)
{
    // With the second font the box starts 15 higher and is 15 taller, so its lower edge stays at
    // 8110 in both rows.
    const struct {
        const char* what;
        LayoutInput in;
        Rect notes;
    } notes[] = {
        {"MS Sans Serif", withNotes(windows10(1366, 768)), {195, 7615, 13525, 495}},
        {"Tahoma", withNotes(windows10(1366, 768), 2), {195, 7600, 13525, 510}},
    };
    for (const auto& c : notes) {
        SCOPED_TRACE(c.what);
        const LayoutResult r = LayoutMainWindow(c.in);
        EXPECT_TRUE(r.notesVisible);
        EXPECT_EQ(r.notes, c.notes);
        // 210 below the list, less the font offset.
        EXPECT_EQ(r.notes.top - (r.list.top + r.list.height), c.in.selectedFont == 2 ? 195 : 210);
    }

    const LayoutResult small = LayoutMainWindow(windows10(640, 480));
    EXPECT_EQ(small.windowTop, 0);
    EXPECT_TRUE(small.windowAtLeftEdge);
    // None of these heights has a top of its own. The match is exact, not a range: 768 and 864 get
    // one, while 800, between 768 and 900, does not.
    for (int height : {720, 800, 900, 1050, 1200, 1440}) {
        SCOPED_TRACE(height);
        EXPECT_FALSE(LayoutMainWindow(windows10(1920, height)).windowTop.has_value());
    }
}

TEST(LayoutMainWindow, DefaultColumnWidths)
{
    // The widths step up at 1152 and 1600 whatever the height. Below 1152 the height decides, with
    // 767 giving 1440 and 768 giving 1905 for the first column.
    const struct {
        int w, h, c1, c2;
    } cases[] = {
        {1024, 767, 1440, 2800}, {1024, 768, 1905, 3750}, {1151, 1024, 1905, 3750}, {1152, 600, 2385, 3900},
        {1599, 900, 2385, 3900}, {1600, 600, 2850, 4290}, {2560, 1440, 2850, 4290},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(defaultColumn1Width(c.w, c.h), c.c1);
        EXPECT_EQ(defaultColumn2Width(c.w, c.h), c.c2);
    }
}

// Resizing to the start-up size must change nothing, as adding and then subtracting the same
// margins cancels out. A difference here would make controls jump at the first resize event.
TEST(ResizeMainWindow, SameSizeKeepsTheStartupLayout)
{
    for (const LayoutInput& in :
         {windows10(1366, 768), windows10(1920, 1080, 96, 22), windowsXP(windows10(1024, 768, 96, 21)),
          windows10(1024, 600), withNotes(windows10(1366, 768), 2)}) {
        SCOPED_TRACE(testing::Message() << in.screenWidth << " x " << in.screenHeight);
        const LayoutResult s = LayoutMainWindow(in);
        const ResizeResult r = ResizeMainWindow(s, s.windowWidth, s.windowHeight, in);
        EXPECT_EQ(r.tab, s.tab);
        EXPECT_EQ(r.list, s.list);
        EXPECT_EQ(r.registryEditor, s.registryEditor);
        EXPECT_EQ(r.iniEditor, s.iniEditor);
        EXPECT_EQ(r.buttonRowTop, s.buttonRowTop);
        EXPECT_EQ(r.registryVariablesButtonLeft, s.registryVariablesButtonLeft);
        EXPECT_EQ(r.registryViewerButtonLeft, s.registryViewerButtonLeft);
        EXPECT_EQ(r.iniVariablesButtonLeft, s.iniVariablesButtonLeft);
        EXPECT_EQ(r.infoPanelWidth, s.infoPanelWidth);
        EXPECT_EQ(r.downloadButtonLeft, s.downloadButtonLeft);
        EXPECT_EQ(r.mainFolderLeft, s.mainFolderLeft);
        EXPECT_EQ(r.uninstallFrameHeight, s.uninstallFrameHeight);
        // Only the top is compared. A refit can make the box 30 narrower than the list, while the
        // start-up layout gives it the full list width.
        if (in.notesShown) {
            EXPECT_EQ(r.notes.top, s.notes.top);
        }
    }
}

TEST(ResizeMainWindow, FollowsTheWindowAndKeepsTheDistances)
{
    const LayoutInput in = windows10(1366, 768);
    const LayoutResult s = LayoutMainWindow(in);
    // In the larger row 2000 is added both ways, and the tab becomes 16125 - 105 = 16020 by 12270
    // - 1610 = 10660. In the narrow row the folder field would land at 9130 - 4125 = 5005 and is
    // held at 6000. At height 2110 the list would be 2110 - 2895, which is negative, so it keeps
    // 7375, while the tab shrinks to 500 and the button row, at 500 - 870, is raised to 1.
    const struct {
        const char* what;
        int width, height;
        Rect tab, list;
        int buttonRowTop, variablesLeft, viewerLeft, infoWidth;
        int mainFolderLeft, mainFolderLabelLeft;
        int uninstallFrame;
    } cases[] = {
        // clang-format off
        {"larger", 16125, 12270, {15, 750, 16020, 10660}, {180, 765, 15525, 9375}, 9790, 13935, 12105, 15375, 11130, 10205, 780},
        {"narrow: main folder stays at 6000", 10000, 10270, {15, 750, 9895, 8660}, {180, 765, 9400, 7375}, 7790, 7810, 5980, 9250, 6000, 5075, 780},
        {"no room for the uninstall frame", 14125, 9900, {15, 750, 14020, 8290}, {180, 765, 13525, 7005}, 7420, 11935, 10105, 13375, 9130, 8205, 0},
        {"tab lower than the button row: Top 1", 14125, 2110, {15, 750, 14020, 500}, {180, 765, 13525, 7375}, 1, 11935, 10105, 13375, 9130, 8205, 0},
        {"not positive: containers keep their size", 100, 100, s.tab, s.list, 7790, 11935, 10105, 13375, 9130, 8205, 780},
        {"minimised width only", 50, 10270, s.tab, s.list, 7790, 11935, 10105, 13375, 9130, 8205, 780},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ResizeResult r = ResizeMainWindow(s, c.width, c.height, in);
        EXPECT_EQ(r.tab, c.tab);
        EXPECT_EQ(r.list, c.list);
        EXPECT_EQ(r.buttonRowTop, c.buttonRowTop);
        EXPECT_EQ(r.registryVariablesButtonLeft, c.variablesLeft);
        EXPECT_EQ(r.iniVariablesButtonLeft, c.variablesLeft);
        EXPECT_EQ(r.registryViewerButtonLeft, c.viewerLeft);
        EXPECT_EQ(r.infoPanelWidth, c.infoWidth);
        // The button follows the panel width, so in the larger row it moves to 240 + 15375 - 1800
        // = 13815.
        EXPECT_EQ(r.downloadButtonLeft, 240 + c.infoWidth - 1800);
        EXPECT_EQ(r.mainFolderLeft, c.mainFolderLeft);
        EXPECT_EQ(r.mainFolderLabelLeft, c.mainFolderLabelLeft);
        EXPECT_EQ(r.mainFolderButtonLeft, c.mainFolderLeft + 4155 + 90);
        EXPECT_EQ(r.uninstallFrameHeight, c.uninstallFrame);
        // Without the uninstall frame the surrounding frame gives up 990, which is more than the
        // 780 of the frame itself.
        EXPECT_EQ(r.dialogOptionsFrameHeight, c.uninstallFrame ? 7515 : 6525);
    }
}

TEST(ResizeMainWindow, ButtonLeftsNeverDropBelowOne)
{
    const LayoutInput in = windows10(1366, 768);
    const LayoutResult s = LayoutMainWindow(in);
    // A tab narrower than the recorded button distances.
    const ResizeResult r = ResizeMainWindow(s, 2000, s.windowHeight, in);
    // 2000 - 105 = 1895 is still positive, so the tab accepts it. The buttons would then start at
    // 1895 - 2085 = -190 and 1895 - 3915 = -2020, and both are raised to 1.
    EXPECT_EQ(r.tab.width, 1895);
    EXPECT_EQ(r.registryVariablesButtonLeft, 1);
    EXPECT_EQ(r.iniVariablesButtonLeft, 1);
    EXPECT_EQ(r.registryViewerButtonLeft, 1);
}

TEST(ResizeMainWindow, ChainsFromThePreviousRefit)
{
    const LayoutInput in = windows10(1366, 768);
    const LayoutResult s = LayoutMainWindow(in);
    // The margins still come from the start-up layout in both calls; the previous result only
    // supplies the sizes to keep when the new ones are not positive. The tab thus stays 10660 high
    // instead of falling back to 8660.
    const ResizeResult larger = ResizeMainWindow(s, 16125, 12270, in);
    // Minimised after it: the containers keep the larger sizes, not the start-up ones.
    const ResizeResult minimised = ResizeMainWindow(s, larger, 100, 100, in);
    EXPECT_EQ(minimised.tab, larger.tab);
    EXPECT_EQ(minimised.list, larger.list);
    EXPECT_EQ(minimised.registryEditor, larger.registryEditor);
    EXPECT_EQ(minimised.infoPanelWidth, larger.infoPanelWidth);
}

TEST(ResizeMainWindow, NotesBoxSwitchedAfterStartup)
{
    const LayoutInput off = windows10(1366, 768);
    const LayoutInput on = withNotes(off);

    // Switched on: the recorded list distance lacks the box, so the refit moves the box up
    // and takes its room from the list once it would reach below the tab.
    const LayoutResult startedOff = LayoutMainWindow(off);
    // The input passed here decides whether the box is shown, not the one used at start-up.
    // Unmoved, the box would start at 8350 and end at 8845, below the 8660 high tab, so it goes up
    // by 735 and the list loses the same amount.
    const ResizeResult r = ResizeMainWindow(startedOff, startedOff.windowWidth, startedOff.windowHeight, on);
    EXPECT_EQ(r.list.height, 7375 - 735);
    EXPECT_EQ(r.notes.top, 765 + 7375 + 210 - 735);
    EXPECT_EQ(r.notes.width, 13525 - 30);
    EXPECT_LE(r.notes.top + r.notes.height, r.tab.height);

    // Switched off: the distance still holds the box's room, which stays as a gap.
    const LayoutResult startedOn = LayoutMainWindow(on);
    // The list margin was recorded with the box as 10270 - 6640 = 3630, and a resize does not
    // recompute it, so hiding the box does not give the 735 back to the list.
    const ResizeResult gap = ResizeMainWindow(startedOn, startedOn.windowWidth, startedOn.windowHeight, off);
    EXPECT_EQ(gap.list.height, 7375 - 735);
}

} // namespace
