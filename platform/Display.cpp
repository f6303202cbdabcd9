/*
 * Describes the screen, lists installed fonts and keeps the hooks a graphical host registers.
 * Screen values start from built-in defaults, give way to the host's screen if one is set, and
 * last to platform.ini. Font queries convert the family to UTF-8 for fontconfig and the names
 * found back to ANSI. The setters replace the shared hooks under one mutex, and the readers take
 * copies under it.
 */
#include "Display.h"

#include "Ansi.h"
#include "IniFile.h"
#include "Prefix.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include <fontconfig/fontconfig.h>

namespace fs = std::filesystem;

namespace orvane::platform {

namespace {

// Guards the three variables below. drawText releases it before running the drawer.
std::mutex hookMutex;
TextDrawer textDrawer;
std::shared_ptr<WindowHost> host;
std::optional<DisplayMetrics> hostScreen;

// The whole value must be a number within the limits; otherwise the fallback is returned, not the
// nearest limit. With a highest of 32767, both "40000" and "800px" give the fallback.
int iniNumber(const IniFile& ini, std::string_view key, int fallback, int lowest, int highest)
{
    auto text = ini.value("Display", key);
    if (!text) return fallback;
    int n = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    if (ec != std::errc() || end != text->data() + text->size() || n < lowest || n > highest) return fallback;
    return n;
}

fs::path prefixFontDir() { return prefixDir() / "drive_c" / "Windows" / "Fonts"; }

struct FontNames {
    std::vector<std::string> families; // UTF-8
    std::string fullName;              // UTF-8
};

// Returns names in fontconfig's order, possibly with duplicates, which fontFullNames sorts out.
// The list is empty when fontconfig cannot start.
std::vector<std::string> listFonts(const std::string& familyUtf8)
{
    std::vector<std::string> out;
    if (!FcInit()) return out;
    FcInitBringUptoDate();
    // The prefix changes with ORVANE_PREFIX, so its font folder is added afresh each time.
    FcConfigAppFontClear(nullptr);
    std::error_code ec;
    // The error_code form makes a missing or unreadable folder count as absent instead of
    // throwing.
    if (fs::is_directory(prefixFontDir(), ec))
        FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(prefixFontDir().c_str()));
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FULLNAME, FC_FAMILY, FC_STYLE, nullptr);
    if (pattern && objects) {
        // Only the family is set in the pattern, so fonts of every style in that family match.
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
        if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8* text = nullptr;
                if (FcPatternGetString(set->fonts[i], FC_FULLNAME, 0, &text) == FcResultMatch && text) {
                    out.emplace_back(reinterpret_cast<const char*>(text));
                } else if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &text) == FcResultMatch && text) {
                    // A font without a full name gets one from family and style, such as "Foo" and
                    // "Bold" giving "Foo Bold". The texts belong to the font set, so they are
                    // copied before it is destroyed.
                    std::string name(reinterpret_cast<const char*>(text));
                    FcChar8* style = nullptr;
                    if (FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style) == FcResultMatch && style)
                        name += std::string(" ") + reinterpret_cast<const char*>(style);
                    out.push_back(name);
                }
            }
            FcFontSetDestroy(set);
        }
    }
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return out;
}

} // namespace

DisplayMetrics displayMetrics()
{
    DisplayMetrics m;
    {
        std::lock_guard lock(hookMutex);
        // This replaces the fallbacks used below: with a host width of 2560, a missing Width gives
        // 2560, while Width = 1280 still wins.
        if (hostScreen) m = *hostScreen;
    }
    IniFile ini = IniFile::load(platformIniPath());
    m.width = iniNumber(ini, "Width", m.width, 1, 32767);
    m.height = iniNumber(ini, "Height", m.height, 1, 32767);
    m.dpi = iniNumber(ini, "Dpi", m.dpi, 1, 9600);
    m.bitsPerPixel = iniNumber(ini, "Bits", m.bitsPerPixel, 1, 32);
    return m;
}

void setHostScreen(std::optional<DisplayMetrics> screen)
{
    std::lock_guard lock(hookMutex);
    hostScreen = screen;
}

int captionHeight() { return iniNumber(IniFile::load(platformIniPath()), "CaptionHeight", 23, 1, 1000); }

void loadFontConfiguration() { FcInit(); }

std::vector<std::string> fontFullNames(std::string_view family)
{
    // Names are ordered without regard to case, then by their bytes. "Arial" and "arial" therefore
    // stand side by side as two entries, and only identical names merge.
    std::set<std::string, decltype([](const std::string& a, const std::string& b) {
                 int c = ansi::compareNoCase(a, b);
                 return c != 0 ? c < 0 : a < b;
             })>
        names;
    for (const std::string& name : listFonts(ansi::toUtf8(family)))
        names.insert(ansi::fromUtf8(name));
    return std::vector<std::string>(names.begin(), names.end());
}

void setTextDrawer(TextDrawer drawer)
{
    std::lock_guard lock(hookMutex);
    textDrawer = std::move(drawer);
}

bool drawText(TextRequest& request)
{
    // The drawer runs from a copy, outside the lock. It can thus call setTextDrawer itself without
    // deadlock, and it stays alive if another thread replaces it meanwhile. An empty drawer yields
    // false.
    TextDrawer drawer;
    {
        std::lock_guard lock(hookMutex);
        drawer = textDrawer;
    }
    return drawer && drawer(request);
}

void setWindowHost(std::shared_ptr<WindowHost> windows)
{
    std::lock_guard lock(hookMutex);
    host = std::move(windows);
}

// The returned pointer shares ownership, so the host outlives a concurrent setWindowHost for as
// long as the caller holds it.
std::shared_ptr<WindowHost> windowHost()
{
    std::lock_guard lock(hookMutex);
    return host;
}

} // namespace orvane::platform
