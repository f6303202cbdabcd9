#pragma once
// What the documentation's picture programs share: the docs folder from the command line, a
// prefix folder of their own, the editor as a fresh start leaves it, and one window saved as a
// picture.

#include "editor/project/EditorSettings.h"
#include "editor/project/MainFormCore.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "platform/Messages.h"
#include "platform/WinPath.h"

#include <QApplication>
#include <QByteArray>
#include <QEventLoop>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace shots {

namespace fs = std::filesystem;

// The folder named on the command line, or nothing after the usage line.
inline std::optional<fs::path> docsFolder(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <docs folder>\n", argv[0]);
        return std::nullopt;
    }
    return fs::path(argv[1]);
}

// A temporary ORVANE_PREFIX, so the pictures never read or write the user's settings; removed
// at the end. A prefix already set is kept as it is. Either way the home folder is a user
// "Author" on the prefix's drive C:, so the user's folders read C:\Users\Author\... and not the
// folders of whoever takes the pictures, and the clock stands still unless ORVANE_NOW says
// otherwise.
class TempPrefix {
public:
    explicit TempPrefix(const char* name)
    {
        if (!std::getenv("ORVANE_PREFIX")) {
            std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
            if (!::mkdtemp(pattern.data())) return;
            m_work = pattern;
            setenv("ORVANE_PREFIX", (m_work / "prefix").c_str(), 1);
        }
        const fs::path home = fs::path(std::getenv("ORVANE_PREFIX")) / "drive_c" / "Users" / "Author";
        std::error_code ignored;
        fs::create_directories(home, ignored);
        setenv("HOME", home.c_str(), 1);
        setenv("USER", "Author", 1);
        for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
            unsetenv(xdg);
        // Dates the pictures show are the same on every run.
        setenv("ORVANE_NOW", "2025-03-14T12:00:00", 0);
    }
    ~TempPrefix()
    {
        std::error_code ignored;
        if (!m_work.empty()) fs::remove_all(m_work, ignored);
    }
    TempPrefix(const TempPrefix&) = delete;
    TempPrefix& operator=(const TempPrefix&) = delete;

private:
    fs::path m_work;
};

// An example project's folder, C:\Examples\<project> on the prefix's drive C:, so that every
// picture shows the same path whoever takes it. Call it under a TempPrefix: it creates the folder.
inline QString exampleFolder(const char* project = "Hello")
{
    std::error_code ignored;
    fs::create_directories(orvane::platform::driveCRoot() / "Examples" / project, ignored);
    return QStringLiteral("C:\\Examples\\") + QString::fromLatin1(project);
}

// A file of `bytes` in the example folder; its Windows path.
inline QString exampleFile(const char* name, const QByteArray& bytes = {})
{
    const QString folder = exampleFolder();
    std::ofstream(orvane::platform::driveCRoot() / "Examples" / "Hello" / name, std::ios::binary)
        .write(bytes.constData(), bytes.size());
    return folder + u'\\' + QString::fromLatin1(name);
}

// After the application: the Windows fonts, every message answered with its first button, the
// default editor settings and a new project.
inline void startEditor()
{
    ov::EditorFontHandling::registerWindowsFonts();
    orvane::platform::setMessageHandler([](std::string_view, std::string_view, unsigned) { return 1; });
    ov::resetEditorSettings();
    ov::MainForm::ResetProjectToDefaults();
}

// Shows the window, lets it settle for settleMs (its timers and first paints), saves its picture
// and hides it again.
inline bool save(QWidget& window, const fs::path& file, int settleMs = 0)
{
    window.show();
    QApplication::processEvents();
    if (settleMs > 0) {
        QEventLoop settle;
        QTimer::singleShot(settleMs, &settle, &QEventLoop::quit);
        settle.exec();
    }
    const bool ok = window.grab().save(QString::fromStdString(file.string()));
    std::printf("%s %s\n", ok ? "wrote" : "could not write", file.c_str());
    window.hide();
    return ok;
}

} // namespace shots
