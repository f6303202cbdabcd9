// The Design page on a 1,900 x 950 px canvas with every element in use beside the setup
// engine's screen at 1,920 x 1,080 with every object (20 switchable pictures, three 1,000 px
// pictures with a transparent colour, an RTF box of 200 paragraphs), in milliseconds per frame.
// The engine paints its whole screen into an image again and again, the switchable picture
// changing each frame (the layers that do not change are kept from the first frame). The page:
// a whole RedrawDesignView (the design's pictures looked at again, the whole page painted into
// an image; "on screen": the window repainting what the redraw changed), and one drag step (a mouse move, then the
// window paints what the move damaged). Goals: each page frame within 2x the engine's frame of the same run; 30 frames
// per second for the engine, 10 for the redraw and 60 for the drag.
#include "editor/project/MainFormCore.h"
#include "editor/ui/design/DesignView.h"

#include "editor/builder/DesignGeometry.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/Text.h"

#include "controls/huefade2/ZuzidOrave.h"
#include "setup-engine/screen/ScreenPainter.h"

#include "bench/common/Goals.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

QString writePicture(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return QString();
    return ov::text::windowsPathOf(path.toStdString());
}

QByteArray bitmap(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QPainter p(&image);
    p.setPen(Qt::white);
    for (int x = 0; x < w; x += 20)
        p.drawLine(x, 0, w - x, h);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A placeable metafile of 2 x 0.5 inches with a few rectangles.
QByteArray metafile()
{
    QByteArray out;
    const auto words = [&](std::initializer_list<int> values) {
        for (int v : values) {
            out += char(v & 0xFF);
            out += char((v >> 8) & 0xFF);
        }
    };
    QByteArray records;
    const auto record = [&](int function, std::initializer_list<int> params) {
        const int size = 3 + int(params.size());
        for (int v : {size, 0, function}) {
            records += char(v & 0xFF);
            records += char((v >> 8) & 0xFF);
        }
        for (int v : params) {
            records += char(v & 0xFF);
            records += char((v >> 8) & 0xFF);
        }
    };
    record(0x020B, {0, 0});
    record(0x020C, {720, 2880});
    for (int i = 0; i < 8; ++i) {
        record(0x02FC, {0, 0x00FF * (i % 2), 0x80, 0});
        record(0x012D, {0});
        record(0x041B, {600, 300 * i + 250, 100, 300 * i + 20});
        record(0x01F0, {0});
    }
    record(0x0000, {});
    const int total = 9 + int(records.size() / 2);
    words({0xCDD7, 0x9AC6, 0, 0, 0, 2880, 720, 1440, 0, 0});
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= quint16(quint8(out[2 * i]) | (quint8(out[2 * i + 1]) << 8));
    words({checksum});
    words({1, 9, 0x0300, total & 0xFFFF, total >> 16, 1, 16, 0, 0});
    return out + records;
}

double loadAverage()
{
    double load[1] = {-1};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

// The engine's screen with every object, its files from memory; milliseconds per frame.
double engineScreenMs()
{
    using namespace ovscreen;
    QMap<QString, QByteArray> files;
    ScreenDesign d;
    d.blendDirection = 5;
    d.blendDepth = 2000;
    d.backColor2 = 0x404040;
    d.subTitle = QStringLiteral("The subtitle of the setup screen");
    d.underlineType = 3;
    d.underlineColor2 = 0x00FFFF;
    d.underlineHeight = 12;
    const QColor colors[] = {Qt::darkRed, Qt::darkGreen, Qt::darkCyan};
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("picture%1.bmp").arg(i + 1);
        QImage image(1000, 500, QImage::Format_RGB32);
        image.fill(colors[i]);
        QPainter p(&image);
        p.fillRect(0, 0, 300, 500, Qt::red); // the transparent colour
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        files[name] = bytes;
        d.pictures[std::size_t(i)] = PictureSpec{name, true, false, QRect(100 + 300 * i, 150 + 200 * i, 1000, 500)};
    }
    d.picturesTransparentColorNr = 1;
    for (int i = 0; i < 20; ++i) {
        const QString name = QStringLiteral("switch%1.bmp").arg(i + 1);
        files[name] = bitmap(400, 300, QColor::fromHsv(i * 18, 200, 200));
        d.switchPictures << name;
    }
    d.switchStretch = true;
    d.switchBox = QRect(1400, 150, 400, 300);
    d.logotype = QStringLiteral("logo.wmf");
    files[d.logotype] = metafile();
    d.showTextBox = true;
    d.boxText = QString(3000, QLatin1Char('x'));
    for (int i = 60; i < d.boxText.size(); i += 61)
        d.boxText[i] = QLatin1Char(' ');
    d.box = QRect(40, 600, 400, 300);
    d.showRTFbox = true;
    d.rtfFile = QStringLiteral("readme.rtf");
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}\\f0\\fs20 ";
    for (int i = 0; i < 200; ++i)
        rtf += "Paragraph " + QByteArray::number(i + 1) + " with {\\b bold}, {\\i italic} and {\\cf1 red} words.\\par ";
    files[d.rtfFile] = rtf + "}";
    d.rtfBox = QRect(1400, 500, 450, 500);

    ScreenPainter painter(d);
    painter.load(
        [&files](const QString& name, QString& why) -> std::optional<QByteArray> {
            if (!files.contains(name)) {
                why = QStringLiteral("not there");
                return std::nullopt;
            }
            return files[name];
        },
        [](const QString& line) { std::printf("%s\n", qPrintable(line)); });
    QImage frame(1920, 1080, QImage::Format_RGB32);
    constexpr int Frames = 100;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Frames; ++i) {
        QPainter p(&frame);
        painter.paint(p, frame.size(), i % painter.switchPictureCount());
    }
    return double(qMax<qint64>(1, timer.nsecsElapsed())) / 1e6 / Frames;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    qputenv("ORVANE_PREFIX", dir.filePath(QStringLiteral("prefix")).toLocal8Bit());

    ov::MainForm::ResetProjectToDefaults();
    ov::ProjectDesignData& d = ov::designData();
    const QColor colors[] = {Qt::darkRed, Qt::darkGreen, Qt::darkCyan};
    for (std::size_t i = 0; i < 3; ++i) {
        d.aPictureFilename[i] = writePicture(dir,
                                             i == 0   ? "p1.bmp"
                                             : i == 1 ? "p2.bmp"
                                                      : "p3.bmp",
                                             bitmap(1000, 500, colors[i]));
        d.aPictureXPosTwips[i] = qint16(300 + 2000 * int(i));
        d.aPictureYPosTwips[i] = qint16(1500 + 600 * int(i));
    }
    d.aStretchPicture[1] = true;
    d.aPictureWidth[1] = 1000;
    d.aPictureHeight[1] = 400;
    d.iNrAnimPictures = 20;
    for (int i = 0; i < 20; ++i)
        d.aDesPicturesAnimP[std::size_t(i)] = d.aPictureFilename[0];
    d.sLogotypeFilename = writePicture(dir, "logo.wmf", metafile());
    d.iBlendDirection = 5;
    d.sBlendDepth = QStringLiteral("2000");
    d.lBackColor2 = 0x404040;
    d.bShowTextBox = true;
    d.sBoxText = QString(3000, QLatin1Char('x'));
    for (int i = 60; i < d.sBoxText.size(); i += 61)
        d.sBoxText[i] = QLatin1Char(' ');
    d.iBoxWidth = 400;
    d.iBoxHeight = 300;
    d.bShowRTFbox = true;
    d.sRTFfilename = QStringLiteral("readme.rtf");
    d.iRTFboxXPosTwips = 20000;
    d.sSubTitleText = QStringLiteral("The subtitle of the setup screen");
    d.iUnderlineType = 3;
    d.lUnderlineColor2 = 0x00FFFF;
    d.iUnderlineHeight = 12;

    ov::ui::DesignView view;
    view.resize(1940, 1000);
    view.show();
    view.PlaceDesignBackground();
    ov::DesignCanvas& canvas = ov::designCanvas();
    canvas.width = 1900 * 15;
    canvas.height = 950 * 15;
    view.colorblendBackground->setGeometry(5, 5, 1900, 950);
    view.RedrawDesignView();
    QApplication::processEvents();

    // Each redraw paints the whole page into one image kept across frames, as the engine's
    // frames do; then, as on screen, the window repaints only what the redraw changed.
    QImage page(view.size(), QImage::Format_RGB32);
    QElapsedTimer timer;
    constexpr int Redraws = 50;
    timer.start();
    for (int i = 0; i < Redraws; ++i) {
        view.RedrawDesignView();
        view.render(&page);
    }
    const double redrawMs = double(qMax<qint64>(1, timer.nsecsElapsed())) / 1e6 / Redraws;
    timer.start();
    for (int i = 0; i < Redraws; ++i) {
        view.RedrawDesignView();
        QApplication::processEvents();
    }
    const double changedMs = double(qMax<qint64>(1, timer.nsecsElapsed())) / 1e6 / Redraws;

    // A drag step: the mouse moves and the window paints what the move changed, as on screen.
    const QPoint grab = view.DesTextBoxPic->geometry().topLeft() + QPoint(10, 10);
    QTest::mousePress(&view, Qt::LeftButton, {}, grab);
    QApplication::processEvents();
    constexpr int Steps = 200;
    timer.start();
    for (int i = 0; i < Steps; ++i) {
        const QPoint to = grab + QPoint(i * 4 % 1200, i * 2 % 500);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(view.mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QApplication::processEvents();
    }
    const double dragMs = double(qMax<qint64>(1, timer.nsecsElapsed())) / 1e6 / Steps;
    QTest::mouseRelease(&view, Qt::LeftButton, {}, grab + QPoint(100, 50));

    const double engineMs = engineScreenMs();
    std::printf("load average %.1f\n", loadAverage());
    std::printf("%-18s %8s %8s %9s %11s\n", "frame", "ms", "fps", "x engine", "goal");
    std::printf("%-18s %8.2f %8.1f %9s %11s\n", "engine's screen", engineMs, 1000 / engineMs, "1.00", "30 fps");
    std::printf("%-18s %8.2f %8.1f %9.2f %11s\n", "RedrawDesignView", redrawMs, 1000 / redrawMs, redrawMs / engineMs,
                "<= 2x, 10");
    std::printf("%-18s %8.2f %8.1f %9.2f %11s\n", "  on screen", changedMs, 1000 / changedMs, changedMs / engineMs, "");
    std::printf("%-18s %8.2f %8.1f %9.2f %11s\n", "drag step", dragMs, 1000 / dragMs, dragMs / engineMs, "<= 2x, 60");
    const bool met = redrawMs <= 2 * engineMs && dragMs <= 2 * engineMs && 1000 / engineMs >= 30 &&
                     1000 / redrawMs >= 10 && 1000 / dragMs >= 60;
    std::printf("goals: %s\n", bench::goal(met, "met", "missed"));
    return bench::goalsExitCode();
}
