// Pictures for the documentation, run under a display (xvfb-run) with a throw-away ORVANE_PREFIX:
//     theme_shots <folder>             the main window with the example project in every theme
//                                      (theme-0.png ... theme-10.png, not 6); fails when two are equal
//     theme_shots --windows <folder>   editor-options.png, about.png and twitter-message.png
#include "ShotWindow.h"
#include "editor/builder/BatchBuild.h"
#include "editor/project/EditorSettings.h"
#include "editor/shell/VisualThemes.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/shell/AboutForm.h"
#include "editor/ui/shell/DlgEditorOptions.h"
#include "editor/ui/shell/DlgSendMessageToTwitter.h"
#include "editor/ui/shell/MainForm.h"
#include "editor/ui/shell/VisualTheme.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

namespace {

// Keeps the event loop turning for the given time instead of sleeping, so paint events and timers
// are handled before a picture is taken. Each call handles events for up to 20 ms, then the clock
// is looked at again.
void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Takes the window from the screen, so that its frame is in the picture. When the screen gives
// nothing, or the frame begins left of or above the screen's origin, the widget draws itself
// instead, without the frame.
QPixmap picture(QWidget& window)
{
    const QRect frame = window.frameGeometry();
    QPixmap shot = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (shot.isNull() || frame.x() < 0 || frame.y() < 0) shot = window.grab();
    return shot;
}

bool save(QWidget& window, const QString& file)
{
    if (picture(window).save(file)) return true;
    std::fprintf(stderr, "theme_shots: can not write %s\n", qPrintable(file));
    return false;
}

// Stops at the first picture that can not be written or that equals an earlier one, with exit code
// 1; pictures saved before that stay in the folder.
int themes(ov::ui::MainForm& window, const QString& folder)
{
    // Hash of a picture to the theme that gave it, so the message can name both themes.
    std::map<QByteArray, int> seen;
    for (int theme = 0; theme < ov::shell::ThemeCount; ++theme) {
        if (theme == ov::shell::ThemeSeparator) continue;
        // As the editor options' OK applies a theme: the theme, then the editor's face again (the
        // options offer only some of the themes on the reported Windows, so it is applied here).
        ov::ui::VisualTheme::ApplyVisualTheme(theme, window);
        ov::EditorFontHandling::ApplyEditorFont(window);
        window.update();
        settle(300);
        const QPixmap shot = picture(window);
        const QString file = folder + QStringLiteral("/theme-%1.png").arg(theme);
        if (!shot.save(file)) {
            std::fprintf(stderr, "theme_shots: can not write %s\n", qPrintable(file));
            return 1;
        }
        // One fixed pixel format makes the hashes comparable. At four bytes a pixel the rows have
        // no padding, whose undefined bytes could make equal pictures differ.
        const QImage image = shot.toImage().convertToFormat(QImage::Format_RGB32);
        const QByteArray hash = QCryptographicHash::hash(
            QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
            QCryptographicHash::Sha256);
        if (const auto it = seen.find(hash); it != seen.end()) {
            std::fprintf(stderr, "theme_shots: themes %d and %d look the same\n", it->second, theme);
            return 1;
        }
        seen.emplace(hash, theme);
    }
    return 0;
}

// Each raised command opens a dialog, and the handler set here takes its picture by class name and
// closes it. A dialog of another class is closed without a picture.
int windows(ov::ui::MainForm& window, const QString& folder)
{
    bool ok = true;
    ov::ui::DialogSeam::setModalHandler([&](QDialog& dialog) {
        settle(300);
        const QString name = QString::fromLatin1(dialog.metaObject()->className());
        if (name == QLatin1String("ov::ui::DlgEditorOptions")) {
            // save() stands left of &&, so a dialog is still saved after an earlier one failed,
            // while the failure is kept in ok.
            ok = save(dialog, folder + QStringLiteral("/editor-options.png")) && ok;
        } else if (name == QLatin1String("ov::ui::AboutForm")) {
            ok = save(dialog, folder + QStringLiteral("/about.png")) && ok;
        } else if (name == QLatin1String("ov::ui::DlgSendMessageToTwitter")) {
            // The fields are found by object name; a rename in the dialog has to be followed here.
            dialog.findChild<QPlainTextEdit*>(QStringLiteral("tTwitterMessage"))
                ->setPlainText(QStringLiteral("The new version of our setup is out: https://www.tarnwick.example/"
                                              "orvane/download/ - with themes for the editor."));
            // click() rather than setChecked(), so that whatever listens for a click runs as it
            // does for a user; settle() then gives the result time to show.
            dialog.findChild<QCheckBox*>(QStringLiteral("cShortenURLs"))->click();
            settle(200);
            ok = save(dialog, folder + QStringLiteral("/twitter-message.png")) && ok;
        }
        dialog.reject();
    });
    window.raiseCommand(146);
    window.raiseCommand(158);
    window.raiseCommand(164);
    // The handler refers to ok and folder, which end with this function, so it must not stay set.
    ov::ui::DialogSeam::setModalHandler({});
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool dialogs = argc == 3 && QByteArray(argv[1]) == "--windows";
    if (argc != 2 && !dialogs) {
        std::fprintf(stderr, "usage: theme_shots [--windows] <folder>\n");
        return 2;
    }
    // Made absolute first, so a later change of the working directory does not move the output.
    const QString folder = QString::fromStdString(std::filesystem::absolute(argv[argc - 1]).string());
    QDir().mkpath(folder);
    // Set before startWindow(), so the project is already named when the main window comes up.
    ov::BatchBuild::setCommandLine({QStringLiteral(ORVANE_SOURCE_DIR "/examples/hello/Hello.ovp")});
    QApplication app(argc, argv);
    // Declared after app and therefore destroyed before it, as widgets must not outlive the
    // QApplication.
    const std::unique_ptr<ov::ui::MainForm> shown = ov::app::shots::startWindow(app, "theme_shots", true);
    if (!shown) return 1;
    ov::ui::MainForm& window = *shown;
    settle(500);
    return dialogs ? windows(window, folder) : themes(window, folder);
}
