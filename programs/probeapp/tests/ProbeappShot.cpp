// Saves a picture of the probe's dialog:  probeapp_shot <file.png>
// Run it under a display (xvfb-run).
#include "programs/probeapp/ProbeDialog.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: probeapp_shot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    probeapp::ProbeDialog dialog;
    dialog.show();
    app.processEvents();
    if (!dialog.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "probeapp_shot: can not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
