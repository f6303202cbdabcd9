#pragma once
// The display the programs see, the installed fonts, and the hooks through which a
// graphical host draws text and places windows for the libraries. Handles of windows and
// device contexts are the 32-bit values the host hands out. Without a host (tests, batch
// builds) there are no windows and no device contexts, and such calls fail.
//   [Display]
//   Width = 1920
//   Height = 1080
//   Dpi = 96
//   Bits = 32
//   CaptionHeight = 23

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

struct DisplayMetrics {
    int width = 1920;
    int height = 1080;
    int dpi = 96; // vertical logical pixels per inch
    int bitsPerPixel = 32;
};

// The primary screen as [Display] of platform.ini describes it; a missing or unusable
// value keeps its default, which is the host's screen while a window host has set one.
DisplayMetrics displayMetrics();
// A window host's primary screen (nullopt when the host ends).
void setHostScreen(std::optional<DisplayMetrics> screen);
// The height of a window caption bar in pixels: [Display] CaptionHeight, default 23.
int captionHeight();

// Full names of the installed fonts of one family (ANSI, family compared without regard
// to case), sorted, each once. Looks at the system's fonts, the user's and those in the
// prefix's Windows\Fonts.
std::vector<std::string> fontFullNames(std::string_view family);
// Has fontconfig read its configuration and font caches, which every first use of a font waits
// for otherwise; once per process, from any thread.
void loadFontConfiguration();

// One piece of text on a device context, in the context's current font.
struct TextRequest {
    std::int32_t deviceContext = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t angle = 0;   // tenths of a degree counter-clockwise; drawn on a transparent background
    std::string_view text;    // ANSI
    bool measureOnly = false; // only fill in width and height
    std::int32_t width = 0;
    std::int32_t height = 0;
};
// Draws (or measures) the text; false when the context is unknown or drawing failed.
using TextDrawer = std::function<bool(TextRequest&)>;
void setTextDrawer(TextDrawer drawer);
bool drawText(TextRequest& request);

struct WindowRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

enum class TabControl { ListBox, TextBox };

// The window operations the libraries ask of the host. Every call returns failure for a
// handle the host does not know.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual bool setTopMost(std::int32_t window, bool topMost) = 0;
    // Window style bits as the Windows style value numbers them (WS_CAPTION 0x00C00000).
    virtual std::optional<std::uint32_t> style(std::int32_t window) = 0;
    virtual bool setStyle(std::int32_t window, std::uint32_t style) = 0;
    // Redraws the frame after a style change without moving, sizing or restacking.
    virtual bool redrawFrame(std::int32_t window) = 0;
    virtual std::optional<WindowRect> windowRect(std::int32_t window) = 0;
    // Moves the window, keeping its size, and puts it at the top of the stacking order.
    virtual bool moveToTop(std::int32_t window, std::int32_t x, std::int32_t y) = 0;
    // Tab stops in dialog units; the result of the control's tab-stop message (1 when set).
    virtual std::int32_t setTabStops(std::int32_t control, TabControl kind, const std::vector<std::int32_t>& stops) = 0;
};
void setWindowHost(std::shared_ptr<WindowHost> host);
std::shared_ptr<WindowHost> windowHost(); // null without a host

} // namespace orvane::platform
