/*
 * Wraps the engine's table of C functions in callables that take and give Qt types, and runs the
 * setup window on them. The design is read first, then its files are loaded, then the window is
 * shown and an event loop waits for its end, whose code is returned. The callables keep a
 * reference to the table, so it must outlive them.
 */
#include "setup-engine/screen/ScreenRun.h"

#include "setup-engine/screen/SetupScreen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>

#include <memory>

namespace ovscreen {

InfValue infValueOf(const OvScreenHost& host)
{
    return [&host](const char* section, const char* key) -> std::optional<QString> {
        const char* v = host.value(host.context, section, key);
        if (!v) return std::nullopt;
        return QString::fromUtf8(v);
    };
}

ReadFile readFileOf(const OvScreenHost& host)
{
    return [&host](const QString& name, QString& why) -> std::optional<QByteArray> {
        std::size_t size = 0;
        const char* reason = nullptr;
        const char* bytes = host.readFile(host.context, name.toUtf8().constData(), &size, &reason);
        if (!bytes) {
            why = QString::fromUtf8(reason ? reason : "can not be read");
            return std::nullopt;
        }
        // Copies the bytes, so the result does not depend on how long the host keeps its buffer.
        return QByteArray(bytes, qsizetype(size));
    };
}

Say sayOf(const OvScreenHost& host)
{
    return [&host](const QString& line) { host.say(host.context, line.toUtf8().constData()); };
}

int showSetupScreen(const OvScreenHost& host, int argc, char** argv)
{
    std::unique_ptr<QApplication> app;
    // Qt allows one application object, so an existing one is reused. Declared before the window,
    // it is destroyed after it.
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    ScreenPainter painter(readScreenDesign(infValueOf(host)));
    painter.load(readFileOf(host), sayOf(host));
    QElapsedTimer clock;
    clock.start();
    SetupScreen screen(painter, [&clock] { return clock.elapsed(); });
    QEventLoop loop;
    QObject::connect(&screen, &SetupScreen::finished, &loop, &QEventLoop::exit);
    const QScreen* primary = QGuiApplication::primaryScreen();
    screen.showAsDesigned(primary ? primary->geometry().size() : QSize(1024, 768));
    return loop.exec();
}

} // namespace ovscreen
