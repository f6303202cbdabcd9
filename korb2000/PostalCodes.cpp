// Postal-code tables: a fixed-width list of postal codes and place names becomes a table
// file (a block of distinct names and an index of code/offset records); one table at a
// time is held in memory for look-ups.
#include "PostalCodes.h"
#include "Korb2000.h"

#include "platform/Messages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace korb;

namespace {

constexpr char Magic[] = "TARNWICK_PNR_FILE@@";
constexpr char OlderMagic[] = "VORSDALE_PNR_FILE@@";
// Both marks have this length, counted without the closing zero, which is not written to the file.
constexpr std::size_t MagicSize = 19;

// Larger than the limits below on purpose: a name read from the highest allowed offset, 50000,
// takes at most 50 characters and still ends inside the block.
constexpr std::size_t NamesBlockSize = 50256;
constexpr std::size_t IndexSize = 250256;
// Room is left so that the last name and the closing "@@" always fit the block.
constexpr std::size_t NamesFullAt = 49968;
// Room for 31250 records of 8 bytes.
constexpr std::size_t IndexLimit = 250000;
// The writer stays below this: at most 49968 bytes before the last name, 21 for that name and its
// "@", and 2 for the closing "@@" make 49991.
constexpr std::uint32_t NamesLengthLimit = 50000;
constexpr std::int32_t NameOffsetLimit = 50000;
constexpr std::size_t RecordSize = 8;

constexpr std::size_t RecordBuffer = 256;
constexpr std::size_t CodeLength = 5;
constexpr std::size_t PlaceLength = 20;
constexpr std::size_t PlaceOut = 51;
// A code text changed in place grows to at most this many bytes, its zero included: the
// editor's smallest text buffer. A longer text keeps its length.
constexpr std::size_t CodeTextBuffer = 300;

// The names block and the index as read from a table file. Both vectors have a fixed size padded
// with zeros, so indexBytes, not index.size(), tells how much of the index came from the file.
struct LoadedTable {
    std::vector<char> names;
    std::vector<char> index;
    std::size_t indexBytes = 0;
    bool loaded = false;
};

LoadedTable table;
// Width and place position are used only when a table is built, and must be set before
// XPNrCreateTable. They outlast loading and unloading.
std::int32_t recordWidth = 82;
std::int32_t placePosition = 5;

void unload()
{
    table.loaded = false;
    table.indexBytes = 0;
    // Swapping with an empty vector gives the memory back; clear() would keep it reserved.
    std::vector<char>().swap(table.names);
    std::vector<char>().swap(table.index);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openFile(const char* path, const char* mode)
{
    std::string native = nativePath(path);
    if (native.empty()) return File();
    return File(std::fopen(native.c_str(), mode));
}

bool writeAll(std::FILE* f, const void* data, std::size_t size) { return std::fwrite(data, 1, size, f) == size; }

// Writes the lowest byte first whatever the machine's own byte order, so getLe32 reads the same
// number anywhere.
void putLe32(unsigned char* out, std::int64_t value)
{
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t getLe32(const char* in)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(in[i]);
    // Without the unsigned cast a byte above 127 could spread its sign over the higher bits. The
    // bytes 39 30 00 00 (hexadecimal) give 12345.
    return v;
}

// One source record; only its first `recordWidth` bytes belong to it.
struct SourceRecord {
    char bytes[RecordBuffer];
};

// Records are cut by width alone, so the width must include any line-end bytes. An incomplete last
// record ends the reading and is dropped.
bool readRecord(std::FILE* f, SourceRecord& r)
{
    auto width = static_cast<std::size_t>(recordWidth);
    return std::fread(r.bytes, 1, width, f) == width;
}

// The code is read like atoi of the first five characters.
long recordCode(const SourceRecord& r)
{
    char text[CodeLength + 1] = {};
    std::size_t n = std::min(CodeLength, static_cast<std::size_t>(recordWidth));
    std::memcpy(text, r.bytes, n);
    return std::strtol(text, nullptr, 10);
}

std::string recordPlace(const SourceRecord& r)
{
    auto width = static_cast<std::size_t>(recordWidth);
    auto from = static_cast<std::size_t>(placePosition);
    if (from >= width) return std::string();
    // The name stops at a zero, after 20 bytes or at the record's end, whichever comes first. The
    // padding blanks are then cut so that equal places compare equal.
    std::size_t n = boundedLength(r.bytes + from, std::min(PlaceLength, width - from));
    std::string name(r.bytes + from, n);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// Reads the source twice: first to collect the names, then to write one index record per source
// record, pointing into the finished names. The file holds the mark, the names length, the names,
// four zeros, the index and eight zeros.
std::int32_t createTable(const char* sourcePath, const char* tablePath)
{
    std::string names;
    names.reserve(NamesBlockSize);

    // The source is opened first, because opening the output empties it; a missing source leaves
    // an existing table as it was.
    File source = openFile(sourcePath, "rb");
    if (!source) return pnr::CannotOpen;
    File out = openFile(tablePath, "wb");
    if (!out) return pnr::CannotWrite;

    static const char zeros[RecordSize] = {};
    // The four zeros hold the place of the names length, which is known only after the first pass
    // and filled in last.
    if (!writeAll(out.get(), Magic, MagicSize) || !writeAll(out.get(), zeros, 4)) return pnr::CannotWrite;

    SourceRecord record;
    while (readRecord(source.get(), record)) {
        if (names.size() > NamesFullAt) return pnr::TooMany;
        std::string key = recordPlace(record) + '@';
        // A name that is the tail of a stored one needs no entry of its own: after `Stora Berg@`,
        // `Berg@` is found at offset 6 and reads correctly up to its "@".
        if (names.find(key) == std::string::npos) names += key;
    }
    names += "@@";
    if (!writeAll(out.get(), names.data(), names.size()) || !writeAll(out.get(), zeros, 4)) return pnr::CannotWrite;

    std::rewind(source.get());
    std::size_t written = 0;
    // Records keep the source's order, and XPNrGetPlace stops at the first higher code, so the
    // source must be sorted by rising code.
    while (readRecord(source.get(), record)) {
        if (written + RecordSize > IndexLimit) return pnr::TooMany;
        unsigned char entry[RecordSize];
        putLe32(entry, recordCode(record));
        putLe32(entry + 4, static_cast<std::int64_t>(names.find(recordPlace(record) + '@')));
        if (!writeAll(out.get(), entry, RecordSize)) return pnr::CannotWrite;
        written += RecordSize;
    }
    if (!writeAll(out.get(), zeros, RecordSize)) return pnr::CannotWrite;

    unsigned char length[4];
    putLe32(length, static_cast<std::int64_t>(names.size()));
    if (std::fseek(out.get(), static_cast<long>(MagicSize), SEEK_SET) != 0 || !writeAll(out.get(), length, 4))
        return pnr::CannotWrite;
    // Buffered data may reach the disk only on closing, so the file is closed by hand to see a
    // failure; FileCloser ignores the result.
    if (std::fclose(out.release()) != 0) return pnr::CannotWrite;
    return pnr::Ok;
}

// Reads into local buffers and hands them to the shared table only when all of it succeeded, so a
// failed load never leaves half a table.
std::int32_t loadTable(const char* tablePath)
{
    std::vector<char> names(NamesBlockSize, 0);
    std::vector<char> index(IndexSize, 0);
    std::size_t indexBytes = 0;
    {
        File in = openFile(tablePath, "rb");
        if (!in) return pnr::CannotOpen;

        char magic[MagicSize];
        bool whole = std::fread(magic, 1, MagicSize, in.get()) == MagicSize;
        if (whole && std::memcmp(magic, OlderMagic, MagicSize) == 0) {
            in.reset();
            orvane::platform::showMessage(
                "Postnummerfilen \xE4r f\xF6r gammal f\xF6r att fungera tillsammans med denna version av "
                "KORB2000.DLL! Kontakta din tillverkare f\xF6r att erh\xE5lla en nyare version av "
                "postnummerfilen.",
                "F\xF6r gammal postnummerfil");
            return pnr::OlderFormat;
        }
        if (!whole || std::memcmp(magic, Magic, MagicSize) != 0) return pnr::NotATable;

        char lengthBytes[4];
        if (std::fread(lengthBytes, 1, 4, in.get()) != 4) return pnr::Damaged;
        std::uint32_t length = getLe32(lengthBytes);
        if (length >= NamesLengthLimit) return pnr::Damaged;
        // The block and the first zero after it, which ends the block as a text.
        if (std::fread(names.data(), 1, length + 1, in.get()) != length + 1) return pnr::Damaged;
        // The other three of the four zeros after the names. A file that ends here is caught by
        // the empty index below.
        char skipped[3];
        (void)std::fread(skipped, 1, sizeof skipped, in.get());
        indexBytes = std::fread(index.data(), 1, IndexLimit, in.get());
        if (indexBytes == 0) return pnr::Damaged;
    }
    table.names = std::move(names);
    table.index = std::move(index);
    table.indexBytes = indexBytes;
    table.loaded = true;
    return pnr::Ok;
}

} // namespace

ORVANE_EXPORT(std::int32_t, XPNrCreateTable, (const char* sourcePath, const char* tablePath))
{
    unload();
    return guard(pnr::NoMemory, [&] { return createTable(sourcePath, tablePath); });
}

ORVANE_EXPORT(std::int32_t, XPNrLoadTable, (const char* tablePath))
{
    unload();
    return guard(pnr::NoMemory, [&] { return loadTable(tablePath); });
}

ORVANE_EXPORT(void, XPNrUnloadTable, ()) { unload(); }

ORVANE_EXPORT(std::int32_t, XPNrGetPlace, (const char* code, char* place))
{
    if (!table.loaded) return pnr::NoTable;
    // Asking for one character more than a code has exposes longer texts. A spaced code such as
    // "123 45" is refused, so blanks must be removed first.
    if (!place || boundedLength(code, CodeLength + 1) != CodeLength) return pnr::BadCode;
    place[0] = '\0';
    char digits[CodeLength + 1] = {};
    std::memcpy(digits, code, CodeLength);
    long wanted = std::strtol(digits, nullptr, 10);
    // Text that does not start with a number also gives 0. Refusing 0 keeps the zeros that close
    // the index from ever matching.
    if (wanted == 0) return pnr::BadCode;

    const char* index = table.index.data();
    for (std::size_t pos = 0; pos + RecordSize <= table.indexBytes; pos += RecordSize) {
        auto recordCode = static_cast<std::int32_t>(getLe32(index + pos));
        if (recordCode > wanted) return pnr::NotFound;
        if (recordCode != wanted) continue;
        // A damaged table may carry any offset; only those inside the block are read.
        auto offset = static_cast<std::int32_t>(getLe32(index + pos + 4));
        if (offset < 0 || offset > NameOffsetLimit) return pnr::BadOffset;
        const char* name = table.names.data() + offset;
        std::size_t n = 0;
        while (n < PlaceOut - 1 && name[n] != '@' && name[n] != '\0')
            ++n;
        copyOut(place, std::string_view(name, n), PlaceOut);
        return pnr::Ok;
    }
    return pnr::NotFound;
}

ORVANE_EXPORT(std::int32_t, XPNrSetSrcLineWidth, (std::int32_t width))
{
    // A record must fit the 256-byte record buffer and hold at least one byte.
    if (width >= 1 && width <= static_cast<std::int32_t>(RecordBuffer)) recordWidth = width;
    return recordWidth;
}

ORVANE_EXPORT(std::int32_t, XPNrSetPlaceSourcePos, (std::int32_t position))
{
    // The highest position, 236, leaves room for a 20-byte name in the 256-byte record buffer.
    if (position >= 0 && position <= static_cast<std::int32_t>(RecordBuffer - PlaceLength)) placePosition = position;
    return placePosition;
}

ORVANE_EXPORT(void, XPNrFormatPnr, (char* code, std::int32_t spaced))
{
    if (!code || code[0] == '\0') return;
    std::size_t w = 0;
    std::size_t r = 0;
    for (; code[r] != '\0'; ++r)
        if (code[r] != ' ') code[w++] = code[r];
    code[w] = '\0';
    // Here r is the old length and w the length without blanks. If a blank was removed, the new
    // one fits where the text already was; otherwise the text grows by one and must stay within
    // the buffer. "12345" becomes "123 45".
    if (spaced && w >= 3 && (w < r || w + 2 <= CodeTextBuffer)) {
        std::memmove(code + 4, code + 3, w - 3 + 1);
        code[3] = ' ';
    }
}

ORVANE_EXPORT(std::int32_t, XPNrPnrValid, (const char* code))
{
    constexpr std::size_t Longest = 255;
    std::size_t length = boundedLength(code, Longest + 1);
    if (length == 0 || length > Longest) return False;
    std::size_t digits = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // Blanks may stand anywhere: "123 45" and "1 2345" both pass.
        if (code[i] == ' ') continue;
        if (code[i] < '0' || code[i] > '9') return False;
        ++digits;
    }
    return yesNo(digits == CodeLength);
}
