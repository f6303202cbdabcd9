// Display, fonts, colours, pictures and button style. Screen figures come from the
// reported system; windows and device contexts belong to the graphical host, which
// registers its hooks with the platform (none in tests and batch builds).
#include "Display.h"
#include "Korb2000.h"

#include "FileOperations.h"
#include "RegistryFamily.h"
#include "StringUtils.h"
#include "WindowsVersion.h"

#include "platform/Ansi.h"
#include "platform/Display.h"
#include "platform/PeFile.h"
#include "platform/Registry.h"
#include "platform/SystemProfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace korb;
namespace platform = orvane::platform;
namespace reg = orvane::platform::registry;
namespace ansi = orvane::ansi;

namespace {

// Root number for the numeric registry functions such as RegKeyExists and SetRegKeyStr; the reg::
// calls below take reg::Root::CurrentUser for the same hive, so the two are not interchangeable.
constexpr std::int32_t CurrentUser = 2;
constexpr const char* LayersKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
// Counts the closing zero, so a value of 511 characters is the longest that is read, changed or
// written back.
constexpr std::size_t LayersWorkArea = 512;
constexpr const char* ButtonStyleKey = "Software\\Tarnwick\\Components\\VIDoziza";

constexpr std::size_t FontNameLimit = 255; // 254 characters and the zero
constexpr std::size_t FontFileLimit = 255; // the value's data, zero included
constexpr std::size_t FullNameOutput = 300;

// Two bits under one mask: HideFormCaption clears or sets both together.
constexpr std::uint32_t CaptionStyle = 0x00C00000; // title bar and border bits

// ---- Files --------------------------------------------------------------------------------

// The whole content of a regular file, mapped read-only; empty view for an empty file.
class FileBytes {
public:
    // Any failure on the way leaves m_ok false and m_data null, so the object is still usable:
    // ok() says no and size() is 0.
    explicit FileBytes(const char* path)
    {
        if (!path || !*path) return;
        std::string native = nativePath(path);
        if (native.empty()) return;
        // O_NONBLOCK keeps the open from waiting for a writer when the path names a FIFO; the
        // S_ISREG test then turns it down. O_CLOEXEC keeps the descriptor out of programs started
        // meanwhile.
        int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            m_size = static_cast<std::size_t>(st.st_size);
            // mmap refuses a length of zero, so an empty file is accepted here without a mapping
            // and m_data stays null.
            if (m_size == 0) {
                m_ok = true;
            } else {
                void* p = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0);
                if (p != MAP_FAILED) {
                    m_data = static_cast<const unsigned char*>(p);
                    m_ok = true;
                }
            }
        }
        ::close(fd);
    }
    ~FileBytes()
    {
        if (m_data) ::munmap(const_cast<unsigned char*>(m_data), m_size);
    }
    // The object owns its mapping; a copy would unmap the same pages a second time.
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    bool ok() const { return m_ok; }
    // m_size is set before the mapping is tried, so it can be non-zero with no data behind it.
    // Reporting 0 in that case makes has() refuse every read of one byte or more.
    std::size_t size() const { return m_data ? m_size : 0; }
    // Bounds-checked readers: false when the bytes lie outside the file.
    bool has(std::size_t at, std::size_t count) const { return at <= size() && count <= size() - at; }
    // No bounds check here or in the four number readers below: the caller must first cover the
    // whole span with has().
    unsigned char at(std::size_t i) const { return m_data[i]; }
    // Little-endian, low byte first: 34 12 reads as 0x1234. The be16 and be32 readers take the
    // high byte first, as JPEG headers need.
    std::uint32_t le16(std::size_t i) const { return at(i) | (at(i + 1) << 8); }
    std::uint32_t le32(std::size_t i) const { return le16(i) | (le16(i + 2) << 16); }
    std::uint32_t be16(std::size_t i) const { return (at(i) << 8) | at(i + 1); }
    std::uint32_t be32(std::size_t i) const { return (be16(i) << 16) | be16(i + 2); }
    // Does its own bounds check, so a file shorter than the signature simply does not match.
    bool matches(std::size_t i, std::string_view text) const
    {
        return has(i, text.size()) && std::memcmp(m_data + i, text.data(), text.size()) == 0;
    }

