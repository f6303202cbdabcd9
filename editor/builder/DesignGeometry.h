#pragma once
// Geometry of the setup screen design, model side: twips and pixels, the design canvas
// rectangle, and the pixel values the setup engine is given.
//
// Positions of design elements (fields ending in Twips) are twips of the main tab control's
// client area; the canvas lies in the same frame at (80, 80). The setup screen is drawn 1:1
// with the canvas, and nothing is subtracted: the canvas's own top-left corner is written as
// (80 / twips per pixel, 80 / twips per pixel).
//
// The canvas size lives here and not in a widget, so a build with no window writes the same
// DesWidth and DesHeight as one started from the editor. The window writes the size it gives
// the canvas through placeDesignCanvas(); until then the canvas has its designed size.

#include <QString>
#include <QtGlobal>

namespace ov {

// Twips per pixel of the screen, as whole twips the way Windows reports them: 1440 / dpi
// (15 at 96 dpi, 12 at 120).
struct TwipsPerPixel {
    int x = 15;
    int y = 15;
};
// The current display's ratio, read anew at each call (the same dpi serves both directions).
TwipsPerPixel screenTwipsPerPixel();
// 1440 / dpi; 15 for a dpi that is not positive, at least 1.
int twipsPerPixelForDpi(int dpi);

// Twips to whole pixels: the division in floating point, rounded to the nearest integer with
// a half going to the even neighbour (18 tw at 12 tw/px gives 2, 30 tw gives 2).
qint32 twipsToPixels(qint32 twips, int twipsPerPixel);
// Pixels to twips: px x twips per pixel.
qint32 pixelsToTwips(qint32 pixels, int twipsPerPixel);

// The design canvas colorblendBackground, in twips of the tab control.
inline constexpr qint32 DesignCanvasLeft = 80;
inline constexpr qint32 DesignCanvasTop = 80;
// The size the canvas has on the main tab control as designed (14640 x 6945 tw), placed for
// Windows Vista and later with a standard caption bar: 14640 - (160 + 150) by 6945 - 485.
// A batch build never lays out the window, so this is the canvas it writes.
inline constexpr qint32 DefaultDesignCanvasWidth = 14330;
inline constexpr qint32 DefaultDesignCanvasHeight = 6460;

struct DesignCanvas {
    qint32 left = DesignCanvasLeft;
    qint32 top = DesignCanvasTop;
    qint32 width = DefaultDesignCanvasWidth;
    qint32 height = DefaultDesignCanvasHeight;
};

// The single instance; lives as long as the editor.
DesignCanvas& designCanvas();
// Back to the designed size at (80, 80).
void resetDesignCanvas();

// Width the canvas leaves free beside itself for the window frame: on Windows Vista and later
// 150 when the caption bar is 20 pixels or higher, else 0; on Windows XP 30 when the caption
// bar is higher than 20 pixels, else 0; 0 on anything else.
qint32 designCanvasExtraWidth(bool windowsVistaOrLater, bool windowsXP, int captionHeightPixels);

// Places the canvas for a main tab control of the given size (twips): (80, 80), width
// tabWidth - (160 + extraWidth) and height tabHeight - 485; a size that is not positive is
// not applied and the old one stays.
void placeDesignCanvas(qint32 tabWidth, qint32 tabHeight, qint32 extraWidth);

// The canvas in setup-screen pixels (DesWidth, DesHeight).
struct PixelSize {
    qint32 width = 0;
    qint32 height = 0;
};
PixelSize designCanvasPixels(const DesignCanvas& canvas, TwipsPerPixel ratio);

namespace MainForm {

// The folder of the setup screen's RTF documents, ending in "\": before Windows Vista the
// editor's folder + "\RTF\"; from Vista on the application-data folder +
// "\Tarnwick\Orvane\RTF\" when that folder exists, else the documents folder + "\". Creates
// nothing; "" when the folders cannot be asked for.
QString GetPathToRTFboxFolder();

} // namespace MainForm

} // namespace ov
