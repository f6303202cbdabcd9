/*
 * Turns a picture file into a state, a natural size and an image fitted to a box. read() settles
 * state and size from the file's length, content and header and keeps the bytes, so decode() need
 * not open the file again. load() joins the two, and LoadCache stands before load() with results
 * kept by path, scale, box and a stamp of the file's metadata.
 */
#include "editor/ui/design/PictureReader.h"

#include "editor/project/Text.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace ov::ui::PictureReader {

namespace {

// Larger files are no pictures an author puts on a setup screen.
constexpr qint64 MaxPictureBytes = 256 * 1024 * 1024;

// Metafiles and unsupported content never get this far, so what is not JPEG here is a bitmap.
const char* qtFormat(PictureFormat format) { return format == PictureFormat::Jpeg ? "jpeg" : "bmp"; }

// A fingerprint of the file behind the path: a rewritten, replaced or touched file differs.
std::string fileStamp(const std::string& native)
{
    struct stat st {};
    if (native.empty() || ::stat(native.c_str(), &st) != 0) return {};
    const auto fields = {std::int64_t(st.st_dev),          std::int64_t(st.st_ino),
                         std::int64_t(st.st_size),         std::int64_t(st.st_mtim.tv_sec),
                         std::int64_t(st.st_mtim.tv_nsec), std::int64_t(st.st_ctim.tv_sec),
                         std::int64_t(st.st_ctim.tv_nsec)};
    // Seven fields of 8 bytes give 56 raw bytes, zeros among them: compare the whole string, never
    // as C text.
    std::string stamp(fields.size() * sizeof(std::int64_t), '\0');
    std::size_t at = 0;
    for (const std::int64_t f : fields) {
        std::memcpy(stamp.data() + at, &f, sizeof f);
        at += sizeof f;
    }
    return stamp;
}

// The design shows at most five pictures at a time: the background, three pictures, the logotype.
constexpr std::size_t CachedPictures = 8;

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
    // Asked before readAll(), so an oversized file is not brought into memory; exactly 256 MiB
    // still passes.
    if (file.size() > MaxPictureBytes) {
        p.probe.state = PictureLoad::NotAPicture;
        return p;
    }
    p.bytes = file.readAll();
    p.format = pictureFormatOf(p.bytes);
    // From here on the answer is no until an allowed size is found, so each early way out leaves
    // the right state.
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
    // QBuffer wants a byte array it may write to, and the picture is const; the copy shares its
    // data.
    QByteArray bytes = p.bytes;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, qtFormat(p.format));
    const QSize natural(p.probe.widthPx, p.probe.heightPx);
    // Pictures are only ever shrunk. 4000 x 10 in a box of 200 x 200 scales to 200 x 0, which
    // expandedTo() raises to 200 x 1.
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
    // The header was good but the pixels were not: the state changes, the measured size stays.
    if (result.image.isNull()) result.probe.state = PictureLoad::NotAPicture;
    return result;
}

Loaded LoadCache::load(const QString& windowsPath, TwipsPerPixel tpp, QSize box)
{
    if (windowsPath.isEmpty()) return PictureReader::load(windowsPath, tpp, box);
    // Taken before the file is read: if it changes in between, the entry carries the old stamp and
    // the next call loads again.
    const std::string stamp = fileStamp(text::nativeOf(windowsPath));
    ++m_clock;
    // A file that cannot be looked at is read afresh: it may come back.
    const auto same = [&](const Entry& e) {
        return !stamp.empty() && e.path == windowsPath && e.tpp.x == tpp.x && e.tpp.y == tpp.y && e.box == box &&
               e.file == stamp;
    };
    if (auto hit = std::find_if(m_entries.begin(), m_entries.end(), same); hit != m_entries.end()) {
        hit->used = m_clock;
        return hit->loaded;
    }
    Loaded loaded = PictureReader::load(windowsPath, tpp, box);
    if (stamp.empty()) return loaded;
    // A file changed since it was kept replaces its old entry; else the least recently used goes.
    auto slot = std::find_if(m_entries.begin(), m_entries.end(),
                             [&](const Entry& e) { return e.path == windowsPath && e.box == box; });
    // The search above leaves out the scale, so the same picture and box at a new scale overwrite
    // their entry. Eviction starts only with eight entries, so the minimum below has something to
    // choose from.
    if (slot == m_entries.end() && m_entries.size() < CachedPictures) slot = m_entries.insert(m_entries.end(), Entry{});
    if (slot == m_entries.end())
        slot = std::min_element(m_entries.begin(), m_entries.end(),
                                [](const Entry& a, const Entry& b) { return a.used < b.used; });
    *slot = Entry{windowsPath, tpp, box, stamp, loaded, m_clock};
    return loaded;
}

} // namespace ov::ui::PictureReader
