/*
 * Checks hit testing, dragging, dropping and double clicks on the design canvas, where 15 twips
 * make a pixel. Tests that need elements call scene(), which resets the project data and lets
 * RedrawDesignView work out the rectangles. A drag runs in a fixed order: BeginDesignDrag notes
 * where the element was grabbed, MoveDesignDrag returns the outline for the new mouse position,
 * and DropDesignDrag clamps the result and stores it in both layout and project. Clamped results
 * follow from the canvas at (80, 80): boxes end at 80 + 9000 - 15 = 9065 across and 80 + 6000 - 15
 * = 6065 down.
 */
#include "editor/design/DesignInteraction.h"
#include "editor/project/MainFormCore.h"

#include "editor/project/ProjectData.h"

#include <gtest/gtest.h>

#include <string>

using namespace ov;

namespace {

constexpr TwipsPerPixel Tpp{15, 15};
constexpr DesignCanvas Canvas{80, 80, 9000, 6000};
// The outline colour with 224 in each of its three bytes; BeginDesignDrag reports it and reset()
// must bring it back.
constexpr qint32 Grey = 224 + 224 * 256 + 224 * 65536;

struct Scene {
    ProjectData d;
    DesignLayout layout;
};

// Every draggable element in use, laid out on the canvas.
Scene scene()
{
    // The project data outlives a single test, so it is reset first. Scene then holds its own
    // copy, and a test can change s.d without disturbing the next one.
    MainForm::ResetProjectToDefaults();
    Scene s{projectData(), {}};
    s.d.aPictureFilename = {QStringLiteral("C:\\1.bmp"), QStringLiteral("C:\\2.bmp"), QStringLiteral("C:\\3.bmp")};
    s.d.iNrAnimPictures = 1;
    s.d.bShowTextBox = true;
    s.d.bShowRTFbox = true;
    // At 6000 the 3000 tw wide box ends at 9000, short of the limit at 9065. It therefore stays
    // where it is put, and a drag to the right has just 65 tw left before it is clamped.
    s.d.iRTFboxXPosTwips = 6000;
    s.d.sLogotypeFilename = QStringLiteral("C:\\logo.bmp");
    DesignLayoutInput in;
    in.canvas = Canvas;
    in.tpp = Tpp;
    in.tabWidth = Canvas.width + 310;
    in.titleLabelHeight = 240;
    // 40 px become 600 tw, while the default positions lie 100 tw apart, so the three pictures
    // overlap as the stacking cases need.
    for (auto& p : in.pictures)
        p = PictureProbe{PictureLoad::Loaded, 40, 40};
    in.logotype = PictureProbe{PictureLoad::Loaded, 40, 20};
    s.layout = MainForm::RedrawDesignView(s.d, in);
    return s;
}

// The points lie where elements overlap, so the order of the search decides the answer. Point
// (450, 1350) is inside all three pictures, as picture 1 reaches to (840, 1740) and picture 2 to
// (940, 1840), yet picture 3 must win.
TEST(DesignInteraction, HitTestingFollowsTheStackingOrder)
{
    const Scene s = scene();
    // Pictures at (240,1140), (340,1240), (440,1340), 600 tw square; switchable box (540,1440) 3000 x 1500;
    // text box (400,2950) 3000 x 1485; RTF box (6000,2800) 3000 x 1650 clamped to 6065 - 3000 = 6065.
    struct Case {
        const char* what;
        qint32 x, y;
        DesignElement element;
        // Measured from the top-left corner of the element that was hit. For the bare canvas that
        // corner is (80, 80), so (8000, 500) gives (7920, 420).
        qint32 relX, relY;
    } cases[] = {
        {"picture 1 alone", 250, 1150, DesignElement::Picture1, 10, 10},
        {"picture 2 over 1", 350, 1250, DesignElement::Picture2, 10, 10},
        {"picture 3 over 2", 450, 1350, DesignElement::Picture3, 10, 10},
        {"switchable over picture 3", 600, 1500, DesignElement::PictureAnim, 60, 60},
        {"text box over the switchable box", 600, 2950, DesignElement::TextBox, 200, 0},
        {"RTF box", 6100, 3000, DesignElement::RTFbox, 6100 - s.layout.rtfBox.rect.left,
         3000 - s.layout.rtfBox.rect.top},
        {"logotype", s.layout.logotype.rect.left + 1, s.layout.logotype.rect.top + 1, DesignElement::Logotype, 1, 1},
        {"bare canvas", 8000, 500, DesignElement::Canvas, 7920, 420},
        {"beside the canvas", 40, 40, DesignElement::None, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DesignHit hit = designElementAt(s.layout, Canvas, c.x, c.y);
        EXPECT_EQ(hit.element, c.element);
        // A miss has no element to measure from, so its coordinates are left unchecked.
        if (c.element != DesignElement::None) {
            EXPECT_EQ(hit.x, c.relX);
            EXPECT_EQ(hit.y, c.relY);
        }
    }
}

TEST(DesignInteraction, HiddenElementsAreNotHit)
{
    Scene s = scene();
    // With its top at 2000 the 1500 tw high box reaches down to 3500 and so shares the point (600,
    // 3000) with the text box, which starts at 2950. Hiding one element after the other must then
    // uncover the next one below.
    s.layout.pictureAnim.rect.top = 2000; // under the text box now
    EXPECT_EQ(designElementAt(s.layout, Canvas, 600, 3000).element, DesignElement::TextBox);
    s.layout.textBox.visible = false;
    EXPECT_EQ(designElementAt(s.layout, Canvas, 600, 3000).element, DesignElement::PictureAnim);
    s.layout.pictureAnim.visible = false;
    EXPECT_EQ(designElementAt(s.layout, Canvas, 600, 3000).element, DesignElement::Canvas);
}

TEST(DesignInteraction, TitleLabelPressIsAPressOnTheBox)
{
    const Scene s = scene();
    const TwipRect box = s.layout.textBox.rect;
    // The label lies at (0, 30) of the box: its point (100, 50) is the box's (100, 80).
    const DesignHit hit = designElementAt(s.layout, Canvas, box.left + 100, box.top + 30 + 50);
    // The label is reported as a part of the box, with coordinates counted from the box and not
    // from the label, so a drag begun on the label keeps the right grab offset.
    EXPECT_EQ(hit.element, DesignElement::TextBox);
    EXPECT_EQ(hit.part, DesignPart::TitleLabel);
    EXPECT_EQ(hit.x, 100);
    EXPECT_EQ(hit.y, 80);
    // The text label starts 480 tw below the top of the box, so 600 is well inside it.
    EXPECT_EQ(designElementAt(s.layout, Canvas, box.left + 100, box.top + 600).part, DesignPart::TextLabel);
}

// Each case moves the mouse by (dx, dy) from a grab point inside the element. The text box moved
// by (-320, -2870) from (400, 2950) lands on (80, 80): the left edge may stay there, but the top
// is pushed one pixel down to 95.
TEST(DesignInteraction, DropsAreKeptInsideAndStored)
{
    struct Case {
        const char* what;
        DesignElement element;
        qint32 dx, dy; // how far the mouse moved from the element's top-left corner
        qint32 left, top;
    } cases[] = {
        {"text box with its left half outside", DesignElement::TextBox, -400 - 1500, 0, 80, 2950},
        {"text box above the canvas", DesignElement::TextBox, 0, -2950, 400, 95},
        {"text box to the top-left corner", DesignElement::TextBox, -320, -2870, 80, 95},
        {"RTF box past the right edge", DesignElement::RTFbox, 5000, 0, 9065 - 3000, 2800},
        {"switchable box past the bottom", DesignElement::PictureAnim, 0, 9000, 540, 6065 - 1500},
        {"switchable box inside", DesignElement::PictureAnim, 150, 45, 690, 1485},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s = scene();
        DesignDrag drag;
        drag.reset();
        const TwipRect box = designElementRect(s.layout, Canvas, c.element);
        // Grabbed at (30, 20) within the element.
        const DragRectangle start = drag.BeginDesignDrag(Canvas, Tpp, c.element, box, box.left + 30, box.top + 20);
        // The outline is in pixels counted from the canvas, whose origin at 80 tw is pixel 5,
        // hence the subtraction. A text box of 3000 x 1485 tw gives an outline of 200 x 99.
        EXPECT_EQ(start, (DragRectangle{qint16(twipsToPixels(box.left, 15) - 5), qint16(twipsToPixels(box.top, 15) - 5),
                                        qint16(box.width / 15), qint16(box.height / 15), Grey}));
        // The mouse position still contains the grab offset of (30, 20). The drag has to take it
        // off again, or the element would jump by that much.
        const auto moved = drag.MoveDesignDrag(Canvas, Tpp, box, box.left + 30 + c.dx, box.top + 20 + c.dy, 1);
        ASSERT_TRUE(moved.has_value());
        // The outline follows the mouse unclamped; the position is first brought inside the canvas
        // by the drop.
        EXPECT_EQ(moved->left, qint16(twipsToPixels(box.left + c.dx, 15) - 5));
        EXPECT_TRUE(drag.bDesignElementDragged);
        EXPECT_TRUE(drag.DropDesignDrag(s.d, s.d.bProjectChanged, Canvas, Tpp, s.layout, box.left + 30 + c.dx,
                                        box.top + 20 + c.dy));
        const TwipRect after = designElementRect(s.layout, Canvas, c.element);
        EXPECT_EQ(after.left, c.left);
        EXPECT_EQ(after.top, c.top);
        EXPECT_TRUE(s.d.bProjectChanged);
        // A drop also ends the drag, so a later mouse move cannot go on moving the element.
        EXPECT_FALSE(drag.bDesignElementDragged);
        EXPECT_EQ(drag.pressed(), DesignElement::None);
        switch (c.element) {
        case DesignElement::TextBox:
            EXPECT_EQ(s.d.iBoxXPosTwips, c.left);
            EXPECT_EQ(s.d.iBoxYPosTwips, c.top);
            break;
        case DesignElement::RTFbox:
            EXPECT_EQ(s.d.iRTFboxXPosTwips, c.left);
            EXPECT_EQ(s.d.iRTFboxYPosTwips, c.top);
            break;
        // The switchable box is the one element left in the table.
        default:
            EXPECT_EQ(s.d.iDesPicturesAnimPictureXPosTwips, c.left);
            EXPECT_EQ(s.d.iDesPicturesAnimPictureYPosTwips, c.top);
        }
    }
}

TEST(DesignInteraction, TextBoxAtTheCornerIsWrittenAsFiveSix)
{
    Scene s = scene();
    DesignDrag drag;
    const TwipRect box = s.layout.textBox.rect;
    // Grabbed exactly at its corner, the box has a grab offset of zero, so the drop at (0, 0) asks
    // for the position (0, 0) and is clamped to (80, 95).
    drag.BeginDesignDrag(Canvas, Tpp, DesignElement::TextBox, box, box.left, box.top);
    drag.MoveDesignDrag(Canvas, Tpp, box, 0, 0, 1);
    drag.DropDesignDrag(s.d, s.d.bProjectChanged, Canvas, Tpp, s.layout, 0, 0);
    EXPECT_EQ(s.d.iBoxXPosTwips, 80);
    EXPECT_EQ(s.d.iBoxYPosTwips, 95);
    // In whole pixels 80 / 15 is 5 and 95 / 15 is 6, so the extra pixel at the top survives the
    // conversion.
    EXPECT_EQ(twipsToPixels(s.d.iBoxXPosTwips, 15), 5);
    EXPECT_EQ(twipsToPixels(s.d.iBoxYPosTwips, 15), 6);
}

TEST(DesignInteraction, DroppingOnePictureClampsAllThree)
{
    Scene s = scene();
    // Pictures 1 and 3 were left outside by hand; dropping picture 2 brings them in.
    s.layout.pictures[0].rect.left = 20000;
    s.layout.pictures[2].rect.top = -500;
    DesignDrag drag;
    const TwipRect box = s.layout.pictures[1].rect;
    drag.BeginDesignDrag(Canvas, Tpp, DesignElement::Picture2, box, box.left, box.top);
    drag.MoveDesignDrag(Canvas, Tpp, box, box.left + 1000, box.top, 1);
    ASSERT_TRUE(drag.DropDesignDrag(s.d, s.d.bProjectChanged, Canvas, Tpp, s.layout, box.left + 1000, box.top));
    EXPECT_EQ(s.d.aPictureXPosTwips[1], 1340);
    // The project still held 240 for picture 1, so 8465 shows that the drop clamps the layout's
    // 20000 and copies it back, even for pictures that were not dragged.
    EXPECT_EQ(s.d.aPictureXPosTwips[0], 9065 - 600);
    EXPECT_EQ(s.d.aPictureYPosTwips[2], 95);
    EXPECT_EQ(s.layout.pictures[0].rect.left, 9065 - 600);
}

TEST(DesignInteraction, ClickOrOtherButtonLeavesEverything)
{
    struct Case {
        const char* what;
        // The button state is a sum of bits, left being 1. State 5 contains the left button but
        // must be refused too, so the whole value has to match and not just the one bit.
        int button;
        bool move;
    } cases[] = {{"click without a move", 1, false}, {"right button", 2, true}, {"left with middle", 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s = scene();
        const ProjectData before = s.d;
        DesignDrag drag;
        const TwipRect box = s.layout.textBox.rect;
        drag.BeginDesignDrag(Canvas, Tpp, DesignElement::TextBox, box, box.left + 10, box.top + 10);
        if (c.move) {
            EXPECT_FALSE(drag.MoveDesignDrag(Canvas, Tpp, box, box.left + 900, box.top + 900, c.button));
        }
        // Without an accepted move the drop reports false and ignores its coordinates, although
        // they lie 900 tw away; a plain click must not mark the project as changed.
        EXPECT_FALSE(
            drag.DropDesignDrag(s.d, s.d.bProjectChanged, Canvas, Tpp, s.layout, box.left + 900, box.top + 900));
        EXPECT_EQ(s.layout.textBox.rect, box);
        EXPECT_FALSE(s.d.bProjectChanged);
        EXPECT_EQ(s.d.iBoxXPosTwips, before.iBoxXPosTwips);
    }
}

// The bands leave out both of their edges: 855 is still background and 856 is underline, while 929
// is the last twip before 930. Without an underline the subtitle moves up and starts right after
// the title at 675 instead of 945.
TEST(DesignInteraction, DoubleClickBands)
{
    struct Case {
        const char* what;
        qint16 underlineType;
        const char* subTitle;
        qint32 y;
        int command;
    } cases[] = {
        // 26 pt title (f = 35), 15 tw/px, simple underline of 3 px, a subtitle.
        {"title", 1, "Sub", 674, CmdDesTitle},
        {"title band ends at 675", 1, "Sub", 675, CmdDesBackground},
        {"between title and underline", 1, "Sub", 855, CmdDesBackground},
        {"underline", 1, "Sub", 856, CmdDesUnderline},
        {"underline ends at 930", 1, "Sub", 929, CmdDesUnderline},
        {"under the underline", 1, "Sub", 945, CmdDesBackground},
        {"subtitle", 1, "Sub", 946, CmdDesTitle},
        {"subtitle ends at 1215", 1, "Sub", 1214, CmdDesTitle},
        {"below", 1, "Sub", 1215, CmdDesBackground},
        {"no underline, no subtitle", 0, "", 675, CmdDesBackground},
        {"no underline, no subtitle, far below", 0, "", 5000, CmdDesBackground},
        {"subtitle without underline", 0, "Sub", 676, CmdDesTitle},
        {"subtitle without underline ends", 0, "Sub", 675 + 330, CmdDesBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(canvasDoubleClickCommand(c.y, 26, 15, c.underlineType, 3, QString::fromUtf8(c.subTitle)), c.command);
    }
}

TEST(DesignInteraction, ResetClearsTheDragState)
{
    DesignDrag drag;
    // Values that differ from the reset state are set first, so the checks fail if reset() skips a
    // field. The colour goes back to grey and not to zero.
    drag.lCanvasMouseDownY = 44;
    drag.bDesignElementDragged = true;
    drag.lDragRectangleColor = 7;
    drag.reset();
    EXPECT_EQ(drag.lCanvasMouseDownY, 0);
    EXPECT_FALSE(drag.bDesignElementDragged);
    EXPECT_EQ(drag.lDragRectangleColor, Grey);
    EXPECT_EQ(drag.pressed(), DesignElement::None);
}

} // namespace
