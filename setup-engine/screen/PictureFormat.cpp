#include "setup-engine/screen/PictureFormat.h"

#include <cstdlib>

namespace ovscreen {

namespace {

quint16 u16(QByteArrayView b, qsizetype at) { return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8)); }
quint32 u32(QByteArrayView b, qsizetype at) { return quint32(u16(b, at)) | (quint32(u16(b, at + 2)) << 16); }
quint16 be16(QByteArrayView b, qsizetype at) { return quint16((quint8(b[at]) << 8) | quint8(b[at + 1])); }

constexpr quint32 PlaceableMagic = 0x9AC6CDD7u;

// Only the upper limits: a zero side allocates nothing.
bool withinLimits(qint64 width, qint64 height)
{
    width = std::llabs(width);
    height = std::llabs(height);
    return width <= MaxPictureSide && height <= MaxPictureSide && width * height <= MaxPicturePixels;
}

std::optional<QSize> bmpSize(QByteArrayView b)
{
    if (b.size() < 22) return std::nullopt;
    if (u32(b, 14) == 12) return QSize(u16(b, 18), u16(b, 20));
    if (b.size() < 26) return std::nullopt;
    const qint64 width = qint32(u32(b, 18));
    const qint64 height = qint32(u32(b, 22));
    // Past the limits the size is refused anyway; clamped so that QSize can hold it.
    const auto side = [](qint64 n) { return int(qMin<qint64>(n, MaxPictureSide + 1)); };
    return QSize(width < 0 ? -1 : side(width), side(std::llabs(height)));
}

// The frame header's size; a marker stream without one, or one cut short, gives nothing.
std::optional<QSize> jpegSize(QByteArrayView b)
{
    qsizetype at = 2;
    while (at + 4 <= b.size()) {
        if (quint8(b[at]) != 0xFF) { // stray bytes between segments, which decoders skip too
            ++at;
            continue;
        }
        const quint8 marker = quint8(b[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt; // image data before any frame
        const quint16 length = be16(b, at + 2);
        if (length < 2) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8 || at + 9 > b.size()) return std::nullopt;
            return QSize(be16(b, at + 7), be16(b, at + 5));
        }
        at += 2 + qsizetype(length);
    }
    return std::nullopt;
}

// Where the bitmap a record carries starts, in bytes from the record's start; nothing for a
// record without one. The blits have a short form without a bitmap of (function >> 8) + 3 words.
std::optional<qsizetype> carriedBitmapAt(quint16 function, quint32 words)
{
    const bool shortForm = words == quint32((function >> 8) + 3);
    switch (function) {
    case 0x0940: // DIBBITBLT
        return shortForm ? std::nullopt : std::optional<qsizetype>(22);
    case 0x0B41: // DIBSTRETCHBLT
        return shortForm ? std::nullopt : std::optional<qsizetype>(26);
    case 0x0F43: // STRETCHDIB
        return 28;
    case 0x0D33: // SETDIBTODEV
        return 24;
    case 0x0142: // DIBCREATEPATTERNBRUSH
        return 10;
    default:
        return std::nullopt;
    }
}

// A bitmap inside a record: its header within the record and its size within the limits (the
// player allocates it whole).
bool carriedBitmapSound(QByteArrayView dib)
{
    if (dib.size() < 12) return false;
    const quint32 header = u32(dib, 0);
    if (header == 12) return withinLimits(u16(dib, 4), u16(dib, 6));
    if (header < 40 || header > quint32(dib.size())) return false;
    return withinLimits(qint32(u32(dib, 4)), qint32(u32(dib, 8)));
}

} // namespace

PictureFormat pictureFormatOf(QByteArrayView head)
{
    // A bitmap: "BM", then a header whose size field is one of the known DIB headers.
    if (head.size() >= 18 && head[0] == 'B' && head[1] == 'M') {
        const quint32 dib = u32(head, 14);
        if (dib == 12 || dib == 40 || dib == 52 || dib == 56 || dib == 64 || dib == 108 || dib == 124) {
            return PictureFormat::Bmp;
        }
        return PictureFormat::Unsupported;
    }
    if (head.size() >= 3 && quint8(head[0]) == 0xFF && quint8(head[1]) == 0xD8 && quint8(head[2]) == 0xFF) {
        return PictureFormat::Jpeg;
    }
    if (wmfPlaceableHeader(head)) return PictureFormat::Wmf;
    return PictureFormat::Unsupported;
}

