/*
 * Draws the setup screen without an end user and reads single pixels of it, and checks the layout
 * and lookup rules behind it as plain functions. The fixture writes a package folder with known
 * colours; show() turns its INF into a design, a painter and a screen, and a test can change the
 * design on the way. A pixel at a known point then tells whether an object was drawn, moved or
 * left out. Time is a counter raised by hand, and a new picture needs a tick() after the counter
 * has moved.
 */
#include "setup-engine/screen/SetupScreen.h"
#include "setup-engine/PreviewHost.h"
#include "setup-engine/SetupFiles.h"
#include "setup-engine/screen/ScreenRun.h"

#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <zip.h>

#include <sstream>

namespace fs = std::filesystem;
using namespace ovscreen;

namespace {

constexpr QSize Screen{1024, 768};
const QColor Background(0, 64, 128); // BackColor1 of the fixture, no blend
const QColor BoxColor(0, 255, 255);

std::string bitmap(QImage image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

std::string solid(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return bitmap(image);
}

// Left half red (the fixture's transparent colour, "Red"), right half green.
std::string twoColours()
{
    // The fill makes all 40 columns green and the loops turn x 0 to 19 red. Two samples 30 pixels
    // apart, as at x 605 and 635, can therefore not both fall into one half.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixelColor(x, y, QColor(255, 0, 0));
    return bitmap(image);
}

// ZIP_TRUNCATE empties an archive that is already there, so a call leaves an archive with this one
// entry.
void addToArchive(const fs::path& archive, const char* name, const std::string& bytes)
{
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    // The last argument 0 leaves the bytes with the caller: libzip reads them when the archive is
    // closed, so they have to live until then.
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(zip, name, source, ZIP_FL_ENC_RAW), 0);
    ASSERT_EQ(zip_close(zip), 0);
}

// The fixture's package folder: OVSETUP.INF, its pictures (switchable picture 2 only in
// DESOBJ.DAT, under another case), an RTF document; picture 2 is missing.
class ScreenFixture : public testing::Test {
protected:
    // The application object has to exist before any widget does, and the files before show()
    // loads them. A fatal failure here keeps the test body from running, so tests can count on
    // m_options.
    void SetUp() override
    {
        uitest::app();
        m_folder = orvane::test::testDir() / "pkg";
        fs::create_directories(m_folder);
        fs::copy_file(orvane::test::sourceDir() / "setup-engine/screen/tests/data/OVSETUP.INF",
                      m_folder / "OVSETUP.INF");
        orvane::test::writeFile(m_folder / "TwoColour.BMP", twoColours());
        orvane::test::writeFile(m_folder / "switch1.bmp", solid({100, 50}, QColor(255, 128, 0)));
        orvane::test::writeFile(m_folder / "switch3.bmp", solid({100, 50}, QColor(128, 0, 255)));
        addToArchive(m_folder / "DESOBJ.DAT", "SWITCH2.BMP", solid({100, 50}, QColor(0, 200, 100)));
        orvane::test::writeFile(m_folder / "logo.bmp", solid({60, 30}, QColor(200, 0, 200)));
        orvane::test::writeFile(m_folder / "readme.rtf",
                                "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Read me\\par}");
        std::string error;
        auto options = ovsetup::SetupOptions::read(m_folder / "OVSETUP.INF", error);
        ASSERT_TRUE(options) << error;
        m_options = std::move(*options);
    }

    // The screen as the engine shows it, with the clock in the test's hand.
    struct Shown {
        // Members are destroyed from the last to the first, so the screen goes before the painter
        // it was made from. Returning a Shown moves the pointers only, and the painter stays at
        // its address.
        std::unique_ptr<ovsetup::PreviewHost> host;
        std::unique_ptr<ScreenPainter> painter;
        std::unique_ptr<SetupScreen> screen;
        QImage grab() const { return screen->grab().toImage(); }
    };
    // The change is applied after the INF is read and before the painter gets the design, so
    // load() and the drawing go by the changed values.
    Shown show(const std::function<void(ScreenDesign&)>& change = {})
    {
        Shown s;
        s.host = std::make_unique<ovsetup::PreviewHost>(m_options, m_folder, m_out);
        ScreenDesign design = readScreenDesign(infValueOf(*s.host->table()));
        if (change) change(design);
        s.painter = std::make_unique<ScreenPainter>(design);
        s.painter->load(readFileOf(*s.host->table()), sayOf(*s.host->table()));
        // The lambda reads m_now at each call, so a test moves the time by adding to the member.
        // It holds the fixture's address, and a screen must not outlive its test.
        s.screen = std::make_unique<SetupScreen>(*s.painter, [this] { return m_now; });
        s.screen->resize(Screen);
        return s;
    }

