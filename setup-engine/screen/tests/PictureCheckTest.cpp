/*
 * Checks that pictures past the limits, damaged or with impossible headers are refused before a
 * decoder sees them, and that those within the limits still decode. Each picture is built in
 * memory with one thing wrong, or read from a fixture where only a real file shows the trouble.
 * Most tables pair such bytes with the verdict expected of pictureSound() or bmpDataComplete().
 * The later tests then play metafiles and read images, and look at the size and pixels that come
 * out.
 */
#include "setup-engine/screen/PictureFormat.h"
#include "setup-engine/screen/ScreenPicture.h"

#include "testsupport/PictureBytes.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include <climits>

using namespace ovscreen;
using picturetest::bmp;
using picturetest::bmpRowBytes;
using picturetest::dib;
using picturetest::jpegHead;
using picturetest::le16;
using picturetest::le32;
using picturetest::Metafile;

namespace {

// A real picture of one colour, written by Qt's own encoder for `format`, so the checks also meet
// files that were not put together by hand.
QByteArray encoded(QSize size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The sound metafile the cases start from: a caller changes one field or adds a record before it
// asks for bytes(), so a refusal comes from that change.
Metafile drawn()
{
    Metafile m;
    m.drawing();
    return m;
}

// A stretched bitmap record carrying `bitmap`: raster operation, colour use, source and
// destination boxes, then the bitmap.
QByteArray stretchDib(const QByteArray& bitmap)
{
    // The operation takes 4 bytes and the nine words 18, so the bitmap starts 22 bytes into the
    // record's parameters. The source box is 2 x 2, the destination 20 x 20.
    return le32(0x00CC0020) + le16({0, 2, 2, 0, 0, 20, 20, 0, 0}) + bitmap;
}

struct Case {
    const char* what;
    QByteArray bytes;
    bool sound;
};

// Runs each case through pictureSound(). A refused one must also give a null image from
// decodePicture(); an accepted one is not decoded here, as some are headers with hardly any
// picture data.
void expectChecked(const std::vector<Case>& cases)
{
    uitest::app();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pictureSound(c.bytes), c.sound);
        // What the check refuses never reaches a decoder.
        if (!c.sound) {
            EXPECT_TRUE(decodePicture(c.bytes, QSize(100, 50)).isNull());
        }
    }
}