bool bmpDataComplete(QByteArrayView b)
{
    if (b.size() < 30) return false;
    const quint32 offBits = u32(b, 10);
    const quint32 dib = u32(b, 14);
    if (offBits > quint32(b.size())) return false;
    quint64 width = 0, height = 0, bitCount = 0, compression = 0;
    if (dib == 12) {
        width = u16(b, 18);
        height = u16(b, 20);
        bitCount = u16(b, 24);
    } else {
        if (b.size() < 34) return false;
        // Any 32-bit value, INT32_MIN included, has its magnitude in 64 bits.
        width = quint64(std::llabs(qint32(u32(b, 18))));
        height = quint64(std::llabs(qint32(u32(b, 22))));
        bitCount = u16(b, 28);
        compression = u32(b, 30);
    }
    // Compressed rows have no fixed length; their decoder finds the end.
    if (compression != 0 && compression != 3) return true;
    // Below 2^47 for any header; the rows' total is compared by division so it never overflows.
    const quint64 stride = ((width * bitCount + 31) / 32) * 4;
    const quint64 room = quint64(b.size()) - offBits;
    return stride == 0 || height <= room / stride;
}

std::optional<WmfPlaceableHeader> wmfPlaceableHeader(QByteArrayView bytes)
{
    if (bytes.size() < WmfPlaceableHeaderSize || u32(bytes, 0) != PlaceableMagic) return std::nullopt;
    WmfPlaceableHeader h;
    h.left = qint16(u16(bytes, 6));
    h.top = qint16(u16(bytes, 8));
    h.right = qint16(u16(bytes, 10));
    h.bottom = qint16(u16(bytes, 12));
    h.inch = u16(bytes, 14);
    if (h.inch == 0 || h.left == h.right || h.top == h.bottom) return std::nullopt;
    return h;
}

bool pictureSizeAllowed(qint64 width, qint64 height) { return width > 0 && height > 0 && withinLimits(width, height); }

std::optional<QSize> pictureHeaderSize(QByteArrayView bytes)
{
    switch (pictureFormatOf(bytes)) {
    case PictureFormat::Bmp:
        return bmpSize(bytes);
    case PictureFormat::Jpeg:
        return jpegSize(bytes);
    case PictureFormat::Wmf:
    case PictureFormat::Unsupported:
        break;
    }
    return std::nullopt;
}

bool metafileSound(QByteArrayView b)
{
    const auto placeable = wmfPlaceableHeader(b);
    if (!placeable) return false;
    // The box at 96 pixels an inch, the size the author's screen shows it at.
    const auto pixels = [&](int from, int to) {
        return (qint64(std::abs(to - from)) * 96 + placeable->inch - 1) / placeable->inch;
    };
    if (!withinLimits(pixels(placeable->left, placeable->right), pixels(placeable->top, placeable->bottom)))
        return false;

    constexpr qsizetype Header = WmfPlaceableHeaderSize;
    constexpr quint32 HeaderWords = 9;
    constexpr quint32 EndOfFileWords = 3;
    if (b.size() < Header + 2 * qsizetype(HeaderWords)) return false;
    const quint16 type = u16(b, Header);
    const quint16 version = u16(b, Header + 4);
    const quint32 fileWords = u32(b, Header + 6);
    const quint16 objects = u16(b, Header + 10);
    const quint32 maxRecordWords = u32(b, Header + 12);
    if ((type != 1 && type != 2) || u16(b, Header + 2) != HeaderWords || (version != 0x0100 && version != 0x0300))
        return false;
    // The player reads as far as the header says and keeps a buffer of the largest record.
    const qint64 end = Header + 2 * qint64(fileWords);
    if (fileWords < HeaderWords + EndOfFileWords || end > b.size()) return false;
    if (maxRecordWords < EndOfFileWords || maxRecordWords > fileWords - HeaderWords) return false;

    qint64 at = Header + 2 * HeaderWords;
    qint64 records = 0;
    while (at + 6 <= end) {
        const quint32 words = u32(b, at);
        const quint16 function = u16(b, at + 4);
        if (words < EndOfFileWords || words > maxRecordWords || 2 * qint64(words) > end - at) return false;
        if (++records > MaxMetafileRecords) return false;
        if (function == 0) {
            // Each object the player keeps is made by a record.
            return words == EndOfFileWords && objects < records;
        }
        if (const auto dibAt = carriedBitmapAt(function, words)) {
            if (2 * qint64(words) < *dibAt || !carriedBitmapSound(b.sliced(at + *dibAt, 2 * qint64(words) - *dibAt)))
                return false;
        }
        at += 2 * qint64(words);
    }
    return false; // no end-of-file record
}

bool pictureSound(QByteArrayView bytes)
{
    switch (pictureFormatOf(bytes)) {
    case PictureFormat::Bmp: {
        const auto size = bmpSize(bytes);
        return size && pictureSizeAllowed(*size) && bmpDataComplete(bytes);
    }
    case PictureFormat::Jpeg: {
        const auto size = jpegSize(bytes);
        return size && pictureSizeAllowed(*size);
    }
    case PictureFormat::Wmf:
        return metafileSound(bytes);
    case PictureFormat::Unsupported:
        break;
    }
    return false;
}

} // namespace ovscreen
