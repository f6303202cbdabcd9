#include "platform/SystemColors.h"

#include <gtest/gtest.h>

using namespace orvane::platform;

namespace {

constexpr ColorRef rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); }

} // namespace

TEST(SystemColors, OleColorsTranslate)
{
    struct Case {
        OleColor ole;
        ColorRef expected;
    } cases[] = {
        {0x00123456, 0x00123456},         // plain
        {0x8000000F, rgb(240, 240, 240)}, // button face
        {0x8000000D, rgb(0, 120, 215)},   // highlight
        {0x80000012, rgb(0, 0, 0)},       // button text
        {0x80000000, rgb(200, 200, 200)}, // first index
        {0x8000001D, rgb(0, 120, 215)},   // menu highlight
        {0x8000001E, rgb(240, 240, 240)}, // last index
        {0x8000001F, 0},                  // just past the table
        {0x80FFFFFF, 0},
        {0x02123456, 0x00123456}, // palette-relative: its colour
        {0x01000003, 0},          // palette index: no palette, no colour
        {0x40FFFFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.ole);
        EXPECT_EQ(translateColor(c.ole), c.expected);
    }
    EXPECT_EQ(systemColor(SystemColorCount), 0u);
}