TEST(PictureCheck, MetafileHeadersAndRecords)
{
    std::vector<Case> cases;
    // Takes the metafile by value, so `m` can be changed further afterwards. Where `m` is not made
    // anew by drawn(), the next case builds on the one before: the box at 200 units an inch keeps
    // the 32767 set for 1440.
    const auto add = [&](const char* what, Metafile m, bool sound) { cases.push_back({what, m.bytes(), sound}); };
    add("a drawing", drawn(), true);
    Metafile m = drawn();
    // 32767 - (-32768) is 65535 units, and at 1 unit an inch as many inches; the difference does
    // not fit in 16 signed bits.
    m.left = -32768, m.right = 32767, m.inch = 1;
    add("a bounding box of 65535 inches", m, false);
    m = drawn();
    // 32767 / 1440 is about 22.8 inches. At 200 units an inch the same number is about 164 inches.
    m.right = 32767, m.bottom = 32767, m.inch = 1440;
    add("a box of 22 inches square, as big as a twip box gets", m, true);
    m.inch = 200;
    add("the same box at 200 units an inch", m, false);
    m = drawn();
    m.headerWords = 10;
    add("a header of 10 words", m, false);
    m = drawn();
    m.version = 0x0200;
    add("an unknown version", m, false);
    m = drawn();
    m.type = 3;
    add("an unknown type", m, false);
    m = drawn();
    // 9 words of header, the records, then the end record, which takes 3. Adding 4 claims one word
    // more than there is.
    m.fileWords = 9 + quint32(m.records.size() / 2) + 4;
    add("a file size past the bytes", m, false);
    // 9 words of header and 3 for the end record make 12 the least possible, so 11 is one short.
    m.fileWords = 11;
    add("a file size without room for the end record", m, false);
    m = drawn();
    // Counted in words: twice 0x7FFFFFF0 is 0xFFFFFFE0 bytes, just under 4 GB.
    m.maxRecordWords = 0x7FFFFFF0u;
    add("a largest record of 4 GB", m, false);
    m.maxRecordWords = 4;
    add("a record larger than the largest record", m, false);
    m = drawn();
    m.objects = 6;
    add("more objects than records", m, false);
    // A record without parameters is 3 words long. A size of 0 would never move a reader on, 2 is
    // shorter than the record's own header, and 0x40000000 words are 2^31 bytes, one more than a
    // signed 32-bit number holds.
    for (quint32 words : {0u, 2u, 0x40000000u}) {
        m = drawn();
        m.record(0x001E, QByteArray(), words); // SaveDC
        cases.push_back({"a record claiming another size", m.bytes(), false});
    }
    m = drawn();
    m.endOfFile = false;
    add("records that never end", m, false);
    m = drawn();
    m.endOfFile = false;
    // One parameter word makes the end record 3 + 1 = 4 words; the usual one is switched off so
    // that this is the only end.
    m.record(0x0000, le16({0}));
    add("an end record of 4 words", m, false);

    for (const qint64 count : {MaxMetafileRecords, MaxMetafileRecords + 1}) {
        m = Metafile();
        m.objects = 0;
        // Each SaveDC is 3 words, a size and a function number. count - 1 of them and the end
        // record that bytes() adds make exactly `count`, which puts the two cases on either side
        // of the limit.
        m.records = (le32(3) + le16({0x001E})).repeated(count - 1); // SaveDC, then the end record
        cases.push_back({count == MaxMetafileRecords ? "as many records as allowed" : "one record more", m.bytes(),
                         count == MaxMetafileRecords});
    }

    m = drawn();
    // Two pixels of 24 bits are 6 bytes, padded to 8 a row, so the two rows carry 16 bytes and the
    // bitmap is complete.
    m.record(0x0F43, stretchDib(dib(2, 2, 24, 0, 2 * bmpRowBytes(2, 24))));
    add("a small bitmap in a record", m, true);
    m = drawn();
    m.record(0x0F43, stretchDib(dib(60000, 60000, 1)));
    add("a bitmap of 60000 x 60000 in a record", m, false);
    m = drawn();
    // This record has only two words before its bitmap, not the 22 bytes of a stretched one, so
    // the check must look for the header at another offset.
    m.record(0x0142, le16({0, 0}) + dib(-9000, 2, 1));
    add("a pattern brush 9000 wide", m, false);
    m = drawn();
    // 20 bytes are half of a 40-byte bitmap header: the width and height are there, the rest is
    // not.
    m.record(0x0F43, stretchDib(dib(2, 2, 24).left(20)));
    add("a bitmap header cut short by its record", m, false);
    m = drawn();
    // The record ends after its 2 + 7 = 9 parameter words. Such a blit has no source, so the
    // missing bitmap is no damage.
    m.record(0x0940, le32(0x00CC0020) + le16({0, 0, 10, 10, 0, 0, 0}));
    add("a blit without a bitmap", m, true);
    expectChecked(cases);
}

