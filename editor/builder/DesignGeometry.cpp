/*
 * Converts between twips and pixels and keeps the one design canvas that the editor and the build
 * share. placeDesignCanvas() changes that canvas, while designCanvasPixels() works on whichever
 * canvas it is handed.
 */
#include "editor/builder/DesignGeometry.h"

#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Text.h"

#include "platform/Ansi.h"
#include "platform/Display.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"

#include <cmath>

namespace ov {

namespace {

constexpr int TwipsPerInch = 1440;
constexpr int StandardTwipsPerPixel = 15;

} // namespace

int twipsPerPixelForDpi(int dpi)
{
    if (dpi <= 0) return StandardTwipsPerPixel;
    // Whole division drops the remainder: 110 dpi gives 13, not 13.09. Above 1440 dpi it would
    // give 0, which the minimum of 1 prevents.
    return qMax(1, TwipsPerInch / dpi);
}

TwipsPerPixel screenTwipsPerPixel()
{
    const int ratio = twipsPerPixelForDpi(orvane::platform::displayMetrics().dpi);
    return TwipsPerPixel{ratio, ratio};
}

qint32 twipsToPixels(qint32 twips, int twipsPerPixel)
{
    const double exact = double(twips) / double(twipsPerPixel > 0 ? twipsPerPixel : StandardTwipsPerPixel);
    // Half to even, independent of the floating-point rounding mode in force.
    const double lower = std::floor(exact);
    // floor keeps the fraction from 0 up to 1 for negative values too: -30 twips at 12 is -2.5, so
    // lower is -3, fraction 0.5, and the odd lower moves up to -2.
    const double fraction = exact - lower;
    double rounded = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded = lower + 1.0;
    return qint32(rounded);
}

qint32 pixelsToTwips(qint32 pixels, int twipsPerPixel) { return pixels * twipsPerPixel; }

DesignCanvas& designCanvas()
{
    static DesignCanvas canvas;
    return canvas;
}

void resetDesignCanvas() { designCanvas() = DesignCanvas{}; }

qint32 designCanvasExtraWidth(bool windowsVistaOrLater, bool windowsXP, int captionHeightPixels)
{
    // Vista is tested first, so windowsXP has no effect when both flags are set. A caption of
    // exactly 20 pixels counts here but not on XP.
    if (windowsVistaOrLater) return captionHeightPixels >= 20 ? 150 : 0;
    if (windowsXP) return captionHeightPixels > 20 ? 30 : 0;
    return 0;
}

void placeDesignCanvas(qint32 tabWidth, qint32 tabHeight, qint32 extraWidth)
{
    DesignCanvas& canvas = designCanvas();
    canvas.left = DesignCanvasLeft;
    canvas.top = DesignCanvasTop;
    // 64-bit arithmetic keeps the subtraction from overflowing. Width and height are judged
    // separately, so one can change while the other keeps its old value.
    const qint64 width = qint64(tabWidth) - (160 + qint64(extraWidth));
    const qint64 height = qint64(tabHeight) - 485;
    if (width > 0) canvas.width = qint32(width);
    if (height > 0) canvas.height = qint32(height);
}

PixelSize designCanvasPixels(const DesignCanvas& canvas, TwipsPerPixel ratio)
{
    return PixelSize{twipsToPixels(canvas.width, ratio.x), twipsToPixels(canvas.height, ratio.y)};
}

namespace MainForm {

QString GetPathToRTFboxFolder()
{
    try {
        if (!KORB2000::IsWindowsVista()) {
            return text::windowsPathOf(orvane::platform::editorDir()) + QStringLiteral("\\RTF\\");
        }
        const QString appData = KORB2000::GetSysAppDataDirectory() + QStringLiteral("\\Tarnwick\\Orvane\\RTF");
        if (KORB2000::DirExists(appData)) return appData + QLatin1Char('\\');
        return KORB2000::GetMyDocumentsDir() + QLatin1Char('\\');
    } catch (const BindingError&) {
        return QString();
    }
}

} // namespace MainForm

} // namespace ov
