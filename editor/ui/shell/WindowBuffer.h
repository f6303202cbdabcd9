#pragma once

#include <thread>

class QWidget;

namespace ov::ui {

// Readies a top-level window's pixel buffer while the window is held from painting. A fresh
// buffer of a few megabytes otherwise takes a page fault on each of its pages during the first
// paint, which on virtual machines costs more than the paint itself. The buffer is made at the
// window's present size; a thread has the kernel populate its pages in one call and touches each
// once, keeping its contents, while the window's own thread goes on with its start-up.
class WindowBufferWarmup {
public:
    WindowBufferWarmup() = default;
    WindowBufferWarmup(const WindowBufferWarmup&) = delete;
    WindowBufferWarmup& operator=(const WindowBufferWarmup&) = delete;
    ~WindowBufferWarmup() { finish(); }

    // Between start and finish nothing may paint the window or change its size.
    void start(QWidget& window);
    // Waits for the thread; again, or without a start, it does nothing.
    void finish();

private:
    std::thread m_thread;
};

} // namespace ov::ui
