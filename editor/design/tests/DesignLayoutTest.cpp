/*
 * Checks how the design view turns project data into rectangles, colours and error codes, without
 * opening a picture file. newProject() supplies a fresh copy of the defaults and input() the
 * canvas size; a test changes some fields, describes its pictures with PictureProbe and calls
 * either one drawing step or RedrawDesignView for the whole view. The steps also write to the
 * project they are given: clamped positions, natural picture sizes and cleared file names go back
 * into it, so the tests check both the returned layout and the project afterwards.
 */
#include "editor/design/DesignLayout.h"
#include "editor/project/MainFormCore.h"

#include "editor/project/ProjectData.h"

#include <gtest/gtest.h>

#include <string>

using namespace ov;

namespace {

constexpr TwipsPerPixel Tpp{15, 15};
// A canvas of 9,000 x 6,000 tw at (80, 80): right edge 9,080, bottom 6,080.
constexpr DesignCanvas Canvas{80, 80, 9000, 6000};

// Returns a copy, so changes made by a test stay out of the shared project data. The reset comes
// first because an earlier test may have left other values there.
ProjectData newProject()
{
    MainForm::ResetProjectToDefaults();
    return projectData();
}

// Leaves the picture probes and the end of the title section at their initial values; a test that
// depends on them sets them itself.
DesignLayoutInput input()
{
    DesignLayoutInput in;
    in.canvas = Canvas;
    in.tpp = Tpp;
    // The tab is wider than the canvas, 9310 tw against 9000. Right-aligned logotypes are placed
    // from this width and not from the canvas.
    in.tabWidth = Canvas.width + 310;
    in.titleLabelHeight = 240;
    return in;
}

// Width and height are in pixels; the drawing steps multiply them by 15 to get twips.
PictureProbe loaded(qint32 w, qint32 h) { return PictureProbe{PictureLoad::Loaded, w, h}; }

// The two directions differ at the near edge: a value of 80 is accepted as left but becomes 95 as
// top. At the far edge both keep one pixel free, so 9000 with size 300 becomes 9065 - 300 = 8765
// across and 6065 - 300 = 5765 down. A box of 9500 ends at 9065 and therefore starts at -435; the
// clamp does not bring it back to 80.
TEST(DesignLayout, ClampKeepsBoxesInsideTheCanvas)
{
    struct Case {
        const char* what;
        qint32 value;
        qint32 size;
        qint32 left;
        qint32 top;
    } cases[] = {
        {"at zero", 0, 300, 80, 95},
        {"on the edge: left stays, top goes a pixel down", 80, 300, 80, 95},
        {"one twip inside", 81, 300, 81, 81},
        {"inside", 1000, 300, 1000, 1000},
        {"ending a pixel before the far edge", 9080 - 15 - 300, 300, 8765, 6080 - 15 - 300},
        {"past the far edge", 9000, 300, 8765, 5765},
        {"wider than the canvas starts left of it", 500, 9500, 80 + 9000 - 15 - 9500, 80 + 6000 - 15 - 9500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MainForm::ClampDesignLeft(Canvas, Tpp, c.value, c.size), c.left);
        EXPECT_EQ(MainForm::ClampDesignTop(Canvas, Tpp, c.value, c.size), c.top);
    }
}

TEST(DesignLayout, CanvasPastSixteenBitsIsCappedAndClampedIn32Bits)
{
    // A tab wider than about 2,180 px: the canvas reaches past 32767 tw.
    const DesignCanvas wide{80, 80, 40000, 36000};
    // The canvas would end at 40080 and 36080; the cap shortens width and height and leaves the
    // origin alone.
    const DesignCanvas capped = cappedDesignCanvas(wide);
    EXPECT_EQ(capped.left + capped.width, MaxDesignTwips);
    EXPECT_EQ(capped.top + capped.height, MaxDesignTwips);
    // The clamp gets the uncapped canvas and still answers within the cap, so a caller need not
    // cap it first.
    EXPECT_EQ(MainForm::ClampDesignLeft(wide, Tpp, 32000, 3000), MaxDesignTwips - 15 - 3000);
    EXPECT_EQ(MainForm::ClampDesignTop(wide, Tpp, 40000, 3000), MaxDesignTwips - 15 - 3000);

    ProjectData d = newProject();
    d.bShowTextBox = true;
    d.iBoxXPosTwips = 32000;
    d.iBoxYPosTwips = 32000;
    DesignLayoutInput in = input();
    in.canvas = wide;
    const TextBoxLayout box = MainForm::DrawDesTextBox(d, in);
    EXPECT_EQ(box.rect.right(), MaxDesignTwips - 15);
    EXPECT_EQ(d.iBoxXPosTwips, box.rect.left);
    // A position that had wrapped around in 16 bits would come out negative here.
    EXPECT_GT(d.iBoxYPosTwips, 0);
}

// Pins what a user sees right after a reset: a blend with the default title and no element on the
// canvas.
TEST(DesignLayout, NewProjectCanvasLook)
{
    ProjectData d = newProject();
    const DesignLayout layout = MainForm::RedrawDesignView(d, input());
    const CanvasLook& look = layout.canvasLook;
    EXPECT_TRUE(look.visible);
    EXPECT_FALSE(look.showBackgroundPicture);
    EXPECT_EQ(look.startColor, 255 * 65536);
    EXPECT_EQ(look.endColor, 0);
    // The project stores direction 4 for this; the canvas numbers its blend directions one lower.
    EXPECT_EQ(look.direction, 3); // blend down
    EXPECT_EQ(look.blendDepth, 100);
    EXPECT_EQ(look.caption, QStringLiteral("Title"));
    EXPECT_EQ(look.textColor, 255 + 255 * 256);
    EXPECT_EQ(look.fontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(look.fontSize, 26);
    EXPECT_TRUE(look.fontBold && look.fontItalic && look.textShadow);
    EXPECT_EQ(look.textAlignmentH, 0);
    EXPECT_TRUE(layout.errors.empty());
    for (const PictureBoxLayout& p : layout.pictures)
        EXPECT_FALSE(p.visible);
    EXPECT_FALSE(layout.pictureAnim.visible);
    EXPECT_FALSE(layout.logotype.visible);
    EXPECT_FALSE(layout.textBox.visible);
    EXPECT_FALSE(layout.rtfBox.visible);
}

// Directions 1 to 5 map to 0 to 4 on the canvas. Direction 0 means no blend: both ends get colour
// 1, so the second colour has no effect. With direction 5 the depth text is read, spaces around it
// are ignored, and text that is no number gives a type mismatch and the depth 100.
TEST(DesignLayout, BlendDirectionsAndDepth)
{
    struct Case {
        qint16 direction;
        const char* depth;
        qint16 canvasDirection;
        qint32 endColor;
        qint32 blendDepth;
        bool typeMismatch;
    } cases[] = {
        {0, "", 1, 0x0000FF, 100, false},    {1, "", 0, 0x00FF00, 100, false},    {2, "", 1, 0x00FF00, 100, false},
        {3, "", 2, 0x00FF00, 100, false},    {4, "", 3, 0x00FF00, 100, false},    {5, "2000", 4, 0x00FF00, 2000, false},
        {5, " 35 ", 4, 0x00FF00, 35, false}, {5, "deep", 4, 0x00FF00, 100, true}, {0, "deep", 1, 0x0000FF, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " '" + c.depth + "'");
        ProjectData d = newProject();
        d.lBackColor1 = 0x0000FF;
        d.lBackColor2 = 0x00FF00;
        d.iBlendDirection = c.direction;
        d.sBlendDepth = QString::fromUtf8(c.depth);
        std::vector<int> errors;
        const CanvasLook look = MainForm::DrawDesBackground(d, input(), errors);
        EXPECT_EQ(look.startColor, 0x0000FF);
        EXPECT_EQ(look.endColor, c.endColor);
        EXPECT_EQ(look.direction, c.canvasDirection);
        // With direction 0 both ends have the same colour, so the depth makes no visible
        // difference and is not checked.
        if (c.direction > 0) {
            EXPECT_EQ(look.blendDepth, c.blendDepth);
        }
        EXPECT_EQ(errors, c.typeMismatch ? std::vector<int>{ErrTypeMismatch} : std::vector<int>{});
        EXPECT_TRUE(look.visible);
    }
}

// A missing file and an unreadable one are treated differently. The missing one keeps its name and
// raises no error, so the picture can show again once the file is back; one that is not a picture
// loses its name, hides the canvas and reports ErrBadPicture.
TEST(DesignLayout, BackgroundPictureOutcomes)
{
    struct Case {
        const char* what;
        qint16 type;
        PictureLoad load;
        const char* depth;
        bool keepsName;
        bool visible;
        const char* shownFile;
        std::vector<int> errors;
    } cases[] = {
        {"colour blend ignores the file", 1, PictureLoad::NotAPicture, "", true, true, "", {}},
        {"picture read", 2, PictureLoad::Loaded, "", true, true, "C:\\back.bmp", {}},
        {"missing: name kept, colour 1 shown", 2, PictureLoad::Missing, "", true, true, "", {}},
        {"not a picture: refused and cleared", 2, PictureLoad::NotAPicture, "", false, false, "", {ErrBadPicture}},
        {"bad depth keeps the picture", 2, PictureLoad::Loaded, "x", true, true, "C:\\back.bmp", {ErrTypeMismatch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectData d = newProject();
        d.iDesBackgroundType = c.type;
        // Direction 5 makes the depth text count, which the last case needs for its type mismatch.
        // The empty text of the other cases raises no error.
        d.iBlendDirection = 5;
        d.sBlendDepth = QString::fromUtf8(c.depth);
        d.sDesBackgroundPictureFilename = QStringLiteral("C:\\back.bmp");
        DesignLayoutInput in = input();
        in.background = PictureProbe{c.load, 100, 100};
        std::vector<int> errors;
        const CanvasLook look = MainForm::DrawDesBackground(d, in, errors);
        EXPECT_EQ(look.showBackgroundPicture, c.type == 2);
        EXPECT_EQ(look.pictureFile, QString::fromUtf8(c.shownFile));
        EXPECT_EQ(look.visible, c.visible);
        EXPECT_EQ(d.sDesBackgroundPictureFilename.isEmpty(), !c.keepsName);
        EXPECT_EQ(errors, c.errors);
        // A redraw does not mark the project as changed, not even when it has just cleared the
        // file name.
        EXPECT_FALSE(d.bProjectChanged);
    }
}

// The stretch flag decides which size counts. Picture 1 takes 64 x 32 px from the file, which
// gives 960 x 480 tw, while picture 2 ignores its 999 x 999 px and keeps the typed 50 x 40, or 750
// x 600 tw.
TEST(DesignLayout, PicturesTakeTheirNaturalSizeOrAreStretched)
{
    ProjectData d = newProject();
    d.aPictureFilename = {QStringLiteral("C:\\a.bmp"), QStringLiteral("C:\\b.jpg"), QStringLiteral("C:\\c.wmf")};
    d.aStretchPicture = {false, true, false};
    d.aPictureWidth = {200, 50, 10};
    d.aPictureHeight = {100, 40, 10};
    DesignLayoutInput in = input();
    in.pictures = {loaded(64, 32), loaded(999, 999), loaded(30, 20)};
    std::vector<int> errors;
    const auto boxes = MainForm::DrawDesPictures(d, in, errors);
    EXPECT_EQ(boxes[0].rect, (TwipRect{240, 1140, 64 * 15, 32 * 15}));
    EXPECT_FALSE(boxes[0].stretched);
    EXPECT_EQ(boxes[1].rect, (TwipRect{340, 1240, 50 * 15, 40 * 15}));
    EXPECT_TRUE(boxes[1].stretched);
    // A typed size of a picture at its own size is replaced by the picture's.
    EXPECT_EQ(d.aPictureWidth[0], 64);
    EXPECT_EQ(d.aPictureHeight[0], 32);
    EXPECT_EQ(d.aPictureWidth[1], 50);
    EXPECT_EQ(d.aPictureWidth[2], 30);
    EXPECT_EQ(d.aPictureHeight[2], 20);
    EXPECT_TRUE(errors.empty());
    // The natural sizes were written into the project, yet this is no change by the user and must
    // not ask for saving.
    EXPECT_FALSE(d.bProjectChanged);
}

TEST(DesignLayout, PictureAsLargeAsTheCanvasIsCutAndStretched)
{
    ProjectData d = newProject();
    d.aPictureFilename[0] = QStringLiteral("C:\\wide.bmp");
    DesignLayoutInput in = input();
    in.pictures[0] = loaded(700, 20); // 10,500 tw on a 9,000 tw canvas
    std::vector<int> errors;
    const auto boxes = MainForm::DrawDesPictures(d, in, errors);
    // The redraw itself sets the stretch flag in the project, since the picture can no longer be
    // shown at its own size.
    EXPECT_TRUE(d.aStretchPicture[0]);
    EXPECT_TRUE(boxes[0].stretched);
    // Two pixels less than the canvas, 9000 - 30 = 8970 tw. The default left of 240 would put the
    // right edge at 9210, past 9065, so the box moves to 95.
    EXPECT_EQ(boxes[0].rect.width, Canvas.width - 30);
    EXPECT_EQ(d.aPictureWidth[0], 700); // the setup screen still shows it whole
    // Kept inside: it ends a pixel before the canvas's right edge.
    EXPECT_EQ(boxes[0].rect.left, 80 + 9000 - 15 - 8970);
    EXPECT_EQ(d.aPictureXPosTwips[0], boxes[0].rect.left);
}

// Unlike a background or a logotype, a picture that cannot be read keeps its file name and its
// place. Both failing kinds are drawn as failed boxes, but just the unreadable one adds an error;
// the missing one stays silent.
TEST(DesignLayout, FailingPictureIsAGreyBoxAndTheOthersAreStillDrawn)
{
    ProjectData d = newProject();
    d.aPictureFilename = {QStringLiteral("C:\\bad.png"), QStringLiteral("D:\\gone.bmp"), QStringLiteral("C:\\c.bmp")};
    d.aPictureXPosTwips = {0, 0, 20000};
    d.aPictureYPosTwips = {0, 0, 20000};
    DesignLayoutInput in = input();
    in.pictures = {PictureProbe{PictureLoad::NotAPicture}, PictureProbe{PictureLoad::Missing}, loaded(10, 10)};
    std::vector<int> errors;
    const auto boxes = MainForm::DrawDesPictures(d, in, errors);
    EXPECT_EQ(errors, std::vector<int>{ErrBadPicture});
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(boxes[i].visible);
        EXPECT_EQ(boxes[i].failed, i < 2);
        EXPECT_FALSE(d.aPictureFilename[i].isEmpty());
    }
    // All three clamped, the failing ones at their model size.
    EXPECT_EQ(boxes[0].rect, (TwipRect{80, 95, 200 * 15, 100 * 15}));
    // The positions of failed pictures are clamped and stored as well, here from 0 to 80.
    EXPECT_EQ(d.aPictureXPosTwips[0], 80);
    EXPECT_EQ(d.aPictureXPosTwips[2], 9080 - 15 - 150);
    EXPECT_EQ(d.aPictureYPosTwips[2], 6080 - 15 - 150);
}

TEST(DesignLayout, SwitchablePicturesAreNotClampedByARedraw)
{
    ProjectData d = newProject();
    d.iNrAnimPictures = 2;
    d.iDesPicturesAnimPictureXPosTwips = 30000;
    d.iDesPicturesAnimPictureYPosTwips = -100;
    // This step gets no canvas, so it has nothing to clamp against. A position outside comes back
    // unchanged, both in the rectangle and in the project, until a drop clamps it.
    const BoxLayout box = MainForm::DrawDesPicturesAnim(d, Tpp);
    EXPECT_TRUE(box.visible);
    EXPECT_EQ(box.rect, (TwipRect{30000, -100, 3000, 1500}));
    EXPECT_EQ(d.iDesPicturesAnimPictureXPosTwips, 30000);
}

// A logotype keeps 380 tw to the side of the tab and 200 tw to the bottom of the canvas height. A
// right-aligned metafile thus starts at 9310 - 3000 - 380 = 5930 and 6000 - 750 - 200 = 5050. Its
// back colour is colour 2 when there is a blend, with 0x1F1F1F in place of black, and colour 1 on
// a picture background or without a blend.
TEST(DesignLayout, LogotypePlacementAndColour)
{
    struct Case {
        const char* what;
        const char* file;
        qint16 alignment;
        qint16 backgroundType;
        qint16 blendDirection;
        qint32 colour1;
        qint32 colour2;
        TwipRect rect;
        bool metafile;
        qint32 backColor;
    } cases[] = {
        // Tab 9,310 tw wide; canvas 6,000 tw high. WMF 200 x 50 px = 3,000 x 750 tw.
        {"metafile right, black colour 2",
         "C:\\logo.WMF",
         3,
         1,
         4,
         0xFF0000,
         0,
         {9310 - 3000 - 380, 6000 - 750 - 200, 3000, 750},
         true,
         0x1F1F1F},
        {"metafile left, colour 2",
         "C:\\logo.wmf",
         1,
         1,
         4,
         0xFF0000,
         0x123456,
         {380, 5050, 3000, 750},
         true,
         0x123456},
        {"metafile on a picture background", "C:\\l.wmf", 1, 2, 4, 0xFF0000, 0, {380, 5050, 3000, 750}, true, 0xFF0000},
        {"metafile without blend: colour 1", "C:\\l.wmf", 1, 1, 0, 0xABCDEF, 0, {380, 5050, 3000, 750}, true, 0xABCDEF},
        {"bitmap at its own size",
         "C:\\logo.bmp",
         3,
         1,
         4,
         0,
         0,
         {9310 - 1500 - 380, 6000 - 600 - 200, 1500, 600},
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectData d = newProject();
        d.sLogotypeFilename = QString::fromUtf8(c.file);
        d.iLogotypeAlignment = c.alignment;
        d.iDesBackgroundType = c.backgroundType;
        d.iBlendDirection = c.blendDirection;
        d.lBackColor1 = c.colour1;
        d.lBackColor2 = c.colour2;
        DesignLayoutInput in = input();
        // The probe says 100 x 40 px, but just the bitmap uses it, as 1500 x 600 tw. Metafiles
        // take the 200 x 50 px from the project, and the ending is matched in upper and lower
        // case.
        in.logotype = loaded(100, 40);
        const DesignLayout layout = MainForm::RedrawDesignView(d, in);
        EXPECT_TRUE(layout.logotype.visible);
        EXPECT_EQ(layout.logotype.rect, c.rect);
        EXPECT_EQ(layout.logotype.metafile, c.metafile);
        // The back colour is compared for metafiles alone; the bitmap case makes no demand on it.
        if (c.metafile) {
            EXPECT_EQ(layout.logotype.backColor, c.backColor);
        }
    }
}

// A logotype is too big as soon as it equals the canvas: 600 px are 9000 tw, exactly the width. A
// redraw then just hides it and keeps the name, because a larger window may have room for it
// again. After the dialog it is refused, the name is cleared and tooBig is set, with no error code
// added.
TEST(DesignLayout, LogotypeFailuresAndSize)
{
    struct Case {
        const char* what;
        PictureProbe probe;
        bool refuse;
        bool keepsName;
        bool visible;
        bool tooBig;
        std::vector<int> errors;
    } cases[] = {
        {"fits", loaded(100, 40), false, true, true, false, {}},
        {"missing file: hidden, name kept", PictureProbe{PictureLoad::Missing}, false, true, false, false, {}},
        {"not a picture: refused", PictureProbe{PictureLoad::NotAPicture}, false, false, false, false, {ErrBadPicture}},
        {"as wide as the canvas at a redraw: hidden, kept", loaded(600, 40), false, true, false, false, {}},
        {"as high as the canvas at a redraw: hidden, kept", loaded(10, 400), false, true, false, false, {}},
        {"as wide as the canvas after the dialog: refused", loaded(600, 40), true, false, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectData d = newProject();
        d.sLogotypeFilename = QStringLiteral("C:\\logo.bmp");
        DesignLayoutInput in = input();
        in.logotype = c.probe;
        in.refuseTooBigLogotype = c.refuse;
        std::vector<int> errors;
        bool tooBig = false;
        // An empty CanvasLook is enough, because the file is a bitmap and no back colour is
        // checked.
        const LogotypeLayout box = MainForm::DrawDesLogotype(d, in, CanvasLook{}, errors, tooBig);
        EXPECT_EQ(!d.sLogotypeFilename.isEmpty(), c.keepsName);
        EXPECT_EQ(box.visible, c.visible);
        EXPECT_EQ(tooBig, c.tooBig);
        EXPECT_EQ(errors, c.errors);
        if (c.tooBig) {
            EXPECT_EQ(box.rect.width, 10);
        }
    }
    EXPECT_EQ(logotypeTooBigMessage().title, QStringLiteral("Can not add logotype"));
}

// Centring uses half the canvas width without its left offset of 80, so a 3000 tw box lands at
// 4500 - 1500 = 3000. The end of the title section is given in pixels: 60 becomes a top of 900.
// Both options override the stored position, as the case starting at 9000 shows.
TEST(DesignLayout, TextBoxPlacement)
{
    struct Case {
        const char* what;
        qint16 x, y;
        bool center, belowTitle;
        qint32 titleEnd;
        qint16 width;
        qint32 left, top;
    } cases[] = {
        {"top-left corner", 0, 0, false, false, 0, 200, 80, 95},
        {"inside stays", 400, 2950, false, false, 0, 200, 400, 2950},
        {"off the far corner comes back", 30000, 30000, false, false, 0, 200, 9080 - 15 - 3000, 6080 - 15 - 1485},
        {"wider than the canvas ends at its left edge", 400, 400, false, false, 0, 700, 80, 400},
        {"centred", 0, 400, true, false, 0, 200, 4500 - 1500, 400},
        {"snapped below the title", 400, 0, false, true, 60, 200, 400, 900},
        {"centred and snapped", 9000, 9000, true, true, 60, 200, 3000, 900},
        {"centred wider than the canvas", 400, 400, true, false, 0, 700, 80, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectData d = newProject();
        d.bShowTextBox = true;
        d.iBoxXPosTwips = c.x;
        d.iBoxYPosTwips = c.y;
        d.bBoxCenter = c.center;
        d.bBoxPlaceBelowTitle = c.belowTitle;
        // At 700 px the box is 10500 tw wide and no position fits. Unlike ClampDesignLeft, which
        // would give 9065 - 10500 = -1435, this step ends with the left edge at 80.
        d.iBoxWidth = c.width;
        DesignLayoutInput in = input();
        in.titleSectionEndY = c.titleEnd;
        const TextBoxLayout box = MainForm::DrawDesTextBox(d, in);
        EXPECT_TRUE(box.visible);
        EXPECT_EQ(box.rect.left, c.left);
        EXPECT_EQ(box.rect.top, c.top);
        EXPECT_EQ(box.rect.width, c.width * 15);
        // The box is drawn one pixel lower than its 100 px in the project, hence 1485 tw.
        EXPECT_EQ(box.rect.height, 100 * 15 - 15);
        // The final position goes back to the project, so the stored values match what is shown,
        // also after centring or snapping.
        EXPECT_EQ(d.iBoxXPosTwips, c.left);
        EXPECT_EQ(d.iBoxYPosTwips, c.top);
        EXPECT_FALSE(d.bProjectChanged);
    }
}

TEST(DesignLayout, TextBoxLabels)
{
    const TextBoxLabels labels = MainForm::textBoxLabels(3000, 1485, 240);
    EXPECT_EQ(labels.title, (TwipRect{0, 30, 3000, 240}));
    EXPECT_EQ(labels.text, (TwipRect{60, 480, 2880, 1485 - 480 - 30}));
    // In a box of 300 tw the text label would get 300 - 480 - 30 = -210, so its height is held at
    // zero.
    EXPECT_EQ(MainForm::textBoxLabels(750, 300, 240).text.height, 0);
}

// Both directions are clamped in one go: -500 becomes 80, and 7000 becomes 6065 - 1650 = 4415,
// where 1650 is the default height of 110 px.
TEST(DesignLayout, RTFboxIsKeptInside)
{
    ProjectData d = newProject();
    d.bShowRTFbox = true;
    d.iRTFboxXPosTwips = -500;
    d.iRTFboxYPosTwips = 7000;
    d.sRTFfilename = QStringLiteral("readme.rtf");
    const RTFboxLayout box = MainForm::DrawDesRTFbox(d, input());
    EXPECT_TRUE(box.visible);
    EXPECT_EQ(box.rect, (TwipRect{80, 6080 - 15 - 1650, 3000, 1650}));
    EXPECT_EQ(d.iRTFboxXPosTwips, 80);
    EXPECT_EQ(d.iRTFboxYPosTwips, 6080 - 15 - 1650);
    EXPECT_EQ(box.label.left, 360);
    EXPECT_EQ(box.label.top, 30);
}

TEST(DesignLayout, ErrorBoxes)
{
    EXPECT_EQ(pictureErrorMessage(481)->text, QStringLiteral("The file you selected is not a valid picture format!"));
    EXPECT_EQ(pictureErrorMessage(481)->title, QStringLiteral("Bad picture"));
    EXPECT_EQ(pictureErrorMessage(13)->title, QStringLiteral("Design Screen Error"));
    // An error without a box of its own gives an empty result, so a caller has to test it before
    // reading text or title.
    EXPECT_FALSE(pictureErrorMessage(53).has_value());
}

// Many expected rectangles in these tests rest on the defaults, such as the text box at (400,
// 2950) or the 200 x 50 px metafile. If a default changes, this test shows the cause behind
// failures elsewhere.
TEST(DesignLayout, ResetColumn)
{
    const ProjectData d = newProject();
    EXPECT_FALSE(d.bScreenUserScreen);
    EXPECT_FALSE(d.bNoScreen);
    EXPECT_TRUE(d.bSetSizePercent);
    EXPECT_FALSE(d.bSetSizeAbsolute);
    EXPECT_EQ(d.iUser_DesSizeInPercent, 50);
    EXPECT_EQ(d.iUser_ScreenPosition, 0);
    EXPECT_EQ(d.iDesBackgroundType, 1);
    EXPECT_EQ(d.lBackColor1, 255 * 65536);
    EXPECT_EQ(d.lBackColor2, 0);
    EXPECT_EQ(d.iBlendDirection, 4);
    EXPECT_TRUE(d.bDesBackgroundStretchPicture);
    EXPECT_EQ(d.iUnderlineType, 0);
    EXPECT_EQ(d.iUnderlineHeight, 3);
    EXPECT_EQ(d.iUnderlineTextOnly, 1);
    EXPECT_EQ(d.sTitleCharInterSpace, QStringLiteral("0"));
    EXPECT_EQ(d.lBoxBackColor, 255 * 256 + 255 * 65536);
    EXPECT_EQ(d.iBoxXPosTwips, 400);
    EXPECT_EQ(d.iBoxYPosTwips, 2950);
    EXPECT_EQ(d.iRTFboxHeight, 110);
    EXPECT_EQ(d.lRTFboxBackColor, 0xFFFFFF);
    // Each picture starts 100 tw further right and down than the one before, so all three can be
    // seen and grabbed.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.aPictureXPosTwips[std::size_t(i)], 240 + 100 * i);
        EXPECT_EQ(d.aPictureYPosTwips[std::size_t(i)], 1140 + 100 * i);
    }
    EXPECT_EQ(d.iDesPicturesTransparentColorNr, 8);
    EXPECT_EQ(d.iHidePicturesWhenDialogsShowed, 1);
    EXPECT_EQ(d.iDesPicturesAnimPictureXPosTwips, 540);
    EXPECT_EQ(d.iDesPicturesAnimPictureYPosTwips, 1440);
    EXPECT_EQ(d.iIntervalSeconds, 5);
    EXPECT_EQ(d.iLogotypeAlignment, 3);
    EXPECT_EQ(d.iLogotypeWMFWidth, 200);
    EXPECT_EQ(d.iLogotypeWMFHeight, 50);
    EXPECT_EQ(d.iGaugeAlignmentH, 2);
    EXPECT_EQ(d.iGaugeAlignmentV, 2);
}

// Halves round to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. The whole text must be a
// number: spaces around it are allowed, but "12a" is refused and not cut to 12. Empty text and a
// value beyond 32 bits give no number either, which lets a caller tell them from a typed 0.
TEST(DesignLayout, DesignNumbers)
{
    struct Case {
        const char* text;
        std::optional<qint32> value;
    } cases[] = {{"100", 100},
                 {" 7 ", 7},
                 {"2.5", 2},
                 {"3.5", 4},
                 {"-4", -4},
                 {"", std::nullopt},
                 {"12a", std::nullopt},
                 {"99999999999", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(designNumber(QString::fromUtf8(c.text)), c.value);
    }
}

} // namespace
