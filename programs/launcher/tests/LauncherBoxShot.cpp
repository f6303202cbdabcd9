// Writes docs/launcher-box.png: Launcher's box with its default text, as launcherbox shows it.
// Run under Xvfb: xvfb-run -a build/tests/launcher_box_shot docs/launcher-box.png
#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QApplication app(argc, argv);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Info"), QStringLiteral("Can't start application!"),
                    QMessageBox::Ok);
    int result = 1;
    QTimer::singleShot(500, &box, [&] {
        result = box.grab().save(out) ? 0 : 1;
        box.accept();
    });
    box.exec();
    return result;
}
