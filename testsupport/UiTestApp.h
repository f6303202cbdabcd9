#pragma once
// One QApplication for the whole test program. Widget tests never need a display: offscreen
// unless the caller chose a platform.

#include <QApplication>

namespace uitest {

inline QApplication& app()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ov_ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

} // namespace uitest
