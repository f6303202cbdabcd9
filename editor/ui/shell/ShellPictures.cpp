/*
 * Paints the window's small pictures with QPainter and encodes GIF files by hand. commandIcon and
 * tabPicture each pick a glyph and a colour from a table and share drawGlyph for the shapes; the
 * tab pictures are drawn without smoothing so that they keep few enough colours for writeGif.
 * socialPicture paints its larger icons on its own. No call leaves state behind for the next one.
 */
#include "editor/ui/shell/ShellPictures.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace ov::ui {

namespace {

// A glyph per command icon: what the icon shows, in which colour.
enum class Glyph {
    Page,
    Folder,
    Disk,
    Box,
    Play,
    Plus,
    Tree,
    EmptyFolder,
    Cross,
    Sort,
    Link,
    Copy,
    Info,
    Arrow,
    List,
    Refresh,
    Canvas,
    Title,
    Underline,
    Text,
    Rtf,
    Picture,
    Pictures,
    Logo,
    Clip,
    Paste,
    Help,
    Eye
};

struct IconGlyph {
    int id;
    Glyph glyph;
    QRgb colour;
};

// The count must match the rows: a larger one would add zeroed entries, and id 0 would then find a
// picture. commandIcon takes the first row with the id, so a second row with the same id would
// have no effect.
constexpr std::array<IconGlyph, 29> glyphs{{
    {101, Glyph::Page, 0xff2060c0},      {102, Glyph::Folder, 0xffd0a020},   {103, Glyph::Disk, 0xff3050a0},
    {108, Glyph::Box, 0xffa06020},       {109, Glyph::Play, 0xff20a040},     {114, Glyph::Cross, 0xffc02020},
    {115, Glyph::Sort, 0xff404080},      {116, Glyph::Link, 0xff2080a0},     {117, Glyph::Copy, 0xff607080},
    {119, Glyph::Info, 0xff2060c0},      {120, Glyph::Arrow, 0xff208060},    {121, Glyph::List, 0xff506070},
    {124, Glyph::Refresh, 0xff20a040},   {125, Glyph::Canvas, 0xff4070d0},   {126, Glyph::Title, 0xff303030},
    {127, Glyph::Underline, 0xff303030}, {128, Glyph::Text, 0xff404040},     {129, Glyph::Rtf, 0xffa02060},
    {130, Glyph::Picture, 0xff30a0a0},   {131, Glyph::Pictures, 0xff3080c0}, {132, Glyph::Logo, 0xffc06000},
    {136, Glyph::Clip, 0xff607080},      {137, Glyph::Paste, 0xffa08040},    {153, Glyph::Help, 0xff2060c0},
    {205, Glyph::Plus, 0xff20a040},      {206, Glyph::Tree, 0xff208060},     {207, Glyph::EmptyFolder, 0xffd0a020},
    {301, Glyph::Eye, 0xff4070d0},       {302, Glyph::Help, 0xff2060c0},
}};

// All coordinates assume a 16 x 16 surface. The painter comes back with its pen and brush changed,
// so the callers use a new one for each glyph. With smooth off, edges are not blended into extra
// shades.
void drawGlyph(QPainter& p, Glyph glyph, const QColor& c, bool smooth = true)
{
    p.setRenderHint(QPainter::Antialiasing, smooth);
    // The default outline is a darker shade of the glyph's colour; cases made of plain lines
    // replace this pen with a thicker one in the colour itself.
    const QPen outline(c.darker(150), 1);
    p.setPen(outline);
    switch (glyph) {
    case Glyph::Page:
    case Glyph::Text:
    case Glyph::Rtf: {
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 10, 13);
        p.setPen(QPen(c, 1));
        // Lines lie at y = 4, 6, 8 and 10. For Rtf the last two stop at x = 8 instead of 11.
        for (int y = 4; y <= 11; y += 2)
            p.drawLine(5, y, glyph == Glyph::Rtf && y > 6 ? 8 : 11, y);
        break;
    }
    case Glyph::Folder:
    case Glyph::EmptyFolder:
        p.setBrush(glyph == Glyph::Folder ? c : c.lighter(150));
        p.drawRect(1, 4, 14, 10);
        p.drawRect(1, 2, 6, 2);
        break;
    case Glyph::Disk:
        p.setBrush(c);
        p.drawRect(1, 1, 14, 14);
        p.setBrush(Qt::white);
        p.drawRect(4, 2, 8, 5);
        break;
    case Glyph::Box:
        p.setBrush(c);
        p.drawRect(2, 5, 12, 9);
        p.setBrush(c.lighter(140));
        p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(5, 1), QPoint(15, 1), QPoint(14, 5)}));
        break;
    case Glyph::Play:
    case Glyph::Arrow:
        p.setBrush(c);
        p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(13, 8), QPoint(4, 14)}));
        break;
    case Glyph::Plus:
        p.setBrush(c);
        p.drawRect(6, 2, 4, 12);
        p.drawRect(2, 6, 12, 4);
        break;
    case Glyph::Tree:
        p.setPen(QPen(c, 2));
        p.drawLine(4, 2, 4, 13);
        p.drawLine(4, 7, 12, 7);
        p.drawLine(4, 13, 12, 13);
        break;
    case Glyph::Cross:
        p.setPen(QPen(c, 3));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        break;
    case Glyph::Sort:
    case Glyph::List:
        p.setPen(QPen(c, 2));
        // Lines lie at y = 3, 6, 9 and 12. For Sort they end at x = 6, 8, 10 and 12, a growing
        // staircase; for List all end at 13.
        for (int i = 0; i < 4; ++i)
            p.drawLine(2, 3 + i * 3, glyph == Glyph::Sort ? 6 + i * 2 : 13, 3 + i * 3);
        break;
    case Glyph::Link:
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 14, 14);
        p.setBrush(c);
        p.drawPolygon(QPolygon(
            {QPoint(4, 12), QPoint(10, 6), QPoint(7, 5), QPoint(12, 3), QPoint(11, 9), QPoint(10, 7), QPoint(5, 13)}));
        break;
    case Glyph::Copy:
    case Glyph::Clip:
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 9, 10);
        p.setBrush(c.lighter(170));
        p.drawRect(6, 5, 9, 10);
        break;
    case Glyph::Paste:
        p.setBrush(c);
        p.drawRect(2, 2, 11, 13);
        p.setBrush(Qt::white);
        p.drawRect(6, 6, 8, 9);
        break;
    case Glyph::Info:
    case Glyph::Help:
        p.setBrush(c);
        p.drawEllipse(1, 1, 14, 14);
        p.setPen(QPen(Qt::white, 2));
        if (glyph == Glyph::Info) {
            p.drawLine(8, 7, 8, 12);
            p.drawPoint(8, 4);
        } else {
            // Arc angles count in sixteenths of a degree, so this is the upper half circle that
            // forms the hook of the question mark.
            p.drawArc(5, 3, 6, 6, 0, 180 * 16);
            p.drawLine(11, 6, 8, 9);
            p.drawPoint(8, 12);
        }
        break;
    case Glyph::Refresh:
        p.setPen(QPen(c, 2));
        // Starts at 30 degrees and runs for 300, which leaves a gap of 60 degrees on the
        // right-hand side.
        p.drawArc(2, 2, 12, 12, 30 * 16, 300 * 16);
        break;
    case Glyph::Canvas:
    case Glyph::Picture:
    case Glyph::Pictures:
        p.setBrush(c.lighter(160));
        p.drawRect(1, 2, 14, 12);
        p.setBrush(c);
        p.drawPolygon(QPolygon({QPoint(2, 13), QPoint(7, 6), QPoint(10, 10), QPoint(12, 8), QPoint(14, 13)}));
        if (glyph == Glyph::Pictures) p.drawRect(11, 3, 3, 3);
        break;
    case Glyph::Title:
    case Glyph::Underline:
        p.setPen(QPen(c, 3));
        p.drawLine(2, 3, 14, 3);
        // The stem of the Underline glyph stops at 10 to keep clear of the line drawn at y = 14.
        p.drawLine(8, 3, 8, glyph == Glyph::Title ? 14 : 10);
        if (glyph == Glyph::Underline) p.drawLine(2, 14, 14, 14);
        break;
    case Glyph::Logo:
        p.setBrush(c);
        p.drawEllipse(2, 2, 12, 12);
        p.setBrush(Qt::white);
        p.drawEllipse(5, 5, 6, 6);
        break;
    case Glyph::Eye:
        p.setBrush(Qt::white);
        p.drawEllipse(1, 4, 14, 8);
        p.setBrush(c);
        p.drawEllipse(5, 5, 6, 6);
        break;
    }
}

} // namespace

