/*
 * Drives a real button inside a container and judges it by rendered pixels, emitted clicks and
 * property values. The fixture sends mouse and leave events straight to the button and renders it
 * into an image whose coordinates are the button's own. Style and gradient class are cached by the
 * button, so a test that changes the registry or the background follows it with SetCornerSize(-1),
 * unless the button has not been polished yet. Most paint tests clear the caption first, because
 * the default one, "Text", would cover the pixels they sample.
 */
#include "controls/glowkey/VIDoziza.h"
#include "TestApp.h"

#include "platform/Messages.h"
#include "platform/Registry.h"

#include <QDataStream>
#include <QMouseEvent>
#include <QShortcutEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using glowkey::test::colorAt;
using glowkey::test::useProfile;

namespace {

// Face1 is the resting face of style 1, and Frame the resting outline of the flat styles.
// FocusBlue serves both hover and focus there. Ambient is light enough for background class 0,
// which tests get unless they set another colour.
const QColor Face1(225, 225, 225);
const QColor Frame(173, 173, 173);
const QColor FocusBlue(0, 120, 215);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor Ambient(240, 240, 240);

// The value line already holds seven zeros, so style has to be a single digit from 0 to 9 to make
// a valid eight-digit dword.
void seedStyle(int style)
{
    ASSERT_TRUE(orvane::platform::registry::importRegText(
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Components\\VIDoziza]\r\n\"iStyle\"=dword:0000000" +
        std::to_string(style) + "\r\n"));
}

// The smallest rectangle around the pixels that are clearly red (the caption in red).
QRect redPixels(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor c = colorAt(image, x, y);
            // The margin of 80 keeps the orange hover frame out of the box: its bottom colour
            // (229, 151, 0) has red just 78 above green. Greys have no difference at all.
            if (c.red() - c.green() > 80 && c.red() - c.blue() > 80) box |= QRect(x, y, 1, 1);
        }
    return box;
}

// Fixture giving each test a fresh 100 by 30 button at (10, 10) in a container with the Ambient
// background. The application object is set up once for the whole suite, before any widget exists.
class VIDozizaTest : public testing::Test {
protected:
    static void SetUpTestSuite() { uitest::app(); }

    void SetUp() override
    {
        container = std::make_unique<QWidget>();
        container->resize(200, 100);
        // The background is in place before the button is created, so its first classification
        // already sees it.
        setBackground(Ambient);
        button = new VIDoziza(container.get());
        button->setGeometry(10, 10, 100, 30);
    }

    // Captions without smoothing, so glyph pixels have the exact caption colours.
    void useSolidFont()
    {
        QFont font = button->font();
        font.setStyleStrategy(QFont::NoAntialias);
        button->setFont(font);
    }

    // This changes the container's palette and nothing in the button; a test that has already
    // rendered must call SetCornerSize(-1) to get the matching gradient.
    void setBackground(const QColor& color)
    {
        QPalette p = container->palette();
        p.setColor(QPalette::Window, color);
        container->setPalette(p);
    }

    QImage render()
    {
        QImage image(button->size(), QImage::Format_RGB32);
        // Magenta occurs in no expected colour, so a pixel that nobody painted cannot pass for a
        // right one.
        image.fill(Qt::magenta);
        button->render(&image);
        return image;
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton which = Qt::NoButton)
    {
        // Qt reports the buttons held after the event: a press includes its own button, a release
        // no longer does, and a plain move has none.
        Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(which) : Qt::MouseButtons();
        QMouseEvent event(type, QPointF(at), button->mapToGlobal(QPointF(at)), which, held, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }
    void hover() { mouse(QEvent::MouseMove, {50, 15}); }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(button, &event);
    }
    // Press and release are separate so that a test can render between them. A release at {300,
    // 300} ends the pressed state outside the button, without a click.
    void press() { mouse(QEvent::MouseButtonPress, {50, 15}, Qt::LeftButton); }
    void release(QPoint at = {50, 15}) { mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton); }

    // Focus needs a shown and active window, and both steps take effect through events, hence the
    // two processEvents calls. Callers assert the result, since the window system may refuse
    // activation.
    bool focusButton()
    {
        container->show();
        container->activateWindow();
        QApplication::processEvents();
        button->setFocus();
        QApplication::processEvents();
        return button->hasFocus();
    }

    // The container owns the button as its child, so the raw pointer below must not be deleted and
    // is valid as long as the container.
    std::unique_ptr<QWidget> container;
    VIDoziza* button = nullptr;
};

} // namespace

