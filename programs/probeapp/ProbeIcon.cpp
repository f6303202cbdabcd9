/*
 * Draws one picture twice, at 32 and at 16 pixels, and joins both pixmaps in one QIcon, so that Qt
 * can pick the fitting one. QPixmap needs a running QGuiApplication.
 */
#include "programs/probeapp/ProbeIcon.h"

#include <QPainter>
#include <QPixmap>

namespace probeapp {

namespace {

// A magnifying glass over a small window: the probe looks at a program.
QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture is laid out on a 16 x 16 grid: u is 1 pixel at size 16 and 2 at size 32.
    const qreal u = size / 16.0;
    p.setPen(QPen(QColor(0, 0, 128), u));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(0.5 * u, 1.5 * u, 11 * u, 9 * u));
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(QRectF(0.5 * u, 1.5 * u, 11 * u, 2 * u));
    p.setPen(QPen(QColor(128, 64, 0), 2 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.5 * u, 11.5 * u), QPointF(15 * u, 15 * u));
    p.setPen(QPen(QColor(40, 40, 40), 1.2 * u));
    p.setBrush(QColor(160, 220, 255, 200));
    // Drawn after the handle, so the lens covers the handle's upper end.
    p.drawEllipse(QPointF(9 * u, 9 * u), 3.5 * u, 3.5 * u);
    return pixmap;
}

} // namespace

QIcon probeIcon()
{
    QIcon icon;
    icon.addPixmap(drawIcon(32));
    icon.addPixmap(drawIcon(16));
    return icon;
}

} // namespace probeapp
