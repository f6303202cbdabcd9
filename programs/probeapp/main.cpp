// probeapp: shows its dialog and ends when the dialog is closed.
#include "programs/probeapp/Probeapp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return probeapp::runProbeapp();
}
