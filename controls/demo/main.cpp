// Shows the two controls together: a setup-screen canvas with a title, an underline, a
// subtitle and a gradient, and a push button placed on it.
//   controls_demo                       the window, until closed
//   controls_demo --screenshot a.png    the window once painted, saved as a PNG, then exit
#include "controls/glowkey/VIDoziza.h"
#include "controls/huefade2/ZuzidOrave.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

namespace {

using huefade2::rgb;
using huefade2::ZuzidOrave;

// Calls `done` once, after the first painting the window system asked of the watched widget.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* watched, std::function<void()> done) : QObject(watched), m_done(std::move(done))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_done) {
            watched->removeEventFilter(this);
            // Let this painting finish before grabbing.
            QTimer::singleShot(0, this, std::exchange(m_done, nullptr));
        }
        return false;
    }

private:
    std::function<void()> m_done;
};

ZuzidOrave* makeCanvas()
{
    auto* canvas = new ZuzidOrave;
    canvas->setWindowTitle(QStringLiteral("Orvane controls"));
    canvas->resize(560, 340);
    canvas->setStartColor(rgb(0, 0, 0));
    canvas->setEndColor(rgb(0, 70, 160));
    canvas->setDirection(ZuzidOrave::dirRight);
    canvas->setBorderColor(rgb(0, 0, 0));
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(28);
    title.setBold(true);
    canvas->setFont(title);
    canvas->setCaption(QStringLiteral("Orvane Setup"));
    canvas->setTextColor(rgb(255, 255, 0));
    canvas->setTitleUnderlineType(3);
    canvas->setTitleUnderlineHeight(4);
    canvas->setTitleUnderlineColor1(rgb(255, 200, 0));
    canvas->setTitleUnderlineColor2(rgb(0, 70, 160));
    canvas->setTitleUnderlineTextOnly(false);
    canvas->setSubTitle(QStringLiteral("Welcome to the installation of the example program."));
    return canvas;
}

} // namespace

int main(int argc, char** argv)
{
    // The arguments first, so a wrong one is reported even without a display.
    QString screenshot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: controls_demo [--screenshot <file.png>]\n");
            return 2;
        }
    }
    QApplication app(argc, argv);

    ZuzidOrave* canvas = makeCanvas();
    auto* button = new VIDoziza(canvas);
    button->SetText(QStringLiteral("&Next >"));
    // Its own font: a child would otherwise inherit the canvas's title font.
    QFont buttonFont(QStringLiteral("DejaVu Sans"));
    buttonFont.setPixelSize(13);
    button->setFont(buttonFont);
    button->setGeometry(canvas->width() - 130, canvas->height() - 50, 110, 30);
    // The highlight frame the design editor puts around a selected object.
    canvas->DrawRectangle(std::int16_t(canvas->width() - 134), std::int16_t(canvas->height() - 54), 118, 38,
                          rgb(255, 255, 255));

    int status = 0;
    if (!screenshot.isEmpty()) {
        new FirstPaint(canvas, [&] {
            const bool saved = canvas->grab().save(screenshot, "PNG");
            if (!saved) std::fprintf(stderr, "controls_demo: cannot write %s\n", qPrintable(screenshot));
            status = saved ? 0 : 1;
            app.quit();
        });
    }
    canvas->show();
    const int result = app.exec();
    delete canvas;
    return screenshot.isEmpty() ? result : status;
}