    fs::path m_folder;
    ovsetup::SetupOptions m_options;
    std::ostringstream m_out;
    // Milliseconds. A start other than zero shows that the interval is counted from the screen's
    // beginning: 2999 later the clock reads 3999, past the first 3000 of an absolute count, and
    // picture 0 must still stand.
    qint64 m_now = 1000;
};

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

TEST_F(ScreenFixture, DrawsEveryObjectAtItsPlace)
{
    const Shown s = show();
    const QImage image = s.grab();
    ASSERT_EQ(image.size(), Screen);
    // The logotype is 60 x 30 and keeps 25 pixels from the right edge and 13 from the bottom, so
    // its corner is at (939, 725) and the sample at (940, 726) lies one pixel inside.
    struct Case {
        const char* what;
        QPoint where;
        QColor color;
    } cases[] = {
        {"top-left corner", {2, 2}, Background},
        {"top-right corner", {Screen.width() - 3, 2}, Background},
        {"bottom-left corner", {2, Screen.height() - 3}, Background},
        {"bottom-right corner", {Screen.width() - 3, Screen.height() - 3}, Background},
        {"inside (BoxXPos, BoxYPos)", {41, 301}, BoxColor},
        {"picture 1, its transparent colour", {605, 110}, Background},
        {"picture 1, its other colour", {635, 110}, QColor(0, 255, 0)},
        {"picture 2 is missing: left out", {750, 150}, Background},
        {"switchable picture 1", {650, 425}, QColor(255, 128, 0)},
        {"the logotype in its bottom-right corner",
         {Screen.width() - 25 - 60 + 1, Screen.height() - 13 - 30 + 1},
         QColor(200, 0, 200)},
        {"the RTF box's background", {498, 408}, Qt::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(at(image, c.where.x(), c.where.y()), c.color);
    }
    // The bad and the silent files are named, nothing else.
    const std::string said = m_out.str();
    EXPECT_NE(said.find("Left out picture 2 \"missing.bmp\""), std::string::npos) << said;
    EXPECT_NE(said.find("Background sound \"music.wav\": not played"), std::string::npos) << said;
    EXPECT_EQ(said.find("switchable picture 2"), std::string::npos) << said;
}

TEST_F(ScreenFixture, TextBoxIsFilledOnlyWithItsBackgroundAndMovesWhereAsked)
{
    struct Case {
        const char* what;
        std::function<void(ScreenDesign&)> change;
        QPoint sample;
        QColor color;
    } cases[] = {
        {"without BoxUseBackColor the background shows",
         [](ScreenDesign& d) { d.boxUseBackColor = false; },
         {41, 301},
         Background},
        {"centred in its own window",
         [](ScreenDesign& d) { d.boxCenter = true; },
         {Screen.width() / 2 + 98, 301},
         BoxColor},
        {"centred: its old place shows the background",
         [](ScreenDesign& d) { d.boxCenter = true; },
         {41, 301},
         Background},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Shown s = show(c.change);
        EXPECT_EQ(at(s.grab(), c.sample.x(), c.sample.y()), c.color);
    }
    const Shown below = show([](ScreenDesign& d) { d.boxBelowTitle = true; });
    const QImage image = below.grab();
    // The painter is asked where the title ends, because the height of the text depends on the
    // fonts at hand.
    const int top = below.painter->titleSectionEnd();
    EXPECT_GT(top, 0);
    EXPECT_EQ(at(image, 41, top + 1), BoxColor);
}

TEST_F(ScreenFixture, SwitchablePicturesChangeEveryIntervalOnTheClock)
{
    const Shown s = show();
    const QPoint inside(650, 425);
    const QColor pictures[] = {QColor(255, 128, 0), QColor(0, 200, 100), QColor(128, 0, 255)};
    EXPECT_EQ(at(s.grab(), inside.x(), inside.y()), pictures[0]);
    // This is one short of the interval. The three steps below bring the elapsed time to 5999,
    // 8999 and 11999, which hold 1, 2 and 3 whole intervals, and 3 wraps round to picture 0.
    m_now += 2999;
    s.screen->tick();
    EXPECT_EQ(at(s.grab(), inside.x(), inside.y()), pictures[0]);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        m_now += 3000;
        s.screen->tick();
        EXPECT_EQ(s.screen->switchIndex(), k % 3);
        EXPECT_EQ(at(s.grab(), inside.x(), inside.y()), pictures[k % 3]);
    }
}

// The kept frame repaints only the switchable picture's box: the objects above it that cross
// the box, and the rest of the window, must come out as a fresh painting.
TEST_F(ScreenFixture, ANewSwitchablePictureRepaintsLikeAWholeFrame)
{
    // With c the centre of the switchable picture's box, the text box covers x c-150 to c+49 and y
    // c-10 to c+89, the RTF box x c+10 to c+209 and y c-60 to c-1. They share a patch of 40 x 10
    // pixels, so the order of painting shows too.
    const auto overlapping = [](ScreenDesign& d) {
        d.box = QRect(d.switchBox.center() - QPoint(150, 10), QSize(200, 100));
        d.rtfBox = QRect(d.switchBox.center() + QPoint(10, -60), QSize(200, 60));
    };
    const auto frame = [](ScreenPainter& painter, int index, QRect exposed = QRect()) {
        QImage image(Screen, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        painter.paint(p, Screen, index, exposed);
        return image;
    };
    Shown kept = show(overlapping);
    ASSERT_EQ(kept.painter->switchPictureCount(), 3);
    ASSERT_TRUE(kept.painter->design().box.intersects(kept.painter->design().switchBox));
    // This first painting gives the painter a frame to keep; without it picture 1 would be drawn
    // as a whole frame and not as a change.
    frame(*kept.painter, 0);
    // Each index differs from the one before, so each painting has a change to make; -1 draws no
    // picture and must uncover what lies under it.
    for (int k : {1, 2, 0, -1}) {
        SCOPED_TRACE(k);
        const QImage changed = frame(*kept.painter, k);
        Shown fresh = show(overlapping);
        EXPECT_TRUE(changed == frame(*fresh.painter, k));
    }
    // Only the exposed part is painted over what the window holds.
    const QRect part(0, 0, 10, 10);
    // The last index painted was -1, so a new picture is due while only the corner is exposed. The
    // point (20, 20) lies outside the 10 x 10 part and must stay black.
    const QImage partly = frame(*kept.painter, 1, part);
    EXPECT_EQ(at(partly, 5, 5), Background);
    EXPECT_EQ(at(partly, 20, 20), QColor(Qt::black));
}

TEST_F(ScreenFixture, EscapeAClickOrTheCloseBoxEndItWithZero)
{
    for (const char* how : {"Escape", "click", "close box"}) {
        SCOPED_TRACE(how);
        const Shown s = show();
        // The spy listens before the window shows, so no early signal is lost. The count is
        // checked before at(0) reads the list, which would be out of range if no signal had come.
        QSignalSpy finished(s.screen.get(), &SetupScreen::finished);
        s.screen->show();
        if (std::string(how) == "Escape")
            QTest::keyClick(s.screen.get(), Qt::Key_Escape);
        else if (std::string(how) == "click")
            QTest::mouseClick(s.screen.get(), Qt::LeftButton, {}, QPoint(500, 500));
        else
            s.screen->close();
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), 0);
        EXPECT_FALSE(s.screen->isVisible());
    }
}

