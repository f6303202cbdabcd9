/*
 * Checks the Design page mostly by its pixels. Each check builds a Page, which resets the shared
 * project data, then writes the case's settings into that data, and shot() redraws the view from
 * it and returns the picture; settings made before the Page would be lost. Mouse events go
 * straight to the view, and their effect is read back from the boxes' geometry, the project data
 * or the commands sent out. The later checks compare a page that has been redrawn several times
 * with a fresh one, and the window's contents with a complete painting, to catch drawings kept too
 * long.
 */
#include "editor/ui/design/DesignView.h"
#include "editor/project/MainFormCore.h"

#include "PictureFixtures.h"

#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include "controls/huefade2/ZuzidOrave.h"
#include "setup-engine/screen/ScreenDesign.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

using namespace ov;

namespace {

// A page of 1,000 x 500 px with a new project, the canvas placed as the main window places it.
struct Page {
    Page()
    {
        // The project data is shared by all pages, so a second Page wipes the settings of the
        // first; a check that builds one must write them again.
        MainForm::ResetProjectToDefaults();
        resetDesignCanvas();
        view.resize(1000, 500);
        view.PlaceDesignBackground();
        view.show();
    }
    QImage shot()
    {
        // Redraws from the project data on every call, so a check can change the data and call
        // again. The events are handled before the grab so that pending layout and painting are
        // done.
        view.RedrawDesignView();
        QApplication::processEvents();
        return view.grab().toImage();
    }
    QRect canvas() const { return view.colorblendBackground->geometry(); }
    // Members are built in the order they are declared, so this has to stay above the view.
    QApplication& app = uitest::app(); // before any widget
    ui::DesignView view;
};

// Compares channel by channel, not as a sum, and ignores alpha. The limit is inclusive: with 24, a
// red of 231 is near 255 and 230 is not.
bool near(QColor a, QColor b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The length is passed along with the bytes, so zero bytes inside a picture do not cut it short. A
// later call with the same name is how a check changes a picture on disk.
QString pictureFile(const std::string& name, const QByteArray& bytes)
{
    return text::windowsPathOf(
        orvane::test::writeFile(name, std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

TEST(DesignView, NewProjectIsBlueToBlackWithAYellowTitle)
{
    Page page;
    const QImage image = page.shot();
    const QRect c = page.canvas();
    EXPECT_TRUE(page.view.colorblendBackground->isVisible());
    // Sampled near the right edge, away from the title at the left, and 3 px inside the canvas so
    // that its border does not count.
    const QColor top = image.pixelColor(c.right() - 20, c.top() + 3);
    const QColor bottom = image.pixelColor(c.right() - 20, c.bottom() - 3);
    EXPECT_GT(top.blue(), 200);
    EXPECT_LT(top.red() + top.green(), 40);
    EXPECT_LT(bottom.red() + bottom.green() + bottom.blue(), 40);
    // Title and shadow are looked for in the upper left 200 by 60 px. Pixels near black there
    // stand for the shadow, as the blend is still blue that high up.
    int yellow = 0, shadow = 0;
    for (int y = c.top(); y < c.top() + 60; ++y) {
        for (int x = c.left(); x < c.left() + 200; ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p.red() > 200 && p.green() > 200 && p.blue() < 80) ++yellow;
            if (p.red() + p.green() + p.blue() < 40) ++shadow;
        }
    }
    EXPECT_GT(yellow, 30);
    EXPECT_GT(shadow, 10);
}

TEST(DesignView, BlendDirections)
{
    const QColor one(255, 0, 0), two(0, 255, 0);
    struct Case {
        qint16 direction;
        // Which colour each sample is nearest: left, right, top, bottom edge middles, centre.
        const char* expected;
    } cases[] = {
        {0, "11111"}, {1, "12??"}, {2, "21??"}, {3, "??21"}, {4, "??12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Page page;
        ProjectData& d = projectData();
        d.lBackColor1 = 0x0000FF; // red
        d.lBackColor2 = 0x00FF00; // green
        d.iBlendDirection = c.direction;
        d.sTitleText.clear();
        const QImage image = page.shot();
        const QRect r = page.canvas().adjusted(3, 3, -3, -3);
        const QPoint points[] = {{r.left(), r.center().y()},
                                 {r.right(), r.center().y()},
                                 {r.center().x(), r.top()},
                                 {r.center().x(), r.bottom()},
                                 r.center()};
        for (int i = 0; c.expected[i]; ++i) {
            if (c.expected[i] == '?') continue;
            SCOPED_TRACE(i);
            // A wide limit, because 3 px inside the edge the blend has already moved a little
            // towards the other colour.
            EXPECT_TRUE(near(image.pixelColor(points[i]), c.expected[i] == '1' ? one : two, 40))
                << image.pixelColor(points[i]).name().toStdString();
        }
    }
    // The square blend: the same colour at every edge, another in the centre.
    Page page;
    ProjectData& d = projectData();
    d.lBackColor1 = 0x0000FF;
    d.lBackColor2 = 0x00FF00;
    d.iBlendDirection = 5;
    d.sTitleText.clear();
    const QImage image = page.shot();
    const QRect r = page.canvas().adjusted(3, 3, -3, -3);
    // No colour is named here: the left edge is the measure, the right and bottom edges must match
    // it, and the centre must lie more than 24 off in some channel.
    const QColor edge = image.pixelColor(r.left(), r.center().y());
    EXPECT_TRUE(near(image.pixelColor(r.right(), r.center().y()), edge));
    EXPECT_TRUE(near(image.pixelColor(r.center().x(), r.bottom()), edge));
    EXPECT_FALSE(near(image.pixelColor(r.center()), edge));
}

TEST(DesignView, PictureBackgroundWithoutAPictureIsColourOne)
{
    Page page;
    ProjectData& d = projectData();
    // Type 2 takes a background picture, and none is set, so the canvas has to fall back on a flat
    // fill.
    d.iDesBackgroundType = 2;
    // Red is the low byte: 0x4080C0 is red C0, green 80, blue 40, as the expected colour below
    // spells out.
    d.lBackColor1 = 0x4080C0;
    d.sTitleText.clear();
    const QImage image = page.shot();
    const QRect r = page.canvas().adjusted(3, 3, -3, -3);
    for (const QPoint& p : {r.topLeft(), r.center(), r.bottomRight()}) {
        EXPECT_EQ(image.pixelColor(p), QColor(0xC0, 0x80, 0x40));
    }
}

TEST(DesignView, TextBoxIsCyanFromItsLeftEdge)
{
    Page page;
    projectData().bShowTextBox = true;
    const QImage image = page.shot();
    const int left = 27; // round(400 / 15)
    const int y = twipsToPixels(2950, 15) + 90;
    EXPECT_EQ(image.pixelColor(left + 1, y), QColor(0, 255, 255));
    EXPECT_NE(image.pixelColor(left - 2, y), QColor(0, 255, 255));
    EXPECT_EQ(page.view.DesTextBoxPic->geometry().left(), left);
}

TEST(DesignView, MetafileLogotypeOnBlackColourTwo)
{
    Page page;
    designtest::Metafile wmf(1440, 720, 1440);
    // The rectangle's middle, 720 by 360, is the middle of the 1440 by 720 drawing, so the box's
    // centre is red at whatever scale the metafile is painted.
    wmf.rectangle(600, 300, 840, 420, QColor(255, 0, 0));
    ProjectData& d = projectData();
    d.sLogotypeFilename = pictureFile("logo.wmf", wmf.bytes());
    d.lBackColor2 = 0;
    const QImage image = page.shot();
    ASSERT_TRUE(page.view.DesLogotype->isVisible());
    const QRect box = page.view.DesLogotype->geometry();
    EXPECT_EQ(box.size(), QSize(200, 50));
    // Colour two is black, yet the box is filled with a dark grey of 31 in each channel; the sum
    // is that grey packed with red lowest, 0x1F1F1F.
    EXPECT_EQ(page.view.layout().logotype.backColor, 31 + 31 * 256 + 31 * 65536);
    EXPECT_EQ(image.pixelColor(box.left() + 2, box.top() + 2), QColor(31, 31, 31));
    EXPECT_EQ(image.pixelColor(box.center()), QColor(255, 0, 0));
}

// A picture whose left half is `key` and right half green-ish: the key shows the canvas only
// when the object uses a transparent colour that is exactly the key.
TEST(DesignView, TransparentColourShowsTheCanvasAndKeepsTheRest)
{
    struct Case {
        const char* what;
        int picture; // 0..2, or -1 for the logotype
        bool transparent;
        int colorNr;
        QColor key;
    };
    const Case cases[] = {
        {"picture 1, magenta", 0, true, 5, QColor(255, 0, 255)},
        {"picture 3, dark red", 2, true, 6, QColor(128, 0, 0)},
        {"picture 2, off", 1, false, 5, QColor(255, 0, 255)},
        {"picture 1, other colour named", 0, true, 4, QColor(255, 0, 255)},
        {"logotype, light grey", -1, true, 10, QColor(192, 192, 192)},
        {"logotype, off", -1, false, 10, QColor(192, 192, 192)},
    };
    const QColor kept(10, 200, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page page;
        ProjectData& d = projectData();
        // Taken before the object is added: it records what the canvas shows under the place the
        // object will take.
        const QImage plain = page.shot();

        // The art is 40 px wide with the key colour in columns 0 to 19, so x = 10 tests the key
        // and x = 30 the kept colour.
        QImage art = designtest::solid(40, 20, kept);
        for (int y = 0; y < art.height(); ++y)
            for (int x = 0; x < 20; ++x)
                art.setPixelColor(x, y, c.key);
        const QString file = pictureFile("key.bmp", designtest::encoded(art, "BMP"));
        QLabel* box = nullptr;
        if (c.picture >= 0) {
            const auto i = std::size_t(c.picture);
            d.aPictureFilename[i] = file;
            d.aUseTransparentBkg[i] = c.transparent;
            d.aStretchPicture[i] = false;
            d.aPictureXPosTwips[i] = qint16(1500 + 900 * c.picture);
            d.aPictureYPosTwips[i] = 3000;
            d.iDesPicturesTransparentColorNr = qint16(c.colorNr);
            box = page.view.DesPicture[i];
        } else {
            d.sLogotypeFilename = file;
            d.bDesLogotypeUseTransparentBkg = c.transparent;
            d.iDesLogotypeTransparentColorNr = qint16(c.colorNr);
            box = page.view.DesLogotype;
        }
        const QImage image = page.shot();
        ASSERT_TRUE(box->isVisible());
        const QPoint origin = box->mapTo(&page.view, QPoint(0, 0));
        const QPoint keyAt = origin + QPoint(10, 10);
        const QPoint keptAt = origin + QPoint(30, 10);
        // If the canvas had the key colour itself, seeing through and painting the key would look
        // alike.
        ASSERT_NE(plain.pixelColor(keyAt), c.key);
        // The switch must be on and the numbered colour must equal the key exactly. In the case
        // with colour 4 the art is magenta, which is colour 5, so the key stays visible.
        const bool seeThrough =
            c.transparent && QColor(c.key) == QColor::fromRgb(ovscreen::transparentColor(c.colorNr));
        if (seeThrough) {
            EXPECT_EQ(image.pixelColor(keyAt), plain.pixelColor(keyAt));
        } else {
            EXPECT_EQ(image.pixelColor(keyAt), c.key);
        }
        EXPECT_EQ(image.pixelColor(keptAt), kept);
    }
}

TEST(DesignView, WholeWidthSimpleUnderline)
{
    Page page;
    ProjectData& d = projectData();
    d.iUnderlineType = 1;
    d.iUnderlineTextOnly = 0;
    d.iUnderlineHeight = 5;
    d.lUnderlineColor1 = 0xFF00FF; // magenta
    const QImage image = page.shot();
    // Near the right edge, where an underline as long as the title text would not reach, so the
    // count also shows that it spans the width.
    const int x = page.canvas().right() - 30;
    int rows = 0;
    for (int y = page.canvas().top(); y < page.canvas().bottom(); ++y) {
        if (image.pixelColor(x, y) == QColor(255, 0, 255)) ++rows;
    }
    EXPECT_EQ(rows, 5);
}

// The setup engine paints the canvas onto an image, the Design page onto the widget; the
// subtitle must not pick up the widget's (the title's) font on the way.
TEST(DesignView, SubtitleIsPaintedAsTheSetupScreenPaintsIt)
{
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold italic title" : "italic title");
        Page page;
        ProjectData& d = projectData();
        d.bTitleFontItalic = true;
        d.bTitleFontBold = bold;
        d.iUnderlineType = 0;
        d.sSubTitleText = QStringLiteral("Subtitle of the setup");
        page.shot();
        huefade2::ZuzidOrave& canvas = *page.view.colorblendBackground;
        // Makes sure the widget really carries the title's italic font; without that the
        // comparison could not show a mix-up.
        ASSERT_TRUE(canvas.font().italic());
        const QImage editor = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage engine(canvas.size(), QImage::Format_RGB32);
        QPainter painter(&engine);
        // Calls the canvas's drawing directly, on the painter of a plain image, which does not
        // start with the widget's font. The result is the measure for the picture grabbed from the
        // widget.
        canvas.OnDraw(painter, QRect(QPoint(0, 0), canvas.size()));
        painter.end();

        // The band below the title (and its shadow) where the subtitle goes.
        const int top = 10 + QFontMetrics(canvas.font()).height() + 3;
        const QRect band(1, top, canvas.width() - 2, 18);
        const QColor text(int(d.lTitleForeColor & 0xFF), int((d.lTitleForeColor >> 8) & 0xFF),
                          int((d.lTitleForeColor >> 16) & 0xFF));
        int ink = 0, differing = 0;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                // Counts text-coloured pixels, so that an empty band in both pictures cannot pass
                // as equal.
                if (near(engine.pixelColor(x, y), text, 40)) ++ink;
                if (!near(editor.pixelColor(x, y), engine.pixelColor(x, y), 8)) ++differing;
            }
        }
        EXPECT_GT(ink, 50);
        EXPECT_EQ(differing, 0);
    }
}

TEST(DesignView, DragMovesTheTextBoxAndShowsWhereItLands)
{
    Page page;
    ProjectData& d = projectData();
    d.bShowTextBox = true;
    page.shot();
    // Cleared after the redraw, so the flag found at the end was set by the drag.
    d.bProjectChanged = false;
    const QRect box = page.view.DesTextBoxPic->geometry();
    const QPoint grab = box.topLeft() + QPoint(10, 10);
    const QPoint to = grab + QPoint(100, 40);
    QTest::mousePress(&page.view, Qt::LeftButton, {}, grab);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(page.view.mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&page.view, &move);
    QApplication::processEvents();
    // The rectangle's frame is where the box will land; the box has not moved yet.
    const QImage during = page.view.grab().toImage();
    const QPoint corner = box.topLeft() + QPoint(100, 40);
    // The right edge, clear of the box still at its old place.
    int frame = 0;
    // Looks at five columns around the expected right edge, so the exact column in which the frame
    // is drawn does not matter.
    for (int x = corner.x() + box.width() - 3; x <= corner.x() + box.width() + 1; ++x) {
        if (during.pixelColor(x, corner.y() + box.height() / 2) == QColor(224, 224, 224)) ++frame;
    }
    EXPECT_GE(frame, 1);
    // A few pixels further out the colour must be gone, so it is the frame that was found and not
    // a grey background.
    EXPECT_NE(during.pixelColor(corner.x() + box.width() + 8, corner.y() + box.height() / 2), QColor(224, 224, 224));
    EXPECT_EQ(page.view.DesTextBoxPic->geometry(), box);
    QTest::mouseRelease(&page.view, Qt::LeftButton, {}, to);
    EXPECT_EQ(page.view.DesTextBoxPic->geometry().topLeft(), box.topLeft() + QPoint(100, 40));
    // The moved distance is added in twips: 100 px times 15 is 1500. Turning the new pixel
    // position back would give 127 times 15, 1905, and not 1900, so rounding does not creep into
    // the stored position.
    EXPECT_EQ(d.iBoxXPosTwips, 400 + 1500);
    EXPECT_EQ(d.iBoxYPosTwips, 2950 + 600);
    EXPECT_TRUE(d.bProjectChanged);
}

TEST(DesignView, DoubleClicksDispatchTheirCommands)
{
    Page page;
    ProjectData& d = projectData();
    d.bShowTextBox = true;
    d.sLogotypeFilename = pictureFile("l.bmp", designtest::encoded(designtest::solid(40, 20, Qt::red), "BMP"));
    page.shot();
    std::vector<int> commands;
    page.view.setCommandHandler([&](int id) { commands.push_back(id); });
    const QRect c = page.canvas();
    // Two points on the canvas that differ in height: near the top the command is 126, further
    // down 125. The text box and the logotype answer with commands of their own, 128 and 132.
    QTest::mouseDClick(&page.view, Qt::LeftButton, {}, c.topLeft() + QPoint(300, 10));
    QTest::mouseDClick(&page.view, Qt::LeftButton, {}, c.topLeft() + QPoint(300, 200));
    QTest::mouseDClick(&page.view, Qt::LeftButton, {}, page.view.DesTextBoxPic->geometry().center());
    QTest::mouseDClick(&page.view, Qt::LeftButton, {}, page.view.DesLogotype->geometry().center());
    EXPECT_EQ(commands, (std::vector<int>{126, 125, 128, 132}));
}

TEST(DesignView, BadBackgroundPictureIsReportedAndRefused)
{
    // Stands before the page, so it is there when the first redraw reports the picture.
    uitest::ScriptedMessages messages;
    Page page;
    ProjectData& d = projectData();
    d.iDesBackgroundType = 2;
    d.sDesBackgroundPictureFilename = pictureFile("b.bmp", QByteArray("not a picture"));
    page.shot();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Bad picture");
    EXPECT_TRUE(d.sDesBackgroundPictureFilename.isEmpty());
    // A missing one is kept, silently.
    d.sDesBackgroundPictureFilename = QStringLiteral("Q:\\unmounted\\back.jpg");
    page.shot();
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(d.sDesBackgroundPictureFilename, QStringLiteral("Q:\\unmounted\\back.jpg"));
    EXPECT_TRUE(page.view.colorblendBackground->isVisible());
}

TEST(DesignView, ResetHidesAndParkingMovesOnlyUnusedBoxes)
{
    Page page;
    ProjectData& d = projectData();
    d.bShowTextBox = true;
    d.iNrAnimPictures = 1;
    page.shot();
    EXPECT_TRUE(page.view.DesTextBoxPic->isVisible());
    const QRect textBox = page.view.DesTextBoxPic->geometry();
    page.view.ParkUnusedElements();
    EXPECT_EQ(page.view.DesTextBoxPic->geometry(), textBox);
    // Parked boxes go to 20000 twips, 1333 px down, far below the 500 px page. The switchable
    // pictures' box stays, because one such picture is in use.
    EXPECT_EQ(page.view.DesRTFboxPic->y(), 20000 / 15);
    EXPECT_EQ(page.view.DesLogotype->y(), 20000 / 15);
    EXPECT_EQ(page.view.DesPicture[0]->y(), 20000 / 15);
    EXPECT_NE(page.view.DesPictureAnim->y(), 20000 / 15);

    // A leftover value from a drag, so that the zero below proves the reset and is not just the
    // starting state.
    page.view.drag().lCanvasMouseDownY = 77;
    MainForm::ResetProjectToDefaults();
    page.view.ResetDesignView();
    EXPECT_FALSE(page.view.colorblendBackground->isVisible());
    for (QWidget* box :
         {static_cast<QWidget*>(page.view.DesTextBoxPic), static_cast<QWidget*>(page.view.DesPictureAnim),
          static_cast<QWidget*>(page.view.DesRTFboxPic), static_cast<QWidget*>(page.view.DesLogotype)}) {
        EXPECT_FALSE(box->isVisible());
    }
    EXPECT_EQ(page.view.drag().lCanvasMouseDownY, 0);
    EXPECT_EQ(page.view.drag().lDragRectangleColor, 224 + 224 * 256 + 224 * 65536);
}

} // namespace

namespace {

// Every object of the page in use: three pictures (the second stretched, the third with a
// transparent colour), the switchable pictures' box, a metafile logotype, the text box, the RTF
// box, a square blend, a blended underline and a subtitle.
void useEveryObject(ProjectData& d, const QString& picture, const QString& logotype)
{
    for (std::size_t i = 0; i < 3; ++i) {
        d.aPictureFilename[i] = picture;
        d.aPictureXPosTwips[i] = qint16(300 + 3000 * int(i));
        d.aPictureYPosTwips[i] = qint16(1500 + 450 * int(i));
    }
    d.aStretchPicture[1] = true;
    d.aPictureWidth[1] = 90;
    d.aPictureHeight[1] = 30;
    d.aUseTransparentBkg[2] = true;
    d.iDesPicturesTransparentColorNr = 5;
    d.iNrAnimPictures = 2;
    d.aDesPicturesAnimP[0] = picture;
    d.aDesPicturesAnimP[1] = picture;
    d.sLogotypeFilename = logotype;
    d.iBlendDirection = 5;
    d.sBlendDepth = QStringLiteral("40");
    d.lBackColor2 = 0x404040;
    d.bShowTextBox = true;
    d.sBoxText = QStringLiteral("Words of the text box that wrap over a few lines of the box.");
    d.bShowRTFbox = true;
    d.sRTFfilename = QStringLiteral("readme.rtf");
    d.iRTFboxXPosTwips = 9000;
    d.sSubTitleText = QStringLiteral("The subtitle");
    d.iUnderlineType = 3;
    d.lUnderlineColor2 = 0x00FFFF;
}

QImage picture(QColor left, QColor right, int width = 120)
{
    QImage art = designtest::solid(width, 60, right);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < width / 2; ++x)
            art.setPixelColor(x, y, left);
    return art;
}

// Reads what the window shows on the screen now, without asking it to paint; whole() has the
// widget paint itself completely. A difference between the two means that a part was not
// repainted. RGB32 on both sides keeps the formats from making the images unequal.
QImage onScreen(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage whole(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

// The page keeps its pictures and its canvas drawing between redraws; it must look as a page
// that reads and draws everything afresh, also after a picture file changed on disk.
TEST(DesignView, KeptPicturesPaintAsAFreshPage)
{
    const QString art = pictureFile("art.bmp", designtest::encoded(picture(QColor(255, 0, 255), Qt::darkGreen), "BMP"));
    designtest::Metafile wmf(1440, 720, 1440);
    wmf.rectangle(600, 300, 840, 420, QColor(255, 0, 0));
    const QString logo = pictureFile("logo.wmf", wmf.bytes());
    // The new Page resets the shared data, so the objects are written again before the shot.
    const auto freshShot = [&] {
        Page fresh;
        useEveryObject(projectData(), art, logo);
        return fresh.shot().convertToFormat(QImage::Format_RGB32);
    };

    Page page;
    useEveryObject(projectData(), art, logo);
    // Two redraws come first, so that the picture used for comparison is made from what the page
    // already holds.
    page.shot();
    page.shot();
    const QImage kept = page.shot().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(page.view.DesPicture[2]->isVisible());
    ASSERT_TRUE(page.view.DesLogotype->isVisible());
    EXPECT_EQ(kept, freshShot());

    // Another picture in the same file, of another size: the page reads it again.
    pictureFile("art.bmp", designtest::encoded(picture(Qt::darkBlue, QColor(255, 0, 255), 140), "BMP"));
    // The names are the same as before and only the file's content differs, so the page has to
    // notice the change by the file itself.
    useEveryObject(projectData(), art, logo);
    const QImage changed = page.shot().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(changed, kept);
    EXPECT_EQ(changed, freshShot());
}

// The text box's text and the pictures paint from drawings the page keeps; after each change
// the page must look as one that draws everything afresh.
TEST(DesignView, KeptTextAndPicturesFollowEachChange)
{
    const QString art = pictureFile("art.bmp", designtest::encoded(picture(QColor(255, 0, 255), Qt::darkGreen), "BMP"));
    const QString small = pictureFile("small.bmp", designtest::encoded(picture(Qt::darkBlue, Qt::yellow, 20), "BMP"));
    const QString logo = pictureFile("logo.wmf", designtest::Metafile(1440, 720, 1440).bytes());
    ProjectData& d = projectData();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps add up: a change stays for the later ones unless one of them sets the same field,
    // so their order matters. The first changes nothing and gives the starting state.
    const Step steps[] = {
        {"every object", [] {}},
        {"text", [&] { d.sBoxText = QStringLiteral("Other words,\r\nand\ta second line of the text box."); }},
        {"font", [&] { d.sBoxTextFontName = QStringLiteral("Courier New"); }},
        {"font size", [&] { d.iBoxTextFontSize = 14; }},
        {"bold", [&] { d.bBoxTextFontBold = true; }},
        {"italic", [&] { d.bBoxTextFontItalic = true; }},
        {"text colour", [&] { d.lBoxTextColor = 0x0000C0; }},
        {"box colour", [&] { d.lBoxBackColor = 0x40A040; }},
        {"narrower box", [&] { d.iBoxWidth = 150; }},
        {"wider, lower box",
         [&] {
             d.iBoxWidth = 320;
             d.iBoxHeight = 260;
         }},
        {"rich-looking text", [&] { d.sBoxText = QStringLiteral("<b>bold?</b> words"); }},
        {"picture not stretched", [&] { d.aStretchPicture[1] = false; }},
        {"picture smaller than its box",
         [&] {
             d.aPictureFilename[0] = small;
             d.aStretchPicture[0] = true;
             d.aPictureWidth[0] = 60;
             d.aPictureHeight[0] = 40;
         }},
        {"picture missing", [&] { d.aPictureFilename[1] = QStringLiteral("C:\\nowhere\\gone.bmp"); }},
        {"transparent colour off", [&] { d.aUseTransparentBkg[2] = false; }},
    };
    Page page;
    useEveryObject(d, art, logo);
    // Kept as a copy outside the shared data, because the fresh page in the loop resets that data
    // in its constructor.
    ProjectData changed = d;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        d = changed;
        step.change();
        changed = d;
        const QImage kept = page.shot().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(page.shot().convertToFormat(QImage::Format_RGB32), kept); // the second time from what it kept
        EXPECT_EQ(onScreen(page.view), whole(page.view));
        // Built first and filled after: its constructor resets the data, which the next line puts
        // back to the state the kept page was painted from.
        Page fresh;
        d = changed;
        EXPECT_EQ(fresh.shot().convertToFormat(QImage::Format_RGB32), kept);
    }
    // The text's own background is the box's colour, as the box shows it around the text.
    const QImage image = page.shot();
    // The label's geometry is relative to the box, so the box's position is added to reach the
    // view's coordinates.
    const QRect text = page.view.LabelText_DesTextBoxPic->geometry().translated(page.view.DesTextBoxPic->pos());
    EXPECT_EQ(image.pixelColor(text.bottomRight() - QPoint(1, 1)), QColor(0x40, 0xA0, 0x40));
}

// A drag repaints only what the moving frame touches; what the window shows then is what a
// whole painting of the page shows, during the drag and after the drop.
TEST(DesignView, AfterADragTheWindowShowsAWholePainting)
{
    Page page;
    const QString art = pictureFile("art.bmp", designtest::encoded(picture(QColor(255, 0, 255), Qt::darkGreen), "BMP"));
    designtest::Metafile wmf(1440, 720, 1440);
    wmf.rectangle(600, 300, 840, 420, QColor(255, 0, 0));
    useEveryObject(projectData(), art, pictureFile("logo.wmf", wmf.bytes()));
    page.shot();
    QApplication::processEvents();
    const QPoint grab = page.view.DesTextBoxPic->geometry().topLeft() + QPoint(10, 10);
    QTest::mousePress(&page.view, Qt::LeftButton, {}, grab);
    QApplication::processEvents();
    // Twelve moves of 23 by 7 px, 276 by 84 in all, with the events handled after each. So the
    // frame is repainted step by step and each old place must be cleared, which a single jump
    // would not test.
    for (int i = 1; i <= 12; ++i) {
        const QPoint to = grab + QPoint(i * 23, i * 7);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(page.view.mapToGlobal(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&page.view, &move);
        QApplication::processEvents();
    }
    EXPECT_EQ(onScreen(page.view), whole(page.view));
    QTest::mouseRelease(&page.view, Qt::LeftButton, {}, grab + QPoint(12 * 23, 12 * 7));
    QApplication::processEvents();
    EXPECT_EQ(page.view.DesTextBoxPic->geometry().topLeft(), grab - QPoint(10, 10) + QPoint(12 * 23, 12 * 7));
    EXPECT_EQ(onScreen(page.view), whole(page.view));
}
