#pragma once
// Small helpers for looking at rendered pictures (the application comes from uitest::app()).
#include "testsupport/UiTestApp.h"

#include <QImage>

#include <array>

namespace huefade2::test {

using Rgb = std::array<int, 3>;

inline Rgb rgbAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

} // namespace huefade2::test
