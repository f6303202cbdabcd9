/*
 * Draws the editor's icon in code at whatever size is asked for, and builds from it both an icon
 * group with reduced palettes and the icons of windows. A resource name is looked up in one fixed
 * table of sizes and colour counts; an unknown name gives no entries, so the group and the pixmaps
 * come out empty. For a window, the display's dpi sets a large and a small size, and the best
 * entry for each is drawn, reduced to its palette and scaled if needed.
 */
#include "editor/ui/project/ApplicationIcon.h"

#include "platform/Display.h"

#include <QColor>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cstdlib>
#include <span>

namespace ov::ApplicationIcon {

namespace {

// The 16 colours of the classic display palette, transparency added.
QList<QRgb> sixteenColours()
{
    QList<QRgb> table;
    const int levels[][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                             {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                             {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                             {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (const auto& c : levels)
        table.append(qRgb(c[0], c[1], c[2]));
    // Index 16, after the sixteen opaque colours. Without it the pixels outside the rounded tile
    // would have to take one of those.
    table.append(qRgba(0, 0, 0, 0));
    return table;
}

// The group's images by size and colours, in the resource's order.
struct GroupEntry {
    int size;
    int colours;
};
// loadAtSize puts colours before size, so the two 16-colour entries reach callers of iconGroup but
// never a window.
constexpr GroupEntry GroupEntries[] = {{32, 16}, {16, 16}, {48, 256}, {32, 256}, {16, 256}};

std::span<const GroupEntry> groupEntries(const QString& resource)
{
    if (resource != QStringLiteral("AAA")) return {};
    return GroupEntries;
}

QImage entryImage(const GroupEntry& entry)
{
    // Drawn anew at the entry's own size, so a small entry is not a shrunken large one.
    // ThresholdDither then takes the closest colour for each pixel instead of mixing a pattern.
    const QImage image = editorIcon(entry.size);
    return entry.colours == 16 ? image.convertToFormat(QImage::Format_Indexed8, sixteenColours(), Qt::ThresholdDither)
                               : image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

// The image a load at this size takes: of the most colours, the nearest size (the larger on a
// tie), scaled when the size differs. Only that one is made.
QPixmap loadAtSize(std::span<const GroupEntry> group, int size)
{
    const GroupEntry* best = nullptr;
    for (const GroupEntry& entry : group) {
        if (!best || entry.colours > best->colours) {
            best = &entry;
            continue;
        }
        // For size 40, the 48 and 32 entries are both 8 away and the larger 48 stays; for size 20,
        // the 16 entry wins with distance 4 against 12.
        if (entry.colours < best->colours) continue;
        const int distance = std::abs(entry.size - size);
        const int bestDistance = std::abs(best->size - size);
        if (distance < bestDistance || (distance == bestDistance && entry.size > best->size)) best = &entry;
    }
    if (!best) return QPixmap();
    QImage chosen = entryImage(*best).convertToFormat(QImage::Format_ARGB32);
    if (chosen.width() != size) chosen = chosen.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(chosen);
}

} // namespace

QImage editorIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, size > 16);
    // The shapes below are laid out on a 32 x 32 grid; at size 48 one unit covers 1.5 pixels.
    const double s = size / 32.0;
    p.scale(s, s);

    QLinearGradient tile(0, 0, 0, 32);
    tile.setColorAt(0, QColor(48, 112, 200));
    tile.setColorAt(1, QColor(16, 56, 128));
    p.setPen(QPen(QColor(8, 32, 80), 1));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);

    // The box: front and lid.
    p.setPen(QPen(QColor(90, 50, 10), 1));
    p.setBrush(QColor(224, 160, 72));
    p.drawRect(QRectF(7, 17, 18, 11));
    p.setBrush(QColor(244, 196, 112));
    p.drawPolygon(QPolygonF({QPointF(5, 13), QPointF(27, 13), QPointF(25, 17), QPointF(7, 17)}));

    // The arrow into it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 220, 96));
    p.drawPolygon(QPolygonF({QPointF(13, 2), QPointF(19, 2), QPointF(19, 8), QPointF(23, 8), QPointF(16, 15),
                             QPointF(9, 8), QPointF(13, 8)}));
    // The painter must let go of the image before it is returned.
    p.end();
    return image;
}

QList<QImage> iconGroup(const QString& resource)
{
    QList<QImage> images;
    for (const GroupEntry& entry : groupEntries(resource))
        images.append(entryImage(entry));
    return images;
}

void SetWindowIcons(QWidget& window, const QString& resource, bool alsoOwner)
{
    QWidget* owner = &window;
    if (alsoOwner)
        while (owner->parentWidget())
            owner = owner->parentWidget();

    // Large and small as the display's icon metrics give them (32 and 16 at 96 dpi).
    const int dpi = orvane::platform::displayMetrics().dpi;
    // Whole-number division: 120 dpi gives 40 and 20, 144 dpi gives 48 and 24.
    const int large = 32 * dpi / 96;
    const int small = 16 * dpi / 96;
    const std::span<const GroupEntry> group = groupEntries(resource);
    QIcon icon;
    const QPixmap largeImage = loadAtSize(group, large);
    const QPixmap smallImage = loadAtSize(group, small);
    if (!largeImage.isNull()) icon.addPixmap(largeImage);
    if (!smallImage.isNull()) icon.addPixmap(smallImage);

    // With an unknown resource the icon is empty but is set all the same, replacing the one the
    // windows had.
    if (alsoOwner) owner->setWindowIcon(icon);
    window.setWindowIcon(icon);
}

} // namespace ov::ApplicationIcon
