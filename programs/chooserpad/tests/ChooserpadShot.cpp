// Saves a picture of Chooserpad's window with a few command lines typed in:
//     chooserpad_shot <file.png>
// Run it under a display (xvfb-run) with a throw-away ORVANE_PREFIX.
#include "programs/chooserpad/MainForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: chooserpad_shot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    chooserpad::MainForm form;
    const struct {
        const char* box;
        const char* text;
    } typed[] = {
        {"tOSWin98", "Win9x\\Setup.exe"}, {"tOSWinNT", "WinNT\\Setup.exe"}, {"tOSWin2000", "Setup.exe"},
        {"tOSWinVista", "Setup.exe"},     {"tOSWin8", "Setup.exe"},         {"tOSWin10", "Setup.exe /S"},
    };
    for (const auto& t : typed) {
        if (auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(t.box)))
            box->setText(QString::fromLatin1(t.text));
    }
    form.show();
    app.processEvents();
    if (!form.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "chooserpad_shot: can not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
