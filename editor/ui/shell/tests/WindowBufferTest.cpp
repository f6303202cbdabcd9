// The main window's pixel buffer readied during its held start-up.
#include "editor/ui/shell/WindowBuffer.h"
#include "testsupport/UiTestApp.h"

#include <QBackingStore>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

using ov::ui::WindowBufferWarmup;

// Gives null when the window has no backing store yet or when its paint device is not a QImage, so
// callers must check before they touch pixels.
QImage* bufferOf(QWidget& window)
{
    QBackingStore* store = window.backingStore();
    return store ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
}

TEST(WindowBufferTest, TheBufferTakesTheWindowsSizeAndKeepsWhatIsPaintedInIt)
{
    uitest::app();
    QWidget window;
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The sizes go up and then down to 21 pixels, so the buffer is both enlarged and shrunk
    // between warm-ups.
    for (const QSize size : {QSize(300, 200), QSize(1041, 817), QSize(7, 3)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        WindowBufferWarmup warmup;
        warmup.start(window);
        warmup.finish();
        ASSERT_EQ(window.backingStore()->size(), size);
        QImage* buffer = bufferOf(window);
        ASSERT_NE(buffer, nullptr);
        // A pattern unlike the zeros of fresh pages, then a second start over it.
        for (int y = 0; y < buffer->height(); ++y)
            for (int x = 0; x < buffer->width(); ++x)
                buffer->setPixel(x, y, qRgb(x % 251, y % 241, (x * y) % 239));
        // A deep copy is needed: the live buffer compared with itself would be equal whatever the
        // second warm-up wrote.
        const QImage before = buffer->copy();
        warmup.start(window);
        warmup.finish();
        EXPECT_EQ(*bufferOf(window), before);
    }
}

TEST(WindowBufferTest, AWindowWithoutABufferAndAWarmupNeverFinishedAreHarmless)
{
    uitest::app();
    QWidget hidden;
    WindowBufferWarmup idle;
    // The widget was never shown, so there is no buffer to prepare; finish() must cope with that
    // and with being called twice.
    idle.start(hidden);
    idle.finish();
    idle.finish();

    QWidget window;
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Its destructor waits for the thread.
    std::optional<WindowBufferWarmup> unfinished(std::in_place);
    unfinished->start(window);
    // The optional lets the destructor run here, while the window is alive and without a finish()
    // before it.
    unfinished.reset();
    EXPECT_EQ(window.backingStore()->size(), QSize(400, 300));
}

} // namespace
