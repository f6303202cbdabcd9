#include "setup-engine/screen/ScreenPicture.h"

#include "setup-engine/screen/PictureFormat.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <libwmf/gd/gd.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>

namespace ovscreen {

namespace {

// libwmf names its fonts by their PostScript names and finds no file for them on a plain Debian;
// every name goes to one face that is there, so text in a metafile still plays.
wmfMapping* postScriptFonts()
{
    static const char* const names[] = {"Times-Roman", "Times-Italic",      "Times-Bold",     "Times-BoldItalic",
                                        "Helvetica",   "Helvetica-Oblique", "Helvetica-Bold", "Helvetica-BoldOblique",
                                        "Courier",     "Courier-Oblique",   "Courier-Bold",   "Courier-BoldOblique",
                                        "Symbol",      "ZapfDingbats"};
    static const char* const faces[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                                        "/usr/share/wine/fonts/tahoma.ttf"};
    static std::array<wmfMapping, std::size(names) + 1> map{};
    static bool ready = false;
    if (!ready) {
        ready = true;
        const char* face = faces[0];
        for (const char* candidate : faces) {
            if (QFile::exists(QString::fromLatin1(candidate))) {
                face = candidate;
                break;
            }
        }
        for (std::size_t i = 0; i < std::size(names); ++i) {
            map[i].name = const_cast<char*>(names[i]);
            map[i].mapping = const_cast<char*>(face);
            map[i].encoding = FT_ENCODING_NONE;
        }
    }
    return map.data();
}

} // namespace

namespace {

// libwmf, loaded when the first metafile is drawn: most runs draw none, and the library and
// those it needs cost every start their loading.
struct WmfCalls {
    decltype(&::wmf_api_create) api_create = nullptr;
    decltype(&::wmf_api_destroy) api_destroy = nullptr;
    decltype(&::wmf_mem_open) mem_open = nullptr;
    decltype(&::wmf_mem_close) mem_close = nullptr;
    decltype(&::wmf_scan) scan = nullptr;
    decltype(&::wmf_play) play = nullptr;
    decltype(&::wmf_gd_image_pixels) gd_image_pixels = nullptr;
    decltype(&::wmf_gd_function) gd_function = nullptr;
};

constexpr char WmfLibrary[] = "libwmf-0.2.so.7";

template <typename Fn> bool findWmf(void* library, const char* name, Fn& out)
{
    out = reinterpret_cast<Fn>(dlsym(library, name));
    return out != nullptr;
}

// Null when the library cannot be loaded, which is said once on standard error; the metafile
// then draws nothing, as one libwmf cannot play.
const WmfCalls* wmfCalls()
{
    static const WmfCalls* loaded = []() -> const WmfCalls* {
        static WmfCalls calls;
        void* library = dlopen(WmfLibrary, RTLD_NOW | RTLD_LOCAL);
        const bool complete = library && findWmf(library, "wmf_api_create", calls.api_create) &&
                              findWmf(library, "wmf_api_destroy", calls.api_destroy) &&
                              findWmf(library, "wmf_mem_open", calls.mem_open) &&
                              findWmf(library, "wmf_mem_close", calls.mem_close) &&
                              findWmf(library, "wmf_scan", calls.scan) && findWmf(library, "wmf_play", calls.play) &&
                              findWmf(library, "wmf_gd_image_pixels", calls.gd_image_pixels) &&
                              findWmf(library, "wmf_gd_function", calls.gd_function);
        if (complete) return &calls;
        const char* why = library ? "a function is missing" : dlerror();
        std::fprintf(stderr, "WMF pictures need %s: %s\n", WmfLibrary, why ? why : "it cannot be loaded");
        return nullptr;
    }();
    return loaded;
}

// What libwmf's image device leaves to its caller after a play: the image, its row table and
// its pixels (see <libwmf/gd/gd.h>), all from malloc.
void freeGdImage(void* gdImage)
{
    auto* im = static_cast<gdImagePtr>(gdImage);
    if (!im) return;
    std::free(im->_tpixels);
    std::free(im->tpixels);
    std::free(im->polyInts);
    std::free(im->style);
    std::free(im);
}

// One play of the metafile through libwmf's image device (which starts from a white page), its
// pixels (0x00RRGGBB) into `out`, width x height of them. False when libwmf refuses it.
bool playMetafile(const WmfCalls& wmf, const QByteArray& bytes, QSize size, const WmfPlaceableHeader& header,
                  quint32* out)
{
    wmfAPI* api = nullptr;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf.gd_function;
    options.font.ps = postScriptFonts();
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_FONTMAP | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR;
    if (wmf.api_create(&api, flags, &options) != wmf_E_None) {
        if (api) wmf.api_destroy(api);
        return false;
    }
    QByteArray data = bytes; // libwmf reads from a buffer it may not own
    bool played = false;
    wmfD_Rect bbox;
    std::memset(&bbox, 0, sizeof bbox);
    if (wmf.mem_open(api, reinterpret_cast<unsigned char*>(data.data()), long(data.size())) == wmf_E_None) {
        if (wmf.scan(api, 0, &bbox) == wmf_E_None) {
            // The whole frame of the placeable header, in points, not just what the records draw.
            const auto points = [&](int units) { return float(units) * 72.0f / float(header.inch); };
            bbox.TL.x = points(qMin(header.left, header.right));
            bbox.TL.y = points(qMin(header.top, header.bottom));
            bbox.BR.x = points(qMax(header.left, header.right));
            bbox.BR.y = points(qMax(header.top, header.bottom));
            wmf_gd_t* gd = WMF_GD_GetData(api);
            gd->type = wmf_gd_image;
            gd->bbox = bbox;
            gd->width = unsigned(size.width());
            gd->height = unsigned(size.height());
            if (wmf.play(api, 0, &bbox) == wmf_E_None && gd->gd_image) {
                if (const int* pixels = wmf.gd_image_pixels(gd->gd_image)) {
                    std::memcpy(out, pixels, std::size_t(size.width()) * std::size_t(size.height()) * sizeof *out);
                    played = true;
                }
            }
            freeGdImage(gd->gd_image);
            gd->gd_image = nullptr;
        }
        wmf.mem_close(api);
    }
    wmf.api_destroy(api);
    return played;
}

QImage imageOf(const quint32* pixels, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const quint32* from = pixels + qsizetype(y) * size.width();
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(int((from[x] >> 16) & 0xFF), int((from[x] >> 8) & 0xFF), int(from[x] & 0xFF));
    }
    return image;
}

void putWords(QByteArray& out, std::initializer_list<int> words)
{
    for (int w : words) {
        out += char(w & 0xFF);
        out += char((w >> 8) & 0xFF);
    }
}

// The metafile with a black page under its own records (saved and restored device context,
// the brush and pen deleted again, so the file's own object numbers stay as they were). The page
// has no outline: at a large scale libwmf takes seconds over a pen's edge.
QByteArray withBlackUnderlay(const QByteArray& bytes, const WmfPlaceableHeader& h)
{
    constexpr int MetaHeaderAt = WmfPlaceableHeaderSize;
    constexpr int RecordsAt = MetaHeaderAt + 18;
    if (bytes.size() < RecordsAt) return QByteArray();
    QByteArray records;
    putWords(records, {3, 0, 0x001E});                // SaveDC
    putWords(records, {7, 0, 0x02FC, 0, 0, 0, 0});    // CreateBrushIndirect: solid black
    putWords(records, {4, 0, 0x012D, 0});             // SelectObject
    putWords(records, {8, 0, 0x02FA, 5, 0, 0, 0, 0}); // CreatePenIndirect: no pen
    putWords(records, {4, 0, 0x012D, 1});             // SelectObject
    putWords(records, {7, 0, 0x041B, qMax(h.top, h.bottom) + 1, qMax(h.left, h.right) + 1, qMin(h.top, h.bottom) - 1,
                       qMin(h.left, h.right) - 1}); // Rectangle over the frame
    putWords(records, {4, 0, 0x0127, -1});          // RestoreDC
    putWords(records, {4, 0, 0x01F0, 0});           // DeleteObject
    putWords(records, {4, 0, 0x01F0, 1});           // DeleteObject
    QByteArray out = bytes.left(RecordsAt) + records + bytes.mid(RecordsAt);
    const auto u16at = [&](int at) { return quint16(quint8(out[at]) | (quint8(out[at + 1]) << 8)); };
    const auto put16at = [&](int at, quint32 v) {
        out[at] = char(v & 0xFF);
        out[at + 1] = char((v >> 8) & 0xFF);
    };
    const quint32 size =
        (quint32(u16at(MetaHeaderAt + 6)) | (quint32(u16at(MetaHeaderAt + 8)) << 16)) + quint32(records.size() / 2);
    put16at(MetaHeaderAt + 6, size & 0xFFFF);
    put16at(MetaHeaderAt + 8, size >> 16);
    if (u16at(MetaHeaderAt + 10) < 2) put16at(MetaHeaderAt + 10, 2);
    // The player's record buffer holds the largest record, now perhaps one of these.
    constexpr quint16 LargestAdded = 8;
    if (u16at(MetaHeaderAt + 12) < LargestAdded && u16at(MetaHeaderAt + 14) == 0)
        put16at(MetaHeaderAt + 12, LargestAdded);
    return out;
}

// The processor time both plays of one picture may take: small pictures take a few
// milliseconds. Within a single record libwmf can spend minutes (a rectangle drawn with a pen
// thousands of pixels wide) and nothing in the library stops it there, so a metafile that needs
// more counts as damaged.
constexpr int PlayCpuMilliseconds = 500;
// A play that waits instead of computing is stopped after this long.
constexpr int PlayWallMilliseconds = 2000;

// Pages shared with the child that plays.
class SharedPixels {
public:
    explicit SharedPixels(std::size_t words) : m_length(words * sizeof(quint32))
    {
        m_at = mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    }
    ~SharedPixels()
    {
        if (m_at != MAP_FAILED) munmap(m_at, m_length);
    }
    SharedPixels(const SharedPixels&) = delete;
    SharedPixels& operator=(const SharedPixels&) = delete;
    quint32* words() const { return m_at == MAP_FAILED ? nullptr : static_cast<quint32*>(m_at); }

private:
    std::size_t m_length;
    void* m_at = MAP_FAILED;
};

struct Plays {
    QImage onWhite;
    QImage onBlack; // null when that play failed
};

// Both plays in a child process under a processor-time limit, their pixels back through shared
// pages: no metafile can stall the caller, and nothing libwmf allocates stays with it. Nothing
// when the first play fails or the child is stopped.
std::optional<Plays> playBounded(const WmfCalls& wmf, const QByteArray& onWhite, const QByteArray& onBlack, QSize size,
                                 const WmfPlaceableHeader& header)
{
    const std::size_t pixels = std::size_t(size.width()) * std::size_t(size.height());
    SharedPixels shared(1 + 2 * pixels);
    quint32* words = shared.words();
    int done[2];
    if (!words || pipe2(done, O_CLOEXEC) != 0) return std::nullopt;
    words[0] = 0;
    postScriptFonts(); // set up before the fork: it asks Qt
    const pid_t child = fork();
    if (child == 0) {
        close(done[0]);
        std::signal(SIGPROF, SIG_DFL);
        itimerval limit{};
        limit.it_value.tv_sec = PlayCpuMilliseconds / 1000;
        limit.it_value.tv_usec = (PlayCpuMilliseconds % 1000) * 1000;
        setitimer(ITIMER_PROF, &limit, nullptr);
        quint32 played = 0;
        if (playMetafile(wmf, onWhite, size, header, words + 1)) played |= 1;
        if (!onBlack.isEmpty() && playMetafile(wmf, onBlack, size, header, words + 1 + pixels)) played |= 2;
        words[0] = played;
        _exit(0);
    }
    close(done[1]);
    if (child < 0) {
        close(done[0]);
        return std::nullopt;
    }
    // The pipe's write end closes when the child ends, however it ends.
    pollfd end{done[0], POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&end, 1, PlayWallMilliseconds);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) kill(child, SIGKILL);
    close(done[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(words[0] & 1)) return std::nullopt;
    Plays plays;
    plays.onWhite = imageOf(words + 1, size);
    if (words[0] & 2) plays.onBlack = imageOf(words + 1 + pixels, size);
    return plays;
}

} // namespace

