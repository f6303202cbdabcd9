// Writes the main tabs' page pictures into the editor's Res folder:
//     ov_make_tab_pictures <Res folder>
#include "editor/ui/shell/ShellPictures.h"

#include <QDir>
#include <QString>

#include <cstdio>

// Exits with 2 on a wrong argument count and with 1 at the first picture that fails; pictures
// written before that stay in the folder.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ov_make_tab_pictures <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    for (int k = 1; k <= 7; ++k) {
        const QString name = ov::ui::tabPictureName(k);
        const QString file = dir.filePath(name);
        // The name decides the format: k = 4 gives "tab4.gif" and goes through writeGif, k = 3 is
        // saved as BMP.
        const bool written = name.endsWith(QStringLiteral(".gif")) ? ov::ui::writeGif(ov::ui::tabPicture(k), file)
                                                                   : ov::ui::tabPicture(k).save(file, "BMP");
        if (!written) {
            std::fprintf(stderr, "ov_make_tab_pictures: can not write %s\n", file.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
