#pragma once
// The picture files the setup screen takes, told by their first bytes and never by their
// names: Windows bitmaps, JPEG and placeable Windows metafiles; and the one check every picture
// passes before anything decodes it.

#include <QByteArrayView>
#include <QSize>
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

// The largest picture decoded or played: a few full-HD screens. Each side at most
// MaxPictureSide pixels and the whole at most MaxPicturePixels (64 MB at 32 bits a pixel).
inline constexpr int MaxPictureSide = 8192;
inline constexpr qint64 MaxPicturePixels = qint64(4096) * 4096;
// More records than any picture an author puts on a setup screen has.
inline constexpr qint64 MaxMetafileRecords = qint64(1) << 18;

// True for a picture of width x height pixels that may be decoded: both sides positive and
// within the limits above.
bool pictureSizeAllowed(qint64 width, qint64 height);
inline bool pictureSizeAllowed(QSize size) { return pictureSizeAllowed(size.width(), size.height()); }

// The size a bitmap or JPEG gives in its header (a top-down bitmap's height made positive, a
// side past MaxPictureSide given as one more); nothing when the header is cut short or
// damaged, or for other formats.
std::optional<QSize> pictureHeaderSize(QByteArrayView bytes);

// False for a metafile that is damaged or would take more than the limits: its placeable box
// (at 96 pixels an inch), its standard header, every record up to the end-of-file record and
// the bitmaps the records carry.
bool metafileSound(QByteArrayView bytes);

// The one check a picture passes before it is decoded: a format the screen takes, its headers
// sound, a bitmap's rows all there, a metafile's records sound, and the size it would take
// within the limits. A picture it refuses counts as damaged.
bool pictureSound(QByteArrayView bytes);

} // namespace ovscreen
