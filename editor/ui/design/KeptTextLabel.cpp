/*
 * Paints a label from a pixmap kept between paint events. Each paint first asks whether the
 * present settings allow that; if not, the pixmap is dropped and QLabel does the work. Otherwise
 * everything that shapes the drawing is gathered into a Look, the pixmap is redrawn only when that
 * Look or the pixel size differs from the last one, and the exposed rectangles are copied from it.
 */
#include "editor/ui/design/KeptTextLabel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

namespace ov::ui {

bool KeptTextLabel::keepsDrawing() const
{
    // The cases where QLabel draws its text with the style's item text over an untouched
    // background; the others (a text control, mnemonics, indents, frames, style sheets) it
    // draws in ways of its own.
    const QBrush& background = palette().brush(backgroundRole());
    const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    constexpr Qt::TextInteractionFlags control =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    // The pixmap is filled with one colour and copied over whatever lies beneath, so the
    // background must be opaque as well as solid.
    return autoFillBackground() && background.style() == Qt::SolidPattern && background.color().alpha() == 255 &&
           plain && !(textInteractionFlags() & control) && pixmap().isNull() && picture().isNull() &&
           movie() == nullptr && buddy() == nullptr && frameWidth() == 0 && margin() == 0 && indent() <= 0 &&
           !style()->inherits("QStyleSheetStyle");
}

void KeptTextLabel::paintEvent(QPaintEvent* event)
{
    if (!keepsDrawing()) {
        // A null pixmap fails the size check below, so the text is drawn anew once the label
        // qualifies again, even with an unchanged Look.
        m_kept = QPixmap();
        QLabel::paintEvent(event);
        return;
    }
    QStyleOption option;
    option.initFrom(this);
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    Look look;
    look.text = text();
    look.font = font();
    look.rect = contentsRect();
    look.ratio = devicePixelRatioF();
    look.flags = int(QStyle::visualAlignment(direction, alignment())) | Qt::TextExpandTabs |
                 (wordWrap() ? Qt::TextWordWrap : 0) |
                 (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    look.palette = option.palette;
    look.group = int(option.palette.currentColorGroup());
    look.background = palette().brush(backgroundRole());
    look.textRole = int(foregroundRole());
    look.enabled = isEnabled();
    look.style = style();
    // Device pixels: a label of 200 x 40 at ratio 1.5 needs 300 x 60.
    const QSize pixels = (QSizeF(size()) * look.ratio).toSize();
    if (look != m_look || m_kept.size() != pixels) {
        m_kept = QPixmap(pixels);
        m_kept.setDevicePixelRatio(look.ratio);
        m_kept.fill(look.background.color());
        QPainter kept(&m_kept);
        kept.setFont(look.font);
        kept.setLayoutDirection(layoutDirection());
        style()->drawItemText(&kept, look.rect, look.flags, look.palette, look.enabled, look.text,
                              QPalette::ColorRole(look.textRole));
        m_look = look;
    }
    QPainter painter(this);
    // The target is in logical units, the source in device pixels: at ratio 2 the exposed 20 x 10
    // at (10, 5) comes from 40 x 20 at (20, 10).
    for (const QRect& r : event->region())
        painter.drawPixmap(r, m_kept, QRect(r.topLeft() * look.ratio, r.size() * look.ratio));
}

} // namespace ov::ui
