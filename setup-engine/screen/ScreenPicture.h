#pragma once
// The setup screen's pictures decoded for drawing, and their transparent colour: the engine's
// screen and the editor's Design page both show them this way.

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace ovscreen {

// A placeable metafile played at `size`, through libwmf; what its records do not paint is
// transparent. A null image when the metafile or the size fails the picture checks, or libwmf
// refuses it.
QImage renderMetafile(const QByteArray& bytes, QSize size);

// A bitmap or JPEG at its own size, or a metafile played at `metafileSize`; a null image for
// anything else or a damaged file (pictureSound()).
QImage decodePicture(const QByteArray& bytes, QSize metafileSize);

// What the reader decodes, in any format Qt reads, refused (a null image) when the size its
// header gives is past the picture limits, and with Qt's allocation limit set to them.
QImage readLimited(QImageReader& reader);
// The same for a file, of `format` or told by its content when none is given.
QImage readLimited(const QString& fileName, const QByteArray& format = QByteArray());

// The image with every pixel of exactly `rgb` (0xRRGGBB) made transparent.
QImage withTransparentColor(const QImage& image, quint32 rgb);

} // namespace ovscreen
