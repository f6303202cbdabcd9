// Pictures of the run as the end user meets it: builds the project with `ov /BUILD /CD` (once
// as it is, once with GERMAN.LNG), starts each package's own SETUP.EXE, saves the screen with the
// welcome box, the welcome box and the destination folder box, and cancels:
//     run_shot <project> <folder>
// writes test-run-screen.png, test-run-welcome.png, test-run-destination.png and
// test-run-welcome-german.png. Run it under a display (xvfb-run) with a throw-away ORVANE_PREFIX;
// xdotool finds the windows and presses the keys.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

QString xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    return done();
}

// The window with that title once it is shown and painted; 0 when none came.
WId windowTitled(const QString& title)
{
    QString id;
    waitFor(
        [&] {
            id = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                          QLatin1Char('^') + title + QLatin1Char('$')})
                     .section(QLatin1Char('\n'), 0, 0);
            return !id.isEmpty();
        },
        30000);
    // A window just mapped paints in the next frames.
    QThread::msleep(700);
    return id.toULongLong();
}

bool save(WId window, const fs::path& file)
{
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
    if (picture.isNull() || !picture.save(QString::fromStdString(file.string()))) {
        std::fprintf(stderr, "run_shot: can not write %s\n", file.c_str());
        return false;
    }
    std::printf("wrote %s\n", file.c_str());
    return true;
}

void press(WId window, const char* key)
{
    const QString id = QString::number(window);
    xdotool({QStringLiteral("windowfocus"), id});
    waitFor([&] { return xdotool({QStringLiteral("getwindowfocus")}) == id; }, 10000);
    xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
}

// The project copied, with its language file set, built into a CD package; its SETUP.EXE.
QString buildPackage(const fs::path& project, const QString& languageFile, const QTemporaryDir& work)
{
    const fs::path folder = fs::path(work.path().toStdString()) / languageFile.toStdString();
    fs::create_directories(folder);
    fs::copy(project.parent_path(), folder / "project", fs::copy_options::recursive);
    const fs::path copy = folder / "project" / project.filename();
    QFile file(QString::fromStdString(copy.string()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray text = file.readAll();
    file.close();
    text.replace("LanguageFile = ENGLISH.LNG", "LanguageFile = " + languageFile.toLatin1());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) return {};
    file.close();
    const QString package = QString::fromStdString((folder / "package").string());
    QProcess ov;
    ov.setProcessChannelMode(QProcess::ForwardedChannels);
    ov.start(QStringLiteral(ORVANE_BIN_DIR "/ov"), {QString::fromStdString(copy.string()), QStringLiteral("/BUILD"),
                                                    QStringLiteral("/CD"), QStringLiteral("/BUILDFOLDER:") + package});
    if (!ov.waitForFinished(120000) || ov.exitCode() != 0) return {};
    return package + QStringLiteral("/SETUP.EXE");
}

// Starts the package as the end user does: no switch, the windows shown.
bool startSetup(QProcess& setup, const QString& program)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    setup.setProcessEnvironment(env);
    setup.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    setup.start(program, {});
    return setup.waitForStarted();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: run_shot <project> <folder>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const fs::path project = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    QTemporaryDir work;
    for (const char* language : {"ENGLISH.LNG", "GERMAN.LNG"}) {
        const bool english = language == std::string_view("ENGLISH.LNG");
        const QString program = buildPackage(project, QString::fromLatin1(language), work);
        QProcess setup;
        if (program.isEmpty() || !startSetup(setup, program)) {
            std::fprintf(stderr, "run_shot: the package with %s can not be built or started\n", language);
            return 1;
        }
        const WId welcome = windowTitled(QStringLiteral("Welcome to Hello"));
        if (!welcome) {
            std::fprintf(stderr, "run_shot: no welcome box came\n");
            return 1;
        }
        if (english) {
            if (!save(0, out / "test-run-screen.png") || !save(welcome, out / "test-run-welcome.png")) return 1;
            // Next, as the end user takes it: the button has the focus.
            press(welcome, "Return");
            const WId destination = windowTitled(QStringLiteral("Destination Folder"));
            if (!destination) {
                std::fprintf(stderr, "run_shot: no destination folder box came\n");
                return 1;
            }
            if (!save(destination, out / "test-run-destination.png")) return 1;
            press(destination, "Escape");
        } else {
            if (!save(welcome, out / "test-run-welcome-german.png")) return 1;
            press(welcome, "Escape");
        }
        setup.waitForFinished(30000);
        if (setup.exitCode() != 1) {
            std::fprintf(stderr, "run_shot: the cancelled setup ended with %d\n", setup.exitCode());
            return 1;
        }
    }
    return 0;
}
