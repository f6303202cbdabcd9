#pragma once
// Picture files put together field by field, so a test can give any header field any value:
// bitmaps, JPEG headers and placeable metafiles with their records.

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace picturetest {

// Little-endian 16-bit words.
inline QByteArray le16(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values) {
        out += char(v & 0xFF);
        out += char((v >> 8) & 0xFF);
    }
    return out;
}

inline QByteArray le32(quint32 v) { return le16({int(v & 0xFFFF), int(v >> 16)}); }

// A BITMAPINFOHEADER (or the 12-byte OS/2 header) and `dataBytes` bytes of pixels.
inline QByteArray dib(qint32 width, qint32 height, int bitCount, quint32 compression = 0, qsizetype dataBytes = 0,
                      bool os2 = false)
{
    QByteArray out;
    if (os2) {
        out = le32(12) + le16({width, height, 1, bitCount});
    } else {
        out = le32(40) + le32(quint32(width)) + le32(quint32(height)) + le16({1, bitCount}) + le32(compression) +
              le32(quint32(dataBytes)) + le32(2835) + le32(2835) + le32(0) + le32(0);
    }
    return out + QByteArray(dataBytes, '\0');
}

// A bitmap file around dib(): its pixels follow the headers directly.
inline QByteArray bmp(qint32 width, qint32 height, int bitCount, quint32 compression = 0, qsizetype dataBytes = 0,
                      bool os2 = false)
{
    const QByteArray info = dib(width, height, bitCount, compression, dataBytes, os2);
    const qsizetype headers = 14 + info.size() - dataBytes;
    return "BM" + le32(quint32(14 + info.size())) + le32(0) + le32(quint32(headers)) + info;
}

// The bytes of a row-padded uncompressed bitmap of width x height.
inline qsizetype bmpRowBytes(qint64 width, int bitCount) { return qsizetype((width * bitCount + 31) / 32 * 4); }

// The headers of a baseline JPEG of width x height, its frame and scan headers (enough for
// anything that reads its size) and no image data.
inline QByteArray jpegHead(int width, int height)
{
    const auto be16 = [](int v) { return QByteArray(1, char((v >> 8) & 0xFF)) + char(v & 0xFF); };
    QByteArray out("\xFF\xD8", 2);
    out += QByteArray("\xFF\xE0", 2) + be16(16) + QByteArray("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14);
    out += QByteArray("\xFF\xC0", 2) + be16(17) + char(8) + be16(height) + be16(width) + char(3);
    for (int c = 1; c <= 3; ++c)
        out += QByteArray(1, char(c)) + char(0x11) + char(0);
    out += QByteArray("\xFF\xDA", 2) + be16(12) + char(3);
    for (int c = 1; c <= 3; ++c)
        out += QByteArray(1, char(c)) + char(0);
    out += QByteArray("\x00\x3F\x00", 3);
    return out + QByteArray("\xFF\xD9", 2);
}

// A placeable metafile: the placeable header, the standard header and the records given,
// closed by an end-of-file record. Unset sizes are the true ones.
struct Metafile {
    qint16 left = 0, top = 0, right = 1440, bottom = 720;
    quint16 inch = 1440;
    quint16 type = 1, headerWords = 9, version = 0x0300, objects = 1;
    std::optional<quint32> fileWords;
    std::optional<quint32> maxRecordWords;
    bool endOfFile = true;
    QByteArray records;
    quint32 largest = 3;

    // A record of `function` and its parameters; `words` puts another size in its size field.
    Metafile& record(int function, const QByteArray& params = QByteArray(), std::optional<quint32> words = {})
    {
        const quint32 size = 3 + quint32(params.size() / 2);
        largest = std::max(largest, size);
        records += le32(words.value_or(size)) + le16({function}) + params;
        return *this;
    }

    // A brush, selected, and a rectangle painted with it.
    Metafile& drawing()
    {
        record(0x020B, le16({0, 0}));                               // SetWindowOrg
        record(0x020C, le16({bottom - top, right}));                // SetWindowExt
        record(0x02FC, le16({0, 0x00FF, 0, 0}));                    // CreateBrushIndirect: solid red
        record(0x012D, le16({0}));                                  // SelectObject
        return record(0x041B, le16({bottom / 2, right / 2, 0, 0})); // Rectangle
    }

    QByteArray bytes() const
    {
        const QByteArray body = records + (endOfFile ? le32(3) + le16({0}) : QByteArray());
        const quint32 words = fileWords.value_or(9 + quint32(body.size() / 2));
        QByteArray placeable = le32(0x9AC6CDD7u) + le16({0, left, top, right, bottom, inch}) + le32(0);
        quint16 checksum = 0;
        for (int i = 0; i < 10; ++i)
            checksum ^= quint16(quint8(placeable[2 * i]) | (quint8(placeable[2 * i + 1]) << 8));
        placeable += le16({checksum});
        return placeable + le16({type, headerWords, version}) + le32(words) + le16({objects}) +
               le32(maxRecordWords.value_or(largest)) + le16({0}) + body;
    }
};

} // namespace picturetest
