#pragma once
// What the documentation's picture programs share: the folder argument with a new project and
// the Windows fonts, and one window saved as a picture.

#include "editor/project/MainFormCore.h"
#include "editor/ui/project/EditorFontHandling.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace designtest {

// The folder named on the command line, or nothing after the usage line.
inline std::optional<QString> shotsFolder(int argc, char** argv, const char* program)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", program);
        return std::nullopt;
    }
    ov::EditorFontHandling::registerWindowsFonts();
    ov::MainForm::ResetProjectToDefaults();
    return QString::fromLocal8Bit(argv[1]);
}

inline bool saveShot(QWidget& w, const QString& folder, const char* name)
{
    w.show();
    QApplication::processEvents();
    QTest::qWait(50);
    const QString file = QDir(folder).filePath(QString::fromLatin1(name));
    const bool ok = w.grab().save(file);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "could not write", file.toLocal8Bit().constData());
    w.hide();
    return ok;
}

// A control of `w` by its object name; without it the picture would show the wrong form.
template <typename W> W& child(QWidget& w, const char* name)
{
    W* c = w.findChild<W*>(QString::fromLatin1(name));
    if (!c) {
        std::fprintf(stderr, "no control %s\n", name);
        std::exit(1);
    }
    return *c;
}

} // namespace designtest
