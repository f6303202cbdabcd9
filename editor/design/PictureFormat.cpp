/*
 * Converts a placeable metafile's box from its own units to pixels, going through inches and
 * twips.
 */
#include "editor/design/PictureFormat.h"

#include "editor/design/DesignLayout.h"

#include <cstdlib>

namespace ov {

PixelSize wmfNaturalSize(const WmfPlaceableHeader& h, TwipsPerPixel tpp)
{
    // Metafile units -> inches -> pixels, half to even.
    const auto pixels = [&](int units, int twipsPerPixel) {
        // 2540 units at 1000 per inch and 15 twips per pixel: 3657.6 twips, 243.84, so 244 pixels.
        return roundHalfEven(double(std::abs(units)) * 1440.0 / double(h.inch) / double(twipsPerPixel));
    };
    return PixelSize{pixels(int(h.right) - int(h.left), tpp.x), pixels(int(h.bottom) - int(h.top), tpp.y)};
}

} // namespace ov
