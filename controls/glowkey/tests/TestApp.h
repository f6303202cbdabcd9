#pragma once
// One QApplication for the whole test run, on the offscreen platform unless told otherwise,
// and small helpers for looking at rendered buttons.
#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <QApplication>
#include <QColor>
#include <QImage>

#include <cstdlib>
#include <string>

namespace glowkey::test {

inline void ensureApplication()
{
    if (QApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "glowkey_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives until the process ends
}

inline QColor colorAt(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

// The Windows the programs see, for this test.
inline void useProfile(const std::string& profile, const std::string& extra = "")
{
    orvane::test::writeFile(orvane::platform::platformIniPath(), "[System]\r\nProfile = " + profile + "\r\n" + extra);
}

} // namespace glowkey::test