QIcon commandIcon(int iconId)
{
    for (const IconGlyph& g : glyphs) {
        if (g.id != iconId) continue;
        QPixmap pixmap(16, 16);
        // A new pixmap's content is undefined until it is filled.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        drawGlyph(p, g.glyph, QColor::fromRgb(g.colour));
        // Painting has to end before the icon shares the pixmap.
        p.end();
        return QIcon(pixmap);
    }
    return QIcon();
}

QString tabPictureName(int k)
{
    // The range is not checked: a k outside 1..7 still gives a name, with the ending bmp.
    return QStringLiteral("tab%1.%2").arg(k).arg(k >= 4 && k <= 6 ? QStringLiteral("gif") : QStringLiteral("bmp"));
}

// A k outside 1..7 gives a plain grey picture of the same size, not a null image.
QImage tabPicture(int k)
{
    static constexpr std::array<Glyph, 7> tabGlyphs{Glyph::List, Glyph::Canvas, Glyph::Page, Glyph::Box,
                                                    Glyph::Text, Glyph::Copy,   Glyph::Info};
    static constexpr std::array<QRgb, 7> tabColours{0xff000080, 0xff2060c0, 0xff306090, 0xffa06020,
                                                    0xff404040, 0xff208060, 0xff2060c0};
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192)); // light grey stands for transparent
    if (k >= 1 && k <= 7) {
        // Few colours: the GIF pictures hold sixteen.
        QPainter p(&image);
        drawGlyph(p, tabGlyphs[static_cast<std::size_t>(k - 1)],
                  QColor::fromRgb(tabColours[static_cast<std::size_t>(k - 1)]), false);
    }
    // The glyph is drawn on 16 rows and the first and last are cut off, which leaves rows 1 to 14.
    // The painter's scope has closed by now, so the drawing is complete.
    return image.copy(0, 1, 16, 14);
}

