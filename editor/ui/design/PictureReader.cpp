#include "editor/ui/design/PictureReader.h"

#include "editor/project/Text.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace ov::ui::PictureReader {

namespace {

// Larger files are no pictures an author puts on a setup screen.
constexpr qint64 MaxPictureBytes = 256 * 1024 * 1024;

const char* qtFormat(PictureFormat format) { return format == PictureFormat::Jpeg ? "jpeg" : "bmp"; }

} // namespace

Picture read(const QString& windowsPath, TwipsPerPixel tpp)
{
    Picture p;
    if (windowsPath.isEmpty()) return p;
    QFile file(QString::fromStdString(text::nativeOf(windowsPath)));
    if (!file.open(QIODevice::ReadOnly)) {
        p.probe.state = PictureLoad::Missing;
        return p;
    }
    if (file.size() > MaxPictureBytes) {
        p.probe.state = PictureLoad::NotAPicture;
        return p;
    }
    p.bytes = file.readAll();
    p.format = pictureFormatOf(p.bytes);
    p.probe.state = PictureLoad::NotAPicture;
    if (!pictureSound(p.bytes)) return p;
    switch (p.format) {
    case PictureFormat::Bmp:
    case PictureFormat::Jpeg: {
        QBuffer buffer(&p.bytes);
        QImageReader reader(&buffer, qtFormat(p.format));
        const QSize size = reader.size();
        if (pictureSizeAllowed(size)) p.probe = PictureProbe{PictureLoad::Loaded, size.width(), size.height()};
        break;
    }
    case PictureFormat::Wmf:
        if (const auto header = wmfPlaceableHeader(p.bytes)) {
            const PixelSize size = wmfNaturalSize(*header, tpp);
            if (pictureSizeAllowed(size.width, size.height)) {
                p.probe = PictureProbe{PictureLoad::Loaded, size.width, size.height};
            }
        }
        break;
    case PictureFormat::Unsupported:
        break;
    }
    return p;
}

QImage decode(const Picture& p, QSize box)
{
    if (p.probe.state != PictureLoad::Loaded) return QImage();
    if (p.format == PictureFormat::Wmf) {
        const QSize size = box.isValid() && !box.isEmpty() ? box : QSize(p.probe.widthPx, p.probe.heightPx);
        return renderMetafile(p.bytes, size);
    }
    QByteArray bytes = p.bytes;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, qtFormat(p.format));
    const QSize natural(p.probe.widthPx, p.probe.heightPx);
    if (box.isValid() && !box.isEmpty() && (natural.width() > box.width() || natural.height() > box.height())) {
        reader.setScaledSize(natural.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    return readLimited(reader);
}

Loaded load(const QString& windowsPath, TwipsPerPixel tpp, QSize box)
{
    const Picture p = read(windowsPath, tpp);
    Loaded result{p.probe, QImage()};
    if (p.probe.state != PictureLoad::Loaded) return result;
    result.image = decode(p, box);
    if (result.image.isNull()) result.probe.state = PictureLoad::NotAPicture;
    return result;
}

} // namespace ov::ui::PictureReader
