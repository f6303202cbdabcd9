// ov, the editor: the usage below says what it takes.
#include "editor/app/EditorAreas.h"
#include "editor/builder/BatchBuild.h"
#include "editor/builder/CodeSign.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/HandleINI.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/project/ProjectDefaultSettings.h"
#include "editor/ui/builder/MessageBoxes.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/shell/EditorServices.h"
#include "editor/ui/shell/MainForm.h"
#include "platform/CommandLine.h"
#include "platform/Display.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

namespace {

constexpr char Usage[] =
    "usage: ov [<project>]        the editor's main window, with the project open when one is named\n"
    "       ov <project> /BUILD [/CD|/INTERNET|/USB] [/BUILDFOLDER:<folder>] [/LOG:<file>]\n"
    "                             builds the project's setup package without a window; exit code 0 or 1,\n"
    "                             every message on standard error and in the log\n"
    "       ov --dump-defaults    the project a new project starts from, field by field\n"
    "       ov --help | -h | /?   this text;  ov --version   the version\n"
    "Switches are whole arguments in any case; a path with blanks may be quoted or not.\n";

// The load handler's settings steps, then the start-up reset: what a new editor holds.
int dumpDefaults()
{
    try {
        ov::HandleINI::ResetIniContext();
        ov::MainForm::setEditorIniFilePaths();
        ov::ProjectDefaultSettings::ClearDefaultSettings();
        ov::MainForm::ReadDataFromIniFile();
        ov::ProjectDefaultSettings::ReadDefaultSettingsFile();
    } catch (const ov::BindingError& e) {
        std::fprintf(stderr, "ov: %s\n", e.what());
        return 1;
    }
    ov::MainForm::ResetProjectToDefaults();
    std::fputs(ov::dumpMainFormState().toUtf8().constData(), stdout);
    std::fputs(ov::dumpProjectData().toUtf8().constData(), stdout);
    return 0;
}

// What waits for the main window's first paint after its start-up (the command line's project
// shown). Qt splits the fill of a large window over the global thread pool, one task per band:
// for the first, whole-window fill that starts a thread per core, which costs more than it
// saves, so the pool has one thread until then and its usual size after. With
// ORVANE_FIRST_PAINT_FD set (bench/startup only), one byte goes to that descriptor then.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(const ov::ui::MainForm& window) : m_window(window)
    {
        if (const char* fd = std::getenv("ORVANE_FIRST_PAINT_FD")) m_fd = std::atoi(fd);
        m_poolThreads = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !m_window.startupComplete()) return false;
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (!widget || widget->window() != &m_window) return false;
        qApp->removeEventFilter(this);
        // After this paint has reached the screen.
        QTimer::singleShot(0, this, [this] {
            QThreadPool::globalInstance()->setMaxThreadCount(m_poolThreads);
            if (m_fd < 0) return;
            const char mark = 'p';
            (void)!::write(std::exchange(m_fd, -1), &mark, 1);
        });
        return false;
    }

private:
    const ov::ui::MainForm& m_window;
    int m_fd = -1;
    int m_poolThreads = 1;
};

} // namespace

int main(int argc, char** argv)
{
    if (orvane::platform::answerStandardOption(argc, argv, "ov", Usage)) return 0;
    // A write over the file-size limit fails (EFBIG) and the build says so, instead of the
    // signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // The runs without a window are told apart before any application object exists, so they
    // need no display.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.contains(QStringLiteral("--dump-defaults"))) {
        QCoreApplication app(argc, argv);
        return dumpDefaults();
    }
    // Relative paths of the command line start from this folder, whatever folder the editor
    // moves to later.
    ov::BatchBuild::setCommandLine(args);
    if (ov::BatchBuild::IsBatchBuild()) {
        QCoreApplication app(argc, argv);
        ov::BatchBuild::ExitWithCode(ov::BatchBuild::RunBatchBuild());
    }

    if (!orvane::platform::checkDisplay("ov", "A build without a window: ov <project> /BUILD")) return 1;
    ov::CodeSign::RemoveStaleSigningFiles();
    // Start-up work that needs no display goes on while the application object connects to it:
    // fontconfig's start (its configuration and font caches, several milliseconds), which the
    // window's first font waits for otherwise, and the loading of the function library. Nothing
    // else uses the library before the join.
    std::thread preload([] {
        orvane::platform::loadFontConfiguration();
        try {
            ov::binding::korb2000().library("(start-up)");
        } catch (const ov::BindingError&) {
            // The library's first use says it.
        }
    });
    QApplication app(argc, argv);
    preload.join();
    // The desktop pairs the window with its entry and icon: by the window class ("ov", the
    // entry's StartupWMClass) on X11, by this name on Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral("orvane"));
    ov::EditorFontHandling::registerWindowsFonts();
    ov::ui::installMessageBoxHandler();
    ov::ui::MainForm window;
    const AfterFirstPaint afterFirstPaint(window);
    ov::app::installEditorAreas(window);
    ov::ui::installEditorServices(window);
    return app.exec();
}
