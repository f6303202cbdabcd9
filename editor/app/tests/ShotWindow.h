#pragma once
// The picture programs' main window, made as ov makes it on the project the command line names,
// with every modal box of its start-up turned down (a throw-away prefix would offer its
// Documents folders, the start page would wait for an answer).

#include "editor/app/EditorAreas.h"
#include "editor/ui/builder/MessageBoxes.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/shell/EditorServices.h"
#include "editor/ui/shell/MainForm.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace ov::app::shots {

// Lets events through until `done` or the time is up; done's answer.
inline bool waitFor(QApplication& app, const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        app.processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// The window with every area's pages, and the editor's services when `services`; null, with a
// line on stderr under `program`, when its start-up did not finish within 10 s.
inline std::unique_ptr<ov::ui::MainForm> startWindow(QApplication& app, const char* program, bool services)
{
    ov::EditorFontHandling::registerWindowsFonts();
    ov::ui::installMessageBoxHandler();
    ov::ui::DialogSeam::setModalHandler([](QDialog& dialog) { dialog.reject(); });
    auto window = std::make_unique<ov::ui::MainForm>();
    ov::app::installEditorAreas(*window);
    if (services) ov::ui::installEditorServices(*window);
    if (!waitFor(
            app, [&window] { return window->startupComplete(); }, 10000)) {
        std::fprintf(stderr, "%s: the window did not finish starting\n", program);
        return nullptr;
    }
    return window;
}

} // namespace ov::app::shots
