/*
 * Works out where the main window and its controls go, first from the screen, dpi, caption height
 * and Windows version, later from a new window size. The start-up pass takes design values, adds a
 * growth for the screen, corrects for the caption bar, then records how far the controls lie from
 * the window's edges. The resize pass subtracts those margins from the new size, so it needs the
 * start-up result. Nothing is kept between calls; the caller gets plain structs.
 */
#include "editor/shell/MainWindowLayout.h"

#include <algorithm>

namespace ov::shell {

namespace {

// Design geometry (twips) of the controls the layout moves.
constexpr int TabLeft = 15, TabTop = 750, TabDesignHeight = 6945, TabStartWidth = 11700;
constexpr int ListLeft = 180, ListTop = 765, ListDesignWidth = 11325, ListDesignHeight = 5760;
constexpr int EditorLeft = 240, EditorTop = 240, EditorDesignWidth = 11160, EditorDesignHeight = 5655;
constexpr int ButtonRowDesignTop = 6075;
constexpr int VariablesButtonLeft = 9720, RegistryViewerButtonLeft = 7890;
constexpr int InfoPanelLeft = 240, InfoPanelDesignWidth = 11160, DownloadButtonFromRight = 1800;
constexpr int DialogBoxesFrameHeight = 6105, DialogBoxesGrowth = 420;
constexpr int UninstallFrameHeight = 780, UninstallFrameRoom = 1350, UninstallFrameAndGap = 990;
constexpr int NotesLeft = 195, NotesHiddenLeft = 60000, NotesGap = 210;
constexpr int MainFolderMinLeft = 6000, MainFolderLabelOffset = 925, MainFolderButtonGap = 90, MainFolderRightGap = 420;

// Twips added to the design size. At 96 dpi a 1080 pixel high screen gives 3810, which a 22 pixel
// caption lowers to 3675. Above 100 dpi the steps are smaller: 15 at 768.
int growthFor(const LayoutInput& in)
{
    if (in.screenHeight < 768) return 0;
    const bool small = in.dpi <= 100;
    int g = 0;
    if (in.screenHeight < 864)
        g = small ? 2320 : 15;
    else if (in.screenHeight < 1024)
        g = small ? 3385 : 1045;
    else
        g = small ? 3810 : 2675;
    // Exactly 100 dpi takes the small-font growth but no caption correction.
    if (in.dpi < 100) {
        switch (in.captionHeight) {
        case 19:
            g -= 105;
            break;
        case 20:
        case 22:
            g -= 135;
            break;
        case 26:
            g -= 120;
            break;
        default:
            break;
        }
    }
    return g;
}

// Height taken back on screens exactly 768 pixels high. The flags mean "or later", so several are
// true at once and the newest must be tested first; otherwise Windows 10 could get 465 instead of
// 495.
int heightAllowanceFor(const LayoutInput& in)
{
    if (in.screenHeight != 768) return 0;
    if (in.is11) return 540;
    if (in.is10) return 495;
    if (in.is8) return 465;
    return 420;
}

// Font 2 lifts the box by 15 and makes it 15 taller, so its bottom edge stays where the other
// fonts have it.
int notesFontOffset(const LayoutInput& in) { return in.selectedFont == 2 ? 15 : 0; }

int notesHeight(const LayoutInput& in) { return in.selectedFont == 2 ? 510 : 495; }

struct MainFolderRow {
    int left, labelLeft, buttonLeft;
};

// Aligns the folder box to the list's right edge, but no further left than 6000. A list at 180
// that is 13525 wide gives 13705 - 4155 - 420 = 9130, with the label at 8205 and the button at
// 13375.
MainFolderRow mainFolderRow(const Rect& list)
{
    const int left = std::max(list.left + list.width - MainFolderBoxWidth - MainFolderRightGap, MainFolderMinLeft);
    return {left, left - MainFolderLabelOffset, left + MainFolderBoxWidth + MainFolderButtonGap};
}

// Reads the list's top and height, so it has to run after the last correction to the list.
void placeNotesBox(LayoutResult& r, const LayoutInput& in)
{
    r.notesVisible = in.notesShown;
    r.notes.height = notesHeight(in);
    if (in.notesShown) {
        r.notes.left = NotesLeft;
        r.notes.top = r.list.top + r.list.height + NotesGap - notesFontOffset(in);
        r.notes.width = r.list.width;
    } else {
        r.notes.left = NotesHiddenLeft;
        r.notes.top = r.list.top + r.list.height + NotesGap;
        r.notes.width = r.list.width;
    }
}

} // namespace

// Later tests overwrite earlier ones, so the order must stay ascending: 1366 x 768 first gets
// 1905, then 2385 for its width.
int defaultColumn1Width(int screenWidth, int screenHeight)
{
    int w = 1440;
    if (screenHeight >= 768) w = 1905;
    if (screenWidth >= 1152) w = 2385;
    if (screenWidth >= 1600) w = 2850;
    return w;
}

int defaultColumn2Width(int screenWidth, int screenHeight)
{
    int w = 2800;
    if (screenHeight >= 768) w = 3750;
    if (screenWidth >= 1152) w = 3900;
    if (screenWidth >= 1600) w = 4290;
    return w;
}

LayoutResult LayoutMainWindow(const LayoutInput& in)
{
    LayoutResult r;
    const bool large = in.screenHeight >= 768;
    const int g = growthFor(in);
    const int n = in.notesShown ? NotesBoxToggle : 0;
    r.growth = g;

    r.windowWidth = DesignWindowWidth;
    r.windowHeight = DesignWindowHeight;
    r.tab = {TabLeft, TabTop, TabStartWidth, TabDesignHeight};
    r.list = {ListLeft, ListTop, ListDesignWidth, ListDesignHeight};
    r.registryEditor = {EditorLeft, EditorTop, EditorDesignWidth, EditorDesignHeight};
    r.iniEditor = r.registryEditor;
    r.buttonRowTop = ButtonRowDesignTop;
    r.registryVariablesButtonLeft = VariablesButtonLeft;
    r.iniVariablesButtonLeft = VariablesButtonLeft;
    r.registryViewerButtonLeft = RegistryViewerButtonLeft;
    r.infoPanelWidth = InfoPanelDesignWidth;

    if (large) {
        // At 1366 x 768, 96 dpi, Windows 10 and a 23 pixel caption, g is 2320 and b is 495: the
        // window becomes 14125 by 10270 and the tab 14020 by 8770. At 120 dpi g is 15, so g - b is
        // -480 and the heights shrink.
        const int b = heightAllowanceFor(in);
        r.heightAllowance = b;
        r.windowHeight = 8445 + g - b;
        r.windowWidth = 11805 + g;
        r.tab.height += g - b;
        r.tab.width += g;
        if (in.captionHeight == 22 && in.is7 && in.dpi < 100) r.windowHeight += 30;

        // The list alone gives up the notes box's height; the tab's height does not depend on the
        // notes.
        r.list.height += g - b - n;
        r.list.width += g;
        r.column1 = defaultColumn1Width(in.screenWidth, in.screenHeight);
        r.column2 = defaultColumn2Width(in.screenWidth, in.screenHeight);
        r.column7 = 1100;

        r.dialogBoxesGrowth = DialogBoxesGrowth;
        r.uninstallFrameTop = DialogBoxesFrameHeight + DialogBoxesGrowth + 450;

        for (Rect* editor : {&r.registryEditor, &r.iniEditor}) {
            editor->width += g;
            editor->height += g - 80 - b;
        }
        r.buttonRowTop += g - b;
        r.registryVariablesButtonLeft += g;
        r.iniVariablesButtonLeft += g;
        r.registryViewerButtonLeft += g;
        r.infoPanelWidth += g;
        if (in.dpi < 100) r.componentsGrowth = 1000;
    }

    // The caption bar's height and the Windows version, on every screen.
    if (in.isVista && in.captionHeight >= 20) {
        // isXP is also true from Vista on, but a caption above 20 then lands here, so the other
        // branch runs only when isVista is false. In the 768 example the tab drops to 8660, the
        // list to 13525 by 7375 and the button row to 7790.
        r.captionCorrection = 105;
        r.tab.height -= 110;
        r.list.height -= 210;
        r.list.width -= 120;
        for (Rect* editor : {&r.registryEditor, &r.iniEditor}) {
            editor->height -= 30;
            editor->width -= 105;
        }
        r.buttonRowTop -= 110;
        r.registryVariablesButtonLeft -= 105;
        r.iniVariablesButtonLeft -= 105;
        r.registryViewerButtonLeft -= 105;
        r.infoPanelWidth -= 105;
    } else if (in.isXP && in.captionHeight > 20) {
        r.tab.height -= 80;
        r.list.height -= 210;
        r.buttonRowTop -= 80;
    }
    r.downloadButtonLeft = InfoPanelLeft + r.infoPanelWidth - DownloadButtonFromRight;

    placeNotesBox(r, in);

    // The margins must be taken after the corrections above, because a resize rebuilds the sizes
    // from them. In the example the tab keeps 10270 - 8660 = 1610 from the window's height.
    const int a = r.captionCorrection;
    r.margins.tabHeight = r.windowHeight - r.tab.height;
    r.margins.listHeight = r.windowHeight - r.list.height;
    r.margins.registryEditorHeight = r.windowHeight - r.registryEditor.height;
    r.margins.iniEditorHeight = r.windowHeight - r.iniEditor.height;
    r.margins.tabWidth = r.windowWidth - r.tab.width;
    r.margins.listWidth = r.windowWidth - r.list.width;
    r.margins.registryEditorWidth = r.windowWidth - r.registryEditor.width;
    r.margins.iniEditorWidth = r.windowWidth - r.iniEditor.width;
    // Distance of the button's left edge from the tab's right side, 14020 - (9720 + 2320 - 105) =
    // 2085 in the example. g and a repeat the shifts applied to the button above, so both places
    // must change together.
    r.margins.registryVariablesButton = r.tab.width - (VariablesButtonLeft + g - a);
    r.margins.iniVariablesButton = r.margins.registryVariablesButton;
    r.margins.registryViewerButton = r.tab.width - (RegistryViewerButtonLeft + g - a);
    r.margins.buttonRow = r.tab.height - r.buttonRowTop;
    r.margins.infoAreaWidth = r.windowWidth - r.infoPanelWidth;

    switch (in.screenHeight) {
    case 480:
        r.windowTop = 0;
        r.windowAtLeftEdge = true;
        break;
    case 600:
        r.windowTop = 70;
        break;
    case 768:
        r.windowTop = 105;
        break;
    case 864:
        r.windowTop = 250;
        break;
    case 1024:
        if (in.dpi > 100) r.windowTop = 400;
        break;
    default:
        break;
    }

    const MainFolderRow row = mainFolderRow(r.list);
    r.mainFolderLeft = row.left;
    r.mainFolderLabelLeft = row.labelLeft;
    r.mainFolderButtonLeft = row.buttonLeft;

    if (large) {
        // The uninstall frame starts at 6975, so the tab must be at least 8325 high. With 8660
        // there is room and the options frame becomes 6525 + 990 = 7515; without room it stays at
        // 6525.
        const bool room = r.tab.height - r.uninstallFrameTop >= UninstallFrameRoom;
        r.uninstallFrameHeight = room ? UninstallFrameHeight : 0;
        const int dialogBoxesHeight = DialogBoxesFrameHeight + DialogBoxesGrowth;
        r.dialogOptionsFrameHeight = room ? dialogBoxesHeight + UninstallFrameAndGap : dialogBoxesHeight;
    }
    return r;
}

// Uses the start-up values as the previous state. A field added to ResizeResult needs its line
// here, or a size that cannot be refitted would fall back to 0.
ResizeResult ResizeMainWindow(const LayoutResult& startup, int windowWidth, int windowHeight, const LayoutInput& in)
{
    ResizeResult current;
    current.tab = startup.tab;
    current.list = startup.list;
    current.notes = startup.notes;
    current.mainFolderLeft = startup.mainFolderLeft;
    current.mainFolderLabelLeft = startup.mainFolderLabelLeft;
    current.mainFolderButtonLeft = startup.mainFolderButtonLeft;
    current.uninstallFrameHeight = startup.uninstallFrameHeight;
    current.infoPanelWidth = startup.infoPanelWidth;
    current.downloadButtonLeft = startup.downloadButtonLeft;
    current.registryEditor = startup.registryEditor;
    current.iniEditor = startup.iniEditor;
    current.buttonRowTop = startup.buttonRowTop;
    current.registryVariablesButtonLeft = startup.registryVariablesButtonLeft;
    current.registryViewerButtonLeft = startup.registryViewerButtonLeft;
    current.iniVariablesButtonLeft = startup.iniVariablesButtonLeft;
    current.dialogOptionsFrameHeight = startup.dialogOptionsFrameHeight;
    return ResizeMainWindow(startup, current, windowWidth, windowHeight, in);
}

// Starting from the previous result carries over positions that are not recomputed, such as the
// tab's left and top. Usable sizes come from the start-up margins, so repeated resizes do not add
// up errors.
ResizeResult ResizeMainWindow(const LayoutResult& startup, const ResizeResult& previous, int windowWidth,
                              int windowHeight, const LayoutInput& in)
{
    const LayoutMargins& m = startup.margins;
    ResizeResult r = previous;
    // A size that would not be positive (a minimised window) leaves the container as it is.
    const auto fit = [](int& size, int computed) {
        if (computed > 0) size = computed;
    };

    fit(r.tab.height, windowHeight - m.tabHeight);
    fit(r.tab.width, windowWidth - m.tabWidth);

    // The notes box as the options placed it since start-up.
    r.notes.left = in.notesShown ? NotesLeft : NotesHiddenLeft;
    r.notes.height = notesHeight(in);

    const int listHeight = windowHeight - m.listHeight;
    if (listHeight > 0) {
        r.list.height = listHeight;
        if (in.notesShown) r.notes.top = r.list.top + listHeight + NotesGap - notesFontOffset(in);
    }
    const int listWidth = windowWidth - m.listWidth;
    if (listWidth > 0) {
        r.list.width = listWidth;
        r.notes.width = listWidth - 30;
    }
    const MainFolderRow row = mainFolderRow(r.list);
    r.mainFolderLeft = row.left;
    r.mainFolderLabelLeft = row.labelLeft;
    r.mainFolderButtonLeft = row.buttonLeft;

    // Notes switched on after start-up: the recorded list distance lacks the box.
    if (in.notesShown && r.notes.top + r.notes.height > r.tab.height) {
        // If the example started without notes, the list is 7375 high and the notes box ends at
        // 8350 + 495 = 8845, past the tab's 8660. Taking off 735 gives a top of 7615 and a list of
        // 6640, the same as a start with notes shown.
        r.notes.top -= NotesBoxToggle;
        r.list.height -= NotesBoxToggle;
    }

    if (in.screenHeight >= 768) {
        const bool room = r.tab.height - startup.uninstallFrameTop >= UninstallFrameRoom;
        r.uninstallFrameHeight = room ? UninstallFrameHeight : 0;
        const int dialogBoxesHeight = DialogBoxesFrameHeight + startup.dialogBoxesGrowth;
        r.dialogOptionsFrameHeight = room ? dialogBoxesHeight + UninstallFrameAndGap : dialogBoxesHeight;
    }

    fit(r.registryEditor.height, windowHeight - m.registryEditorHeight);
    fit(r.registryEditor.width, windowWidth - m.registryEditorWidth);
    fit(r.iniEditor.height, windowHeight - m.iniEditorHeight);
    fit(r.iniEditor.width, windowWidth - m.iniEditorWidth);
    // The tab must be fitted first, since the buttons keep their distance from its bottom and
    // right edges. The floor of 1 applies once the tab is no larger than that distance.
    r.buttonRowTop = std::max(r.tab.height - m.buttonRow, 1);
    r.registryVariablesButtonLeft = std::max(r.tab.width - m.registryVariablesButton, 1);
    r.registryViewerButtonLeft = std::max(r.tab.width - m.registryViewerButton, 1);
    r.iniVariablesButtonLeft = std::max(r.tab.width - m.iniVariablesButton, 1);

    fit(r.infoPanelWidth, windowWidth - m.infoAreaWidth);
    r.downloadButtonLeft = InfoPanelLeft + r.infoPanelWidth - DownloadButtonFromRight;
    return r;
}

} // namespace ov::shell
