#pragma once
// One QApplication for the whole test run, on the offscreen platform unless told otherwise.
#include <QApplication>
#include <QImage>

#include <array>
#include <cstdlib>

namespace huefade2::test {

inline void ensureApplication()
{
    if (QApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "huefade2_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives until the process ends
}

using Rgb = std::array<int, 3>;

inline Rgb rgbAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

} // namespace huefade2::test
