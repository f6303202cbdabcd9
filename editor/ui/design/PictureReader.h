#pragma once
// The one reader of the setup screen's picture files: Windows bitmaps, JPEG and placeable
// Windows metafiles, told by their content (a PNG named .bmp is refused). Files are named by
// Windows paths and read through the platform's path mapping. A picture is decoded no larger
// than the box that shows it; a metafile is played at the box's size.

#include "editor/design/DesignLayout.h"
#include "editor/design/PictureFormat.h"
#include "setup-engine/screen/ScreenPicture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <string>
#include <vector>

namespace ov::ui::PictureReader {

struct Picture {
    PictureProbe probe; // state and natural size in pixels
    PictureFormat format = PictureFormat::Unsupported;
    QByteArray bytes;
};

// Reads the file and its natural size; an empty name gives PictureLoad::Empty.
Picture read(const QString& windowsPath, TwipsPerPixel tpp);
// The picture decoded to fit in `box` (its own size when that is smaller; a metafile fills
// the box). A null image when it cannot be decoded.
QImage decode(const Picture& picture, QSize box);
// A metafile played at `size`; a null image when libwmf refuses it.
using ovscreen::readLimited;
using ovscreen::renderMetafile;

// read() and decode() together; a picture that does not decode counts as not a picture.
struct Loaded {
    PictureProbe probe;
    QImage image;
};
// `box` is the size the box will have; an invalid size means the picture's own size.
Loaded load(const QString& windowsPath, TwipsPerPixel tpp, QSize box = QSize());

// load() that decodes a file again only when it changed on disk (its identity, length or
// times) or is asked for at another size; what was loaded last for each of the design's few
// pictures is kept.
class LoadCache {
public:
    Loaded load(const QString& windowsPath, TwipsPerPixel tpp, QSize box = QSize());

private:
    struct Entry {
        QString path;
        TwipsPerPixel tpp;
        QSize box;
        std::string file; // the file's identity and times, empty when it could not be looked at
        Loaded loaded;
        quint64 used = 0;
    };
    std::vector<Entry> m_entries;
    quint64 m_clock = 0;
};

} // namespace ov::ui::PictureReader
