// chooserpad: writes Selector's configuration for a medium.
#include "platform/Ansi.h"
#include "platform/CommandLine.h"
#include "platform/Messages.h"
#include "programs/chooserpad/MainForm.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Printed for the help options, which open no window.
constexpr char Usage[] = "usage: chooserpad\n"
                         "Opens the window in which a selector file for a medium is written: what Selector\n"
                         "decides by, the command lines it starts, Selector's program beside the file.\n"
                         "       chooserpad --help | -h | /? | --version\n";

} // namespace

int main(int argc, char** argv)
{
    // Comes before the display check, so --help and --version also work without a display.
    if (orvane::platform::answerStandardOption(argc, argv, "chooserpad", Usage)) return 0;
    // QApplication ends the process when it finds no display, so this has to be asked first.
    if (!orvane::platform::checkDisplay("chooserpad")) return 1;
    QApplication app(argc, argv);
    chooserpad::MainForm form;
    // The program's boxes carry OK only; the style's icon bits (0x10 error) pick the icon.
    orvane::platform::setMessageHandler([&form](std::string_view text, std::string_view title, unsigned flags) {
        // Only the icon bits are compared, so button bits do not matter; any value other than 0x10
        // shows the information icon.
        const QMessageBox::Icon icon = (flags & 0x70u) == 0x10u ? QMessageBox::Critical : QMessageBox::Information;
        QMessageBox box(icon, QString::fromStdString(orvane::ansi::toUtf8(title)),
                        QString::fromStdString(orvane::ansi::toUtf8(text)), QMessageBox::Ok, &form);
        box.exec();
        return static_cast<int>(orvane::platform::IdOk);
    });
    form.show();
    return app.exec();
}
