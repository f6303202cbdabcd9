/*
 * Checks how a picture is recognised from its first bytes and how a metafile's size in pixels is
 * worked out. The helpers build short heads in memory, just long enough for the fields being read,
 * and the tests pass them on as byte views. The size test runs two steps in order: read the
 * placeable header, then convert its box with the screen's twips per pixel.
 */
#include "editor/design/PictureFormat.h"

#include <gtest/gtest.h>

#include <string>

using namespace ov;

namespace {

// Writes the low byte first, as both formats need. Negative numbers keep their two's complement
// form: -100 becomes 9C FF.
void put16(std::string& s, int v)
{
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, quint32 v)
{
    put16(s, int(v & 0xFFFF));
    put16(s, int(v >> 16));
}

// Gives 26 bytes, with dibSize at offset 14, the field that tells the bitmap header versions
// apart.
std::string bmpHead(quint32 dibSize)
{
    std::string s = "BM";
    put32(s, 70);
    put32(s, 0);
    put32(s, 54);
    put32(s, dibSize);
    put32(s, 2);
    put32(s, 2);
    return s;
}

// Writes the 22-byte placeable header and the first four bytes of the metafile behind it. The last
// header field stays 0 whatever the box is, so the expected results must not depend on it.
std::string placeable(int left, int top, int right, int bottom, int inch)
{
    std::string s;
    put32(s, 0x9AC6CDD7u);
    put16(s, 0);
    put16(s, left);
    put16(s, top);
    put16(s, right);
    put16(s, bottom);
    put16(s, inch);
    put32(s, 0);
    put16(s, 0);
    // The length is given because the text contains zero bytes; without it the string would end
    // after the first byte.
    s += std::string("\x01\x00\x09\x00", 4);
    return s;
}

TEST(PictureFormat, ToldByContent)
{
    // The opening letters alone are not enough: "BM" with a header size of 7 is refused. Zero
    // units per inch and a box of no width are refused as well, since no size can be worked out
    // from them.
    struct Case {
        const char* what;
        std::string head;
        PictureFormat format;
    } cases[] = {
        {"bitmap", bmpHead(40), PictureFormat::Bmp},
        {"OS/2 bitmap header", bmpHead(12), PictureFormat::Bmp},
        {"V5 bitmap header", bmpHead(124), PictureFormat::Bmp},
        {"BM with a nonsense header", bmpHead(7), PictureFormat::Unsupported},
        {"JPEG", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), PictureFormat::Jpeg},
        {"placeable metafile", placeable(0, 0, 2000, 1000, 1000), PictureFormat::Wmf},
        {"metafile without its placeable header", std::string("\x01\x00\x09\x00\x00\x03", 6),
         PictureFormat::Unsupported},
        {"PNG", std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16), PictureFormat::Unsupported},
        {"GIF", "GIF89a\x01\x00\x01\x00", PictureFormat::Unsupported},
        {"text", "Hello, this is not a picture", PictureFormat::Unsupported},
        {"empty", "", PictureFormat::Unsupported},
        {"cut short", "B", PictureFormat::Unsupported},
        {"zero units per inch", placeable(0, 0, 2000, 1000, 0), PictureFormat::Unsupported},
        {"empty box", placeable(5, 0, 5, 1000, 1440), PictureFormat::Unsupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pictureFormatOf(QByteArrayView(c.head.data(), qsizetype(c.head.size()))), c.format);
    }
}

TEST(PictureFormat, MetafileSizeFromItsPlaceableHeader)
{
    // Pixels are units / inch * 1440 / twips per pixel, rounded: 2000 / 1000 * 1440 / 15 = 192.
    // The sign of the extent is dropped, so a box from 100 to -100 counts as 200 units.
    struct Case {
        int left, top, right, bottom, inch;
        TwipsPerPixel tpp;
        qint32 width, height;
    } cases[] = {
        {0, 0, 1440, 720, 1440, {15, 15}, 96, 48},    // one inch by half an inch at 96 dpi
        {0, 0, 2000, 500, 1000, {15, 15}, 192, 48},   // 2 x 0.5 inch
        {0, 0, 1000, 1000, 1000, {12, 12}, 120, 120}, // 120 dpi
        {100, 200, -100, 0, 1440, {15, 15}, 13, 13},  // a box drawn backwards: 200 units, 13.3 px
        {0, 0, 15, 45, 1440, {15, 15}, 1, 3},         {0, 0, 25, 35, 1600, {15, 15}, 2, 2}, // 1.5 -> 2, 2.1 -> 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.right - c.left) + " / " + std::to_string(c.inch));
        // Must stay a named variable: the view below only points into it.
        const std::string bytes = placeable(c.left, c.top, c.right, c.bottom, c.inch);
        const auto header = wmfPlaceableHeader(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        // ASSERT, not EXPECT, because the header is dereferenced next.
        ASSERT_TRUE(header.has_value());
        const PixelSize size = wmfNaturalSize(*header, c.tpp);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

} // namespace
