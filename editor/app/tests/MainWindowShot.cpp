// Opens the example project in the main window, with every area's pages, and saves a picture
// of the window:
//     main_window_shot <file.png> [<tab>]
// Run it under a display (xvfb-run) with a throw-away ORVANE_PREFIX.
#include "ShotWindow.h"
#include "editor/builder/BatchBuild.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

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
    const std::unique_ptr<ov::ui::MainForm> shown = ov::app::shots::startWindow(app, "main_window_shot", false);
    if (!shown) return 1;
    ov::ui::MainForm& window = *shown;
    window.SelectTab(tab);
    ov::app::shots::waitFor(
        app, [] { return false; }, 500);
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
