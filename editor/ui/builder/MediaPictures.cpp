/*
 * Draws the media pictures with QPainter at a size derived from twips, so the shapes scale with
 * it. Discs, globe and flash drive share one pen and a square inset by 4 pixels, though the drive
 * is placed by fractions of the full size.
 */
#include "editor/ui/builder/MediaPictures.h"

#include "editor/ui/project/FormParts.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>
#include <QRectF>

namespace ov::ui {

QPixmap mediaPicture(int index)
{
    const int size = twips(720);
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined until filled, so this must come before any painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(4, 4, size - 8, size - 8);
    const QColor ink(60, 60, 60);
    painter.setPen(QPen(ink, 1.5));
    // Both disc pictures share this branch, and a negative index lands here as well.
    if (index <= 1) {
        QRadialGradient shine(box.center(), box.width() / 2);
        shine.setColorAt(0, QColor(235, 240, 250));
        shine.setColorAt(0.6, QColor(190, 205, 230));
        shine.setColorAt(1, QColor(150, 170, 210));
        painter.setBrush(shine);
        painter.drawEllipse(box);
        // The hub is painted opaque white, not cut out of the disc.
        painter.setBrush(Qt::white);
        painter.drawEllipse(box.center(), size / 10.0, size / 10.0);
        if (index == 1) {
            painter.setBrush(QColor(240, 200, 80));
            const QRectF folder(size * 0.52, size * 0.58, size * 0.42, size * 0.3);
            painter.drawRect(folder);
            // The tab's bottom edge meets the folder's top: at size 48 the tab runs from 24.48 to
            // 27.84, where the folder starts.
            painter.drawRect(QRectF(folder.left(), folder.top() - size * 0.07, size * 0.18, size * 0.07));
        }
    } else if (index == 2) {
        painter.setBrush(QColor(120, 180, 230));
        painter.drawEllipse(box);
        painter.setBrush(Qt::NoBrush);
        // A half-width ellipse about the same centre gives the curved meridians; no brush is set,
        // so the fill beneath stays visible.
        painter.drawEllipse(QRectF(box.center().x() - box.width() / 4, box.top(), box.width() / 2, box.height()));
        painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
        painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        // The two parallels lie at 28% and 72% of the height, mirrored about the equator, and are
        // shortened by 4 pixels at each end.
        painter.drawLine(QPointF(box.left() + 4, box.top() + box.height() * 0.28),
                         QPointF(box.right() - 4, box.top() + box.height() * 0.28));
        painter.drawLine(QPointF(box.left() + 4, box.top() + box.height() * 0.72),
                         QPointF(box.right() - 4, box.top() + box.height() * 0.72));
    } else {
        painter.setBrush(QColor(200, 200, 205));
        // The plug ends at 0.06 + 0.2 = 0.26 of the size, exactly where the body begins.
        painter.drawRect(QRectF(size * 0.38, size * 0.06, size * 0.24, size * 0.2));
        painter.setBrush(QColor(70, 110, 170));
        painter.drawRoundedRect(QRectF(size * 0.3, size * 0.26, size * 0.4, size * 0.66), 4, 4);
    }
    return pixmap;
}

} // namespace ov::ui