TEST_F(VIDozizaTest, FlatStylesPaintTheirFacesAndFrames)
{
    struct Case {
        int style;
        QColor normal, hover, pressed;
    } cases[] = {
        {1, Face1, QColor(229, 241, 251), QColor(204, 228, 247)},
        {2, White, QColor(229, 241, 251), QColor(146, 192, 224)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        seedStyle(c.style);
        button->SetText(QStringLiteral(""));
        // The style must be in the registry before this call, which reads it again. In the second
        // round the button still holds style 1 until here.
        button->SetCornerSize(-1);

        QImage image = render();
        EXPECT_EQ(colorAt(image, 50, 15), c.normal);
        EXPECT_EQ(colorAt(image, 1, 1), c.normal);
        for (QPoint p : {QPoint(0, 0), QPoint(50, 0), QPoint(99, 15), QPoint(99, 29), QPoint(0, 29)})
            EXPECT_EQ(colorAt(image, p.x(), p.y()), Frame) << p.x() << "," << p.y();

        // Hovering: the hover face inside the blue 1-pixel frame.
        hover();
        image = render();
        EXPECT_EQ(colorAt(image, 50, 15), c.hover);
        EXPECT_EQ(colorAt(image, 0, 0), FocusBlue);
        EXPECT_EQ(colorAt(image, 99, 29), FocusBlue);
        EXPECT_EQ(colorAt(image, 1, 1), c.hover);

        press();
        EXPECT_EQ(colorAt(render(), 50, 15), c.pressed);
        // Releasing outside and then leaving brings the button back to rest, so the last checks
        // see the normal face and the grey frame again.
        release({300, 300});
        leave();
        image = render();
        EXPECT_EQ(colorAt(image, 50, 15), c.normal);
        EXPECT_EQ(colorAt(image, 0, 0), Frame);
    }
}

TEST_F(VIDozizaTest, StyleThreePaintsOnlyTheFocusFrameAndCaption)
{
    // The style is seeded before the button is first polished, so no SetCornerSize(-1) is needed
    // here, unlike for the change to style 1 below.
    seedStyle(3);
    button->SetText(QStringLiteral(""));
    ASSERT_TRUE(focusButton());
    QImage image = render();
    for (QPoint p : {QPoint(0, 0), QPoint(50, 0), QPoint(99, 15), QPoint(50, 29)})
        EXPECT_EQ(colorAt(image, p.x(), p.y()), FocusBlue) << p.x() << "," << p.y();
    EXPECT_EQ(colorAt(image, 50, 15), Ambient); // no face
    EXPECT_EQ(colorAt(image, 1, 1), Ambient);

    // Style 1 with the focus: the blue frame over the grey one.
    seedStyle(1);
    button->SetCornerSize(-1);
    image = render();
    EXPECT_EQ(colorAt(image, 0, 0), FocusBlue);
    EXPECT_EQ(colorAt(image, 50, 15), Face1);
}

TEST_F(VIDozizaTest, GradientStyleWithoutAKey)
{
    button->SetText(QStringLiteral(""));
    QImage image = render();
    EXPECT_EQ(colorAt(image, 0, 0), Ambient); // the corners take the container's colour
    EXPECT_EQ(colorAt(image, 99, 29), Ambient);
    EXPECT_EQ(colorAt(image, 50, 0), Black); // outline
    EXPECT_EQ(colorAt(image, 0, 15), Black);
    EXPECT_EQ(colorAt(image, 50, 1), White); // between outline and face
    // A 30-pixel button has a face of n = 27 rows, from row 2 to row 28, columns 2 to 97.
    EXPECT_EQ(colorAt(image, 50, 2), QColor(252, 252, 254));  // brush 9
    // The brush is 127 * (row - 2 + 2) / 27 in whole numbers: row 28 gives 3556 / 27 = 131, and
    // row 15 gives 1905 / 27 = 70.
    EXPECT_EQ(colorAt(image, 50, 28), QColor(212, 212, 229)); // brush 131
    EXPECT_EQ(colorAt(image, 2, 15), QColor(232, 232, 241));  // brush 70
    EXPECT_EQ(colorAt(image, 97, 15), QColor(232, 232, 241));
    EXPECT_EQ(colorAt(image, 1, 15), White);
    EXPECT_EQ(colorAt(image, 98, 15), White);

    // Pressed on class 0: the brushes in the other order.
    press();
    image = render();
    // When pressed the count runs from the other end: row 2 takes 127 * 28 / 27 = 131 and row 28
    // takes the factor 2.
    EXPECT_EQ(colorAt(image, 50, 2), QColor(190, 190, 223));  // brush 131
    EXPECT_EQ(colorAt(image, 50, 28), QColor(251, 251, 253)); // brush 127 * 2 / 27 = 9
}

// The face has three rows fewer than the button, so a height of 28 gives 25. Row 26 would need
// brush 127 * 26 / 25 = 132, but the last is 131, so it is skipped and the white beneath shows.
// Pressed, the order is reversed and the top row is the one left white.
TEST_F(VIDozizaTest, ShortFacesKeepTheirLastRowWhite)
{
    button->SetText(QStringLiteral(""));
    button->resize(100, 28); // n = 25
    QImage image = render();
    EXPECT_EQ(colorAt(image, 50, 26), White);
    EXPECT_EQ(colorAt(image, 50, 25), QColor(213, 213, 230)); // brush 127 * 25 / 25 = 127
    press();
    image = render();
    EXPECT_EQ(colorAt(image, 50, 2), White);
}

// The greys sit just around the class bounds: 219 is 14408667 as a colour value and class 0, 218
// is 14342874 and class 1, 202 is 13290186 and class 2. Each class darkens the hover frame by
// another 10, so the top's red goes 252, 242, 232.
TEST_F(VIDozizaTest, BackgroundClassesChooseTheGradient)
{
    struct Case {
        QColor background;
        QColor lastRow, hoverTop, hoverBottom;
    } cases[] = {
        {QColor(219, 219, 219), QColor(212, 212, 229), QColor(252, 210, 121), QColor(229, 151, 0)},
        {QColor(218, 218, 218), QColor(212, 223, 223), QColor(242, 200, 111), QColor(219, 141, 0)},
        {QColor(202, 202, 202), QColor(190, 190, 190), QColor(232, 190, 101), QColor(209, 131, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background.name().toStdString());
        setBackground(c.background);
        button->SetText(QStringLiteral(""));
        button->SetCornerSize(-1); // re-classifies the background
        QImage image = render();
        EXPECT_EQ(colorAt(image, 50, 28), c.lastRow);
        EXPECT_EQ(colorAt(image, 0, 0), c.background);

        hover();
        image = render();
        EXPECT_EQ(colorAt(image, 50, 2), c.hoverTop);
        EXPECT_EQ(colorAt(image, 50, 28), c.hoverBottom);
        // Without this the next round's first image would show the hover frame on row 28 instead
        // of the gradient.
        leave();
    }
}

// Grey 210 is class 1 and 150 is class 2, the classes without pressed brushes. The face therefore
// stays plain white, and the caption's shift of one pixel right and down is what shows the press.
TEST_F(VIDozizaTest, PressedOnDarkerBackgroundsStaysWhiteWithTheCaptionMoved)
{
    for (QColor background : {QColor(210, 210, 210), QColor(150, 150, 150)}) {
        SCOPED_TRACE(background.name().toStdString());
        setBackground(background);
        button->SetCornerSize(-1);
        useSolidFont();
        button->SetText(QStringLiteral("X"));
        button->SetTextColor(0x000000FF); // red
        // Hovering starts before the reference image, so the two captions differ by the press
        // alone.
        hover();
        const QRect normal = redPixels(render());
        ASSERT_FALSE(normal.isEmpty());

        press();
        QImage image = render();
        EXPECT_EQ(colorAt(image, 50, 28), White);
        EXPECT_EQ(colorAt(image, 10, 5), White);
        EXPECT_EQ(colorAt(image, 50, 2), White); // no highlight frame, though hovering
        EXPECT_EQ(redPixels(image), normal.translated(1, 1));
        release({300, 300});
        leave();
    }
}

TEST_F(VIDozizaTest, HoverFrameColourFollowsTheWindowsVersion)
{
    struct Case {
        const char* profile;
        QColor top, bottom, left;
    } cases[] = {
        {"Windows7", QColor(132, 198, 245), QColor(130, 177, 227), QColor(123, 195, 242)},
        {"WindowsXP", QColor(252, 210, 121), QColor(229, 151, 0), QColor(251, 202, 106)},
        {"Windows10", QColor(252, 210, 121), QColor(229, 151, 0), QColor(251, 202, 106)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        // The profile is written before the palette is rebuilt by the -1 below. Windows 7 gets the
        // blue frame; XP and Windows 10 share the orange one.
        useProfile(c.profile);
        button->SetText(QStringLiteral(""));
        button->SetCornerSize(-1);
        render(); // created: hovering starts after that
        hover();
        QImage image = render();
        EXPECT_EQ(colorAt(image, 50, 2), c.top);
        EXPECT_EQ(colorAt(image, 50, 28), c.bottom);
        EXPECT_EQ(colorAt(image, 2, 15), c.left);
        leave();
        EXPECT_EQ(colorAt(render(), 50, 2), QColor(252, 252, 254)); // no frame after leaving
    }
}

TEST_F(VIDozizaTest, FocusFrameWithoutHover)
{
    button->SetText(QStringLiteral(""));
    ASSERT_TRUE(focusButton());
    QImage image = render();
    EXPECT_EQ(colorAt(image, 50, 2), QColor(162, 201, 255));
    EXPECT_EQ(colorAt(image, 50, 28), QColor(160, 180, 237));
    EXPECT_EQ(colorAt(image, 97, 15), QColor(153, 198, 250));
    // Focus and hover are both on now, but a single highlight frame is drawn: the top row turns
    // from the focus blue to the hover orange.
    hover(); // the hot frame wins
    EXPECT_EQ(colorAt(render(), 50, 2), QColor(252, 210, 121));
}

TEST_F(VIDozizaTest, StyleSetInAnotherProcessTakesEffectOnCornerSizeMinusOne)
{
    button->SetText(QStringLiteral(""));
    // A size other than the default, so that the later check for 16 proves that -1 leaves the
    // stored size alone.
    button->SetCornerSize(16);
    const QColor gradientCentre = colorAt(render(), 50, 15);
    // Guards the test itself: if the gradient's centre equalled Face1, the switch to style 1 could
    // not be seen.
    ASSERT_NE(gradientCentre, Face1);

    const std::string korbcall = (orvane::test::binDir() / "korbcall").string();
    // The command runs as a process of its own and writes the style to the shared registry; the
    // "-1" it prints is the success code.
    ASSERT_EQ(orvane::test::runCommand("'" + korbcall + "' SetVIDozizaStyle 1"), "-1\n");
    EXPECT_EQ(colorAt(render(), 50, 15), gradientCentre); // not before the palette is rebuilt

    // The text and size set above have marked the button as modified. Clearing the flag shows that
    // the refresh with -1 does not set it again.
    button->SetModifiedFlag(false);
    button->SetCornerSize(-1);
    QImage image = render();
    EXPECT_EQ(colorAt(image, 50, 15), Face1);
    EXPECT_EQ(colorAt(image, 0, 0), Frame);
    EXPECT_EQ(button->CornerSize(), 16);
    EXPECT_FALSE(button->IsModified());

    ASSERT_EQ(orvane::test::runCommand("'" + korbcall + "' SetVIDozizaStyle 2"), "-1\n");
    button->SetCornerSize(-1);
    EXPECT_EQ(colorAt(render(), 50, 15), White);

    ASSERT_EQ(orvane::test::runCommand("'" + korbcall + "' SetVIDozizaStyle 0"), "-1\n");
    button->SetCornerSize(-1);
    image = render();
    EXPECT_EQ(colorAt(image, 50, 15), gradientCentre);
    EXPECT_EQ(colorAt(image, 0, 0), Ambient);
}

// Values out of range are dropped, not moved to the nearest bound: 21 leaves the default 10, not
// 20. A dropped value must not set the modified flag either, which is why each case uses a fresh
// button.
TEST_F(VIDozizaTest, PropertySettersClampOrIgnore)
{
    struct CornerCase {
        std::int16_t value;
        std::int16_t stored;
        bool modified;
    } corners[] = {
        {3, 10, false},  {4, 4, true},   {12, 12, true},  {20, 20, true},
        {21, 10, false}, {0, 10, false}, {-1, 10, false}, {-2, 10, false},
    };
    for (const CornerCase& c : corners) {
        SCOPED_TRACE(c.value);
        VIDoziza fresh;
        fresh.SetCornerSize(c.value);
        EXPECT_EQ(fresh.CornerSize(), c.stored);
        EXPECT_EQ(fresh.IsModified(), c.modified);
    }

    struct TextCase {
        QString value;
        bool stored;
    } texts[] = {
        {QString(249, u'a'), true},
        {QString(250, u'a'), false},
        {QString(249, QChar(0x00D6)), true}, // one ANSI character each
        {QString(), true},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.value.size());
        VIDoziza fresh;
        fresh.SetText(c.value);
        // A rejected text leaves the default caption "Text". The null string is accepted and
        // compares equal to an empty one.
        EXPECT_EQ(fresh.Text(), c.stored ? c.value : QStringLiteral("Text"));
        EXPECT_EQ(fresh.IsModified(), c.stored);
    }

    VIDoziza fresh;
    EXPECT_EQ(fresh.TextColor(), 0u);
    fresh.SetTextColor(0x8000000D);
    EXPECT_EQ(fresh.TextColor(), 0x8000000Du);
    EXPECT_TRUE(fresh.IsModified());

    // The same through the property names, _Text being Text.
    fresh.setProperty("_Text", QStringLiteral("&Go"));
    EXPECT_EQ(fresh.property("Text").toString(), QStringLiteral("&Go"));
    // The 25 is ignored through the property system too, so the 6 that follows is the value read
    // back.
    fresh.setProperty("CornerSize", QVariant::fromValue<std::int16_t>(25));
    fresh.setProperty("CornerSize", QVariant::fromValue<std::int16_t>(6));
    EXPECT_EQ(fresh.property("CornerSize").toInt(), 6);
}

TEST_F(VIDozizaTest, MnemonicsOfferTheirKeysAndFireClick)
{
    using A = VIDoziza::Accelerator;
    int clicks = 0;
    QObject::connect(button, &VIDoziza::Click, [&] { ++clicks; });
    render(); // created

    button->SetText(QStringLiteral("E&xit"));
    EXPECT_EQ(button->Mnemonic(), 88);
    // The order is part of the contract: virtual key with Alt, the same with Shift, character with
    // Alt, character alone. For X both codes are 88; they differ for Ö below, where the key is
    // 0xC0 and the character 214.
    const std::vector<A> expected = {
        {VIDoziza::FVIRTKEY | VIDoziza::FALT, 88, 1},
        {VIDoziza::FVIRTKEY | VIDoziza::FALT | VIDoziza::FSHIFT, 88, 1},
        {VIDoziza::FALT, 88, 1},
        {0, 88, 1},
    };
    EXPECT_EQ(button->GetControlInfo(), expected);
    button->OnMnemonic(89);
    EXPECT_EQ(clicks, 0);
    button->OnMnemonic(88);
    EXPECT_EQ(clicks, 1);

    // The window's Alt shortcut arrives as the mnemonic notification.
    QShortcutEvent shortcut(QKeySequence(Qt::ALT | Qt::Key_X), 0);
    QApplication::sendEvent(button, &shortcut);
    EXPECT_EQ(clicks, 2);

    button->SetText(QString::fromUtf8("&öppna"));
    EXPECT_EQ(button->Mnemonic(), 214);
    EXPECT_EQ(button->GetControlInfo()[0].key, 0xC0);
    EXPECT_EQ(button->GetControlInfo()[2].key, 214);
    button->OnMnemonic(0xC0);
    EXPECT_EQ(clicks, 3);
    // The event still carries Alt+X while the mnemonic is now Ö. It clicks all the same, so the
    // button does not compare the key sequence of a shortcut event with its mnemonic.
    QApplication::sendEvent(button, &shortcut);
    EXPECT_EQ(clicks, 4);

    button->SetText(QStringLiteral("Exit&"));
    EXPECT_EQ(button->Mnemonic(), 0);
    EXPECT_TRUE(button->GetControlInfo().empty());
    // Without a mnemonic the stored code is 0, so a plain comparison would match this key and
    // fire; the count has to stay at 4.
    button->OnMnemonic(0);
    EXPECT_EQ(clicks, 4);
}

// A click needs a press on the button followed by a release inside it. The release at x = 150 is
// beyond the width of 100, and it also ends the press, so the next release alone does nothing.
// DoClick fires without any mouse state.
TEST_F(VIDozizaTest, ClickFiresOnReleaseOverTheButton)
{
    int clicks = 0;
    QObject::connect(button, &VIDoziza::Click, [&] { ++clicks; });
    press();
    release();
    EXPECT_EQ(clicks, 1);
    press();
    release({150, 15}); // released outside
    EXPECT_EQ(clicks, 1);
    release(); // no press before it
    EXPECT_EQ(clicks, 1);
    button->DoClick();
    EXPECT_EQ(clicks, 2);
}

TEST_F(VIDozizaTest, CaptionDrawsOnlyWhenThereIsText)
{
    seedStyle(1);
    button->SetCornerSize(-1);
    useSolidFont();
    button->SetTextColor(0x000000FF);
    button->SetText(QStringLiteral("W&ide"));
    QImage image = render();
    const QRect caption = redPixels(image);
    ASSERT_FALSE(caption.isEmpty());
    // Centred by the extent of the whole text, "&" included, though the "&" is not drawn.
    const QFontMetrics metrics(button->font());
    const int cx = metrics.horizontalAdvance(QStringLiteral("W&ide")), cy = metrics.height();
    ASSERT_GT(metrics.horizontalAdvance(QStringLiteral("Wide")), 0);
    // The tolerance of 2 allows for the blank space a glyph may have at its left edge.
    EXPECT_NEAR(caption.left(), 50 - cx / 2, 2);
    // The start is computed from the width with "&" but the glyphs take the width without it, so
    // the visible caption ends left of where a truly centred one would.
    EXPECT_LT(caption.right(), 50 - cx / 2 + metrics.horizontalAdvance(QStringLiteral("Wide")) + 1);
    EXPECT_GE(caption.top(), 15 - cy / 2);
    EXPECT_LT(caption.bottom(), 15 - cy / 2 + cy);

    button->SetText(QStringLiteral(""));
    image = render();
    // The loops leave out the one-pixel frame; every pixel inside it must be bare face.
    for (int y = 1; y < 29; ++y)
        for (int x = 1; x < 99; ++x)
            ASSERT_EQ(colorAt(image, x, y), Face1) << x << "," << y;
}

TEST_F(VIDozizaTest, DisabledCaptionIsEmbossed)
{
    // The face of style 1 is (225, 225, 225), neither white nor the shadow grey, so finding those
    // two colours proves that the embossed caption drew them. The white face of style 2 would hide
    // the highlight.
    seedStyle(1);
    button->SetCornerSize(-1);
    useSolidFont();
    button->SetTextColor(0x000000FF);
    button->SetText(QStringLiteral("WWW"));
    button->setEnabled(false);
    QImage image = render();
    EXPECT_TRUE(redPixels(image).isEmpty());
    bool highlight = false, shadow = false;
    for (int y = 1; y < 29; ++y)
        for (int x = 1; x < 99; ++x) {
            QColor c = colorAt(image, x, y);
            highlight |= c == White;
            shadow |= c == QColor(160, 160, 160);
        }
    EXPECT_TRUE(highlight);
    EXPECT_TRUE(shadow);
}

TEST_F(VIDozizaTest, StateSavesLoadsAndResets)
{
    QFont font(QStringLiteral("DejaVu Sans"), 13);
    button->SetTextColor(0x00336699);
    button->SetCornerSize(16);
    button->SetText(QStringLiteral("&Spara"));
    button->setFont(font);
    const QByteArray saved = button->SaveState();

    VIDoziza copy;
    // A differing text shows that loading overwrites the current value, and it sets the modified
    // flag that loading must clear.
    copy.SetText(QStringLiteral("changed"));
    ASSERT_TRUE(copy.LoadState(saved));
    EXPECT_EQ(copy.TextColor(), 0x00336699u);
    EXPECT_EQ(copy.CornerSize(), 16);
    EXPECT_EQ(copy.Text(), QStringLiteral("&Spara"));
    // The mnemonic is not a saved value of its own; it has to be worked out again from the loaded
    // text.
    EXPECT_EQ(copy.Mnemonic(), 'S');
    EXPECT_EQ(copy.font().pointSize(), 13);
    EXPECT_TRUE(copy.isEnabled());
    EXPECT_FALSE(copy.IsModified());

    // Stored values are taken without range checks; missing ones get their defaults.
    QByteArray crafted;
    {
        QDataStream out(&crafted, QIODevice::WriteOnly);
        // The stream version and the layout, a 32-bit state version followed by a map of values,
        // must match what LoadState reads.
        out.setVersion(QDataStream::Qt_6_0);
        QVariantMap values{{QStringLiteral("CornerSize"), 3},
                           {QStringLiteral("Text"), QString(300, u'x')},
                           {QStringLiteral("Enabled"), false}};
        out << quint32(VIDoziza::StateVersion) << values;
    }
    ASSERT_TRUE(copy.LoadState(crafted));
    // The setter would ignore both 3 and a text of 300 characters; loading bypasses those limits,
    // so painting must cope with such values.
    EXPECT_EQ(copy.CornerSize(), 3);
    EXPECT_EQ(copy.Text().size(), 300);
    EXPECT_EQ(copy.TextColor(), 0u);
    EXPECT_FALSE(copy.isEnabled());
    // The earlier load gave the widget its own font. This state has none, so loading must drop
    // that font and let the widget inherit again.
    EXPECT_FALSE(copy.testAttribute(Qt::WA_SetFont));

    // Unreadable data changes nothing.
    EXPECT_FALSE(copy.LoadState(QByteArray("\x00\x01", 2)));
    EXPECT_FALSE(copy.LoadState(QByteArray()));
    EXPECT_EQ(copy.CornerSize(), 3);

    copy.SetTextColor(5);
    copy.ResetState();
    EXPECT_EQ(copy.TextColor(), 0u);
    EXPECT_EQ(copy.CornerSize(), 10);
    EXPECT_EQ(copy.Text(), QStringLiteral("Text"));
    EXPECT_TRUE(copy.isEnabled());
    EXPECT_FALSE(copy.IsModified());
}

namespace {
// Kept at namespace scope because Qt's message handler is a plain function pointer and cannot
// capture a local counter.
int qtWarnings = 0;
void countWarnings(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtDebugMsg && type != QtInfoMsg) ++qtWarnings;
}
} // namespace

TEST_F(VIDozizaTest, LoadedCornerSizesAndTinyButtonsStayWithinTheButton)
{
    // Qt reports pixel access outside an image as a warning.
    qtWarnings = 0;
    QtMessageHandler previous = qInstallMessageHandler(countWarnings);
    // The setter refuses all of these sizes, so they are brought in through LoadState. They cover
    // negative, zero, just below the smallest and far larger than the widget.
    for (int corner : {-50, 0, 3, 3000}) {
        for (QSize size : {QSize(1, 1), QSize(3, 3), QSize(12, 5), QSize(100, 30)}) {
            SCOPED_TRACE(std::to_string(corner) + " " + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            QByteArray state;
            QDataStream out(&state, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_6_0);
            out << quint32(VIDoziza::StateVersion) << QVariantMap{{QStringLiteral("CornerSize"), corner}};
            ASSERT_TRUE(button->LoadState(state));
            button->resize(size);
            // Hovering makes the highlight frame part of the drawing, whose offsets depend on the
            // corner size.
            hover();
            QImage image = render();
            EXPECT_EQ(image.size(), size);
            leave();
        }
    }
    // The previous handler goes back before the count is checked, so later tests report their
    // messages normally.
    qInstallMessageHandler(previous);
    EXPECT_EQ(qtWarnings, 0);
}

TEST_F(VIDozizaTest, AboutBoxGoesThroughTheMessageSeam)
{
    std::string text, title;
    // The handler stands in for the message box and answers OK at once. It copies both views into
    // strings, as they need not outlive the call.
    auto previous = orvane::platform::setMessageHandler([&](std::string_view t, std::string_view c, unsigned) {
        text = t;
        title = c;
        return static_cast<int>(orvane::platform::IdOk);
    });
    button->AboutBox();
    // The handler refers to local strings, so it must be replaced before the test ends.
    orvane::platform::setMessageHandler(previous);
    EXPECT_EQ(text, "VIDoziza Control, Version 1.0");
    EXPECT_EQ(title, "About VIDoziza Control");
}
