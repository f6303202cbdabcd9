#pragma once
// The setup screen's pictures decoded for drawing, and their transparent colour: the engine's
// screen and the editor's Design page both show them this way.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtGlobal>

namespace ovscreen {

// A placeable metafile played at `size`, through libwmf; what its records do not paint is
// transparent. A null image when libwmf refuses it.
QImage renderMetafile(const QByteArray& bytes, QSize size);

// A bitmap or JPEG at its own size, or a metafile played at `metafileSize`; a null image for
// anything else or a damaged file.
QImage decodePicture(const QByteArray& bytes, QSize metafileSize);

// The image with every pixel of exactly `rgb` (0xRRGGBB) made transparent.
QImage withTransparentColor(const QImage& image, quint32 rgb);

} // namespace ovscreen
