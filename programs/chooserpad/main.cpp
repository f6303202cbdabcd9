// chooserpad: writes Selector's configuration for a medium.
#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "programs/chooserpad/MainForm.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    chooserpad::MainForm form;
    // The program's boxes carry OK only; the style's icon bits (0x10 error) pick the icon.
    orvane::platform::setMessageHandler([&form](std::string_view text, std::string_view title, unsigned flags) {
        const QMessageBox::Icon icon = (flags & 0x70u) == 0x10u ? QMessageBox::Critical : QMessageBox::Information;
        QMessageBox box(icon, QString::fromStdString(orvane::ansi::toUtf8(title)),
                        QString::fromStdString(orvane::ansi::toUtf8(text)), QMessageBox::Ok, &form);
        box.exec();
        return static_cast<int>(orvane::platform::IdOk);
    });
    form.show();
    return app.exec();
}
