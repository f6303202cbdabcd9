/*
 * Paints the icon from plain shapes on a transparent pixmap, once for each size. The coordinates
 * lie on a 16-unit grid scaled by u, so one drawing serves both sizes. QPixmap needs the
 * application object, so chooserIcon must be called after that exists.
 */
#include "programs/chooserpad/ChooserIcon.h"

#include <QPainter>
#include <QPixmap>

namespace chooserpad {

namespace {

// A signpost with three arms: one start, several ways.
QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = size / 16.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 70, 30));
    p.drawRect(QRectF(7 * u, 2 * u, 2 * u, 14 * u));
    const QColor arms[3] = {QColor(0, 120, 215), QColor(0, 150, 60), QColor(220, 120, 0)};
    for (int i = 0; i < 3; ++i) {
        // The arms start at 1, 5.5 and 10 units; each is 3.5 high, which leaves a gap of 1.
        const qreal y = (1 + 4.5 * i) * u;
        const bool right = i != 1;
        QPolygonF arm;
        if (right)
            arm << QPointF(2 * u, y) << QPointF(12 * u, y) << QPointF(15 * u, y + 1.75 * u)
                << QPointF(12 * u, y + 3.5 * u) << QPointF(2 * u, y + 3.5 * u);
        else
            arm << QPointF(14 * u, y) << QPointF(4 * u, y) << QPointF(1 * u, y + 1.75 * u)
                << QPointF(4 * u, y + 3.5 * u) << QPointF(14 * u, y + 3.5 * u);
        p.setBrush(arms[i]);
        p.drawPolygon(arm);
    }
    return pixmap;
}

} // namespace

QIcon chooserIcon()
{
    QIcon icon;
    icon.addPixmap(drawIcon(32));
    icon.addPixmap(drawIcon(16));
    return icon;
}

} // namespace chooserpad
