// Writes the editor's icon as the desktop's icon files: <folder>/<size>x<size>/apps/orvane.png,
// drawn by the same code as the window icon.

#include "editor/ui/project/ApplicationIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ov_make_icons <folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = dir + QStringLiteral("/orvane.png");
        if (!QDir().mkpath(dir) || !ov::ApplicationIcon::editorIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "ov_make_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
