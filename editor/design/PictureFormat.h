#pragma once
// The picture files the setup screen takes (told by their content, as the engine's screen tells
// them), and a metafile's own size on the author's screen, from its placeable header.

#include "editor/builder/DesignGeometry.h"
#include "setup-engine/screen/PictureFormat.h"

namespace ov {

using ovscreen::bmpDataComplete;
using ovscreen::PictureFormat;
using ovscreen::pictureFormatOf;
using ovscreen::pictureSizeAllowed;
using ovscreen::pictureSound;
using ovscreen::WmfPlaceableHeader;
using ovscreen::wmfPlaceableHeader;
using ovscreen::WmfPlaceableHeaderSize;

// The metafile's size in screen pixels: the box converted through its units per inch at the
// screen's twips per pixel, rounded half to even.
PixelSize wmfNaturalSize(const WmfPlaceableHeader& header, TwipsPerPixel tpp);

} // namespace ov