private:
    const unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_ok = false;
};

// ---- Pictures -----------------------------------------------------------------------------

enum PictureType : std::int32_t { Unreadable = 0, Other = 1, Bmp = 101, Gif = 102, Jpeg = 103, Tiff = 104, Png = 105 };

// Decides by signature bytes, not by the file's extension. JPEG is recognised by the JFIF tag at
// offset 6 and TIFF by its little-endian mark; content with no matching signature is Other, while
// an empty file counts as Unreadable.
PictureType pictureType(const FileBytes& f)
{
    if (!f.ok() || f.size() == 0) return Unreadable;
    if (f.matches(6, "JFIF")) return Jpeg;
    if (f.matches(1, "PNG")) return Png;
    if (f.matches(0, "GIF")) return Gif;
    if (f.matches(0, "II*")) return Tiff;
    if (f.matches(0, "BM")) return Bmp;
    return Other;
}

struct Frame {
    std::int32_t width = 0, height = 0, components = 0;
};

// Looks for a JPEG frame header with the given marker (C0 baseline, C2 progressive). The
// segment that follows must start with FF, which rules out most chance matches in the data.
// A later frame overrides an earlier one unless the first is asked for.
std::optional<Frame> scanFrames(const FileBytes& f, unsigned char marker, bool firstOnly)
{
    std::optional<Frame> found;
    // Offsets 6 to 10 hold the JFIF tag and its zero, so the search starts just behind them. It
    // steps byte by byte instead of from segment to segment, which is why chance matches have to
    // be weeded out.
    for (std::size_t p = 11; f.has(p, 2); ++p) {
        if (f.at(p) != 0xFF || f.at(p + 1) != marker) continue;
        // A read that fails after a matching marker ends the scan.
        if (!f.has(p, 10)) break;
        // The length field counts its own two bytes but not the marker's two. A three-component
        // frame has length 17, so the next segment is expected at p + 19.
        std::size_t next = p + f.be16(p + 2) + 2;
        // A segment that runs to or past the end of the file also ends the scan; a frame found
        // earlier is still returned.
        if (!f.has(next, 1)) break;
        if (f.at(next) != 0xFF) continue;
        // Behind the marker and length come one byte of sample precision, then height at p + 5,
        // width at p + 7 and the component count at p + 9. Height precedes width in the file.
        found = Frame{static_cast<std::int32_t>(f.be16(p + 7)), static_cast<std::int32_t>(f.be16(p + 5)),
                      static_cast<std::int32_t>(f.at(p + 9))};
        if (firstOnly) break;
    }
    return found;
}

struct Size {
    std::int32_t width = 0, height = 0;
};

// The header length at offset 14 selects the layout: 12 means 16-bit sizes at 18 and 20, any other
// length is read as 32-bit sizes at 18 and 22.
std::optional<Size> bmpSize(const FileBytes& f)
{
    if (!f.has(14, 4)) return std::nullopt;
    if (f.le32(14) == 12) { // the old core header holds 16-bit sizes
        if (!f.has(18, 4)) return std::nullopt;
        return Size{static_cast<std::int32_t>(f.le16(18)), static_cast<std::int32_t>(f.le16(20))};
    }
    if (!f.has(18, 8)) return std::nullopt;
    // A top-down bitmap stores its height negative.
    std::int64_t w = static_cast<std::int32_t>(f.le32(18)), h = static_cast<std::int32_t>(f.le32(22));
    // The magnitude is taken in 64 bits because that of -2147483648 does not fit 32; it is capped
    // at 2147483647. A stored height of -600 comes out as 600.
    return Size{static_cast<std::int32_t>(std::min<std::int64_t>(std::llabs(w), INT32_MAX)),
                static_cast<std::int32_t>(std::min<std::int64_t>(std::llabs(h), INT32_MAX))};
}

