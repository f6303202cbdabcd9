// Opens the example project in the main window, with every area's pages, and saves a picture
// of the window:
//     main_window_shot <file.png> [<tab>]
// Run it under a display (xvfb-run) with a throw-away ORVANE_PREFIX.
#include "editor/app/EditorAreas.h"
#include "editor/builder/BatchBuild.h"
#include "editor/ui/builder/MessageBoxes.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/shell/MainForm.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: main_window_shot <file.png> [<tab>]\n");
        return 2;
    }
    const QString output = QString::fromStdString(std::filesystem::absolute(argv[1]).string());
    const int tab = argc == 3 ? std::atoi(argv[2]) : 0;
    ov::BatchBuild::setCommandLine({QStringLiteral(ORVANE_SOURCE_DIR "/examples/hello/Hello.ovp")});
    QApplication app(argc, argv);
    ov::EditorFontHandling::registerWindowsFonts();
    ov::ui::installMessageBoxHandler();
    // No offer of the Documents folders in a throw-away prefix: the picture shows the window.
    ov::ui::DialogSeam::setModalHandler([](QDialog& dialog) { dialog.reject(); });
    ov::ui::MainForm window;
    ov::app::installEditorAreas(window);
    QElapsedTimer clock;
    clock.start();
    while (!window.startupComplete() && clock.elapsed() < 10000)
        app.processEvents(QEventLoop::AllEvents, 50);
    if (!window.startupComplete()) {
        std::fprintf(stderr, "main_window_shot: the window did not finish starting\n");
        return 1;
    }
    window.SelectTab(tab);
    clock.restart();
    while (clock.elapsed() < 500)
        app.processEvents(QEventLoop::AllEvents, 50);
    // The frame too, as the user sees it, when the window manager draws one.
    const QRect frame = window.frameGeometry();
    QPixmap picture = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (picture.isNull() || frame.x() < 0 || frame.y() < 0) picture = window.grab();
    if (!picture.save(output)) {
        std::fprintf(stderr, "main_window_shot: can not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