// 50 % of 1920 x 1080 is 960 x 540, centred at ((1920 - 960) / 2, (1080 - 540) / 2) = (480, 270).
// Without userDimensions the window fills the screen.
TEST(ScreenRules, WindowGoesWhereDesScreenSays)
{
    const QSize screen(1920, 1080);
    struct Case {
        const char* what;
        std::function<void(ScreenDesign&)> set;
        WindowPlace place;
    } cases[] = {
        {"full screen", [](ScreenDesign&) {}, {true, QRect(0, 0, 1920, 1080)}},
        {"50 % centred",
         [](ScreenDesign& d) {
             d.userDimensions = true;
             d.percent = 50;
         },
         {false, QRect(480, 270, 960, 540)}},
        {"50 % with a minimum width of 1200",
         [](ScreenDesign& d) {
             d.userDimensions = true;
             // The percentage keeps its default of 50, as the height of 540 shows. The minimum
             // replaces only the width of 960, and centring follows it: (1920 - 1200) / 2 = 360.
             d.minWidth = 1200;
         },
         {false, QRect(360, 270, 1200, 540)}},
        {"a minimum width wider than the screen",
         [](ScreenDesign& d) {
             d.userDimensions = true;
             // The minimum is cut to the screen's 1920, so x becomes 0 and not negative.
             d.minWidth = 5000;
         },
         {false, QRect(0, 270, 1920, 540)}},
        {"absolute 640 x 480 top right",
         [](ScreenDesign& d) {
             d.userDimensions = true;
             d.sizePercent = false;
             d.userWidth = 640;
             d.userHeight = 480;
             d.position = 2;
         },
         {false, QRect(1280, 0, 640, 480)}},
        {"absolute bottom left",
         [](ScreenDesign& d) {
             d.userDimensions = true;
             d.sizePercent = false;
             d.userWidth = 640;
             d.userHeight = 480;
             d.position = 3;
         },
         {false, QRect(0, 600, 640, 480)}},
        {"25 % bottom right",
         [](ScreenDesign& d) {
             d.userDimensions = true;
             d.percent = 25;
             d.position = 4;
         },
         {false, QRect(1440, 810, 480, 270)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenDesign d;
        c.set(d);
        const WindowPlace p = windowPlace(d, screen);
        EXPECT_EQ(p.fullScreen, c.place.fullScreen);
        EXPECT_EQ(p.rect, c.place.rect);
    }
}

TEST(ScreenRules, TransparentColoursAreTheNamedColoursAtFullIntensityExceptTheDarkAndGreyOnes)
{
    const quint32 expected[] = {0xFFFF00, 0xFF0000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF00FF,
                                0x800000, 0x000080, 0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF};
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(transparentColor(n), expected[n]);
    }
    // Numbers off either end give black, the same value as number 8, so the result alone does not
    // tell a bad number from a chosen black.
    EXPECT_EQ(transparentColor(12), 0x000000u);
    EXPECT_EQ(transparentColor(-1), 0x000000u);
}

TEST(ScreenRules, SwitchIndexLogotypeAndGaugePlaces)
{
    // With no pictures there is nothing to count round, and -1 says so. Otherwise the index is the
    // whole intervals passed, modulo the count: 15000 / 5000 = 3, and 3 modulo 3 is 0.
    EXPECT_EQ(switchPictureIndex(0, 5, 0), -1);
    EXPECT_EQ(switchPictureIndex(4999, 5, 3), 0);
    EXPECT_EQ(switchPictureIndex(5000, 5, 3), 1);
    EXPECT_EQ(switchPictureIndex(15000, 5, 3), 0);
    EXPECT_EQ(switchPictureIndex(1000, 0, 3), 1); // an interval below 1 counts as 1
    EXPECT_EQ(logotypeRect(1, {60, 30}, {800, 600}), QRect(25, 557, 60, 30));
    EXPECT_EQ(logotypeRect(3, {60, 30}, {800, 600}), QRect(715, 557, 60, 30));
    EXPECT_EQ(logotypeRect(3, {900, 700}, {800, 600}), QRect(0, 0, 900, 700)); // never above or left of the window
    // These places fit a margin of 20 and a gauge of 400 x 22: (800 - 400) / 2 = 200 and (600 -
    // 22) / 2 = 289 in the middle, 800 - 20 - 400 = 380 and 600 - 20 - 22 = 558 at the far end.
    EXPECT_EQ(gaugeRect(1, 1, {800, 600}), QRect(QPoint(20, 20), GaugeSize));
    EXPECT_EQ(gaugeRect(2, 2, {800, 600}), QRect(QPoint(200, 289), GaugeSize));
    EXPECT_EQ(gaugeRect(3, 3, {800, 600}), QRect(QPoint(380, 558), GaugeSize));
}

TEST(ScreenRules, AHandEditedCountAboveTwentyReadsTwenty)
{
    int asked = 0;
    // The lookup answers for one section only and gives nothing for the rest. Counting the P keys
    // shows that the reader stops asking at 20, not merely that it drops what it read beyond.
    const ScreenDesign d = readScreenDesign([&](const char* section, const char* key) -> std::optional<QString> {
        const std::string s(section), k(key);
        if (s != "DesPicturesAnim") return std::nullopt;
        if (k == "NrAnimPictures") return QStringLiteral("25");
        if (k.starts_with("P") && k.size() > 1 && std::isdigit(static_cast<unsigned char>(k[1]))) {
            ++asked;
            EXPECT_LE(std::stoi(k.substr(1)), 20) << k;
            return QString::fromStdString(k + ".bmp");
        }
        return std::nullopt;
    });
    EXPECT_EQ(d.switchPictures.size(), 20);
    EXPECT_EQ(asked, 20);
}

TEST_F(ScreenFixture, DesignFilesAreFoundBesideTheOptionsThenInTheArchiveWithoutRegardToCase)
{
    struct Case {
        const char* name;
        bool found;
    } cases[] = {
        {"twocolour.bmp", true}, {"TWOCOLOUR.bmp", true}, {"switch2.bmp", true},
        {"Switch2.Bmp", true},   {"missing.bmp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const auto bytes = ovsetup::readDesignFile(m_folder, c.name, why);
        EXPECT_EQ(bytes.has_value(), c.found) << why;
        if (!c.found) {
            EXPECT_EQ(why, "neither beside OVSETUP.INF nor in DESOBJ.DAT");
        }
    }
    // A full path is read where it lies.
    std::string why;
    // The folder handed in is not the package's, so only the full path can lead to the file.
    EXPECT_TRUE(ovsetup::readDesignFile(fs::temp_directory_path(), (m_folder / "logo.bmp").string(), why)) << why;
}

} // namespace