QImage renderMetafile(const QByteArray& bytes, QSize size)
{
    if (!pictureSizeAllowed(size) || !metafileSound(bytes)) return QImage();
    const auto header = wmfPlaceableHeader(bytes);
    if (!header) return QImage();
    const WmfCalls* wmf = wmfCalls();
    if (!wmf) return QImage();
    // What the records do not paint shows the box behind it: a pixel that is white on the white
    // page and black on a black one was never painted.
    const auto plays = playBounded(*wmf, bytes, withBlackUnderlay(bytes, *header), size, *header);
    if (!plays) return QImage();
    QImage image = plays->onWhite.convertToFormat(QImage::Format_ARGB32);
    const QImage& onBlack = plays->onBlack;
    if (onBlack.size() != size) return image;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* black = reinterpret_cast<const QRgb*>(onBlack.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            if (qRgb(255, 255, 255) == (line[x] | 0xFF000000u) && qGray(black[x]) == 0) line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

namespace {

// Larger files are no pictures an author puts on a setup screen.
constexpr qsizetype MaxPictureBytes = 256 * 1024 * 1024;

} // namespace

QImage decodePicture(const QByteArray& bytes, QSize metafileSize)
{
    if (bytes.size() > MaxPictureBytes || !pictureSound(bytes)) return QImage();
    const PictureFormat format = pictureFormatOf(bytes);
    if (format == PictureFormat::Wmf) return renderMetafile(bytes, metafileSize);
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer, format == PictureFormat::Jpeg ? "jpeg" : "bmp");
    return readLimited(reader);
}

QImage readLimited(QImageReader& reader)
{
    // A size the handler cannot tell without decoding is left to the allocation limit.
    const QSize size = reader.size();
    if (size.isValid() && !pictureSizeAllowed(size)) return QImage();
    constexpr qint64 BytesPerPixel = 4;
    reader.setAllocationLimit(int((MaxPicturePixels * BytesPerPixel + (1 << 20) - 1) >> 20));
    return reader.read();
}

QImage readLimited(const QString& fileName, const QByteArray& format)
{
    QImageReader reader(fileName, format);
    return readLimited(reader);
}

QImage withTransparentColor(const QImage& image, quint32 rgb)
{
    if (image.isNull()) return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = 0xFF000000u | (rgb & 0xFFFFFFu);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (line[x] == key) line[x] = 0;
        }
    }
    return out;
}

} // namespace ovscreen
