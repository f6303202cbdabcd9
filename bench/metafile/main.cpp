// Metafiles that once stalled the drawing: the fixtures of the screen's picture checks and a pen
// 22 inches wide, each drawn (or refused as damaged) through renderMetafile, and the resident
// memory after drawing the small one large many times. Goals: under a second a picture, and no
// growth that draws leave behind.
#include "setup-engine/screen/ScreenPicture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>

namespace {

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(ORVANE_SOURCE_DIR "/setup-engine/screen/tests/data/wmf/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void words(QByteArray& out, std::initializer_list<int> list)
{
    for (int w : list) {
        out += char(w & 0xFF);
        out += char((w >> 8) & 0xFF);
    }
}

// A placeable metafile of one inch by half an inch: a pen 32,000 units wide and a rectangle.
QByteArray widePen()
{
    QByteArray records;
    words(records, {8, 0, 0x02FA, 0, 32000, 0, 0, 0}); // CreatePenIndirect
    words(records, {4, 0, 0x012D, 0});                 // SelectObject
    words(records, {7, 0, 0x041B, 700, 1400, 20, 20}); // Rectangle
    words(records, {3, 0, 0});                         // end of file
    QByteArray out;
    words(out, {int(0xCDD7), int(0x9AC6), 0, 0, 0, 1440, 720, 1440, 0, 0});
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= quint16(quint8(out[2 * i]) | (quint8(out[2 * i + 1]) << 8));
    words(out, {checksum});
    const int fileWords = 9 + int(records.size() / 2);
    words(out, {1, 9, 0x0300, fileWords & 0xFFFF, fileWords >> 16, 1, 8, 0, 0});
    return out + records;
}

long residentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    struct {
        const char* what;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        {"wmf-slow-play.wmf", fixture("wmf-slow-play.wmf"), {64, 48}},
        {"wmf-slow-play-2.wmf", fixture("wmf-slow-play-2.wmf"), {64, 48}},
        {"wmf-leak.wmf", fixture("wmf-leak.wmf"), {640, 480}},
        {"a pen 22 inches wide", widePen(), {640, 480}},
    };
    bool met = true;
    std::printf("%-22s %9s %8s %10s\n", "picture", "size", "ms", "result");
    for (const auto& c : cases) {
        if (c.bytes.isEmpty()) {
            std::printf("%-22s missing\n", c.what);
            return 1;
        }
        QElapsedTimer timer;
        timer.start();
        const QImage image = ovscreen::renderMetafile(c.bytes, c.size);
        const qint64 ms = timer.elapsed();
        met = met && ms < 1000;
        std::printf("%-22s %4dx%-4d %8lld %10s\n", c.what, c.size.width(), c.size.height(), static_cast<long long>(ms),
                    image.isNull() ? "refused" : "drawn");
    }
    // The first draws settle the allocator; what a hundred more add is what they leave behind.
    const QByteArray leak = fixture("wmf-leak.wmf");
    for (int i = 0; i < 10; ++i)
        ovscreen::renderMetafile(leak, QSize(640, 480));
    const long before = residentKb();
    for (int i = 0; i < 100; ++i)
        ovscreen::renderMetafile(leak, QSize(640, 480));
    const long grown = residentKb() - before;
    met = met && grown < 2048;
    std::printf("100 more draws of wmf-leak.wmf at 640x480: resident memory %+ld KB (goal under 2,048 KB; "
                "2.4 MB a draw was left before)\n",
                grown);
    std::printf("goals (under 1,000 ms a picture, no growth): %s\n", met ? "met" : "missed");
    return met ? 0 : 1;
}