// Reads the logical screen size, which follows the six signature and version bytes, and not the
// size of a single image in the file.
std::optional<Size> gifSize(const FileBytes& f)
{
    if (!f.has(6, 4)) return std::nullopt;
    return Size{static_cast<std::int32_t>(f.le16(6)), static_cast<std::int32_t>(f.le16(8))};
}

// ---- Registry -----------------------------------------------------------------------------

enum class LayersRead { Missing, Unusable, Read };

// The compatibility layers of a program, when the layers key exists and the value fits the
// work area (a longer value is left alone rather than cut).
LayersRead readLayers(const char* program, std::string& value)
{
    value.clear();
    // A missing key is reported apart from a missing value: the callers then return False and do
    // not create the key.
    if (RegKeyExists(CurrentUser, LayersKey) == False) return LayersRead::Missing;
    reg::Value v;
    long rc = reg::getValue(reg::Root::CurrentUser, LayersKey, program, v);
    if (rc == reg::ErrorSuccess) {
        // The data may carry its closing zero, so the text is cut at the first one; with no zero
        // present the whole data is taken.
        value = v.data.substr(0, v.data.find('\0'));
    } else if (rc != reg::ErrorFileNotFound) {
        // Value not found is no error: it falls through as Read with an empty text, which is how
        // EnableHighDPI_UserInterface recognises a program that has no entry yet.
        return LayersRead::Unusable;
    }
    return value.size() < LayersWorkArea ? LayersRead::Read : LayersRead::Unusable;
}

// A plain case-sensitive substring test, with no regard to word borders.
bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The first zero ends the list: 10, 20, 0, 40, 0 sets the stops 10 and 20 only. With no stops left
// the host is not called and the result is 0, so this cannot be used to clear a control's tabs.
std::int32_t setTabs(std::int32_t control, platform::TabControl kind, std::initializer_list<std::int32_t> tabs)
{
    std::vector<std::int32_t> stops;
    for (std::int32_t t : tabs) {
        if (t == 0) break;
        stops.push_back(t);
    }
    if (stops.empty()) return 0;
    auto host = platform::windowHost();
    return host ? host->setTabStops(control, kind, stops) : 0;
}

} // namespace

// ---- Display ------------------------------------------------------------------------------

ORVANE_EXPORT(double, GetDisplayNumColors, ())
{
    // Two to the power of the colour depth: 24 bits give 16777216. The result is a double because
    // 32 bits give 4294967296, beyond a 32-bit integer.
    return guard(0.0, [] { return std::pow(2.0, platform::displayMetrics().bitsPerPixel); });
}

ORVANE_EXPORT(std::int32_t, GetDisplayBitsPerPixel, ())
{
    return guard(0, [] { return static_cast<std::int32_t>(platform::displayMetrics().bitsPerPixel); });
}

ORVANE_EXPORT(std::int32_t, GetDisplayCharSize, ())
{
    // The figure returned is the display's dots per inch, not a width or height of characters.
    return guard(0, [] { return static_cast<std::int32_t>(platform::displayMetrics().dpi); });
}

ORVANE_EXPORT(std::int32_t, GetDisplayAppliedDPI, ())
{
    std::int32_t dpi = 0;
    // Reads the setting stored for the current user, where GetDisplayCharSize asks the platform's
    // display metrics, so the two can differ. 0 means that the value could not be read.
    if (GetRegKeyVal(CurrentUser, "Control Panel\\Desktop\\WindowMetrics", "AppliedDPI", &dpi) == False) return 0;
    return dpi;
}

