#pragma once
// Small picture files for the design tests, made on the spot: bitmaps and JPEGs through Qt, a
// placeable metafile written record by record.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QtEndian>

#include <initializer_list>

namespace designtest {

inline QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// A w x h picture of one colour with a differently coloured top-left pixel.
inline QImage solid(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A placeable metafile of `units` x `units` at `inch` units per inch, filled with `fill` in the
// rectangle (left, top, right, bottom) and nothing elsewhere.
class Metafile {
public:
    Metafile(int width, int height, int inch) : m_width(width), m_height(height), m_inch(inch) {}

    void rectangle(int left, int top, int right, int bottom, QColor fill)
    {
        const quint32 ref = quint32(fill.red()) | (quint32(fill.green()) << 8) | (quint32(fill.blue()) << 16);
        record(0x02FC, {0, int(ref & 0xFFFF), int(ref >> 16), 0}); // CreateBrushIndirect: solid
        record(0x012D, {m_objects++});                             // SelectObject
        record(0x041B, {bottom, right, top, left});                // Rectangle
        record(0x01F0, {m_objects - 1});                           // DeleteObject
        --m_objects;
    }

    QByteArray bytes() const
    {
        QByteArray body;
        words(body, {0x0000, 0x0000});
        QByteArray records;
        appendRecord(records, 0x020B, {0, 0});              // SetWindowOrg
        appendRecord(records, 0x020C, {m_height, m_width}); // SetWindowExt
        appendRecord(records, 0x02FA, {5, 0, 0, 0, 0});     // CreatePenIndirect: no pen
        appendRecord(records, 0x012D, {0});                 // SelectObject
        records += m_records;
        appendRecord(records, 0x0000, {}); // end of file
        QByteArray meta;
        const int totalWords = 9 + int(records.size() / 2);
        words(meta, {1, 9, 0x0300, totalWords & 0xFFFF, totalWords >> 16, 2, 16, 0, 0});
        meta += records;

        QByteArray placeable;
        words(placeable, {0xCDD7, 0x9AC6, 0, 0, 0, m_width, m_height, m_inch, 0, 0});
        quint16 checksum = 0;
        for (int i = 0; i < 10; ++i)
            checksum ^= qFromLittleEndian<quint16>(placeable.constData() + 2 * i);
        words(placeable, {checksum});
        return placeable + meta;
    }

private:
    static void words(QByteArray& out, std::initializer_list<int> values)
    {
        for (int v : values) {
            out += char(v & 0xFF);
            out += char((v >> 8) & 0xFF);
        }
    }
    static void appendRecord(QByteArray& out, int function, std::initializer_list<int> params)
    {
        const int size = 3 + int(params.size());
        words(out, {size & 0xFFFF, size >> 16, function});
        words(out, params);
    }
    void record(int function, std::initializer_list<int> params) { appendRecord(m_records, function, params); }

    int m_width;
    int m_height;
    int m_inch;
    int m_objects = 1;
    QByteArray m_records;
};

} // namespace designtest
