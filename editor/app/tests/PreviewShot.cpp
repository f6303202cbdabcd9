// Opens a project in the main window, previews its setup screen (command 301), saves the screen
// while the engine shows it, presses Escape and waits until the editor is back:
//     preview_shot <project> <file.png>
// Run it under a display (xvfb-run) with a throw-away ORVANE_PREFIX; xdotool presses the key.
#include "ShotWindow.h"
#include "editor/builder/BatchBuild.h"
#include "editor/builder/BuildJob.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Text.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

bool engineRuns() { return ov::KORB2000::IsExeFileRunning(QStringLiteral("OVS32X.EXE")) != 0; }

using ov::app::shots::waitFor;

void pause(QApplication& app, int ms)
{
    waitFor(
        app, [] { return false; }, ms);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: preview_shot <project> <file.png>\n");
        return 2;
    }
    const QString output = QString::fromStdString(std::filesystem::absolute(argv[2]).string());
    ov::BatchBuild::setCommandLine({QString::fromStdString(std::filesystem::absolute(argv[1]).string())});
    QApplication app(argc, argv);
    const std::unique_ptr<ov::ui::MainForm> shown = ov::app::shots::startWindow(app, "preview_shot", false);
    if (!shown) return 1;
    ov::ui::MainForm& window = *shown;
    // The engine is copied from the Release folder of the built editor.
    ov::buildEnvironment().sEditorFolder = ov::text::windowsPathOf(ORVANE_BIN_DIR);
    pause(app, 300);
    window.raiseCommand(301);
    if (!waitFor(app, engineRuns, 10000)) {
        std::fprintf(stderr, "preview_shot: the setup engine did not start\n");
        return 1;
    }
    pause(app, 2000); // the engine opens its window and paints it
    const QPixmap picture = window.screen()->grabWindow(0);
    if (picture.isNull() || !picture.save(output)) {
        std::fprintf(stderr, "preview_shot: can not write %s\n", argv[2]);
        return 1;
    }
    std::printf("wrote %s\n", argv[2]);
    if (std::system("xdotool key Escape") != 0) {
        std::fprintf(stderr, "preview_shot: xdotool could not press Escape\n");
        return 1;
    }
    // The editor is back when the engine has ended and its window is no longer minimised.
    const bool back = waitFor(
        app, [&] { return !engineRuns() && !window.isMinimized() && window.isVisible(); }, 10000);
    if (!back) {
        std::fprintf(stderr, "preview_shot: the editor did not come back\n");
        return 1;
    }
    return 0;
}
