/*
 * Reads the header facts and version resource of a Windows program from a memory buffer or a file.
 * Both entry points wrap their input in a Source and pass it to parseProgram, which tries the
 * bytes as a PE image first and as a self-extracting package second. Source::read does the range
 * check for both kinds of input, so the parsers treat a failed read as a truncated file. The
 * version data is copied out first, then its tree is walked in that copy with each block's end
 * clamped to its parent's. Bad headers give no image, while trouble in the resource part only
 * leaves the version empty.
 */
#include "PeFile.h"

#include "PeLayout.h"
#include "SelfExtractFormat.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::platform {

namespace {

using pelayout::align4;
using pelayout::equalKey;
using pelayout::FixedSignature;
using pelayout::get16;
using pelayout::get32;

// The root block's length is a 16-bit field: a version resource never needs more.
constexpr std::size_t MaxVersionData = 0xFFFF;

// Bytes of the image, read at checked offsets. Reads that do not lie wholly inside the
// file fail; nothing is read past it.
class Source {
public:
    virtual ~Source() = default;
    virtual std::uint64_t size() const = 0;
    // Called by read() once the range is known to lie inside size(); the implementations rely on
    // that and do not check again.
    virtual bool readRaw(std::uint64_t offset, void* out, std::size_t n) const = 0;