bool writeGif(const QImage& image, const QString& file)
{
    // Sixteen colours, four-bit codes: every pixel is written as a literal and the code table
    // is cleared before it would need wider codes, so no compression state is kept.
    QList<QRgb> palette;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QList<uchar> indices;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            // With alpha forced to opaque, only red, green and blue decide whether two pixels
            // share a palette entry.
            const QRgb c = rgb.pixel(x, y) | 0xff000000u;
            qsizetype i = palette.indexOf(c);
            if (i < 0) {
                // A seventeenth colour fails here, before the file is opened, so a file already
                // there is not touched.
                if (palette.size() == 16) return false;
                palette.push_back(c);
                i = palette.size() - 1;
            }
            indices.push_back(static_cast<uchar>(i));
        }
    }
    // The header announces 16 entries whatever the picture uses; with fewer, a reader would take
    // the bytes that follow for colours.
    while (palette.size() < 16)
        palette.push_back(0xff000000u);

    QByteArray out("GIF89a");
    // GIF stores its 16-bit numbers low byte first: 300 becomes 0x2C, 0x01.
    auto put16 = [&out](int v) {
        out.append(static_cast<char>(v & 0xFF));
        out.append(static_cast<char>((v >> 8) & 0xFF));
    };
    put16(rgb.width());
    put16(rgb.height());
    out.append(static_cast<char>(0xF3)); // global colour table of 16 entries
    out.append('\0');
    out.append('\0');
    for (QRgb c : palette) {
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    out.append(',');
    put16(0);
    put16(0);
    put16(rgb.width());
    put16(rgb.height());
    out.append('\0');
    out.append(static_cast<char>(4)); // minimum code size

    QByteArray data;
    quint32 bits = 0;
    int bitCount = 0;
    // Packs five-bit codes from the lowest bit up. Code 16 followed by 3 gives 16 + 3 * 32 = 112
    // in ten bits: byte 112 goes out and two bits wait for the next code. At most seven bits wait
    // between calls, so the 32-bit buffer can't overflow.
    auto putCode = [&](int code) {
        bits |= static_cast<quint32>(code) << bitCount;
        bitCount += 5;
        while (bitCount >= 8) {
            data.append(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    // Codes 0 to 15 are the palette indices themselves; the two after them are the control codes.
    constexpr int clearCode = 16, endCode = 17;
    for (qsizetype i = 0; i < indices.size(); ++i) {
        // A decoder adds a table entry for each pixel code after the first, beginning at 18.
        // Twelve pixels bring it to 28 at most, below the 32 where codes would grow to six bits.
        // Raising the 12 carelessly would break the fixed width in putCode. The first round also
        // puts the clear code at the start.
        if (i % 12 == 0) putCode(clearCode);
        putCode(indices[i]);
    }
    putCode(endCode);
    // The last byte is filled up with zero bits.
    if (bitCount > 0) data.append(static_cast<char>(bits & 0xFF));
    // The length of a block has to fit in one byte, hence 255; the zero byte after the loop ends
    // the chain. A 16 x 14 picture has 224 pixels, 19 clear codes and one end code: 244 codes or
    // 1220 bits, so 153 bytes in a single block.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(static_cast<char>(block.size()));
        out.append(block);
    }
    out.append('\0');
    out.append(';');

    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(out) == out.size();
}

QPixmap socialPicture(SocialService service)
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes are filled without an outline; the cases that draw strokes set a pen of their
    // own.
    p.setPen(Qt::NoPen);
    switch (service) {
    case SocialService::Facebook:
        p.setBrush(QColor(24, 119, 242));
        p.drawEllipse(2, 2, 44, 44);
        p.setBrush(Qt::white);
        p.drawRect(22, 14, 6, 30);
        p.drawRect(17, 22, 16, 5);
        p.drawRect(22, 12, 10, 5);
        break;
    case SocialService::X:
        p.setBrush(Qt::black);
        p.drawRoundedRect(2, 2, 44, 44, 10, 10);
        p.setPen(QPen(Qt::white, 5));
        p.drawLine(14, 12, 34, 36);
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(34, 12, 14, 36);
        break;
    case SocialService::YouTube:
        p.setBrush(QColor(230, 33, 23));
        p.drawRoundedRect(2, 8, 44, 32, 10, 10);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({QPoint(19, 16), QPoint(33, 24), QPoint(19, 32)}));
        break;
    case SocialService::Instagram: {
        // The gradient runs from the bottom left corner to the top right one.
        QLinearGradient g(0, 48, 48, 0);
        g.setColorAt(0, QColor(254, 218, 117));
        g.setColorAt(0.5, QColor(214, 41, 118));
        g.setColorAt(1, QColor(79, 91, 213));
        p.setBrush(g);
        p.drawRoundedRect(2, 2, 44, 44, 12, 12);
        p.setPen(QPen(Qt::white, 4));
        // Without a brush the frame and the ring stay hollow and the gradient shows through.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(10, 10, 28, 28, 8, 8);
        p.drawEllipse(17, 17, 14, 14);
        // The pen goes off again: its width of 4 would swell the small dot to about twice its
        // size.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(31, 13, 4, 4);
        break;
    }
    }
    // The painter is destroyed only after the return value is made, so it is ended explicitly
    // first.
    p.end();
    return pixmap;
}

} // namespace ov::ui
