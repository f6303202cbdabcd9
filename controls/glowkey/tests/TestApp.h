#pragma once
// Small helpers for looking at rendered buttons (the application comes from uitest::app()).
#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QColor>
#include <QImage>

#include <string>

namespace glowkey::test {

inline QColor colorAt(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

// The Windows the programs see, for this test.
inline void useProfile(const std::string& profile, const std::string& extra = "")
{
    orvane::test::writeFile(orvane::platform::platformIniPath(), "[System]\r\nProfile = " + profile + "\r\n" + extra);
}

} // namespace glowkey::test