TEST(PictureCheck, BitmapAndJpegSizes)
{
    // Two limits show here. A side may be 8192 but not 8193, and the pixels may be 4096 x 4096 =
    // 16777216, so 4096 x 4097 fails although both sides are allowed. A negative height means rows
    // stored from the top and counts by its magnitude; a negative width is refused.
    const std::vector<Case> cases = {
        {"a bitmap Qt wrote", encoded({40, 20}, "BMP"), true},
        {"a JPEG Qt wrote", encoded({40, 20}, "JPEG"), true},
        {"8192 x 1", bmp(8192, 1, 24, 0, bmpRowBytes(8192, 24)), true},
        {"8193 x 1", bmp(8193, 1, 24, 0, bmpRowBytes(8193, 24)), false},
        {"4096 x 4096, all the pixels allowed", bmp(4096, 4096, 1, 0, 4096 * bmpRowBytes(4096, 1)), true},
        {"4096 x 4097", bmp(4096, -4097, 1, 0, 4097 * bmpRowBytes(4096, 1)), false},
        {"60000 x 60000, run-length coded", bmp(60000, 60000, 8, 1, 64), false},
        {"60000 x 60000, OS/2 header", bmp(60000, 60000, 1, 0, 0, true), false},
        {"top-down", bmp(3, -2, 32, 0, 24), true},
        {"negative width", bmp(-3, 2, 32, 0, 24), false},
        {"zero height", bmp(3, 0, 32, 0, 0), false},
        {"JPEG 100 x 50", jpegHead(100, 50), true},
        {"JPEG 65535 x 65535", jpegHead(65535, 65535), false},
        {"JPEG 9000 x 10", jpegHead(9000, 10), false},
        {"JPEG with stray bytes before its frame header", jpegHead(100, 50).insert(20, "xyz"), true},
        {"JPEG whose height comes later", jpegHead(100, 0), false},
        {"JPEG cut before its frame header", jpegHead(100, 50).left(22), false},
    };
    expectChecked(cases);
    EXPECT_EQ(pictureHeaderSize(jpegHead(100, 50)), QSize(100, 50));
    EXPECT_EQ(pictureHeaderSize(bmp(3, -2, 32, 0, 24)), QSize(3, 2));
}

TEST(PictureCheck, BitmapCompletenessNeverOverflows)
{
    // At 32 bits a row of INT32_MAX pixels is about 8.6 GB, and that times INT32_MAX rows is past
    // a signed 64-bit number; wrapped round, it would be negative and seem to fit in 16 bytes.
    // INT32_MIN has no positive counterpart in 32 bits. The small pair marks the exact edge: 2 x 2
    // x 4 = 16 bytes are enough, 15 are not.
    struct {
        const char* what;
        QByteArray bytes;
        bool complete;
    } cases[] = {
        {"the largest width and height, 32 bits", bmp(INT32_MAX, INT32_MAX, 32, 0, 16), false},
        {"the smallest height, top-down", bmp(INT32_MAX, INT32_MIN, 32, 0, 16), false},
        {"the smallest width", bmp(INT32_MIN, INT32_MIN, 32, 0, 16), false},
        {"a bit count of 65535", bmp(INT32_MAX, 2, 65535, 0, 16), false},
        {"bit fields, huge", bmp(INT32_MAX, -INT32_MAX, 32, 3, 16), false},
        {"OS/2, the largest", bmp(65535, 65535, 32, 0, 16, true), false},
        {"2 x 2 top-down, all there", bmp(2, -2, 32, 0, 16), true},
        {"2 x 2 top-down, a byte short", bmp(2, -2, 32, 0, 15), false},
        {"run-length coded: its decoder finds the end", bmp(INT32_MAX, INT32_MAX, 8, 1, 4), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bmpDataComplete(c.bytes), c.complete);
    }
}

