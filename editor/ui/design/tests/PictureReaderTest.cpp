/*
 * Checks how picture files are read, mostly through PR::load, and how PR::renderMetafile draws.
 * The cases build their bytes in memory, fixture() writes them to a file and returns its path, and
 * the result is judged by the probe's state and size and by the decoded image. Covered are the
 * formats told apart by content, missing names, decoding into a box, sizes past the limits and the
 * pixels of a played metafile.
 */
#include "editor/ui/design/PictureReader.h"

#include "PictureFixtures.h"

#include "editor/project/Text.h"
#include "testsupport/PictureBytes.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <gtest/gtest.h>

#include <string>

using namespace ov;
namespace PR = ov::ui::PictureReader;

namespace {

// An inch has 1440 twips, so 15 twips to the pixel make 96 pixels to the inch. The metafile sizes
// expected below rest on that: 720 units at 1440 to the inch are half an inch, or 48 pixels.
constexpr TwipsPerPixel Tpp{15, 15};

// The view is built from pointer and size, so zero bytes inside a picture are written too and an
// empty array gives an empty file.
QString fixture(const std::string& name, const QByteArray& bytes)
{
    const auto path = orvane::test::writeFile(name, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return text::windowsPathOf(path);
}

QByteArray redSquareMetafile()
{
    designtest::Metafile wmf(1440, 720, 1440); // one inch by half an inch: 96 x 48 px
    // At 1440 units and 96 pixels to the inch, 15 units make a pixel: the rectangle runs from (24,
    // 12) to (72, 36), with (48, 24) in its middle and (2, 2) well outside.
    wmf.rectangle(360, 180, 1080, 540, QColor(255, 0, 0));
    return wmf.bytes();
}

// The content decides and not the name: the same bitmap loads as .jpg, while a PNG is refused
// although it is called .bmp.
TEST(PictureReader, ReadsWhatTheContentSays)
{
    uitest::app();
    const QByteArray bmp = designtest::encoded(designtest::solid(40, 20, Qt::green), "BMP");
    struct Case {
        const char* what;
        std::string name;
        QByteArray bytes;
        PictureLoad state;
        qint32 width, height;
    } cases[] = {
        {"bitmap", "a.bmp", bmp, PictureLoad::Loaded, 40, 20},
        {"JPEG", "b.jpg", designtest::encoded(designtest::solid(30, 10, Qt::blue), "JPEG"), PictureLoad::Loaded, 30,
         10},
        {"bitmap content under another name", "c.jpg", bmp, PictureLoad::Loaded, 40, 20},
        {"metafile", "d.wmf", redSquareMetafile(), PictureLoad::Loaded, 96, 48},
        {"PNG named .bmp", "e.bmp", designtest::encoded(designtest::solid(8, 8, Qt::red), "PNG"),
         PictureLoad::NotAPicture, 0, 0},
        {"GIF-like bytes", "f.bmp", QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13), PictureLoad::NotAPicture, 0,
         0},
        {"text", "g.bmp", QByteArray("not a picture at all"), PictureLoad::NotAPicture, 0, 0},
        {"bitmap cut short", "h.bmp", bmp.left(60), PictureLoad::NotAPicture, 0, 0},
        {"empty file", "i.bmp", QByteArray(), PictureLoad::NotAPicture, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No box is given, so a loaded picture has to be decoded in the full size that the probe
        // reports.
        const PR::Loaded loaded = PR::load(fixture(c.name, c.bytes), Tpp);
        EXPECT_EQ(loaded.probe.state, c.state);
        if (c.state == PictureLoad::Loaded) {
            EXPECT_EQ(loaded.probe.widthPx, c.width);
            EXPECT_EQ(loaded.probe.heightPx, c.height);
            EXPECT_EQ(loaded.image.size(), QSize(c.width, c.height));
        } else {
            EXPECT_TRUE(loaded.image.isNull());
        }
    }
}

TEST(PictureReader, NamesAndMissingFiles)
{
    uitest::app();
    EXPECT_EQ(PR::load(QString(), Tpp).probe.state, PictureLoad::Empty);
    EXPECT_EQ(PR::load(QStringLiteral("Q:\\no\\such\\drive.bmp"), Tpp).probe.state, PictureLoad::Missing);
    // Folder and file name have capitals here; the lookup below lowers the whole path, so folders
    // have to be matched without regard to case as well.
    const QString path = fixture("pics/Logo.BMP", designtest::encoded(designtest::solid(4, 4, Qt::red), "BMP"));
    // Windows lookups ignore case.
    EXPECT_EQ(PR::load(path.toLower(), Tpp).probe.state, PictureLoad::Loaded);
}

// For bitmaps and JPEGs the box is an upper limit and the shape is kept: 400 x 200 in a box of 100
// x 100 shrinks to a quarter, 100 x 50, and in 50 x 200 to an eighth, 50 x 25. A smaller bitmap is
// not enlarged. A metafile fills the box exactly, even where that bends its 2 to 1 shape to 200 x
// 50.
TEST(PictureReader, DecodesNoLargerThanTheBox)
{
    uitest::app();
    struct Case {
        const char* what;
        QByteArray bytes;
        QSize box;
        QSize decoded;
    } cases[] = {
        {"bitmap shrunk", designtest::encoded(designtest::solid(400, 200, Qt::green), "BMP"), {100, 100}, {100, 50}},
        {"JPEG shrunk", designtest::encoded(designtest::solid(400, 200, Qt::green), "JPEG"), {50, 200}, {50, 25}},
        {"small bitmap kept", designtest::encoded(designtest::solid(20, 10, Qt::green), "BMP"), {100, 100}, {20, 10}},
        {"metafile at the box", redSquareMetafile(), {200, 50}, {200, 50}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PR::Loaded loaded = PR::load(fixture("box" + std::to_string(n++), c.bytes), Tpp, c.box);
        EXPECT_EQ(loaded.image.size(), c.decoded);
    }
}

// Pictures that would take more than a screen's worth of memory, or whose metafile records
// would have libwmf allocate or loop without end, count as damaged: not a picture, nothing decoded.
TEST(PictureReader, RefusesPicturesPastTheLimits)
{
    uitest::app();
    picturetest::Metafile hugeBox;
    // 65535 units wide at one unit to the inch: at 96 pixels an inch that is over six million
    // pixels.
    hugeBox.left = -32768, hugeBox.right = 32767, hugeBox.inch = 1;
    picturetest::Metafile hugeRecord;
    // Metafile sizes count words of two bytes, so 0x40000000 claims 2 GB, and 0xC0000000 below
    // claims 6 GB. Only the numbers are large; the record carries no data.
    hugeRecord.drawing().record(0x001E, QByteArray(), 0x40000000u);
    picturetest::Metafile hugeBuffer;
    hugeBuffer.drawing().maxRecordWords = 0xC0000000u;
    picturetest::Metafile endless;
    endless.drawing().endOfFile = false;
    struct Case {
        const char* what;
        QByteArray bytes;
        QSize box;
    } cases[] = {
        {"bitmap 60000 x 60000", picturetest::bmp(60000, 60000, 8, 1, 64), {}},
        {"bitmap 9000 x 1", picturetest::bmp(9000, 1, 24, 0, picturetest::bmpRowBytes(9000, 24)), {}},
        {"JPEG 65535 x 65535", picturetest::jpegHead(65535, 65535), {}},
        {"metafile box of 65535 inches", hugeBox.bytes(), {}},
        {"metafile record of 2 GB", hugeRecord.bytes(), {}},
        {"metafile largest record of 6 GB", hugeBuffer.bytes(), {}},
        {"metafile without its end", endless.bytes(), {}},
        {"metafile played in a box past the limits", redSquareMetafile(), {9000, 100}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 9000 x 1 bitmap needs only 27000 bytes, so the length of a side is limited too and
        // not just the memory. The last metafile loads in the first test; here its 9000 pixel wide
        // box is what gets it refused.
        const PR::Loaded loaded = PR::load(fixture("huge" + std::to_string(n++) + ".bmp", c.bytes), Tpp, c.box);
        EXPECT_EQ(loaded.probe.state, PictureLoad::NotAPicture);
        EXPECT_TRUE(loaded.image.isNull());
    }
}

TEST(PictureReader, PlaysMetafiles)
{
    uitest::app();
    const QImage image = PR::renderMetafile(redSquareMetafile(), QSize(96, 48));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(48, 24), QColor(255, 0, 0));
    // Outside the rectangle nothing is drawn.
    EXPECT_EQ(image.pixelColor(48, 24).alpha(), 255);
    // Alpha 0 and not white: the metafile is drawn on a transparent ground.
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
    EXPECT_TRUE(PR::renderMetafile(QByteArray("nonsense"), QSize(10, 10)).isNull());
}

} // namespace
