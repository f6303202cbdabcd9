#pragma once
// A label that draws its plain text once, over its own solid background, and paints from that
// drawing until the text, font, size, colours, alignment or wrapping change: a long word-wrapped
// text is not laid out again at every painting. Shown over one colour, it fills its background
// with that colour (autoFillBackground); any other label (rich text, a picture, a frame, a
// background that is not one solid colour) paints as a plain QLabel.

#include <QBrush>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QString>

class QStyle;

namespace ov::ui {

class KeptTextLabel final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the drawing depends on.
    struct Look {
        QString text;
        QFont font;
        QRect rect;
        qreal ratio = 0;
        int flags = 0;
        QPalette palette; // as the style takes it
        int group = 0;    // its current colour group, which its comparison leaves out
        QBrush background;
        int textRole = 0;
        bool enabled = true;
        const QStyle* style = nullptr;
        bool operator==(const Look&) const = default;
    };
    bool keepsDrawing() const;

    Look m_look;
    QPixmap m_kept;
};

} // namespace ov::ui
