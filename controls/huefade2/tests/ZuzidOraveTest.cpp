/*
 * Drives a real ZuzidOrave widget through its public setters, renders it off screen into a QImage
 * and compares single pixels, rows or whole pictures with values worked out by hand or from font
 * metrics. A shared fixture supplies the application, a font of known height and a plain title
 * setup in which exact red can only come from the underline or a frame. Layout results such as
 * TitleSectionEndY exist only after a painting, so those tests render before they read. Other
 * tests cover the saved state, including damaged bytes, the mouse signals and the about box. The
 * last two show the widget for real, because they compare its kept drawing and its partial
 * repaints with complete ones.
 */
#include "controls/huefade2/ZuzidOrave.h"

#include "TestApp.h"

#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using huefade2::OleColor;
using huefade2::PropExchange;
using huefade2::rgb;
using huefade2::ZuzidOrave;
using huefade2::test::Rgb;
using huefade2::test::rgbAt;

namespace {

// Neither this nor the yellow default text contains pure red, and blends of the two cannot give it
// either, so letter edges are not mistaken for the underline. It also differs from the black
// shadow and from the magenta that render() fills in first.
const Rgb Background{0, 0, 96};
const Rgb Red{255, 0, 0};
const Rgb BlackPixel{0, 0, 0};

// The fixture holds helpers and no data: each test builds its own canvas, so no setting leaks from
// one test into the next.
class ZuzidOraveTest : public testing::Test {
protected:
    // Qt needs the application object before the first widget or font metrics are created, so it
    // is fetched once ahead of the suite's tests.
    static void SetUpTestSuite() { uitest::app(); }

    // A scalable font whose text height (ascent + descent) is `height` pixels.
    static QFont fontOfHeight(int height)
    {
        // Pixel positions in the tests depend on the text height, not on the nominal font size, so
        // the size is searched for. Heights are whole pixels and can skip a value between two
        // sizes, in which case no size matches.
        QFont font(QStringLiteral("DejaVu Sans"));
        for (int pixels = 4; pixels < 100; ++pixels) {
            font.setPixelSize(pixels);
            if (QFontMetrics(font).height() == height) return font;
        }
        // This failure does not stop the test: the caller goes on with the last size tried, 99
        // pixels, and its later pixel checks may fail as a consequence. Read this message first in
        // such a run.
        ADD_FAILURE() << "no font size gives a height of " << height;
        return font;
    }

    static QImage render(ZuzidOrave& canvas)
    {
        QImage image(canvas.size(), QImage::Format_RGB32);
        // Magenta marks pixels the widget fails to paint, which would otherwise hold whatever the
        // new image's memory contained.
        image.fill(QColor(255, 0, 255));
        // DrawChildren alone leaves out DrawWindowBackground, so Qt does not fill in a background
        // of its own and the picture shows just what the widget paints.
        canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // A solid dark background and border, no shadow, a red underline under a title of
    // height 20.
    static void prepareTitle(ZuzidOrave& canvas, int width, int height)
    {
        // Equal start and end colours turn the blend into a solid fill, and the border in the same
        // colour cannot break a row. The underline keeps its default height of 3 and its default
        // text width. On a canvas 100 high its rows are 37 to 39, from 10 of inset, 20 of title
        // and 7 of gap.
        canvas.resize(width, height);
        const OleColor background = rgb(Background[0], Background[1], Background[2]);
        canvas.setStartColor(background);
        canvas.setEndColor(background);
        canvas.setBorderColor(background);
        canvas.setTextShadow(false);
        canvas.setFont(fontOfHeight(20));
        canvas.setCaption(QStringLiteral("Hello"));
        canvas.setTitleUnderlineColor1(rgb(255, 0, 0));
        canvas.setTitleUnderlineType(1);
    }

    // Columns [first, end) of row y that are red, as one run (or -1, -1 when none is).
    static std::pair<int, int> redRun(const QImage& image, int y)
    {
        // Both stay at -1 until a red pixel turns up, which gives the pair for an empty row. Since
        // end is one past the last red column, end - first is the bar's width: red in columns 15
        // to 54 gives {15, 55}, a width of 40.
        int first = -1, end = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (rgbAt(image, x, y) != Red) continue;
            if (first < 0) first = x;
            end = x + 1;
        }
        return {first, end};
    }
};

// With nothing set the blend runs to the right over the full width, border included: column 1 is 1
// * 2.55 = 2 and column 98 is 249.9, cut to 249. The border is painted over the blend, so column
// 99 is black where the blend alone would give 252.
TEST_F(ZuzidOraveTest, DefaultCanvasBlendsFromBlackToBlue)
{
    ZuzidOrave canvas;
    canvas.resize(100, 40);
    const QImage image = render(canvas);
    EXPECT_EQ(rgbAt(image, 0, 0), (Rgb{0, 0, 0}));
    // Inside the black border every column is one band: 2.55 more blue per pixel, truncated.
    struct Case {
        int x, blue;
    } cases[] = {{1, 2}, {2, 5}, {3, 7}, {40, 102}, {97, 247}, {98, 249}};
    // Rows 0 and 39 belong to the border and are left out. The fatal assertion ends the test at
    // the first wrong pixel instead of reporting a whole column of them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        for (int y = 1; y < 39; ++y)
            ASSERT_EQ(rgbAt(image, c.x, y), (Rgb{0, 0, c.blue})) << "row " << y;
    }
    EXPECT_EQ(rgbAt(image, 99, 20), BlackPixel);
    EXPECT_EQ(rgbAt(image, 50, 39), BlackPixel);
}