    bool read(std::uint64_t offset, void* out, std::size_t n) const
    {
        std::uint64_t total = size();
        // Subtracting avoids offset + n, which could wrap. With 100 bytes, offset 98 and n 4, only
        // 2 are left and the read fails.
        if (offset > total || n > total - offset) return false;
        return readRaw(offset, out, n);
    }
    std::optional<std::uint16_t> u16(std::uint64_t offset) const
    {
        unsigned char b[2];
        if (!read(offset, b, 2)) return std::nullopt;
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    std::optional<std::uint32_t> u32(std::uint64_t offset) const
    {
        unsigned char b[4];
        if (!read(offset, b, 4)) return std::nullopt;
        return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
               (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
};

class MemorySource : public Source {
public:
    explicit MemorySource(std::string_view bytes) : m_bytes(bytes) {}
    std::uint64_t size() const override { return m_bytes.size(); }
    bool readRaw(std::uint64_t offset, void* out, std::size_t n) const override
    {
        std::memcpy(out, m_bytes.data() + offset, n);
        return true;
    }

private:
    // A view, not a copy: the caller's bytes must outlive this object.
    std::string_view m_bytes;
};

class FileSource : public Source {
public:
    FileSource(int fd, std::uint64_t size) : m_fd(fd), m_size(size) {}
    std::uint64_t size() const override { return m_size; }
    bool readRaw(std::uint64_t offset, void* out, std::size_t n) const override
    {
        auto* p = static_cast<char*>(out);
        while (n > 0) {
            // pread may return fewer bytes than asked, so the loop goes on from where it stopped.
            // It takes its own offset and leaves the descriptor's position alone.
            ssize_t got = ::pread(m_fd, p, n, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false; // the file shrank under us
            p += got;
            n -= static_cast<std::size_t>(got);
            offset += static_cast<std::uint64_t>(got);
        }
        return true;
    }

private:
    // Borrowed: readPeFile opens and closes it.
    int m_fd;
    std::uint64_t m_size;
};

// ---- Version resource ---------------------------------------------------------------

// One block of the version tree: wLength, wValueLength, wType, szKey, Value, Children.
struct Block {
    std::size_t end = 0; // past the block, clamped to its parent
    // Counts UTF-16 units when type is 1, bytes otherwise.
    std::uint16_t valueLength = 0;
    std::uint16_t type = 0;
    std::u16string key;
    std::size_t valueOffset = 0; // clamped to end
    // Equal to end when nothing follows the value, so a walk from here finds no children.
    std::size_t childrenOffset = 0;
};

// Reads the block at `start`; `limit` must not exceed d.size(). Padding is counted from the start
// of `d`, not of the block. A root with the key VS_VERSION_INFO has 6 header bytes and 32 key
// bytes, so the key ends at 38 and the value starts at 40; with a 52-byte value the children start
// at 92.
std::optional<Block> readBlock(std::string_view d, std::size_t start, std::size_t limit)
{
    // Six bytes cover the three 16-bit fields read below. `start` is compared first because the
    // subtraction would wrap.
    if (start > limit || limit - start < 6) return std::nullopt;
    std::uint16_t length = get16(d, start);
    if (length < 8) return std::nullopt; // the header and at least a key's zero
    Block b;
    // A block that claims more than its parent holds is cut short, not refused.
    b.end = std::min<std::size_t>(start + length, limit);
    b.valueLength = get16(d, start + 2);
    b.type = get16(d, start + 4);
    std::size_t p = start + 6;
    bool terminated = false;
    while (p + 2 <= b.end) {
        char16_t c = get16(d, p);
        p += 2;
        if (c == 0) {
            terminated = true;
            break;
        }
        b.key += c;
    }
    if (!terminated) return std::nullopt;
    b.valueOffset = std::min(align4(p), b.end);
    // A text value of length 5 takes 10 bytes, a binary one 5.
    std::size_t valueBytes = b.type == 1 ? std::size_t(b.valueLength) * 2 : std::size_t(b.valueLength);
    std::size_t valueEnd = std::min(b.valueOffset + valueBytes, b.end);
    b.childrenOffset = std::min(align4(valueEnd), b.end);
    return b;
}

// Calls f for each child block in [from, end).
template <class F> void forEachChild(std::string_view d, std::size_t from, std::size_t end, F&& f)
{
    std::size_t p = from;
    while (p < end) {
        std::optional<Block> child = readBlock(d, p, end);
        // One unreadable child ends the walk, since its length is what leads to the next; the
        // children before it have already gone to f.
        if (!child) return;
        f(*child);
        // Siblings start on 4-byte boundaries: a child ending at 46 is followed by one at 48.
        // Rounding may pass `end`, which stops the loop.
        std::size_t next = align4(child->end);
        if (next <= p) return;
        p = next;
    }
}

// Stops at the first zero unit or at `end`, whichever comes first; an odd last byte is ignored.
std::u16string readText(std::string_view d, std::size_t from, std::size_t end)
{
    std::u16string s;
    for (std::size_t p = from; p + 2 <= end; p += 2) {
        char16_t c = get16(d, p);
        if (c == 0) break;
        s += c;
    }
    return s;
}

// ---- Image ------------------------------------------------------------------------------

std::optional<std::string> versionData(const Source& src, const std::vector<pelayout::SectionHeader>& sections,
                                       std::uint32_t resourceRva)
{
    // The layout helper writes its message through this pointer without a null check, so it needs
    // a string even though the text is dropped here.
    std::string problem;
    auto data = pelayout::versionData(src, sections, resourceRva, nullptr, &problem);
    if (!data) return std::nullopt;
    std::string bytes(std::min<std::size_t>(data->second, MaxVersionData), '\0');
    if (!src.read(data->first, bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}

// Gives nullopt until the optional header's magic is confirmed. From then on each early return
// hands back the facts gathered so far, with no version.
std::optional<PeInfo> parseImage(const Source& src)
{
    auto mz = src.u16(0);
    auto lfanew = src.u32(0x3C);
    // 0x5A4D is "MZ" read as a little-endian number; the field at 0x3C holds the file offset of
    // the PE signature.
    if (!mz || *mz != 0x5A4D || !lfanew) return std::nullopt;
    // Held in 64 bits so that the sums below cannot wrap on a large 32-bit offset.
    std::uint64_t pe = *lfanew;
    auto signature = src.u32(pe);
    if (!signature || *signature != 0x00004550) return std::nullopt;

    std::uint64_t coff = pe + 4;
    auto machine = src.u16(coff);
    auto sectionCount = src.u16(coff + 2);
    auto optionalSize = src.u16(coff + 16);
    auto characteristics = src.u16(coff + 18);
    if (!machine || !sectionCount || !optionalSize || !characteristics) return std::nullopt;

    // The COFF header takes 20 bytes; the optional header follows it.
    std::uint64_t opt = coff + 20;
    auto magic = *optionalSize >= 2 ? src.u16(opt) : std::nullopt;
    if (!magic || (*magic != 0x10B && *magic != 0x20B)) return std::nullopt;

    PeInfo info;
    info.machine = *machine;
    info.pe32Plus = *magic == 0x20B;
    info.characteristics = *characteristics;
    info.isDll = (*characteristics & 0x2000) != 0;
    // The subsystem is the two bytes at 68 in both formats, so the header must reach 70.
    if (*optionalSize >= 70)
        if (auto subsystem = src.u16(opt + 68)) info.subsystem = *subsystem;

    // Data directory 2 is the resource table.
    std::uint32_t countField = info.pe32Plus ? 108 : 92;
    std::uint32_t directories = info.pe32Plus ? 112 : 96;
    // Each directory entry is 8 bytes, an address and a size: the resource entry is at 112 in PE32
    // and at 128 in PE32+.
    std::uint32_t resourceDir = directories + 2 * 8;
    auto rvaCount = *optionalSize >= countField + 4 ? src.u32(opt + countField) : std::nullopt;
    // Entry 2 exists only when the count is at least 3 and the optional header is long enough to
    // hold it.
    if (!rvaCount || *rvaCount <= 2 || *optionalSize < resourceDir + 8) return info;
    auto resourceRva = src.u32(opt + resourceDir);
    auto resourceSize = src.u32(opt + resourceDir + 4);
    if (!resourceRva || !resourceSize || *resourceRva == 0 || *resourceSize == 0) return info;

    // A section table or section data that runs past the file leaves the version unread.
    std::string problem;
    // The section table follows the optional header at its stated size, not at a size fixed by the
    // format.
    std::vector<pelayout::SectionHeader> sections =
        pelayout::readSections(src, opt + *optionalSize, *sectionCount, &problem);
    // The message is the test, because an empty list is also what an image with no sections gives.
    if (!problem.empty()) return info;

    if (std::optional<std::string> data = versionData(src, sections, *resourceRva))
        info.version = parseVersionResource(*data);
    return info;
}

// Our self-extracting programs carry their version block in the run-time block before the
// footer; they read as a program of no known machine.
std::optional<PeInfo> parsePackage(const Source& src)
{
    // More than any run-time block holds: an icon and a few texts.
    constexpr std::uint64_t MaxBlock = 64u << 20;
    // Checked before the subtraction below, which would wrap on a shorter file.
    if (src.size() < selfextract::FooterSize) return std::nullopt;
    const std::uint64_t end = src.size() - selfextract::FooterSize;
    std::string footerBytes(selfextract::FooterSize, '\0');
    if (!src.read(end, footerBytes.data(), footerBytes.size())) return std::nullopt;
    std::optional<selfextract::Footer> footer = selfextract::decodeFooter(footerBytes);
    // The block must end before the footer: with `end` at 1000, offset 900 and length 200 fail
    // because only 100 bytes remain. The size cap comes before the buffer is allocated.
    if (!footer || footer->blockOffset > end || footer->blockLength > end - footer->blockOffset ||
        footer->blockLength > MaxBlock)
        return std::nullopt;
    std::string block(static_cast<std::size_t>(footer->blockLength), '\0');
    if (!src.read(footer->blockOffset, block.data(), block.size())) return std::nullopt;
    std::optional<selfextract::RunTimeBlock> fields = selfextract::decodeBlock(block);
    if (!fields || fields->version.empty()) return std::nullopt;
    PeInfo info;
    info.version = parseVersionResource(fields->version);
    if (!info.version) return std::nullopt;
    return info;
}

// The order matters: a valid PE image is returned even without a version, and the package footer
// is then not looked at.
std::optional<PeInfo> parseProgram(const Source& src)
{
    if (std::optional<PeInfo> image = parseImage(src)) return image;
    return parsePackage(src);
}

} // namespace

// Builds the table key from the two numbers, so 0x0409 and 0x04B0 give "040904B0". If a matching
// table lacks the name, later tables with the same key are searched too. The result points into
// stringTables and is good only while that stays unchanged.
const PeVersionString* PeVersionInfo::findString(std::uint16_t language, std::uint16_t codePage,
                                                 std::u16string_view name) const
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::u16string tableKey;
    for (int shift = 12; shift >= 0; shift -= 4)
        tableKey += static_cast<char16_t>(hex[(language >> shift) & 0xF]);
    for (int shift = 12; shift >= 0; shift -= 4)
        tableKey += static_cast<char16_t>(hex[(codePage >> shift) & 0xF]);
    for (const PeStringTable& table : stringTables) {
        if (!equalKey(table.key, tableKey)) continue;
        for (const PeVersionString& s : table.strings)
            if (equalKey(s.key, name)) return &s;
    }
    return nullptr;
}

std::optional<PeVersionInfo> parseVersionResource(std::string_view data)
{
    std::optional<Block> root = readBlock(data, 0, data.size());
    if (!root) return std::nullopt;
    PeVersionInfo info;
    // The fixed part is 13 fields of 4 bytes. It is taken only if the stated length, the room in
    // the block and the signature all agree; otherwise `fixed` stays empty and the strings are
    // still read.
    if (root->valueLength >= 52 && root->valueOffset + 52 <= root->end &&
        get32(data, root->valueOffset) == FixedSignature) {
        std::size_t v = root->valueOffset;
        PeFixedVersion f;
        f.structVersion = get32(data, v + 4);
        f.fileVersionMS = get32(data, v + 8);
        f.fileVersionLS = get32(data, v + 12);
        f.productVersionMS = get32(data, v + 16);
        f.productVersionLS = get32(data, v + 20);
        f.fileFlagsMask = get32(data, v + 24);
        f.fileFlags = get32(data, v + 28);
        f.fileOS = get32(data, v + 32);
        f.fileType = get32(data, v + 36);
        f.fileSubtype = get32(data, v + 40);
        f.fileDateMS = get32(data, v + 44);
        f.fileDateLS = get32(data, v + 48);
        info.fixed = f;
    }
    // Only the first Translation block counts; later ones are ignored.
    bool haveTranslations = false;
    forEachChild(data, root->childrenOffset, root->end, [&](const Block& child) {
        if (equalKey(child.key, u"StringFileInfo")) {
            forEachChild(data, child.childrenOffset, child.end, [&](const Block& tableBlock) {
                PeStringTable table;
                table.key = tableBlock.key;
                forEachChild(data, tableBlock.childrenOffset, tableBlock.end, [&](const Block& s) {
                    // The text runs to the block's end, not to its stated length, so a wrong
                    // length does not cut it; that length is kept as the file gives it.
                    table.strings.push_back({s.key, readText(data, s.valueOffset, s.end), s.valueLength});
                });
                info.stringTables.push_back(std::move(table));
            });
        } else if (equalKey(child.key, u"VarFileInfo")) {
            forEachChild(data, child.childrenOffset, child.end, [&](const Block& var) {
                if (haveTranslations || !equalKey(var.key, u"Translation")) return;
                haveTranslations = true;
                std::size_t bytes = std::min<std::size_t>(var.valueLength, var.end - var.valueOffset);
                // Only whole entries are taken: 10 bytes give two, and the last 2 are dropped.
                for (std::size_t p = 0; p + 4 <= bytes; p += 4)
                    info.translations.push_back(get32(data, var.valueOffset + p));
            });
        }
    });
    return info;
}

std::optional<PeInfo> parsePe(std::string_view bytes)
{
    MemorySource src(bytes);
    return parseProgram(src);
}

std::optional<PeInfo> readPeFile(const std::string& nativePath)
{
    if (nativePath.empty()) return std::nullopt;
    // O_NONBLOCK keeps the open from waiting on a pipe with no writer; the regular-file test below
    // then turns such paths away.
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<PeInfo> result;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        FileSource src(fd, static_cast<std::uint64_t>(st.st_size));
        // An exception, such as a failed allocation, must not skip the close below; it reads as no
        // program.
        try {
            result = parseProgram(src);
        } catch (...) {
            result.reset();
        }
    }
    ::close(fd);
    return result;
}

} // namespace orvane::platform
