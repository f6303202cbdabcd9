#include "setup-engine/screen/PictureFormat.h"

namespace ovscreen {

namespace {

quint16 u16(QByteArrayView b, qsizetype at) { return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8)); }
quint32 u32(QByteArrayView b, qsizetype at) { return quint32(u16(b, at)) | (quint32(u16(b, at + 2)) << 16); }

constexpr quint32 PlaceableMagic = 0x9AC6CDD7u;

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
    qint64 width = 0, height = 0, bitCount = 0, compression = 0;
    if (dib == 12) {
        width = u16(b, 18);
        height = u16(b, 20);
        bitCount = u16(b, 24);
    } else {
        if (b.size() < 34) return false;
        width = qint32(u32(b, 18));
        height = qint32(u32(b, 22));
        bitCount = u16(b, 28);
        compression = u32(b, 30);
    }
    // Compressed rows have no fixed length; their decoder finds the end.
    if (compression != 0 && compression != 3) return true;
    const qint64 stride = ((qAbs(width) * bitCount + 31) / 32) * 4;
    return qint64(offBits) + stride * qAbs(height) <= b.size();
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

} // namespace ovscreen
