/*
 * Checks the conversion between twips and pixels, the size of the design canvas kept in a shared
 * model, and the choice of the RTF folder. Display resolution and Windows profile come from the
 * platform ini file, which two tests write to switch the behaviour midway. Canvas tests reset the
 * model first and then place it from an outer size in twips.
 */
#include "editor/builder/DesignGeometry.h"

#include "editor/project/Korb2000Bindings.h"

#include "platform/Prefix.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(DesignGeometry, TwipsToPixelsRoundsHalfToEven)
{
    // Exact halves go to the even neighbour: 18 / 12 = 1.5 gives 2, 30 / 12 = 2.5 also gives 2,
    // and 42 / 12 = 3.5 gives 4. Negative values mirror this, so -30 / 12 gives -2.
    struct Case {
        qint32 twips;
        int ratio;
        qint32 pixels;
    } cases[] = {
        {400, 15, 27}, {2950, 15, 197}, {80, 15, 5},     {95, 15, 6},      {0, 15, 0},
        {18, 12, 2},   {30, 12, 2},     {42, 12, 4},     {6, 12, 0},       {-18, 12, -2},
        {-30, 12, -2}, {-7, 15, 0},     {1206, 12, 100}, {14330, 15, 955}, {6460, 15, 431},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.twips) + " / " + std::to_string(c.ratio));
        EXPECT_EQ(ov::twipsToPixels(c.twips, c.ratio), c.pixels);
    }
    // Going back is a plain multiplication, so a round trip can shift a value: 400 twips become 27
    // pixels, and those become 405 twips.
    EXPECT_EQ(ov::pixelsToTwips(27, 15), 405);
}

TEST(DesignGeometry, TwipsPerPixelFollowsTheDisplay)
{
    // An inch has 1440 twips, so 1440 / 120 = 12. A resolution of 0 falls back to 15, and 5000,
    // which would give less than one twip, is held at 1 so that the ratio can be used as a
    // divisor.
    EXPECT_EQ(ov::twipsPerPixelForDpi(96), 15);
    EXPECT_EQ(ov::twipsPerPixelForDpi(120), 12);
    EXPECT_EQ(ov::twipsPerPixelForDpi(144), 10);
    EXPECT_EQ(ov::twipsPerPixelForDpi(0), 15);
    EXPECT_EQ(ov::twipsPerPixelForDpi(5000), 1);

    EXPECT_EQ(ov::screenTwipsPerPixel().x, 15);
    const fs::path ini = orvane::platform::platformIniPath();
    fs::create_directories(ini.parent_path());
    orvane::test::writeFile(ini, "[Display]\r\nDpi = 120\r\n");
    const ov::TwipsPerPixel ratio = ov::screenTwipsPerPixel(); // read anew, no cache
    EXPECT_EQ(ratio.x, 12);
    EXPECT_EQ(ratio.y, 12);
}

TEST(DesignGeometry, CanvasLivesInTheModel)
{
    ov::resetDesignCanvas();
    // This is a reference to the live model, so the later placements show through it without
    // fetching it again.
    const ov::DesignCanvas& canvas = ov::designCanvas();
    EXPECT_EQ(canvas.left, 80);
    EXPECT_EQ(canvas.top, 80);
    const ov::PixelSize designed = ov::designCanvasPixels(canvas, ov::TwipsPerPixel{15, 15});
    EXPECT_EQ(designed.width, 955);
    EXPECT_EQ(designed.height, 431);

    // The worked example's tab control at 1366 x 768 on Windows 10.
    ov::placeDesignCanvas(14020, 8660, ov::designCanvasExtraWidth(true, false, 23));
    // The 310 is a fixed 160 plus the extra width of 150 for Vista and a caption of 23; the height
    // loses 485.
    EXPECT_EQ(canvas.width, 14020 - 310);
    EXPECT_EQ(canvas.height, 8660 - 485);
    const ov::PixelSize placed = ov::designCanvasPixels(canvas, ov::TwipsPerPixel{15, 15});
    EXPECT_EQ(placed.width, 914);  // 913.33
    EXPECT_EQ(placed.height, 545); // 545

    // A size that would not be positive leaves the old one.
    ov::placeDesignCanvas(200, 400, 150);
    EXPECT_EQ(canvas.width, 14020 - 310);
    EXPECT_EQ(canvas.height, 8660 - 485);
    // The smallest height that is accepted: 486 - 485 = 1. The width is 1000 - 160 = 840, with no
    // extra.
    ov::placeDesignCanvas(1000, 486, 0);
    EXPECT_EQ(canvas.width, 840);
    EXPECT_EQ(canvas.height, 1);

    ov::resetDesignCanvas();
    EXPECT_EQ(canvas.width, ov::DefaultDesignCanvasWidth);
}

TEST(DesignGeometry, ExtraWidthByWindowsAndCaption)
{
    // The limits differ by system: Vista adds 150 from a caption of 20 on, XP adds 30 from 21 on,
    // and with neither flag even 30 adds nothing.
    struct Case {
        bool vista;
        bool xp;
        int caption;
        qint32 extra;
    } cases[] = {
        {true, false, 20, 150}, {true, false, 19, 0},  {false, true, 20, 0},
        {false, true, 21, 30},  {false, false, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(ov::designCanvasExtraWidth(c.vista, c.xp, c.caption), c.extra);
    }
}

// From Windows Vista on: the application-data RTF folder when it exists, else the documents
// folder; before Vista the editor's own RTF folder.
TEST(DesignGeometry, RtfFolder)
{
    const QString documents = ov::KORB2000::GetMyDocumentsDir();
    // This must be asked before the RTF folder is created below, since its existence alone changes
    // the answer.
    EXPECT_EQ(ov::MainForm::GetPathToRTFboxFolder(), documents + QStringLiteral("\\"));

    const QString appDataRtf = ov::KORB2000::GetSysAppDataDirectory() + QStringLiteral("\\Tarnwick\\Orvane\\RTF");
    const std::string native = orvane::platform::toNativePath(appDataRtf.toStdString());
    fs::create_directories(native);
    EXPECT_EQ(ov::MainForm::GetPathToRTFboxFolder(), appDataRtf + QStringLiteral("\\"));

    const fs::path ini = orvane::platform::platformIniPath();
    fs::create_directories(ini.parent_path());
    // The application-data folder still exists at this point, so the different result comes from
    // the profile and not from a missing folder.
    orvane::test::writeFile(ini, "[System]\r\nProfile = WindowsXP\r\n");
    EXPECT_TRUE(ov::MainForm::GetPathToRTFboxFolder().endsWith(QStringLiteral("\\RTF\\")));
    EXPECT_FALSE(ov::MainForm::GetPathToRTFboxFolder().startsWith(appDataRtf));
}

} // namespace
