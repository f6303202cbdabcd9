#pragma once
// Paints the setup screen as the design draws it, 1:1 from the window's top-left corner: the
// background, title, underline and subtitle through the Huefade2 canvas, then the pictures, the
// switchable picture, the logotype, the text box, the RTF box and the percent gauge. A file that
// is missing or no picture is left out and named.

#include "setup-engine/screen/ScreenDesign.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace huefade2 {
class ZuzidOrave;
}

namespace ovscreen {

// The bytes of a design file by the name OVSETUP.INF gives; nothing, with why set, when not there.
using ReadFile = std::function<std::optional<QByteArray>(const QString& name, QString& why)>;
// A line for standard output.
using Say = std::function<void(const QString& line)>;

class ScreenPainter {
public:
    explicit ScreenPainter(ScreenDesign design);
    ~ScreenPainter();
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    // Reads every file the design names; what cannot be shown is said and left out.
    void load(const ReadFile& read, const Say& say);

    const ScreenDesign& design() const { return m_design; }
    int switchPictureCount() const { return int(m_switch.size()); }
    // Paints the window, or only `exposed` of it; `switchIndex` is the switchable picture to
    // show (-1 none). The frame is kept: a new switchable picture repaints only its box.
    void paint(QPainter& painter, QSize window, int switchIndex, QRect exposed = QRect());
    // The gauge's figure, 0 to 100; the preview shows a sample value.
    void setGaugeValue(int percent);
    // Where the title section ended in the last painting, in window pixels.
    int titleSectionEnd() const;

private:
    void setUpCanvas();
    void paintUnder(QPainter& painter, QSize window);
    void paintSwitch(QPainter& painter, int switchIndex);
    void paintOver(QPainter& painter, QSize window, const QRect& area);
    void paintTextBox(QPainter& painter, QSize window);
    void paintRtfBox(QPainter& painter, QSize window);
    void paintGauge(QPainter& painter, QSize window);

    ScreenDesign m_design;
    std::unique_ptr<huefade2::ZuzidOrave> m_canvas;
    QImage m_background;
    QPixmap m_composedBackground; // an unstretched picture on the first colour, for one size
    std::array<QPixmap, 3> m_pictures;
    std::vector<QPixmap> m_switch;
    QPixmap m_logotype;
    std::unique_ptr<QTextDocument> m_rtf;
    // What never changes while the screen shows: the canvas and pictures 1 to 3 (m_under), and
    // the whole frame as last painted with the switchable picture m_frameSwitch.
    QImage m_under;
    QImage m_frame;
    QImage m_rtfImage;
    int m_frameSwitch = -1;
    int m_gauge = GaugeSampleValue;
};

} // namespace ovscreen
