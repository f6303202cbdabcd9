/*
 * Checks where the display metrics and the caption height come from: a usable number in the
 * platform ini file wins, then a host screen if one is set, then built-in defaults. Each case
 * rewrites the ini file and asks again, so the answers must follow the file as it stands at the
 * call.
 */
#include "platform/Display.h"
#include "platform/Prefix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace orvane::platform;

namespace {

void writePlatformIni(const char* display)
{
    std::filesystem::create_directories(platformIniPath().parent_path());
    std::ofstream(platformIniPath()) << "[Display]\n" << display;
}

// Sets the host screen for one scope. The destructor clears it to nullopt rather than to an
// earlier value, so two of these must not be nested.
struct HostScreen {
    explicit HostScreen(DisplayMetrics m) { setHostScreen(m); }
    ~HostScreen() { setHostScreen(std::nullopt); }
};

} // namespace

TEST(Display, AWindowHostsScreenStandsWherePlatformIniSaysNothing)
{
    struct Case {
        const char* ini;
        bool host;
        DisplayMetrics expected;
    } cases[] = {
        {"", false, {1920, 1080, 96, 32}},
        {"", true, {1366, 768, 120, 24}},
        {"Width = 800\nHeight = 600\n", true, {800, 600, 120, 24}},
        {"Dpi = 144\nBits = 16\n", true, {1366, 768, 144, 16}},
        {"Height = 0\nDpi = x\n", true, {1366, 768, 120, 24}},
        {"Width = 1024\n", false, {1024, 1080, 96, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ini << (c.host ? "host" : "no host"));
        writePlatformIni(c.ini);
        std::optional<HostScreen> host;
        if (c.host) host.emplace(DisplayMetrics{1366, 768, 120, 24});
        // Each field is settled by itself: with a host, "Height = 0" and "Dpi = x" count as unset
        // and leave 768 and 120.
        const DisplayMetrics m = displayMetrics();
        EXPECT_EQ(m.width, c.expected.width);
        EXPECT_EQ(m.height, c.expected.height);
        EXPECT_EQ(m.dpi, c.expected.dpi);
        EXPECT_EQ(m.bitsPerPixel, c.expected.bitsPerPixel);
    }
}

TEST(Display, CaptionHeightComesFromPlatformIni)
{
    struct Case {
        const char* ini;
        int expected;
    } cases[] = {{"", 23}, {"CaptionHeight = 19\n", 19}, {"CaptionHeight = 0\n", 23}, {"CaptionHeight = tall\n", 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        writePlatformIni(c.ini);
        EXPECT_EQ(captionHeight(), c.expected);
    }
}
