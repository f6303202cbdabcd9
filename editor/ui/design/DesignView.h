#pragma once
// The Design page: the setup screen as the author designs it. The canvas colorblendBackground
// paints the background, title, underline and subtitle; the element boxes lie over it, placed
// from the design core's layout. The page takes every mouse event itself, in twips, so the core
// decides what lies under the mouse and where a dragged element lands.

#include "editor/design/DesignInteraction.h"
#include "editor/design/DesignLayout.h"
#include "editor/ui/design/PictureReader.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QFrame;
class QLabel;

namespace huefade2 {
class ZuzidOrave;
}

namespace Ui {
class DesignView;
}

namespace ov::ui {

class DesignView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesignView)
public:
    explicit DesignView(QWidget* parent = nullptr);
    ~DesignView() override;

    huefade2::ZuzidOrave* colorblendBackground = nullptr;
    std::array<QLabel*, 3> DesPicture{};
    std::array<QLabel*, 3> DesImage{};
    QFrame* DesPictureAnim = nullptr;
    QLabel* DesLogotype = nullptr;
    QFrame* DesTextBoxPic = nullptr;
    QLabel* LabelTitle_DesTextBoxPic = nullptr;
    QLabel* LabelText_DesTextBoxPic = nullptr;
    QFrame* DesRTFboxPic = nullptr;
    QLabel* Label_DesRTFboxPic = nullptr;

    // Double clicks ask for their dialog's command (125 .. 132) here.
    void setCommandHandler(std::function<void(int)> handler) { m_command = std::move(handler); }

    // The procedures the main window calls.
    void PlaceDesignBackground();
    void RedrawDesignView();
    void HideDesignElements();
    void DrawDesBackground();
    void DrawDesTitle();
    void DrawDesPictures();
    void DrawDesPicturesAnim();
    // `afterDialog`: the author just chose the logotype, so one too big for the canvas is refused.
    void DrawDesLogotype(bool afterDialog = false);
    void DrawDesTextBox();
    void DrawDesRTFbox();
    // The box for a picture error (481 and 13; nothing for any other number).
    static void ShowErrorBoxIfPictureError(int n);
    // Every element box not in use goes far below the canvas (the tab selection changes).
    void ParkUnusedElements();
    // The reset's design steps: hide, clear the drag, redraw unseen, hide again, place.
    void ResetDesignView();
    // The logotype box's colour behind a metafile, set by the background dialog.
    void setLogotypeBackColor(qint32 color);

    const DesignLayout& layout() const { return m_layout; }
    DesignDrag& drag() { return m_drag; }
    TwipsPerPixel twipsPerPixel() const { return m_tpp; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    DesignLayoutInput layoutInput();
    void applyCanvasLook();
    void placeBox(QWidget* box, const TwipRect& rect, bool visible);
    void showPictures();
    void showLogotype();
    void showTextBox();
    void showRTFbox();
    void showErrors(const std::vector<int>& errors);
    QRect pixels(const TwipRect& rect) const;
    QPoint twips(QPointF pixels) const;
    void dispatch(int command);

    std::unique_ptr<Ui::DesignView> m_ui;
    TwipsPerPixel m_tpp;
    DesignLayout m_layout;
    DesignDrag m_drag;
    // A picture as its box shows it, made again only when the image or its transparent colour
    // (-1 none) changes, so a redraw of an unchanged design repaints nothing.
    class ShownPicture {
    public:
        const QPixmap& of(const QImage& image, int transparentColorNr = -1);

    private:
        qint64 m_image = 0;
        int m_transparentColorNr = -1;
        QPixmap m_pixmap;
    };

    PictureReader::LoadCache m_pictureCache;
    std::array<QImage, 3> m_pictureImages;
    std::array<ShownPicture, 3> m_picturePixmaps;
    QImage m_logotypeImage;
    ShownPicture m_logotypePixmap;
    QImage m_backgroundImage;
    ShownPicture m_backgroundPixmap;
    std::function<void(int)> m_command;
};

} // namespace ov::ui
