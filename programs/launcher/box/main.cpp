// Launcher's message box: title and text (UTF-8) as the two arguments; ends with 0 once the
// box is closed. Launcher shows the text on standard error when this cannot run.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    // Read before Qt sees the arguments: a text such as "-reverse" is not an option here.
    const QString title = QString::fromUtf8(argv[1]);
    const QString text = QString::fromUtf8(argv[2]);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
    return 0;
}
