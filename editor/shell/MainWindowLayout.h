#pragma once

#include <optional>

// The main window's start-up layout and its refit after a resize, as pure calculators. All
// lengths are twips unless a name says pixels.
namespace ov::shell {

struct LayoutInput {
    int screenWidth = 1920, screenHeight = 1080; // pixels
    int dpi = 96;                                // D
    int captionHeight = 23;                      // C, pixels
    // "or later" tests as the library's Is* functions give them.
    bool isXP = false, isVista = true, is7 = true, is8 = true, is10 = true, is11 = false;
    bool notesShown = false; // bShowProjectNotesField
    int selectedFont = 0;    // iSelectedFont (Tahoma = 2 -> font offset 15, notes height 510)
};

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// What the controls keep from the window's edges after start-up, for the resize refit.
struct LayoutMargins {
    int tabHeight, tabWidth, listHeight, listWidth, registryEditorHeight, registryEditorWidth, iniEditorHeight,
        iniEditorWidth, buttonRow, registryVariablesButton, registryViewerButton, iniVariablesButton, infoAreaWidth;
};

struct LayoutResult {
    int growth = 0, heightAllowance = 0, captionCorrection = 0; // g, b, a
    int windowWidth = 0, windowHeight = 0;                      // outer size
    std::optional<int> windowTop;                               // set only on the exact screen heights
    bool windowAtLeftEdge = false;                              // H = 480: Left 0 too
    Rect tab, list, notes, registryEditor, iniEditor;
    bool notesVisible = false;
    int column1 = 0, column2 = 0, column7 = 0; // file-list column widths (0 = leave)
    int mainFolderLeft = 0, mainFolderLabelLeft = 0, mainFolderButtonLeft = 0;
    int uninstallFrameHeight = 0; // 0 hides the uninstall frame
    int dialogBoxesGrowth = 0;    // 420 on 768+ screens
    int infoPanelWidth = 0, downloadButtonLeft = 0;
    LayoutMargins margins{};
    int uninstallFrameTop = 0;        // 768+ screens only (0: leave)
    int dialogOptionsFrameHeight = 0; // FrameOptionsForDialogBoxes; 0: leave
    int componentsGrowth = 0;         // 1000 on 768+ screens below 100 dpi
    int buttonRowTop = 0;             // registry and INI button rows
    int registryVariablesButtonLeft = 0, registryViewerButtonLeft = 0, iniVariablesButtonLeft = 0;
};

// Design values the calculators start from.
inline constexpr int DesignWindowHeight = 8445; // outer height the window keeps below 768 pixels
inline constexpr int DesignWindowWidth = 11475;
inline constexpr int MainFolderBoxWidth = 4155; // tDestinationDirectory
inline constexpr int NotesBoxToggle = 735;      // what the notes box takes from the file list

LayoutResult LayoutMainWindow(const LayoutInput& in);
int defaultColumn1Width(int screenWidth, int screenHeight);
int defaultColumn2Width(int screenWidth, int screenHeight);

struct ResizeResult {
    Rect tab, list, notes;
    int mainFolderLeft = 0, mainFolderLabelLeft = 0, mainFolderButtonLeft = 0;
    int uninstallFrameHeight = 0;
    int infoPanelWidth = 0;
    int downloadButtonLeft = 0;
    Rect registryEditor, iniEditor;
    int buttonRowTop = 0; // the Top of the registry and INI tabs' button row
    int registryVariablesButtonLeft = 0, registryViewerButtonLeft = 0, iniVariablesButtonLeft = 0;
    int dialogOptionsFrameHeight = 0; // 0: leave (screens below 768 pixels)
};

// The refit to a new outer size, keeping the distances the start-up layout recorded. A container
// whose computed size is not positive keeps its size: the start-up one, or `previous`'s.
// `in` gives the screen height and the notes setting as they are now. The window applies the
// registry, INI and Information parts only to pages that are shown.
ResizeResult ResizeMainWindow(const LayoutResult& startup, int windowWidth, int windowHeight, const LayoutInput& in);
ResizeResult ResizeMainWindow(const LayoutResult& startup, const ResizeResult& previous, int windowWidth,
                              int windowHeight, const LayoutInput& in);

} // namespace ov::shell
