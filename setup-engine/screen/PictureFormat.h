#pragma once
// The picture files the setup screen takes, told by their first bytes and never by their
// names: Windows bitmaps, JPEG and placeable Windows metafiles.

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

namespace ovscreen {

enum class PictureFormat { Unsupported, Bmp, Jpeg, Wmf };

// The format of a file that begins with `head` (the first 32 bytes are enough).
PictureFormat pictureFormatOf(QByteArrayView head);

// False for a bitmap cut short: its uncompressed pixel rows reach past the end of the bytes.
bool bmpDataComplete(QByteArrayView bytes);

// The placeable header of a metafile: its bounding box in metafile units and the units per inch.
struct WmfPlaceableHeader {
    qint16 left = 0;
    qint16 top = 0;
    qint16 right = 0;
    qint16 bottom = 0;
    quint16 inch = 0;
};
inline constexpr int WmfPlaceableHeaderSize = 22;
// Nothing when the bytes do not start with a usable placeable header (magic, a non-zero unit and
// a non-empty box).
std::optional<WmfPlaceableHeader> wmfPlaceableHeader(QByteArrayView bytes);

} // namespace ovscreen