// The border takes the same colour and there is no caption, so the whole picture must be uniform.
// That allows comparing complete images, which also catches a stray pixel at an edge or between
// two bands.
TEST_F(ZuzidOraveTest, EqualColoursPaintOneSolidFill)
{
    struct Case {
        const char* name;
        OleColor colour;
        Rgb expected;
        std::function<void(ZuzidOrave&)> setUp;
    } cases[] = {
        {"right", rgb(30, 160, 90), {30, 160, 90}, [](ZuzidOrave& c) { c.setDirection(0); }},
        {"left", rgb(30, 160, 90), {30, 160, 90}, [](ZuzidOrave& c) { c.setDirection(1); }},
        {"up", rgb(30, 160, 90), {30, 160, 90}, [](ZuzidOrave& c) { c.setDirection(2); }},
        {"down", rgb(30, 160, 90), {30, 160, 90}, [](ZuzidOrave& c) { c.setDirection(3); }},
        {"square", rgb(30, 160, 90), {30, 160, 90}, [](ZuzidOrave& c) { c.setDirection(4); }},
        {"system colour", 0x80000005u, {255, 255, 255}, [](ZuzidOrave& c) { c.setDirection(4); }},
        // A background picture asked for but missing: the start colour alone.
        {"no picture",
         rgb(30, 160, 90),
         {30, 160, 90},
         [](ZuzidOrave& c) {
             c.setEndColor(rgb(255, 0, 0));
             c.setShowBackgroundPicture(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZuzidOrave canvas;
        canvas.resize(100, 40);
        canvas.setStartColor(c.colour);
        canvas.setEndColor(c.colour);
        canvas.setBorderColor(c.colour);
        // The case's own setup runs after the shared setters so that it can override them. The
        // case without a picture relies on this: its red end colour must survive, to prove that
        // the blend is not used as a fallback.
        c.setUp(canvas);
        QImage expected(100, 40, QImage::Format_RGB32);
        expected.fill(QColor(c.expected[0], c.expected[1], c.expected[2]));
        EXPECT_EQ(render(canvas), expected);
    }
}

// The subtitle's cell: the tallest an "Arial" face gives up to 18 pixels. Which face serves
// "Arial" depends on the fonts installed (Liberation Sans has 17 and 19, DejaVu Sans 18).
int subtitleCell()
{
    QFont font(QStringLiteral("Arial"));
    // The tallest fitting height is kept, not the first one found: with heights of 17 and then 19
    // the result is 17. If no size fits, 0 comes back and the range check in the calling test
    // stops it.
    int best = 0;
    for (int pixels = 2; pixels <= 18; ++pixels) {
        font.setPixelSize(pixels);
        const int h = QFontMetrics(font).height();
        if (h <= 18) best = std::max(best, h);
    }
    return best;
}

TEST_F(ZuzidOraveTest, TitleSectionEndIsReportedAfterPainting)
{
    const int cell = subtitleCell();
    // The expected values are built from this cell, so an unusable font must stop the test here
    // rather than show up as wrong section ends.
    ASSERT_GE(cell, 15);
    ASSERT_LE(cell, 18);
    // A title of height 20 ends its section at 20 + 18 = 38. An underline adds its own height and
    // 10, so 3 gives 51 and 10 gives 58. A subtitle adds its cell and 10: with a cell of 17,
    // underline and subtitle together give 51 + 17 + 10 = 78. An underline height without a type
    // adds nothing.
    struct Case {
        const char* name;
        std::int16_t underlineType;
        std::int16_t underlineHeight;
        const char* subTitle;
        int expected; // a subtitle adds its cell and 10
    } cases[] = {
        {"title only", 0, 3, "", 38},
        {"underline of 3", 1, 3, "", 51},
        {"linear underline of 10", 3, 10, "", 58},
        {"subtitle", 0, 3, "Sub", 38 + cell + 10},
        {"underline and subtitle", 2, 3, "Sub", 51 + cell + 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZuzidOrave canvas;
        canvas.resize(300, 150);
        canvas.setFont(fontOfHeight(20));
        canvas.setCaption(QStringLiteral("Title"));
        canvas.setTitleUnderlineType(c.underlineType);
        canvas.setTitleUnderlineHeight(c.underlineHeight);
        canvas.setSubTitle(QString::fromLatin1(c.subTitle));
        // Connected before the painting, so the vector records each notification. Comparing it
        // with a one-element vector checks that a single painting reports the new value exactly
        // once.
        std::vector<int> reported;
        QObject::connect(&canvas, &ZuzidOrave::TitleSectionEndYChanged, [&](int v) { reported.push_back(v); });

        EXPECT_EQ(canvas.TitleSectionEndY(), 0); // nothing painted yet
        render(canvas);
        EXPECT_EQ(canvas.TitleSectionEndY(), c.expected);
        EXPECT_EQ(reported, std::vector<int>{c.expected});
        // The value is a result of the layout: setting it from outside must not change what is
        // read back.
        canvas.setTitleSectionEndY(5);
        EXPECT_EQ(canvas.TitleSectionEndY(), c.expected);
    }
}

TEST_F(ZuzidOraveTest, UnderlineSitsUnderTheTitleAsAligned)
{
    const QFontMetrics metrics(fontOfHeight(20));
    // The expected columns come from the same font metrics rather than fixed numbers, so they hold
    // for whichever font file is installed. The blank is measured as part of the text because its
    // width moves the start of a right-aligned title.
    const int w = metrics.horizontalAdvance(QStringLiteral("Hello"));
    const int wBlank = metrics.horizontalAdvance(QStringLiteral("Hello "));
    // At 200 wide the insets leave columns 15 to 185. A centred bar starts at 100 - w / 2 with the
    // division cut, so a width of 41 gives 80 to 121. The vertical alignment moves the title but
    // not the bar, which stays at row 37. The small canvas drops the insets for the text-wide bar,
    // while the whole-width bar still keeps 15 free on both sides: 15 to 50 - 15 = 35.
    struct Case {
        const char* name;
        int width, height;
        std::int16_t alignH, alignV;
        bool textOnly;
        int top, left, right; // the bar's rows are top to top + 3
    } cases[] = {
        // 100 high: the title rectangle starts 10 down, the bar 20 + 7 below that.
        {"left", 200, 100, 0, 0, true, 37, 15, 15 + w},
        {"left, bottom-aligned title", 200, 100, 0, 2, true, 37, 15, 15 + w},
        {"centred", 200, 100, 1, 0, true, 37, 100 - w / 2, 100 - w / 2 + w},
        // Right-aligned: the title carries a blank, and the bar ends 4 short of the inset edge.
        {"right", 200, 100, 2, 0, true, 37, 185 - wBlank, 181},
        {"whole width", 200, 100, 1, 0, false, 37, 15, 185},
        // 50 by 50: no insets at all.
        {"small, left", 50, 50, 0, 0, true, 27, 0, w},
        {"small, whole width", 50, 50, 2, 1, false, 27, 15, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZuzidOrave canvas;
        prepareTitle(canvas, c.width, c.height);
        canvas.setTextAlignmentH(c.alignH);
        canvas.setTextAlignmentV(c.alignV);
        canvas.setTitleUnderlineTextOnly(c.textOnly);
        const QImage image = render(canvas);
        // The right end is limited to the canvas because a title wider than the small canvas has
        // its bar cut off at the edge.
        for (int y = c.top; y < c.top + 3; ++y)
            EXPECT_EQ(redRun(image, y), std::make_pair(c.left, std::min(c.right, c.width))) << "row " << y;
        // The rows just above and below must hold no red, which pins the bar to exactly three
        // rows.
        EXPECT_EQ(redRun(image, c.top - 1), std::make_pair(-1, -1));
        EXPECT_EQ(redRun(image, c.top + 3), std::make_pair(-1, -1));
    }
}

TEST_F(ZuzidOraveTest, UnderlineTypesAndShadow)
{
    const int w = QFontMetrics(fontOfHeight(20)).horizontalAdvance(QStringLiteral("Hello"));
    ZuzidOrave canvas;
    prepareTitle(canvas, 200, 100);

    // Solid bar with its black copy 2 pixels right and down.
    canvas.setTextShadow(true);
    QImage image = render(canvas);
    // The bar covers rows 37 to 39 from column 15, its copy rows 39 to 41 from column 17. Row 40
    // at column 15 is therefore background, and one column past the bar's end plus one shows black
    // from row 39 but not yet on row 38.
    EXPECT_EQ(rgbAt(image, 15, 39), Red);
    EXPECT_EQ(rgbAt(image, 15, 40), Background);
    EXPECT_EQ(rgbAt(image, 17, 41), BlackPixel);
    EXPECT_EQ(rgbAt(image, 15 + w + 1, 38), Background);
    EXPECT_EQ(rgbAt(image, 15 + w + 1, 39), BlackPixel);

    // Square blend of depth 9 on a 3-pixel bar: one ring (its left column one pixel
    // out), the rest in colour 2; no shadow.
    canvas.setTitleUnderlineColor2(rgb(0, 255, 0));
    // The shadow setting is still on from the first part, so the background found at row 40 shows
    // that this type paints no shadow. Half of the bar's 3 rows, cut to 1, limits the depth to one
    // ring: rows 37 and 39 are red and row 38 is green between the side columns.
    canvas.setTitleUnderlineType(2);
    image = render(canvas);
    EXPECT_EQ(rgbAt(image, 20, 37), Red);
    EXPECT_EQ(rgbAt(image, 20, 38), (Rgb{0, 255, 0}));
    EXPECT_EQ(rgbAt(image, 15, 38), (Rgb{0, 255, 0}));
    EXPECT_EQ(rgbAt(image, 14, 38), Red);
    EXPECT_EQ(rgbAt(image, 15 + w - 1, 38), Red);
    EXPECT_EQ(rgbAt(image, 20, 40), Background);

    // Linear blend to the right, no shadow.
    canvas.setTitleUnderlineType(3);
    image = render(canvas);
    EXPECT_EQ(rgbAt(image, 15, 38), Red);
    // The last band is one step short of the second colour, so the test uses limits instead of
    // exact values. For a width of 40 the step is 6.375, which leaves about 6 of red and 248 of
    // green.
    const Rgb end = rgbAt(image, 15 + w - 1, 38);
    EXPECT_LT(end[0], 20);
    EXPECT_GT(end[1], 230);
    EXPECT_EQ(rgbAt(image, 14, 38), Background);
    EXPECT_EQ(rgbAt(image, 20, 40), Background);
}

TEST_F(ZuzidOraveTest, LetterSpacedTitleMeasuresPlainLetters)
{
    // Letters above 127 are measured as their plain letter, or as "x".
    const QString title = QStringLiteral("A\u2014\u00e9");
    const QFont font = fontOfHeight(20);
    const QFontMetrics metrics(font);
    // The dash must differ in width from "x", or the test could not tell whether the substitute
    // was measured.
    ASSERT_NE(metrics.horizontalAdvance(QChar(0x2014)), metrics.horizontalAdvance(QLatin1Char('x')));
    // The accented letter counts as "e" and the dash as "x". The spacing is added after each of
    // the three letters, the last one included, so the underline is 15 pixels wider than the plain
    // text.
    const int spaced = metrics.horizontalAdvance(QStringLiteral("Axe")) + 3 * 5;

    ZuzidOrave canvas;
    prepareTitle(canvas, 200, 100);
    canvas.setCaption(title);
    canvas.setTextCharSpace(5);
    QImage image = render(canvas);
    EXPECT_EQ(redRun(image, 38), std::make_pair(15, 15 + spaced));
    EXPECT_EQ(canvas.TextCharSpace(), 5); // an outline font keeps its spacing

    // Over 1000 letters: nothing drawn, so the text-wide underline is empty.
    canvas.setCaption(QString(1001, QLatin1Char('i')));
    // The limit is tested with one letter more than 1000. The pixel at row 20 lies inside the
    // title's rows, 10 to 29, near its left edge.
    image = render(canvas);
    EXPECT_EQ(redRun(image, 38), std::make_pair(-1, -1));
    EXPECT_EQ(rgbAt(image, 16, 20), Background);
}

TEST_F(ZuzidOraveTest, SettersClampOrIgnoreAndMarkModified)
{
    using Get = std::function<int(const ZuzidOrave&)>;
    using Set = std::function<void(ZuzidOrave&, int)>;
    // Conversions to and from int let 16-bit and 32-bit properties share one table. Two rules are
    // at work: direction and alignment ignore a value out of range and keep the default 0, while
    // the others clamp to the nearest limit, such as -10 to 100 for spacing and 1 to 2000 for
    // depth.
    struct Case {
        const char* name;
        Set set;
        Get get;
        int value, expected;
    } cases[] = {
        {"direction 4", [](ZuzidOrave& c, int v) { c.setDirection(std::int16_t(v)); },
         [](const ZuzidOrave& c) { return int(c.Direction()); }, 4, 4},
        {"direction 5 ignored", [](ZuzidOrave& c, int v) { c.setDirection(std::int16_t(v)); },
         [](const ZuzidOrave& c) { return int(c.Direction()); }, 5, 0},
        {"direction -1 ignored", [](ZuzidOrave& c, int v) { c.setDirection(std::int16_t(v)); },
         [](const ZuzidOrave& c) { return int(c.Direction()); }, -1, 0},
        {"alignment H 3 ignored", [](ZuzidOrave& c, int v) { c.setTextAlignmentH(std::int16_t(v)); },
         [](const ZuzidOrave& c) { return int(c.TextAlignmentH()); }, 3, 0},
        {"alignment V 2", [](ZuzidOrave& c, int v) { c.setTextAlignmentV(std::int16_t(v)); },
         [](const ZuzidOrave& c) { return int(c.TextAlignmentV()); }, 2, 2},
        {"spacing 150", [](ZuzidOrave& c, int v) { c.setTextCharSpace(v); },
         [](const ZuzidOrave& c) { return c.TextCharSpace(); }, 150, 100},
        {"spacing -11", [](ZuzidOrave& c, int v) { c.setTextCharSpace(v); },
         [](const ZuzidOrave& c) { return c.TextCharSpace(); }, -11, -10},
        {"depth 0", [](ZuzidOrave& c, int v) { c.setBlendDepth(v); },
         [](const ZuzidOrave& c) { return c.BlendDepth(); }, 0, 1},
        {"depth 2001", [](ZuzidOrave& c, int v) { c.setBlendDepth(v); },
         [](const ZuzidOrave& c) { return c.BlendDepth(); }, 2001, 2000},
        {"underline type 7", [](ZuzidOrave& c, int v) { c.setTitleUnderlineType(std::int16_t(v)); },
         [](const ZuzidOrave& c) { return int(c.TitleUnderlineType()); }, 7, 3},
        {"underline type -1", [](ZuzidOrave& c, int v) { c.setTitleUnderlineType(std::int16_t(v)); },
         [](const ZuzidOrave& c) { return int(c.TitleUnderlineType()); }, -1, 0},
        {"underline height 1", [](ZuzidOrave& c, int v) { c.setTitleUnderlineHeight(std::int16_t(v)); },
         [](const ZuzidOrave& c) { return int(c.TitleUnderlineHeight()); }, 1, 2},
        {"underline height 101", [](ZuzidOrave& c, int v) { c.setTitleUnderlineHeight(std::int16_t(v)); },
         [](const ZuzidOrave& c) { return int(c.TitleUnderlineHeight()); }, 101, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZuzidOrave canvas;
        EXPECT_FALSE(canvas.isModified());
        c.set(canvas, c.value);
        EXPECT_EQ(c.get(canvas), c.expected);
        // Holds for the ignored values too: a call to the setter marks the canvas modified even
        // when the property keeps its old value.
        EXPECT_TRUE(canvas.isModified());
    }
}

TEST_F(ZuzidOraveTest, OnlyItsOwnFontMarksTheCanvasModified)
{
    // A child widget inherits its parent's font, so the canvas gets a font it was never given
    // directly. Such a change must alter the layout without counting as an edit.
    QWidget container;
    container.setFont(fontOfHeight(30));
    // Owned by the container, which deletes it when the test ends.
    auto* canvas = new ZuzidOrave(&container);
    canvas->resize(200, 100);
    render(*canvas);
    // 30 of font height and the fixed 18 make 48; a title of height 20 would give 38.
    EXPECT_EQ(canvas->TitleSectionEndY(), 48); // the container's font is the title font
    EXPECT_FALSE(canvas->isModified());
    canvas->setFont(fontOfHeight(20));
    EXPECT_TRUE(canvas->isModified());
}

TEST_F(ZuzidOraveTest, UnderlineGoesWithItsTypeSetBackToZero)
{
    ZuzidOrave canvas;
    canvas.resize(200, 100);
    canvas.setFont(fontOfHeight(20));
    canvas.setTitleUnderlineType(2);
    render(canvas);
    EXPECT_EQ(canvas.TitleSectionEndY(), 51);
    // -1 is clamped to 0, which means no underline. The section end moves back from 51 to 38 only
    // with the next painting, so a drawing or layout kept from before must not be reused here.
    canvas.setTitleUnderlineType(-1);
    render(canvas);
    EXPECT_EQ(canvas.TitleSectionEndY(), 38);
}

TEST_F(ZuzidOraveTest, SavedStateRoundTripsInItsOrder)
{
    QPixmap picture(2, 2);
    picture.fill(QColor(10, 20, 30));
    // Each value set here differs from the default, so a property that is not saved or not loaded
    // shows up as a mismatch in the copy.
    ZuzidOrave source;
    source.setCaption(QStringLiteral("Setup"));
    source.setStartColor(rgb(1, 2, 3));
    source.setEndColor(0x8000000Fu);
    source.setBorderColor(rgb(4, 5, 6));
    source.setDirection(4);
    source.setTextColor(rgb(7, 8, 9));
    source.setTextAlignmentH(2);
    source.setTextAlignmentV(1);
    source.setTextShadow(false);
    source.setTextCharSpace(-3);
    source.setBlendDepth(77);
    source.setTitleUnderlineType(3);
    source.setTitleUnderlineHeight(12);
    source.setTitleUnderlineColor1(rgb(11, 12, 13));
    source.setTitleUnderlineColor2(rgb(14, 15, 16));
    source.setTitleUnderlineTextOnly(false);
    source.setPicture(picture);
    source.setShowBackgroundPicture(true);
    source.setSubTitle(QStringLiteral("Sub title"));
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(23);
    source.setFont(font);
    const QByteArray state = source.saveState();

    PropExchange px = PropExchange::forLoading(state);
    std::vector<QString> names;
    // The names go into a vector, not a set, because both the order and the repeated TextColor
    // entry belong to the stored format. Adding, moving or merging an entry changes what is
    // written and fails here.
    for (const auto& entry : px.entries())
        names.push_back(entry.first);
    const std::vector<QString> expectedNames = {QStringLiteral("_Version"),
                                                QStringLiteral("Caption"),
                                                QStringLiteral("Font"),
                                                QStringLiteral("StartColor"),
                                                QStringLiteral("EndColor"),
                                                QStringLiteral("BorderColor"),
                                                QStringLiteral("Direction"),
                                                QStringLiteral("TextColor"),
                                                QStringLiteral("TextAlignmentH"),
                                                QStringLiteral("TextAlignmentV"),
                                                QStringLiteral("TextColor"),
                                                QStringLiteral("TextShadow"),
                                                QStringLiteral("TextCharSpace"),
                                                QStringLiteral("BlendDepth"),
                                                QStringLiteral("TitleUnderlineType"),
                                                QStringLiteral("TitleUnderlineHeight"),
                                                QStringLiteral("TitleUnderlineColor1"),
                                                QStringLiteral("TitleUnderlineColor2"),
                                                QStringLiteral("TitleUnderlineTextOnly"),
                                                QStringLiteral("Picture"),
                                                QStringLiteral("ShowBackgroundPicture"),
                                                QStringLiteral("SubTitle"),
                                                QStringLiteral("TitleSectionEndY")};
    EXPECT_EQ(names, expectedNames);
    // The upper 16 bits hold 7 and the lower 16 bits hold 1, the same 7.1 that the about box
    // shows.
    EXPECT_EQ(px.exchangeVersion(0), 0x00070001u);

    ZuzidOrave copy;
    copy.loadState(state);
    // Loading changes nearly every property, yet the result matches what is stored, so the canvas
    // does not count as modified.
    EXPECT_FALSE(copy.isModified());
    EXPECT_EQ(copy.Caption(), QStringLiteral("Setup"));
    EXPECT_EQ(copy.StartColor(), rgb(1, 2, 3));
    EXPECT_EQ(copy.EndColor(), 0x8000000Fu);
    EXPECT_EQ(copy.BorderColor(), rgb(4, 5, 6));
    EXPECT_EQ(copy.Direction(), 4);
    EXPECT_EQ(copy.TextColor(), rgb(7, 8, 9));
    EXPECT_EQ(copy.TextAlignmentH(), 2);
    EXPECT_EQ(copy.TextAlignmentV(), 1);
    EXPECT_FALSE(copy.TextShadow());
    EXPECT_EQ(copy.TextCharSpace(), -3);
    EXPECT_EQ(copy.BlendDepth(), 77);
    EXPECT_EQ(copy.TitleUnderlineType(), 3);
    EXPECT_EQ(copy.TitleUnderlineHeight(), 12);
    EXPECT_EQ(copy.TitleUnderlineColor1(), rgb(11, 12, 13));
    EXPECT_EQ(copy.TitleUnderlineColor2(), rgb(14, 15, 16));
    EXPECT_FALSE(copy.TitleUnderlineTextOnly());
    EXPECT_TRUE(copy.ShowBackgroundPicture());
    EXPECT_EQ(copy.SubTitle(), QStringLiteral("Sub title"));
    EXPECT_EQ(copy.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(copy.font().pixelSize(), 23);
    ASSERT_FALSE(copy.Picture().isNull());
    EXPECT_EQ(copy.Picture().toImage().pixelColor(1, 1), QColor(10, 20, 30));

    // Resetting brings back every default and drops the picture.
    copy.setCaption(QStringLiteral("changed"));
    copy.ResetState();
    EXPECT_FALSE(copy.isModified());
    EXPECT_TRUE(copy.Caption().isEmpty());
    EXPECT_EQ(copy.EndColor(), rgb(0, 0, 255));
    EXPECT_EQ(copy.TextColor(), rgb(255, 255, 0));
    EXPECT_EQ(copy.Direction(), 0);
    EXPECT_EQ(copy.BlendDepth(), 50);
    EXPECT_EQ(copy.TitleUnderlineHeight(), 3);
    EXPECT_TRUE(copy.TextShadow());
    EXPECT_TRUE(copy.TitleUnderlineTextOnly());
    EXPECT_FALSE(copy.ShowBackgroundPicture());
    EXPECT_TRUE(copy.Picture().isNull());
}

TEST_F(ZuzidOraveTest, LoadingTakesValuesAsStoredAndBothTextColours)
{
    // The state is put together by hand because the setters would never let these values through:
    // depth 5000, type 7 and direction 9 are all beyond their limits. Direction is written last
    // here but comes before TextColor in a saved state, so loading does not depend on the saved
    // order.
    PropExchange px = PropExchange::forSaving();
    std::int32_t firstColour = rgb(1, 1, 1), secondColour = rgb(2, 2, 2), depth = 5000;
    std::int16_t type = 7, direction = 9;
    std::uint32_t first = firstColour, second = secondColour;
    px.exchange(QStringLiteral("TextColor"), first, 0u);
    px.exchange(QStringLiteral("BlendDepth"), depth, 0);
    px.exchange(QStringLiteral("TextColor"), second, 0u);
    px.exchange(QStringLiteral("TitleUnderlineType"), type, std::int16_t{0});
    px.exchange(QStringLiteral("Direction"), direction, std::int16_t{0});

    ZuzidOrave canvas;
    canvas.resize(200, 100);
    canvas.loadState(px.data());
    canvas.setFont(fontOfHeight(20));            // the state holds none, so loading gave the default
    EXPECT_EQ(canvas.TextColor(), rgb(2, 2, 2)); // the second entry is read last
    EXPECT_EQ(canvas.BlendDepth(), 5000);
    EXPECT_EQ(canvas.TitleUnderlineType(), 7);
    EXPECT_EQ(canvas.Direction(), 9);
    EXPECT_EQ(canvas.StartColor(), 0u); // missing: its default
    // A type above 0 shows the underline's space even where no type paints it.
    render(canvas);
    // The missing underline height falls back to 3, so the space is 3 + 10 on top of 38.
    EXPECT_EQ(canvas.TitleSectionEndY(), 51);
}

TEST_F(ZuzidOraveTest, DamagedStateLoadsWhatItCanAndDefaultsTheRest)
{
    ZuzidOrave source;
    source.setCaption(QStringLiteral("kept"));
    source.setSubTitle(QStringLiteral("lost"));
    const QByteArray state = source.saveState();

    ZuzidOrave copy;
    // The caption is stored near the front and the subtitle near the end, so a cut in the middle
    // separates them: what was read before the cut is kept, and the rest takes its defaults.
    copy.loadState(state.left(state.size() / 2));
    EXPECT_EQ(copy.Caption(), QStringLiteral("kept"));
    EXPECT_TRUE(copy.SubTitle().isEmpty());

    // Entries claiming a huge length or an unknown type end the reading there.
    const QByteArray magic = state.left(4);
    // Builds an entry as the reader expects it: the name as a serialized QString, then one type
    // byte, then the raw payload. The stream version is fixed because the bytes QDataStream writes
    // can depend on it.
    auto entry = [](const char* name, quint8 tag, const QByteArray& payload) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << QString::fromLatin1(name) << tag;
        return bytes + payload;
    };
    // The payload is just a length of 0xFFFFFFF0 with no data after it. The size is passed
    // explicitly, so the array takes these four bytes as they are.
    const QByteArray huge = magic + entry("Caption", 5, QByteArray("\xff\xff\xff\xf0", 4));
    const QByteArray unknown = magic + entry("BlendDepth", 99, QByteArray(8, '\0'));
    for (const QByteArray& junk : {QByteArray(), QByteArray("not a state"), QByteArray(4096, '\xff'), huge, unknown}) {
        ZuzidOrave other;
        // A depth of 9 is set first so that reading 50 afterwards proves the default was put back.
        // An untouched canvas would show 50 even if loading had done nothing.
        other.setBlendDepth(9);
        other.loadState(junk);
        EXPECT_EQ(other.BlendDepth(), 50);
        EXPECT_TRUE(other.Caption().isEmpty());
    }
}

TEST_F(ZuzidOraveTest, BackgroundPictureIsStretchedOverTheCanvas)
{
    QPixmap picture(2, 2);
    picture.fill(QColor(200, 10, 10));
    ZuzidOrave canvas;
    canvas.resize(120, 60);
    canvas.setPicture(picture);
    // The default blend runs from black to blue and contains no red, so the red channel alone
    // tells whether the picture is visible.
    EXPECT_EQ(rgbAt(render(canvas), 60, 30)[0], 0); // not shown unless asked for
    canvas.setShowBackgroundPicture(true);
    const QImage image = render(canvas);
    // These are the outermost pixels inside the one-pixel border. Finding the picture's colour at
    // both ends shows that its 2 by 2 pixels were stretched to 120 by 60, not drawn at their own
    // size in a corner.
    EXPECT_EQ(rgbAt(image, 1, 1), (Rgb{200, 10, 10}));
    EXPECT_EQ(rgbAt(image, 118, 58), (Rgb{200, 10, 10}));
    EXPECT_EQ(rgbAt(image, 0, 30), BlackPixel); // the border
}

TEST_F(ZuzidOraveTest, HighlightFrameMovesAndGoes)
{
    ZuzidOrave canvas;
    prepareTitle(canvas, 100, 50);
    // The prepared title has a red underline. Caption and underline go, so any red pixel left
    // belongs to the frame.
    canvas.setCaption(QString());
    canvas.setTitleUnderlineType(0);
    const std::int32_t red = rgb(255, 0, 0);

    // Width and height count the edges themselves: 20 by 10 from (10, 10) covers columns 10 to 29
    // and rows 10 to 19. The line is one pixel thick, so (11, 11) is already background again.
    canvas.DrawRectangle(10, 10, 20, 10, red);
    QImage image = render(canvas);
    EXPECT_EQ(rgbAt(image, 10, 10), Red);
    EXPECT_EQ(rgbAt(image, 29, 19), Red);
    EXPECT_EQ(rgbAt(image, 29, 12), Red);
    EXPECT_EQ(rgbAt(image, 11, 11), Background);
    EXPECT_EQ(rgbAt(image, 30, 20), Background);

    // There is one frame at a time, so a second call replaces the first and its old pixels must
    // return to the background.
    canvas.DrawRectangle(40, 5, 5, 5, red);
    image = render(canvas);
    EXPECT_EQ(rgbAt(image, 10, 10), Background);
    EXPECT_EQ(rgbAt(image, 44, 9), Red);

    // An empty rectangle draws nothing but still takes the previous frame away, so (44, 9) is
    // background again.
    canvas.DrawRectangle(60, 5, 0, 5, red); // empty: nothing
    image = render(canvas);
    EXPECT_EQ(rgbAt(image, 60, 5), Background);
    EXPECT_EQ(rgbAt(image, 44, 9), Background);

    canvas.DrawRectangle(40, 5, 5, 5, red);
    canvas.RemoveRectangle();
    image = render(canvas);
    EXPECT_EQ(rgbAt(image, 44, 9), Background);
}

TEST_F(ZuzidOraveTest, MouseEventsFollowTheButtons)
{
    ZuzidOrave canvas;
    canvas.resize(100, 50);
    std::vector<std::string> events;
    // Builds one handler for three signals that share a signature. The name is captured as a
    // pointer, which works because the callers pass string literals; the entries all land in one
    // list, so the order across different signals is tested too.
    auto log = [&](const char* name) {
        return [&events, name](qint16 button, qint16 shift, int x, int y) {
            events.push_back(std::string(name) + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
                             std::to_string(x) + "," + std::to_string(y));
        };
    };
    QObject::connect(&canvas, &ZuzidOrave::MouseDown, log("down"));
    QObject::connect(&canvas, &ZuzidOrave::MouseUp, log("up"));
    QObject::connect(&canvas, &ZuzidOrave::MouseMove, log("move"));
    QObject::connect(&canvas, &ZuzidOrave::Click, [&] { events.push_back("click"); });
    QObject::connect(&canvas, &ZuzidOrave::DblClick, [&] { events.push_back("dblclick"); });

    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The held buttons are passed apart from the button that caused the event, since Qt
        // reports NoButton as the cause of a move. sendEvent() delivers at once, so the log is
        // complete without running the event loop.
        QMouseEvent event(type, QPointF(at), QPointF(canvas.mapToGlobal(at)), button, held, modifiers);
        QCoreApplication::sendEvent(&canvas, &event);
    };

    send(QEvent::MouseButtonPress, {10, 12}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    send(QEvent::MouseMove, {11, 13}, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    send(QEvent::MouseButtonRelease, {11, 13}, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, {11, 13}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {11, 13}, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton, Qt::AltModifier);
    send(QEvent::MouseButtonRelease, {150, 5}, Qt::RightButton, Qt::NoButton); // released outside
    send(QEvent::MouseMove, {20, 20}, Qt::NoButton, Qt::NoButton);
    // Shift, Ctrl and Alt arrive as 1, 2 and 4, left and right button as 1 and 2, and a move
    // reports the held buttons. A click follows the release of a plain left press. A double click
    // gives a down and a dblclick, and its release gives an up without a second click. The right
    // button released outside gives no click either.
    const std::vector<std::string> expected = {
        "down 1 1 10,12", "move 1 2 11,13", "up 1 0 11,13", "click",        "down 1 0 11,13",
        "dblclick",       "up 1 0 11,13",   "down 2 4 5,5", "up 2 0 150,5", "move 0 0 20,20",
    };
    EXPECT_EQ(events, expected);
}

TEST_F(ZuzidOraveTest, AboutBoxGoesThroughTheMessageSeam)
{
    std::string text, title;
    // The handler stands in for the dialog and answers OK at once, so the test does not wait for a
    // user. It writes to this test's local strings, so the previous handler must be back in place
    // before they go out of scope.
    auto previous = orvane::platform::setMessageHandler([&](std::string_view t, std::string_view c, unsigned) {
        text = t;
        title = c;
        return int(orvane::platform::IdOk);
    });
    ZuzidOrave canvas;
    canvas.AboutBox();
    orvane::platform::setMessageHandler(previous);
    EXPECT_EQ(text, "ZuzidOrave 2 Control, Version 7.1");
    EXPECT_EQ(title, "About ZuzidOrave 2 Control");
}

} // namespace

// The widget paints from a drawing it keeps between paintings; whatever changed since, it must
// show what a drawing made afresh shows.
TEST_F(ZuzidOraveTest, KeptDrawingShowsWhatAFreshDrawingShows)
{
    QPixmap picture(3, 2);
    picture.fill(QColor(30, 160, 90));
    ZuzidOrave canvas;
    canvas.resize(300, 160);
    canvas.setCaption(QStringLiteral("Setup &Title"));
    canvas.setSubTitle(QStringLiteral("The subtitle"));
    canvas.show();
    // Calls OnDraw() directly on a new pixmap, which goes round the kept drawing. The conversion
    // to RGB32 on both sides leaves just the colours to compare, not the pixel format.
    const auto fresh = [&canvas] {
        QPixmap pixmap(canvas.size());
        QPainter painter(&pixmap);
        canvas.OnDraw(painter, canvas.rect());
        painter.end();
        return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    };
    // grab() paints through the widget's normal paint event, the path that uses the kept drawing.
    const auto shown = [&canvas] { return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The changes add up: each step works on the state the earlier ones left, so the order
    // matters. The blend depth comes after the switch to the square blend because it would not
    // show in a linear one, and the underline colours come while a blended underline is on. A new
    // property that affects the painting needs a step here.
    const Step steps[] = {
        {"the first painting", [] {}},
        {"start colour", [&] { canvas.setStartColor(rgb(200, 40, 0)); }},
        {"direction left", [&] { canvas.setDirection(ZuzidOrave::dirLeft); }},
        {"direction up", [&] { canvas.setDirection(ZuzidOrave::dirUp); }},
        {"square blend", [&] { canvas.setDirection(ZuzidOrave::dirSquare); }},
        {"blend depth", [&] { canvas.setBlendDepth(12); }},
        {"end colour", [&] { canvas.setEndColor(rgb(0, 90, 0)); }},
        {"border colour", [&] { canvas.setBorderColor(rgb(255, 255, 255)); }},
        {"text colour", [&] { canvas.setTextColor(rgb(0, 255, 255)); }},
        {"no shadow", [&] { canvas.setTextShadow(false); }},
        {"centred", [&] { canvas.setTextAlignmentH(ZuzidOrave::haCenter); }},
        {"right", [&] { canvas.setTextAlignmentH(ZuzidOrave::haRight); }},
        {"letter spacing", [&] { canvas.setTextCharSpace(4); }},
        {"font", [&] { canvas.setFont(fontOfHeight(24)); }},
        {"simple underline", [&] { canvas.setTitleUnderlineType(1); }},
        {"square underline", [&] { canvas.setTitleUnderlineType(2); }},
        {"blended underline", [&] { canvas.setTitleUnderlineType(3); }},
        {"underline colours",
         [&] {
             canvas.setTitleUnderlineColor1(rgb(255, 0, 0));
             canvas.setTitleUnderlineColor2(rgb(0, 0, 255));
         }},
        {"underline height", [&] { canvas.setTitleUnderlineHeight(9); }},
        {"whole-width underline", [&] { canvas.setTitleUnderlineTextOnly(false); }},
        {"caption", [&] { canvas.setCaption(QStringLiteral("Another title")); }},
        {"subtitle", [&] { canvas.setSubTitle(QStringLiteral("Another subtitle")); }},
        {"highlight frame", [&] { canvas.DrawRectangle(20, 90, 120, 40, rgb(255, 255, 0)); }},
        {"frame moved", [&] { canvas.DrawRectangle(60, 70, 100, 50, rgb(255, 255, 0)); }},
        {"size", [&] { canvas.resize(320, 200); }},
        {"picture, not shown", [&] { canvas.setPicture(picture); }},
        {"picture shown", [&] { canvas.setShowBackgroundPicture(true); }},
        {"frame removed", [&] { canvas.RemoveRectangle(); }},
        {"state loaded", [&] { canvas.loadState(ZuzidOrave().saveState()); }},
        {"the same values again",
         [&] {
             canvas.setStartColor(canvas.StartColor());
             canvas.setCaption(canvas.Caption());
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Lets the pending updates and the resize reach the shown widget before the comparison.
        QCoreApplication::processEvents();
        const QImage expected = fresh();
        EXPECT_EQ(shown(), expected);
        EXPECT_EQ(shown(), expected); // the second time from the kept drawing
    }
}

// A frame that moves repaints only its own pixels, and the window then shows what a whole
// painting shows.
TEST_F(ZuzidOraveTest, MovedFrameRepaintsJustItsEdges)
{
    ZuzidOrave canvas;
    canvas.resize(200, 120);
    canvas.setCaption(QStringLiteral("Title"));
    canvas.show();
    // Handles the first full painting before the spy is installed; otherwise its region would
    // cover the whole canvas and hide what the frame repaints.
    QCoreApplication::processEvents();
    QRegion painted;
    // Collects the areas of all paint events into one region. Returning false passes the event on,
    // so the widget still paints itself.
    struct Spy : QObject {
        QRegion* region;
        explicit Spy(QRegion* r) : region(r) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) *region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } spy(&painted);
    canvas.installEventFilter(&spy);
    canvas.DrawRectangle(10, 50, 60, 30, rgb(255, 0, 0));
    // Moved before any event is handled, so the first frame may never have reached the screen. Its
    // edges must still be in the repainted area along with those of the new frame. The first
    // covers columns 10 to 69 and rows 50 to 79, the second columns 30 to 89 and rows 60 to 89.
    canvas.DrawRectangle(30, 60, 60, 30, rgb(255, 0, 0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.contains(QPoint(10, 50)));
    EXPECT_TRUE(painted.contains(QPoint(89, 89)));
    EXPECT_FALSE(painted.contains(QPoint(50, 70))); // inside both frames
    EXPECT_FALSE(painted.contains(QPoint(150, 20)));
    canvas.removeEventFilter(&spy);
    // Reads the pixels the window actually shows after the partial repaint, while grab() paints
    // the whole widget again. A difference would mean that an edge of the old frame was left
    // behind or a part of the new one is missing.
    const QImage onScreen = canvas.screen()->grabWindow(canvas.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(onScreen, canvas.grab().toImage().convertToFormat(QImage::Format_RGB32));
}