TEST(PictureCheck, PlayingAndReadingStayWithinTheLimits)
{
    uitest::app();
    const QByteArray wmf = drawn().bytes();
    EXPECT_EQ(renderMetafile(wmf, QSize(96, 48)).size(), QSize(96, 48));
    EXPECT_EQ(decodePicture(wmf, QSize(96, 48)).size(), QSize(96, 48));
    // One side too long, then too many pixels with both sides allowed (25000000 against 16777216),
    // then empty and negative sizes.
    for (const QSize canvas : {QSize(MaxPictureSide + 1, 10), QSize(5000, 5000), QSize(0, 10), QSize(-5, -5)}) {
        SCOPED_TRACE(canvas.width());
        EXPECT_TRUE(renderMetafile(wmf, canvas).isNull());
        EXPECT_TRUE(decodePicture(wmf, canvas).isNull());
    }

    // Formats told by Qt (as the dialog pictures are) go through the same limits.
    struct {
        const char* what;
        QByteArray bytes;
        QSize read;
    } cases[] = {
        {"PNG 20 x 10", encoded({20, 10}, "PNG"), {20, 10}},       {"PNG 9000 x 1", encoded({9000, 1}, "PNG"), {}},
        {"JPEG 9000 x 2", encoded({9000, 2}, "JPEG"), {}},         {"bitmap 9000 x 1", encoded({9000, 1}, "BMP"), {}},
        {"bitmap 60000 x 60000", bmp(60000, 60000, 8, 1, 64), {}}, {"JPEG 60000 x 60000", jpegHead(60000, 60000), {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        QBuffer buffer(&c.bytes);
        QImageReader reader(&buffer);
        const QImage image = readLimited(reader);
        // A null image reports 0 x 0 while the table's {} is the invalid QSize(), -1 x -1, so a
        // refusal is turned into the latter before comparing.
        EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.read);
    }
}

QByteArray fixture(const char* name)
{
    QFile file(
        QString::fromStdString((orvane::test::sourceDir() / "setup-engine/screen/tests/data/wmf" / name).string()));
    // A file that can not be opened gives empty bytes, which the test's ASSERT_FALSE on isEmpty()
    // turns into a failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Metafiles that pass every header and record check draw, or are refused as damaged, without
// stalling the caller: tiny frames drawn large once took minutes (the page under the picture had
// an edge), and a pen 22 inches wide keeps libwmf busy within one record for minutes. A picture
// that plays leaves nothing of libwmf's behind (the sanitizer suite checks leaks).
TEST(PictureCheck, MetafilesDrawOrAreRefusedWithoutStalling)
{
    uitest::app();
    Metafile widePen;
    // The pen is the metafile's first object, so SelectObject picks it as 0. The rectangle's words
    // run bottom, right, top, left.
    widePen.record(0x02FA, le16({0, 32000, 0, 0, 0})); // CreatePenIndirect: 32000 units wide
    widePen.record(0x012D, le16({0}));                 // SelectObject
    widePen.record(0x041B, le16({700, 1400, 20, 20})); // Rectangle
    Metafile drawing = drawn();
    struct {
        const char* what;
        QByteArray bytes;
        QSize size;
        bool drawn;
    } cases[] = {
        {"a frame a thousandth of a point wide", fixture("wmf-slow-play.wmf"), {64, 48}, true},
        {"the same, shorter", fixture("wmf-slow-play-2.wmf"), {64, 48}, true},
        {"a pen 22 inches wide", widePen.bytes(), {640, 480}, false},
        {"a small picture, large", fixture("wmf-leak.wmf"), {640, 480}, true},
        {"a drawing", drawing.bytes(), {96, 48}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.isEmpty());
        // Even the picture that is refused passes this check, so its refusal has to come from
        // renderMetafile() itself.
        EXPECT_TRUE(pictureSound(c.bytes));
        const QImage image = renderMetafile(c.bytes, c.size);
        EXPECT_EQ(image.isNull(), !c.drawn);
        if (c.drawn) {
            EXPECT_EQ(image.size(), c.size);
        }
        EXPECT_EQ(decodePicture(c.bytes, c.size).isNull(), !c.drawn);
    }
    // The drawing's red rectangle fills its top left quarter; the rest was never painted.
    const QImage image = renderMetafile(drawing.bytes(), QSize(96, 48));
    // At 96 x 48 the quarter ends at 48 x 24: (10, 10) lies inside it and (80, 40) outside.
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(image.pixel(80, 40)), 0);
}

} // namespace