ORVANE_EXPORT(std::int32_t, GetScreenResolution, (std::int16_t * width, std::int16_t* height))
{
    return guard(0, [&] {
        platform::DisplayMetrics m = platform::displayMetrics();
        // Either pointer may be null. The outputs are 16 bits wide; the return value repeats the
        // height in 32 bits.
        if (width) *width = static_cast<std::int16_t>(m.width);
        if (height) *height = static_cast<std::int16_t>(m.height);
        return static_cast<std::int32_t>(m.height);
    });
}

ORVANE_EXPORT(std::int32_t, EnableHighDPI_UserInterface, (const char* path))
{
    if (!path || !*path) return False;
    return guard(False, [&] {
        std::string value;
        // Missing and Unusable both stop here, before anything is written.
        if (readLayers(path, value) != LayersRead::Read) return False;
        if (value.empty()) {
            value = "~ GDIDPISCALING DPIUNAWARE";
        } else {
            // An existing value is extended only if it has the "~" marker; otherwise it is left as
            // it stands.
            if (!contains(value, "~")) return False;
            // Each word is added only when absent, so a second call changes nothing, and other
            // layers stay: "~ WIN7RTM" becomes "~ WIN7RTM GDIDPISCALING DPIUNAWARE".
            if (!contains(value, "GDIDPISCALING")) value += " GDIDPISCALING";
            if (!contains(value, "DPIUNAWARE")) value += " DPIUNAWARE";
            // Checked again after the additions: readLayers would refuse a longer value, and
            // DisableHighDPI_UserInterface could then no longer undo it.
            if (value.size() >= LayersWorkArea) return False;
        }
        return SetRegKeyStr(CurrentUser, LayersKey, path, value.c_str());
    });
}

ORVANE_EXPORT(std::int32_t, DisableHighDPI_UserInterface, (const char* path))
{
    if (!path || !*path) return False;
    return guard(False, [&] {
        std::string value;
        if (readLayers(path, value) != LayersRead::Read) return False;
        if (value.empty() || !contains(value, "~")) return False;
        char work[LayersWorkArea];
        // Always fits, since readLayers lets through at most 511 characters.
        copyOut(work, value, sizeof work);
        // The search text includes the separating space so that no stray blank is left, which the
        // comparison with a bare "~" below depends on.
        if (contains(work, "GDIDPISCALING")) StrDelStr(" GDIDPISCALING", work);
        if (contains(work, "DPIUNAWARE")) StrDelStr(" DPIUNAWARE", work);
        // With only the marker left there are no layers to keep, so the value is deleted instead
        // of being stored as a bare "~". Any other layer keeps the entry alive.
        if (std::strcmp(work, "~") == 0) return DeleteRegVal(CurrentUser, LayersKey, path);
        return SetRegKeyStr(CurrentUser, LayersKey, path, work);
    });
}

ORVANE_EXPORT(std::int32_t, IsEnabled_HighDPI_UserInterface, (const char* path))
{
    if (!path || !*path) return False;
    return guard(False, [&] {
        std::string value;
        if (readLayers(path, value) != LayersRead::Read) return False;
        // All three parts must be present; a program with just one of the two words counts as not
        // enabled.
        return yesNo(contains(value, "~") && contains(value, "GDIDPISCALING") && contains(value, "DPIUNAWARE"));
    });
}

// ---- Fonts --------------------------------------------------------------------------------

ORVANE_EXPORT(std::int32_t, IsWindowsBasicFont, (const char* name))
{
    if (!name || !*name) return False;
    // The whole name must match, ignoring case: "ARIAL" is a basic font, "Arial Black" is not.
    for (const char* basic : {"Arial", "Courier New", "MS Sans Serif", "Times New Roman", "Symbol", "Wingdings"})
        if (ansi::equalNoCase(name, basic)) return True;
    return False;
}

