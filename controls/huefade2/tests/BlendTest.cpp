#include "controls/huefade2/Blend.h"

#include "TestApp.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <string>

using huefade2::BlendLinear;
using huefade2::BlendSquare;
using huefade2::ColorRef;
using huefade2::rgb;
using huefade2::test::Rgb;
using huefade2::test::rgbAt;

namespace {

constexpr ColorRef Black = rgb(0, 0, 0);
constexpr ColorRef Blue = rgb(0, 0, 255);
const Rgb Untouched{255, 0, 255};

class BlendTest : public testing::Test {
protected:
    static void SetUpTestSuite() { uitest::app(); }

    static QImage canvas(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 255));
        return image;
    }
};

TEST_F(BlendTest, LinearBandsFollowTheSinglePrecisionSteps)
{
    // Black to blue over 100 pixels: 2.55 per pixel in single precision, truncated.
    struct Case {
        int direction;
        int width, height;
        int x, y;
        Rgb expected;
    } cases[] = {
        {0, 100, 40, 0, 0, {0, 0, 0}},
        {0, 100, 40, 1, 20, {0, 0, 2}},
        {0, 100, 40, 2, 39, {0, 0, 5}},
        {0, 100, 40, 40, 5, {0, 0, 102}},
        {0, 100, 40, 99, 0, {0, 0, 252}},
        // To the left: band k has q = E - k, so the left edge is colour 2 and the right edge
        // is one step short of colour 1. 100 steps of 2.55 make 255 in single precision.
        {1, 100, 40, 0, 0, {0, 0, 255}},
        {1, 100, 40, 1, 0, {0, 0, 252}},
        {1, 100, 40, 98, 0, {0, 0, 5}},
        {1, 100, 40, 99, 39, {0, 0, 2}},
        // Up and down run over the height (40: 6.375 per row).
        {3, 100, 40, 50, 0, {0, 0, 0}},
        {3, 100, 40, 0, 1, {0, 0, 6}},
        {3, 100, 40, 99, 39, {0, 0, 248}},
        {2, 100, 40, 50, 0, {0, 0, 255}},
        {2, 100, 40, 50, 39, {0, 0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direction) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        QImage image = canvas(c.width, c.height);
        QPainter painter(&image);
        ASSERT_EQ(BlendLinear(painter, image.rect(), Black, Blue, c.direction), 1);
        painter.end();
        EXPECT_EQ(rgbAt(image, c.x, c.y), c.expected);
    }
}

TEST_F(BlendTest, LinearBlendOfEveryChannelDownwards)
{
    // 255 to 0 over 40 rows on red, 0 to 40 on green (a step of exactly 1), 10 to 10 on blue.
    QImage image = canvas(7, 40);
    QPainter painter(&image);
    ASSERT_EQ(BlendLinear(painter, image.rect(), rgb(255, 0, 10), rgb(0, 40, 10), 3), 1);
    painter.end();
    EXPECT_EQ(rgbAt(image, 3, 0), (Rgb{255, 0, 10}));
    EXPECT_EQ(rgbAt(image, 3, 1), (Rgb{248, 1, 10}));
    EXPECT_EQ(rgbAt(image, 3, 20), (Rgb{127, 20, 10}));
    EXPECT_EQ(rgbAt(image, 3, 39), (Rgb{6, 39, 10}));
}

TEST_F(BlendTest, ColourTableDevicesGetBandsOfFourPixels)
{
    // 102 pixels: 25 bands of 4, and a 26th of 2 pixels cut at the right edge.
    QImage image = canvas(102, 10);
    QPainter painter(&image);
    ASSERT_EQ(BlendLinear(painter, image.rect(), Black, Blue, 0, true), 1);
    painter.end();
    const float step = 255.0f / 102.0f;
    for (int x = 0; x < 102; ++x) {
        SCOPED_TRACE(x);
        const int p = x / 4 * 4;
        EXPECT_EQ(rgbAt(image, x, 5)[2], static_cast<int>(static_cast<float>(p) * step));
    }

    // Too short for one band of four.
    QImage narrow = canvas(3, 10);
    QPainter narrowPainter(&narrow);
    EXPECT_EQ(BlendLinear(narrowPainter, narrow.rect(), Black, Blue, 0, true), 0);
    narrowPainter.end();
    EXPECT_EQ(rgbAt(narrow, 1, 1), Untouched);
}

TEST_F(BlendTest, EqualColoursFillSolidlyInEveryDirection)
{
    const ColorRef colour = rgb(12, 200, 99);
    for (int direction = 0; direction <= 4; ++direction) {
        SCOPED_TRACE(direction);
        QImage image = canvas(100, 40);
        QPainter painter(&image);
        const int painted = direction == 4 ? BlendSquare(painter, image.rect(), colour, colour, 50)
                                           : BlendLinear(painter, image.rect(), colour, colour, direction);
        painter.end();
        EXPECT_EQ(painted, 1);
        const QImage expected = [&] {
            QImage solid = canvas(100, 40);
            solid.fill(QColor(12, 200, 99));
            return solid;
        }();
        EXPECT_EQ(image, expected);
    }
    // Equal colours fill even where the direction is unknown.
    QImage image = canvas(10, 10);
    QPainter painter(&image);
    EXPECT_EQ(BlendLinear(painter, image.rect(), colour, colour, 9), 1);
}

TEST_F(BlendTest, PaintersRefuseAndLeaveThePixelsAlone)
{
    struct Case {
        const char* name;
        bool square;
        QRect rect;
        int directionOrDepth;
    } cases[] = {
        {"negative left", false, QRect(-1, 0, 10, 10), 0},    {"negative top", false, QRect(0, -3, 10, 10), 0},
        {"zero width", false, QRect(0, 0, 0, 10), 0},         {"zero height", false, QRect(0, 0, 10, 0), 3},
        {"direction 4", false, QRect(0, 0, 10, 10), 4},       {"negative direction", false, QRect(0, 0, 10, 10), -1},
        {"square, depth 0", true, QRect(0, 0, 10, 10), 0},    {"square, negative left", true, QRect(-2, 0, 10, 10), 2},
        {"square, zero height", true, QRect(0, 0, 10, 0), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = canvas(20, 20);
        QPainter painter(&image);
        const int painted = c.square ? BlendSquare(painter, c.rect, Black, Blue, c.directionOrDepth)
                                     : BlendLinear(painter, c.rect, Black, Blue, c.directionOrDepth);
        painter.end();
        EXPECT_EQ(painted, 0);
        EXPECT_EQ(rgbAt(image, 5, 5), Untouched);
    }
}

TEST_F(BlendTest, SquareRingsWithTheirLeftColumnsOnePixelOut)
{
    // 20 by 20, depth 3, black to blue: rings 0, 85 and 170; the centre from column 2
    // (one pixel wider on the left) to 17 and row 3 to 17 is blue.
    QImage image = canvas(20, 20);
    QPainter painter(&image);
    ASSERT_EQ(BlendSquare(painter, image.rect(), Black, Blue, 3), 1);
    painter.end();
    struct Case {
        int x, y, blue;
    } cases[] = {
        {0, 0, 0},
        {10, 0, 0},
        {10, 1, 85},
        {10, 2, 170},
        {10, 3, 255},
        {10, 17, 170},
        {10, 19, 0},
        {19, 10, 0},
        {18, 10, 85},
        {17, 10, 170},
        {16, 10, 255},
        // Left side: the column of ring i is at i - 1, so column 0 holds ring 1 and the
        // centre starts at column 2.
        {0, 10, 85},
        {1, 10, 170},
        {2, 10, 255},
        {1, 1, 85},
        {2, 2, 170},
        {0, 19, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(rgbAt(image, c.x, c.y), (Rgb{0, 0, c.blue}));
    }
}

TEST_F(BlendTest, SquareDepthIsCutToHalfTheSides)
{
    // Depth 2000 on 100 by 40 becomes 50, then 20: the centre is empty and only rings show.
    QImage image = canvas(100, 40);
    QPainter painter(&image);
    ASSERT_EQ(BlendSquare(painter, image.rect(), Black, Blue, 2000), 1);
    painter.end();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_NE(rgbAt(image, x, y), (Rgb{0, 0, 255})) << x << "," << y;
    // Ring i in 255/20 steps; ring 19 meets in the middle rows.
    EXPECT_EQ(rgbAt(image, 50, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(rgbAt(image, 50, 1), (Rgb{0, 0, 12}));
    EXPECT_EQ(rgbAt(image, 50, 19), (Rgb{0, 0, 242}));
    EXPECT_EQ(rgbAt(image, 50, 20), (Rgb{0, 0, 242}));
    EXPECT_EQ(rgbAt(image, 0, 20), (Rgb{0, 0, 12}));
    EXPECT_EQ(rgbAt(image, 99, 20), (Rgb{0, 0, 0}));
}

TEST_F(BlendTest, SystemColoursResolveOthersPassThrough)
{
    EXPECT_EQ(huefade2::translateColor(rgb(1, 2, 3)), rgb(1, 2, 3));
    EXPECT_EQ(huefade2::translateColor(0x8000000Fu), rgb(240, 240, 240)); // button face
    EXPECT_EQ(huefade2::translateColor(0x8000000Du), rgb(0, 120, 215));   // highlight
    EXPECT_EQ(huefade2::translateColor(0x80000050u), 0u);                 // no such index
    EXPECT_EQ(huefade2::translateColor(0x01000003u), 0u);                 // palette index, no palette
}

} // namespace