ORVANE_EXPORT(std::int32_t, GetFontInformation, (std::int32_t index, char* name, char* file))
{
    // Both outputs are emptied before any check, so a caller that gets False finds empty strings
    // and not the previous font.
    if (name) name[0] = '\0';
    if (file) file[0] = '\0';
    if (!name || !file || index < 0) return False;
    return guard(False, [&] {
        const char* key = IsWindows95() ? "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts"
                                        : "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
        // The fonts key is shared by 32- and 64-bit programs: it is never redirected.
        std::vector<std::string> names;
        if (reg::valueNames(reg::Root::LocalMachine, key, names, reg::View::Key64) != reg::ErrorSuccess) return False;
        // The index starts at 0 and the names are listed anew on each call, so a font installed or
        // removed between calls can shift the positions. False marks the end of the list, but also
        // an entry that could not be read or did not fit.
        if (static_cast<std::size_t>(index) >= names.size()) return False;
        const std::string& fontName = names[static_cast<std::size_t>(index)];
        reg::Value v;
        if (reg::getValue(reg::Root::LocalMachine, key, fontName, v, reg::View::Key64) != reg::ErrorSuccess)
            return False;
        // Entries that do not fit the outputs are not cut: the enumeration fails on them.
        if (fontName.size() >= FontNameLimit || v.data.size() > FontFileLimit) return False;
        // The name limit is tested against the length without the zero, the file limit against the
        // data as stored. The output buffers must each hold 255 bytes.
        copyOut(name, fontName, FontNameLimit);
        copyOut(file, std::string_view(v.data).substr(0, v.data.find('\0')), FontFileLimit);
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, GetFontFamilyInformation, (const char* face, std::int32_t index, char* output))
{
    if (!face || !*face || !output || index < 0) return 0;
    return guard(0, [&] {
        // Asks for the full list on each call and picks one entry, counting from 0. When the index
        // is past the end the output is left untouched, so the caller must go by the return value.
        std::vector<std::string> names = platform::fontFullNames(face);
        if (static_cast<std::size_t>(index) >= names.size()) return 0;
        copyOut(output, names[static_cast<std::size_t>(index)], FullNameOutput);
        return 1;
    });
}

// ---- Colours ------------------------------------------------------------------------------

ORVANE_EXPORT(std::int32_t, SplitRGBColor,
              (std::int32_t color, std::int32_t* red, std::int32_t* green, std::int32_t* blue))
{
    // Red sits in the lowest byte: 0x112233 splits into red 51, green 34 and blue 17. The top byte
    // is ignored, null pointers are skipped, and blue is also the return value.
    const auto c = static_cast<std::uint32_t>(color);
    if (red) *red = static_cast<std::int32_t>(c & 0xFF);
    if (green) *green = static_cast<std::int32_t>((c >> 8) & 0xFF);
    if (blue) *blue = static_cast<std::int32_t>((c >> 16) & 0xFF);
    return static_cast<std::int32_t>((c >> 16) & 0xFF);
}

ORVANE_EXPORT(std::int32_t, CompareColors, (std::int32_t a, std::int32_t b))
{
    auto part = [](std::int32_t c, int shift) {
        return static_cast<int>((static_cast<std::uint32_t>(c) >> shift) & 0xFF);
    };
    // The top byte takes no part in the comparison, neither here nor in the components.
    if ((a & 0xFFFFFF) == (b & 0xFFFFFF)) return 0;
    bool allGreater = true, allSmaller = true;
    int sumA = 0, sumB = 0;
    for (int shift : {0, 8, 16}) {
        int x = part(a, shift), y = part(b, shift);
        allGreater = allGreater && x > y;
        allSmaller = allSmaller && x < y;
        sumA += x;
        sumB += y;
    }
    if (allGreater) return 1;
    if (allSmaller) return -1;
    // When neither colour leads in all three components the sums decide. Red 10, green 20, blue 30
    // against 30, 20, 10 gives 60 on both sides, so 0 does not prove that the colours are equal.
    return sumA > sumB ? 1 : sumA < sumB ? -1 : 0;
}

ORVANE_EXPORT(std::int32_t, ConvertRGBValueToHexString, (std::int32_t color, char* output))
{
    if (!output) return 0;
    const auto c = static_cast<std::uint32_t>(color);
    char text[8];
    // Written in the order red, green, blue, the reverse of the number's own digits: 0x112233
    // becomes "332211". The output needs 7 bytes; the returned 6 leaves out the zero.
    std::snprintf(text, sizeof text, "%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    copyOut(output, text, 7);
    return 6;
}

ORVANE_EXPORT(std::int32_t, ConvertHexStringToRGBValue, (const char* text, std::int32_t* color))
{
    if (!text || !color) return False;
    // The limit is one above the longest accepted text, so that 17 or more characters can be told
    // from 16 without measuring all of a long string.
    std::size_t len = boundedLength(text, 17);
    if (len < 1 || len > 16) return False;
    std::string_view t(text, len);
    // The prefixes are stripped in this order, so "#FF8000", "0xFF8000" and "#0xFF8000" all pass.
    // Exactly six characters must remain.
    if (t.front() == '#' || t.front() == '&') t.remove_prefix(1);
    if (t.starts_with("0x")) t.remove_prefix(2);
    if (t.size() != 6) return False;
    // RRGGBB read as BBGGRR; reading stops at the first character that is no hex digit.
    const std::string swapped = std::string(t.substr(4, 2)) + std::string(t.substr(2, 2)) + std::string(t.substr(0, 2));
    // Swapping the pairs puts red in the low byte: "FF8000" is read as "0080FF", which gives
    // 33023.
    std::uint32_t value = 0;
    for (char ch : swapped) {
        int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
        if (digit < 0) break;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    *color = static_cast<std::int32_t>(value);
    return True;
}

// ---- Pictures and text --------------------------------------------------------------------

ORVANE_EXPORT(std::int32_t, GetPictureFileType, (const char* path))
{
    return guard(0, [&] {
        FileBytes f(path);
        return static_cast<std::int32_t>(pictureType(f));
    });
}

ORVANE_EXPORT(std::int32_t, GetPictureFileDimensions, (const char* path, std::int32_t* width, std::int32_t* height))
{
    // Zeroed first, so a caller that passes both pointers reads 0 by 0 after any failure.
    if (width) *width = 0;
    if (height) *height = 0;
    if (!width || !height) return 0;
    return guard(0, [&] {
        FileBytes f(path);
        std::optional<Size> size;
        switch (pictureType(f)) {
        case Bmp:
            size = bmpSize(f);
            break;
        case Gif:
            size = gifSize(f);
            break;
        case Jpeg: {
            // A progressive frame is preferred wherever it lies; the baseline search runs only if
            // there is none. Each search covers the whole file and keeps the last match, so a
            // small preview image stored ahead of the picture does not supply the size.
            std::optional<Frame> frame = scanFrames(f, 0xC2, false);
            if (!frame) frame = scanFrames(f, 0xC0, false);
            if (!frame) return 0;
            *width = frame->width;
            *height = frame->height;
            // Success is 1 for JPEG but -1 for BMP and GIF below, so callers should test for
            // non-zero.
            return 1;
        }
        // PNG and TIFF are recognised by type but their size is not read; they end with 0 like
        // unknown files.
        default:
            break;
        }
        if (!size) return 0;
        *width = size->width;
        *height = size->height;
        return -1;
    });
}

ORVANE_EXPORT(std::int32_t, GetJPEGColorSystem, (const char* path))
{
    return guard(0, [&] {
        FileBytes f(path);
        PictureType type = pictureType(f);
        // Separates a file that could not be read, 0, from a readable one that is no JPEG, 10.
        if (type == Unreadable) return 0;
        if (type != Jpeg) return 10;
        // Takes the first baseline frame, unlike the size query, which takes the last. A JPEG with
        // progressive frames alone yields 0.
        std::optional<Frame> frame = scanFrames(f, 0xC0, true);
        if (!frame) return 0;
        // The codes are 200 plus the component count for 1, 3 and 4; any other count gives 2.
        switch (frame->components) {
        case 1:
            return 201;
        case 3:
            return 203;
        case 4:
            return 204;
        default:
            return 2;
        }
    });
}

ORVANE_EXPORT(std::int32_t, TextVertical, (std::int32_t dc, std::int32_t x, std::int32_t y, const char* text))
{
    if (!text || !*text) return 0;
    return guard(0, [&] {
        const std::string_view all(text);
        platform::TextRequest measure;
        // The text is measured once as a whole, so all characters share one line height. With y at
        // 100 and a height of 16, the third character is drawn at 132.
        measure.deviceContext = dc;
        measure.text = all;
        measure.measureOnly = true;
        const std::int32_t lineHeight = platform::drawText(measure) ? measure.height : 0;
        std::int32_t result = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            platform::TextRequest one;
            one.deviceContext = dc;
            one.x = x;
            one.y = y + static_cast<std::int32_t>(i) * lineHeight;
            one.text = all.substr(i, 1);
            result = platform::drawText(one) ? 1 : 0;
            // Stops at the first character that fails and returns 0; those already drawn stay on
            // the device.
            if (!result) break;
        }
        return result;
    });
}

ORVANE_EXPORT(std::int32_t, TextRotate,
              (std::int32_t dc, std::int32_t x, std::int32_t y, std::int32_t angle, const char* text))
{
    return guard(0, [&] {
        platform::TextRequest request;
        request.deviceContext = dc;
        request.x = x;
        request.y = y;
        request.angle = angle;
        request.text = view(text);
        return platform::drawText(request) ? 1 : 0;
    });
}

// ---- Windows and controls -----------------------------------------------------------------

ORVANE_EXPORT(std::int32_t, SetWindowTopMost, (std::int32_t window))
{
    return guard(False, [&] {
        auto host = platform::windowHost();
        // With no host registered, as in tests and batch builds, the answer is False.
        return yesNo(host && host->setTopMost(window, true));
    });
}

ORVANE_EXPORT(std::int32_t, SetWindowNotTopMost, (std::int32_t window))
{
    return guard(False, [&] {
        auto host = platform::windowHost();
        return yesNo(host && host->setTopMost(window, false));
    });
}

ORVANE_EXPORT(std::int32_t, HideFormCaption, (std::int32_t window, std::int32_t hide))
{
    return guard(False, [&] {
        auto host = platform::windowHost();
        if (!host) return False;
        std::optional<std::uint32_t> style = host->style(window);
        if (!style) return False;
        // Any non-zero hide removes both bits and zero sets both, whatever the window had before;
        // the other style bits are carried over.
        const std::uint32_t changed = hide ? (*style & ~CaptionStyle) : (*style | CaptionStyle);
        if (!host->setStyle(window, changed)) return False;
        // The frame is redrawn only after the new style is stored. If the redraw fails the result
        // is False although the style has already changed.
        return yesNo(host->redrawFrame(window));
    });
}

ORVANE_EXPORT(std::int32_t, CenterWin, (std::int32_t window))
{
    return guard(False, [&] {
        auto host = platform::windowHost();
        if (!host) return False;
        std::optional<platform::WindowRect> r = host->windowRect(window);
        if (!r) return False;
        const platform::DisplayMetrics screen = platform::displayMetrics();
        // Widened to 64 bits because right minus left can exceed 32. On a 1920 wide screen a
        // window from 400 to 1200 goes to (1920 - 800) / 2 = 560; one wider than the screen gets a
        // negative position.
        const std::int64_t x = (screen.width - (std::int64_t(r->right) - r->left)) / 2;
        const std::int64_t y = (screen.height - (std::int64_t(r->bottom) - r->top)) / 2;
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return False;
        return yesNo(host->moveToTop(window, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)));
    });
}

ORVANE_EXPORT(std::int32_t, SetListBoxTabs,
              (std::int32_t listBox, std::int32_t tab1, std::int32_t tab2, std::int32_t tab3, std::int32_t tab4,
               std::int32_t tab5))
{
    return guard(0, [&] { return setTabs(listBox, platform::TabControl::ListBox, {tab1, tab2, tab3, tab4, tab5}); });
}

ORVANE_EXPORT(std::int32_t, SetTextBoxTabs,
              (std::int32_t textBox, std::int32_t tab1, std::int32_t tab2, std::int32_t tab3, std::int32_t tab4,
               std::int32_t tab5))
{
    return guard(0, [&] { return setTabs(textBox, platform::TabControl::TextBox, {tab1, tab2, tab3, tab4, tab5}); });
}

// ---- Bitness and button style -------------------------------------------------------------

ORVANE_EXPORT(std::int32_t, Is64BitWindows, ())
{
    return guard(False, [] {
        if (IsWindowsVersion6OrNewer() == False) return False;
        const platform::SystemProfile p = platform::systemProfile();
        // Both are required: the system must offer the function and report itself as 64-bit.
        return yesNo(p.hasFunction("IsWow64Process") && p.is64Bit);
    });
}

ORVANE_EXPORT(std::int32_t, GetApplicationBitness, (const char* path))
{
    if (FileExists(path) == False) return 0;
    return guard(0, [&] {
        // On systems that are neither XP nor version 6 or newer the answer is 32 for any existing
        // file, without opening it.
        if (IsWindowsXP() == False && IsWindowsVersion6OrNewer() == False) return 32;
        if (!platform::systemProfile().hasFunction("GetBinaryTypeA")) return 0;
        // The binary-type query knows programs only: a library is "another kind".
        std::optional<platform::PeInfo> pe = platform::readPeFile(nativePath(path));
        // Libraries yield 0 here; GetBinaryFileBitness answers for them.
        if (!pe || pe->isDll) return 0;
        return pe->bitness();
    });
}

ORVANE_EXPORT(std::int32_t, GetBinaryFileBitness, (const char* path))
{
    if (FileExists(path) == False) return 0;
    return guard(0, [&] {
        std::string_view p(path);
        // Only the text after the last dot counts, so a path without a dot, or with its last dot
        // in a folder name, gives 0 before the file is read.
        std::size_t dot = p.rfind('.');
        if (dot == std::string_view::npos) return 0;
        std::string_view ext = p.substr(dot + 1);
        if (!ansi::equalNoCase(ext, "EXE") && !ansi::equalNoCase(ext, "DLL") && !ansi::equalNoCase(ext, "OCX"))
            return 0;
        std::optional<platform::PeInfo> pe = platform::readPeFile(nativePath(path));
        if (!pe) return 0;
        if (pe->machine == platform::MachineI386) return 32;
        if (pe->machine == platform::MachineAmd64) return 64;
        return 0;
    });
}

ORVANE_EXPORT(std::int32_t, SetVIDozizaStyle, (std::int32_t style))
{
    // Creates the key level by level, parents first. The results are not looked at here because
    // the second RegKeyExists shows whether the key is there.
    if (RegKeyExists(CurrentUser, ButtonStyleKey) == False) {
        CreateRegKey(CurrentUser, "Software\\Tarnwick");
        CreateRegKey(CurrentUser, "Software\\Tarnwick\\Components");
        CreateRegKey(CurrentUser, ButtonStyleKey);
    }
    // The range is checked after the key is created, so a style outside 0 to 2 stores no value but
    // may leave the empty key behind.
    if (RegKeyExists(CurrentUser, ButtonStyleKey) == False || style < 0 || style > 2) return False;
    SetRegKeyVal(CurrentUser, ButtonStyleKey, "iStyle", style);
    return True;
}

ORVANE_EXPORT(std::int32_t, GetVIDozizaStyle, ())
{
    std::int32_t style = 0;
    // 0 stands for a stored style 0 as well as for no stored style. The number is returned as
    // found, without the range check made on writing.
    if (GetRegKeyVal(CurrentUser, ButtonStyleKey, "iStyle", &style) == False) return 0;
    return style;
}
