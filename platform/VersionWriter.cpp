/*
 * Rewrites the numbers and strings in a program's version resource and returns a changed copy of
 * the file. stampProgram hands PE images to stampPeImage and otherwise looks for a self-extracting
 * run-time block in front of a footer; both routes pass the version bytes to stampVersionBlock,
 * which parses them into a Node tree, edits it and serializes it. readLayout has to succeed before
 * versionPlace and placeBlock run, since they rely on the offsets and alignments it checked. A
 * block that still fits is overwritten where it stands, a larger one goes through placeBlock, and
 * the checksum comes last because it covers the other edits.
 */
#include "VersionWriter.h"

#include "PeLayout.h"
#include "SelfExtractFormat.h"

#include <algorithm>
#include <cstring>

namespace orvane::platform {

namespace {

using pelayout::align4;
using pelayout::equalKey;
using pelayout::FixedSignature;
using pelayout::get16;
using pelayout::get32;
using pelayout::SectionHeaderSize;

// setFixed writes two 32-bit halves at offset 8 or 16, so a value of at least this size has room
// for both versions.
constexpr std::size_t FixedSize = 52;
// Deeper trees than a version resource ever has are kept as raw bytes.
constexpr int MaxDepth = 8;
// Initialised data, readable.
constexpr std::uint32_t DataSectionFlags = 0x40000040u;

// Stores the low byte first, so 0x1234 becomes 34 12, and drops bits above the low 16. The string
// is not grown: the two bytes at the offset must already exist.
void put16(std::string& s, std::size_t at, std::uint32_t v)
{
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& s, std::size_t at, std::uint32_t v)
{
    put16(s, at, v & 0xFFFF);
    put16(s, at + 2, v >> 16);
}

// Rounds up to a multiple: 0x1700 with alignment 0x200 gives 0x1800, and 0x1800 stays as it is.
// The alignment must not be zero; readLayout refuses an image where it is.
std::uint64_t alignUp(std::uint64_t v, std::uint64_t alignment) { return (v + alignment - 1) / alignment * alignment; }

// A power of two has a single bit set, so clearing the lowest set bit leaves nothing: 0x200 &
// 0x1FF is 0. Zero needs its own test because it would pass the second one and later be a divisor
// in alignUp.
bool powerOfTwo(std::uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// Little-endian UTF-16 with a terminating zero unit: "AB" becomes the six bytes 41 00 42 00 00 00.
std::string utf16z(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 2 + 2);
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out + std::string(2, '\0');
}

// ---- The version tree ----------------------------------------------------------------------

// One block: wLength, wValueLength, wType, szKey, Value, Children. What cannot be read as
// children is kept as raw bytes after them.
struct Node {
    std::u16string key;
    std::uint16_t type = 0;
    // Kept as stored in the block, not derived from value: it counts UTF-16 units when type is 1
    // and bytes otherwise. Whoever replaces value must set this too, since serialize writes it
    // unchanged.
    std::uint16_t valueLength = 0;
    std::string value;
    std::vector<Node> children;
    std::string tail;
};

// Reads the block at start, never past limit, and calls itself for the children. All offsets count
// from the beginning of d, so d must begin with the root block for the 4-byte padding to come out
// right.
std::optional<Node> parseNode(std::string_view d, std::size_t start, std::size_t limit, int depth, std::size_t* endOut)
{
    // Eight bytes are the smallest block: three 16-bit fields and the terminator of an empty key.
    // Requiring them also makes each child move the loop below forward.
    if (start > limit || limit - start < 8) return std::nullopt;
    std::uint16_t length = get16(d, start);
    if (length < 8) return std::nullopt;
    // A length that reaches past the parent is cut to the parent's end, so a slightly overlong
    // block is still read.
    std::size_t end = std::min<std::size_t>(start + length, limit);
    Node n;
    n.valueLength = get16(d, start + 2);
    n.type = get16(d, start + 4);
    std::size_t p = start + 6;
    bool terminated = false;
    while (p + 2 <= end) {
        char16_t c = get16(d, p);
        p += 2;
        if (c == 0) {
            terminated = true;
            break;
        }
        n.key += c;
    }
    // A key that runs to the end of the block without a zero unit means these bytes are no block;
    // the parent then keeps them as its tail.
    if (!terminated) return std::nullopt;
    std::size_t valueOffset = std::min(align4(p), end);
    // A text value of 5 units takes 10 bytes, while a binary value of 5 takes 5.
    std::size_t valueBytes = n.type == 1 ? std::size_t(n.valueLength) * 2 : std::size_t(n.valueLength);
    std::size_t valueEnd = std::min(valueOffset + valueBytes, end);
    n.value.assign(d.substr(valueOffset, valueEnd - valueOffset));
    std::size_t at = std::min(align4(valueEnd), end);
    while (at < end) {
        std::size_t childEnd = 0;
        std::optional<Node> child =
            depth < MaxDepth ? parseNode(d, at, end, depth + 1, &childEnd) : std::optional<Node>();
        // Either the depth limit is reached or the bytes do not parse. Everything left goes into
        // tail, so a rewrite does not lose it.
        if (!child) {
            n.tail.assign(d.substr(at, end - at));
            break;
        }
        n.children.push_back(std::move(*child));
        // Padding after a child belongs to the parent, not to the child's length. When the last
        // child ends unaligned this may step past end, which ends the loop.
        at = align4(childEnd);
    }
    *endOut = end;
    return n;
}

// Appends the block and its children to out. Padding is measured from the start of out, so the
// root has to be written into an empty string. On false, out holds a partial block and must be
// thrown away.
bool serialize(const Node& n, std::string& out)
{
    std::size_t start = out.size();
    // Room for the three 16-bit fields, filled in at the end because the length is known only
    // after the children are written.
    out.append(6, '\0');
    out += utf16z(n.key);
    out.resize(align4(out.size()), '\0');
    out += n.value;
    for (const Node& child : n.children) {
        // Pads before a child, after the previous one has recorded its length: a child of 30 bytes
        // still says 30, and the next begins 32 bytes after it.
        out.resize(align4(out.size()), '\0');
        if (!serialize(child, out)) return false;
    }
    if (!n.tail.empty()) {
        out.resize(align4(out.size()), '\0');
        out += n.tail;
    }
    std::size_t length = out.size() - start;
    // The length field has 16 bits, so a block above 65535 bytes cannot be written. A failing
    // child makes the whole tree fail.
    if (length > 0xFFFF) return false;
    put16(out, start, static_cast<std::uint32_t>(length));
    put16(out, start + 2, n.valueLength);
    put16(out, start + 4, n.type);
    return true;
}

// The first match wins. The pointer leads into parent.children and is no longer valid once that
// vector grows.
Node* findChild(Node& parent, std::u16string_view key)
{
    for (Node& child : parent.children)
        if (equalKey(child.key, key)) return &child;
    return nullptr;
}

// Builds the eight-digit key of a string table from a translation value: 0x04B00409 has language
// 0409 in its low word and code page 04B0 in its high word, which gives "040904B0".
std::u16string tableKey(std::uint32_t translation)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    // Language (low word) first, then the code page.
    std::uint32_t v = ((translation & 0xFFFF) << 16) | (translation >> 16);
    std::u16string key;
    for (int shift = 28; shift >= 0; shift -= 4)
        key += static_cast<char16_t>(hex[(v >> shift) & 0xF]);
    return key;
}

// Reads up to the first zero unit, so padding stored behind the terminator does not make two equal
// texts differ. A last odd byte is ignored.
std::u16string textOf(const std::string& value)
{
    std::u16string s;
    for (std::size_t p = 0; p + 2 <= value.size(); p += 2) {
        char16_t c = get16(value, p);
        if (c == 0) break;
        s += c;
    }
    return s;
}

// The string table the strings go into: the first translation's, else the first one; made
// when missing.
Node& stringTable(Node& root)
{
    // Holds a copy of the key, not a pointer into the tree, because the insertion below may move
    // the nodes.
    std::optional<std::u16string> wanted;
    if (Node* var = findChild(root, u"VarFileInfo"))
        if (Node* translation = findChild(*var, u"Translation"); translation && translation->value.size() >= 4)
            wanted = tableKey(get32(translation->value, 0));

    Node* info = findChild(root, u"StringFileInfo");
    if (!info) {
        Node made;
        made.key = u"StringFileInfo";
        made.type = 1;
        // Before VarFileInfo, where the resource compiler puts it.
        auto at = std::find_if(root.children.begin(), root.children.end(),
                               [](const Node& c) { return equalKey(c.key, u"VarFileInfo"); });
        // Without a VarFileInfo the position is the end of the list. The pointer is taken from
        // insert's result, as earlier pointers into root.children may have moved.
        info = &*root.children.insert(at, std::move(made));
    }
    // The first table is taken only when no translation was found. When there is one but no table
    // carries its key, the loop falls through and a table with that key is added.
    for (Node& table : info->children)
        if (!wanted || equalKey(table.key, *wanted)) return table;
    Node made;
    made.key = wanted.value_or(u"040904B0");
    made.type = 1;
    info->children.push_back(std::move(made));
    return info->children.back();
}

// Sets or adds one string and tells whether the table changed, which lets stampVersionBlock hand
// back an unchanged block byte for byte.
bool setString(Node& table, std::u16string_view name, std::u16string_view text)
{
    std::string value = utf16z(text);
    // Counts units with the terminator, so "12, 1" has length 6. The cap only keeps the conversion
    // in range: a text that long passes 65535 bytes, and serialize refuses it.
    auto length = static_cast<std::uint16_t>(std::min<std::size_t>(text.size() + 1, 0xFFFF));
    for (Node& s : table.children) {
        if (!equalKey(s.key, name)) continue;
        // An equal text stored with another type is still rewritten, so that it ends up marked as
        // text.
        if (textOf(s.value) == text && s.type == 1) return false;
        s.type = 1;
        s.value = std::move(value);
        s.valueLength = length;
        return true;
    }
    Node made;
    made.key = std::u16string(name);
    made.type = 1;
    made.value = std::move(value);
    made.valueLength = length;
    table.children.push_back(std::move(made));
    return true;
}

// Writes one version into the root's fixed information, at offset 8 for the file version or 16 for
// the product version, and tells whether the numbers there differed.
bool setFixed(Node& root, std::size_t at, const std::array<std::uint16_t, 4>& parts)
{
    if (root.value.size() < FixedSize || get32(root.value, 0) != FixedSignature) {
        // A block without fixed information gets a plain one.
        std::string fixed(FixedSize, '\0');
        put32(fixed, 0, FixedSignature);
        put32(fixed, 4, 0x00010000);
        put32(fixed, 24, 0x3F);
        put32(fixed, 32, 0x00040004); // VOS_NT_WINDOWS32
        put32(fixed, 36, 1);          // VFT_APP
        root.value = std::move(fixed);
        root.valueLength = static_cast<std::uint16_t>(FixedSize);
    }
    // Two parts share each 32-bit value, the earlier in the high half: 12, 1, 1, 0 becomes
    // 0x000C0001 and 0x00010000.
    std::uint32_t ms = (std::uint32_t(parts[0]) << 16) | parts[1];
    std::uint32_t ls = (std::uint32_t(parts[2]) << 16) | parts[3];
    if (get32(root.value, at) == ms && get32(root.value, at + 4) == ls) return false;
    put32(root.value, at, ms);
    put32(root.value, at + 4, ls);
    return true;
}

// ---- The image ---------------------------------------------------------------------------------

using pelayout::SectionHeader;

// Windows wants a file alignment of a power of two up to 64 KiB.
constexpr std::uint32_t MaxFileAlignment = 0x10000;
// How far a resource section's size in memory may pass its data in the file. A grown block
// goes after both, so this bounds what a lying VirtualSize can make the writer add.
constexpr std::uint32_t MaxResourceTail = 0x10000;
// The symbol table's entries; its names follow it, led by their length.
constexpr std::uint64_t SymbolSize = 18;
// Entry 4, the certificate table, holds a file offset where the others hold an address.
constexpr std::uint32_t CertificateDirectory = 4;
// A header may count more directories than this; with a count of 20, only the first 16 are
// checked.
constexpr std::uint32_t MaxDirectories = 16;

// File offsets of the header fields placeBlock rewrites, with the values it needs from them.
// readLayout fills it, and tablesProblem adds the symbol table's range once it has proved to lie
// in the file.
struct Layout {
    std::size_t opt = 0;
    std::size_t sectionCountField = 0;
    std::size_t symbolTableField = 0;
    std::size_t sectionTable = 0;
    std::uint32_t sectionAlignment = 0, fileAlignment = 0, sizeOfHeaders = 0;
    std::size_t resourceDirectory = 0; // file offset of the data directory entry
    std::uint32_t resourceRva = 0, resourceSize = 0;
    // The COFF symbol table and its names: [symbolTable, symbolsEnd) in the file, none when 0.
    std::uint64_t symbolTable = 0, symbolsEnd = 0;
    std::vector<SectionHeader> sections;
};

// Compares by subtraction because offset + n could wrap around for large values. The first test
// has to come first: it keeps d.size() - offset from going below zero.
bool inFile(std::string_view d, std::uint64_t offset, std::uint64_t n)
{
    return offset <= d.size() && n <= d.size() - offset;
}

// Reads of the image for the shared walks; every offset checked against it.
struct ImageBytes {
    std::string_view d;
    std::uint64_t size() const { return d.size(); }
    std::optional<std::uint16_t> u16(std::uint64_t at) const
    {
        if (!inFile(d, at, 2)) return std::nullopt;
        return get16(d, static_cast<std::size_t>(at));
    }
    std::optional<std::uint32_t> u32(std::uint64_t at) const
    {
        if (!inFile(d, at, 4)) return std::nullopt;
        return get32(d, static_cast<std::size_t>(at));
    }
};

// Lower-case digits for the messages. The loop body runs at least once, so zero gives "0x0".
std::string hex(std::uint64_t v)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    do {
        out.insert(out.begin(), digits[v & 0xF]);
        v >>= 4;
    } while (v);
    return "0x" + out;
}

// Where the image ends in memory: past every section.
std::uint64_t imageEnd(const Layout& l)
{
    // Sums in 64 bits, since an address and a size near 4 GiB together would wrap in 32. Without
    // sections the result is 0.
    std::uint64_t end = 0;
    for (const SectionHeader& s : l.sections)
        end = std::max<std::uint64_t>(end, std::uint64_t(s.virtualAddress) + std::max(s.virtualSize, s.rawSize));
    return end;
}

// What in the data directories and the symbol table disagrees with the file; empty when all fits.
std::string tablesProblem(std::string_view d, Layout& l, std::uint32_t directories, std::uint32_t directoryCount)
{
    // Directories may also point into the headers, so these count as part of the image even when
    // no section reaches that far.
    const std::uint64_t end = std::max<std::uint64_t>(imageEnd(l), l.sizeOfHeaders);
    for (std::uint32_t i = 0; i < std::min(directoryCount, MaxDirectories); ++i) {
        std::uint32_t at = get32(d, l.opt + directories + i * 8), size = get32(d, l.opt + directories + i * 8 + 4);
        if (at == 0 && size == 0) continue;
        // An entry with both fields zero is absent and was skipped; one with only a zero size
        // still has to point inside. Address and size are added in 64 bits for the same reason as
        // in imageEnd.
        if (i == CertificateDirectory ? !inFile(d, at, size) : std::uint64_t(at) + size > end)
            return "data directory " + std::to_string(i) + " (" + std::to_string(size) + " bytes at " + hex(at) +
                   ") lies outside the " + (i == CertificateDirectory ? "file" : "image");
    }

    const std::uint32_t pointer = get32(d, l.symbolTableField), count = get32(d, l.symbolTableField + 4);
    if (pointer == 0) return {};
    // SymbolSize is 64 bits wide, which makes the product 64-bit too. With 10 symbols at 0x1000
    // the names begin at 4096 + 180 = 4276.
    const std::uint64_t names = pointer + count * SymbolSize;
    if (!inFile(d, names, 4))
        return "its symbol table (" + std::to_string(count) + " symbols at " + hex(pointer) +
               ") runs past the end of the file";
    // The stored length includes its own four bytes, so a smaller value is taken as 4, meaning no
    // names.
    const std::uint32_t namesSize = std::max<std::uint32_t>(get32(d, names), 4);
    if (!inFile(d, names, namesSize))
        return "its symbol names (" + std::to_string(namesSize) + " bytes at " + hex(names) +
               ") run past the end of the file";
    l.symbolTable = pointer;
    l.symbolsEnd = names + namesSize;
    return {};
}

// The headers of a PE image. nullopt when `d` is no PE image; nullopt with `problem` set when a
// size or offset in the headers or the section table points outside the file.
std::optional<Layout> readLayout(std::string_view d, std::string* problem)
{
    // Each get16 and get32 here follows a range check on the same bytes, as the plain reads are
    // not checked here. Keep that order when adding fields.
    if (!inFile(d, 0, 0x40) || get16(d, 0) != 0x5A4D) return std::nullopt;
    std::size_t pe = get32(d, 0x3C);
    if (!inFile(d, pe, 24) || get32(d, pe) != 0x00004550) return std::nullopt;
    Layout l;
    l.sectionCountField = pe + 6;
    l.symbolTableField = pe + 12;
    std::uint16_t count = get16(d, pe + 6);
    std::uint16_t optionalSize = get16(d, pe + 20);
    l.opt = pe + 24;
    if (optionalSize < 2) return std::nullopt;
    if (!inFile(d, l.opt, optionalSize)) {
        *problem = "its optional header (" + std::to_string(optionalSize) + " bytes) runs past the end of the file";
        return std::nullopt;
    }
    std::uint16_t magic = get16(d, l.opt);
    if (magic != 0x10B && magic != 0x20B) return std::nullopt;
    // The two header forms place the directory count and the directories 16 bytes apart; the
    // fields read below at 32, 36 and 60 have the same offset in both.
    std::uint32_t countField = magic == 0x20B ? 108 : 92;
    std::uint32_t directories = magic == 0x20B ? 112 : 96;
    // The resource entry is number 2, so the header must reach through three entries of 8 bytes,
    // and the count must be above 2.
    if (optionalSize < directories + 3 * 8) return std::nullopt;
    const std::uint32_t directoryCount = get32(d, l.opt + countField);
    if (directoryCount <= 2) return std::nullopt;
    l.sectionAlignment = get32(d, l.opt + 32);
    l.fileAlignment = get32(d, l.opt + 36);
    l.sizeOfHeaders = get32(d, l.opt + 60);
    l.resourceDirectory = l.opt + directories + 2 * 8;
    l.resourceRva = get32(d, l.resourceDirectory);
    l.resourceSize = get32(d, l.resourceDirectory + 4);
    l.sectionTable = l.opt + optionalSize;

    // placeBlock divides by both alignments and rounds sizes with them. The upper limit also
    // bounds the padding that one rounding can add to the file.
    if (!powerOfTwo(l.fileAlignment) || l.fileAlignment > MaxFileAlignment || !powerOfTwo(l.sectionAlignment) ||
        l.sectionAlignment < l.fileAlignment) {
        *problem = "its file alignment " + hex(l.fileAlignment) + " and section alignment " + hex(l.sectionAlignment) +
                   " are not powers of two with the first up to 64 KiB and not above the second";
        return std::nullopt;
    }
    if (l.sizeOfHeaders > d.size()) {
        *problem = "its headers' size " + std::to_string(l.sizeOfHeaders) + " passes the end of the file";
        return std::nullopt;
    }
    if (directories + std::min(directoryCount, MaxDirectories) * 8 > optionalSize) {
        *problem = "its optional header is too short for the " + std::to_string(directoryCount) +
                   " data directories it counts";
        return std::nullopt;
    }
    l.sections = pelayout::readSections(ImageBytes{d}, l.sectionTable, count, problem);
    if (!problem->empty()) return std::nullopt;
    *problem = tablesProblem(d, l, directories, directoryCount);
    if (!problem->empty()) return std::nullopt;
    return l;
}

// The version resource's data entry and data, the same choice the reader makes. nullopt when
// there is none, with `problem` set when the resource table points outside the file, or a
// section a grown block may go to (the table's, a last .rsrc) claims far more memory than its
// data in the file.
struct VersionPlace {
    std::size_t entry = 0, data = 0;
    std::uint32_t size = 0;
};

std::optional<VersionPlace> versionPlace(std::string_view d, const Layout& l, std::string* problem)
{
    // An address of zero means the image has no resources, which is not damage, so problem stays
    // empty.
    if (l.resourceRva == 0) return std::nullopt;
    for (const SectionHeader& s : l.sections) {
        const bool holdsTable = l.resourceRva >= s.virtualAddress && l.resourceRva - s.virtualAddress < s.rawSize;
        const bool lastResource = &s == &l.sections.back() && s.name == ".rsrc";
        if ((holdsTable || lastResource) && s.virtualSize > std::uint64_t(s.rawSize) + MaxResourceTail) {
            *problem = "section " + s.name + " claims " + std::to_string(s.virtualSize) +
                       " bytes in memory, far more than the " + std::to_string(s.rawSize) + " it holds in the file";
            return std::nullopt;
        }
    }
    std::uint64_t entry = 0;
    auto data = pelayout::versionData(ImageBytes{d}, l.sections, l.resourceRva, &entry, problem);
    if (!data) return std::nullopt;
    // entry is the file offset of the record that holds the data's RVA and, four bytes later, its
    // size; stampPeImage updates both there.
    return VersionPlace{static_cast<std::size_t>(entry), static_cast<std::size_t>(data->first), data->second};
}

// Places a block that outgrew its room: at the end of a last .rsrc section, else in a new last
// section; a COFF symbol table after the last section moves behind it. Returns the block's
// RVA, or nullopt with `reason` set when there is no safe place.
std::optional<std::uint32_t> placeBlock(std::string& out, Layout& l, const std::string& block, std::string* reason)
{
    // From here on out may be left cut or partly edited when nullopt is returned. The caller has
    // to discard it then, as stampPeImage does.
    if (l.sections.empty()) {
        *reason = "the image has no sections";
        return std::nullopt;
    }
    // The last section must end the image, and the file but for a symbol table: other data
    // after it (a signature, an appended payload) would be cut off or moved.
    const SectionHeader& last = l.sections.back();
    // Sections without data in the file are left out, since their offset says nothing about where
    // the file ends.
    std::uint64_t fileEnd = l.sizeOfHeaders;
    for (const SectionHeader& s : l.sections)
        if (s.rawSize != 0) fileEnd = std::max<std::uint64_t>(fileEnd, std::uint64_t(s.rawOffset) + s.rawSize);
    const std::uint64_t end = imageEnd(l);
    std::string symbols;
    // Extra bytes are accepted only when the symbol table begins exactly at the end of the
    // sections and ends exactly at the end of the file.
    if (out.size() != fileEnd) {
        if (l.symbolTable != fileEnd || l.symbolsEnd != out.size()) {
            *reason = "the " + std::to_string(out.size() - fileEnd) +
                      " bytes after the last section are not a symbol table (an appended archive or a "
                      "signature, say) and would be cut off";
            return std::nullopt;
        }
        // The symbols are set aside and cut off so that the sections can grow at the end of out;
        // finish puts them back.
        symbols.assign(out, static_cast<std::size_t>(fileEnd));
        out.resize(static_cast<std::size_t>(fileEnd));
    }
    if (std::uint64_t(last.virtualAddress) + std::max(last.virtualSize, last.rawSize) != end ||
        (last.rawSize != 0 && std::uint64_t(last.rawOffset) + last.rawSize != fileEnd)) {
        *reason = "its last section in the file is not its last in memory";
        return std::nullopt;
    }
    const std::string tooBig = "the grown image would pass 4 GiB";

    std::size_t sizeOfImageField = l.opt + 56, initialisedDataField = l.opt + 8;
    // Shared last step of both ways. It must run after out has its new size, because that size
    // becomes the symbol table's new offset.
    auto finish = [&](std::uint64_t sectionEnd, std::uint32_t addedRaw) -> bool {
        std::uint64_t sizeOfImage = alignUp(sectionEnd, l.sectionAlignment);
        if (sizeOfImage > 0xFFFFFFFFu || out.size() + symbols.size() > 0xFFFFFFFFu) return false;
        put32(out, sizeOfImageField, static_cast<std::uint32_t>(sizeOfImage));
        put32(out, initialisedDataField, get32(out, initialisedDataField) + addedRaw);
        // The symbols' names are found from the table, so nothing else in them changes.
        if (!symbols.empty()) {
            put32(out, l.symbolTableField, static_cast<std::uint32_t>(out.size()));
            out += symbols;
        }
        return true;
    };

    if (last.name == ".rsrc" && last.rawSize != 0) {
        // Starts behind both the memory size and the file data, so neither is overlaid. With
        // virtual size 0x1234, raw size 0x1400, a block of 0x300 and file alignment 0x200, the
        // block goes to 0x1400, used is 0x1700 and the raw size becomes 0x1800.
        std::uint64_t at = align4(std::max(last.virtualSize, last.rawSize));
        std::uint64_t used = at + block.size();
        std::uint64_t rawSize = alignUp(used, l.fileAlignment);
        std::uint64_t newEnd = std::uint64_t(last.rawOffset) + rawSize;
        if (newEnd > 0xFFFFFFFFu || std::uint64_t(last.virtualAddress) + used > 0xFFFFFFFFu) {
            *reason = tooBig;
            return std::nullopt;
        }
        std::uint32_t addedRaw = static_cast<std::uint32_t>(rawSize - last.rawSize);
        // When the memory size was the larger one, the gap up to the block is now stored in the
        // file as zeros, which is what the loader showed there before.
        out.resize(static_cast<std::size_t>(newEnd), '\0');
        std::memcpy(out.data() + last.rawOffset + at, block.data(), block.size());
        put32(out, last.header + 8, static_cast<std::uint32_t>(used));
        put32(out, last.header + 16, static_cast<std::uint32_t>(rawSize));
        auto rva = static_cast<std::uint32_t>(last.virtualAddress + at);
        // The resource table's extent covers the moved block when the table lives here.
        if (l.resourceRva >= last.virtualAddress && l.resourceRva - last.virtualAddress < used) {
            // Measured from the start of the resource table to the end of the block. The size is
            // only ever raised, so an extent that already covers more is kept.
            std::uint64_t extent = std::uint64_t(rva) + block.size() - l.resourceRva;
            if (extent > l.resourceSize) put32(out, l.resourceDirectory + 4, static_cast<std::uint32_t>(extent));
        }
        if (!finish(std::uint64_t(last.virtualAddress) + used, addedRaw)) {
            *reason = tooBig;
            return std::nullopt;
        }
        return rva;
    }

    // A new section: its header must fit before the headers end and the first section's data,
    // in bytes that nothing uses.
    std::size_t header = l.sectionTable + l.sections.size() * SectionHeaderSize;
    // The header table may grow only up to the end of the headers or the first section data,
    // whichever comes first.
    std::uint64_t headerLimit = l.sizeOfHeaders;
    for (const SectionHeader& s : l.sections)
        if (s.rawSize != 0) headerLimit = std::min<std::uint64_t>(headerLimit, s.rawOffset);
    // The section count is a 16-bit field, hence the first test. The 40 bytes of the new header
    // must be zero, as other data may sit between the table and the sections.
    if (l.sections.size() >= 0xFFFF || header + SectionHeaderSize > headerLimit ||
        header + SectionHeaderSize > out.size() ||
        std::any_of(out.begin() + static_cast<std::ptrdiff_t>(header),
                    out.begin() + static_cast<std::ptrdiff_t>(header + SectionHeaderSize),
                    [](char c) { return c != 0; })) {
        *reason = "there is no room for another section header";
        return std::nullopt;
    }
    // Begins at the next section boundary past the image: an end of 0x5234 with alignment 0x1000
    // gives 0x6000. The file offset is rounded by the file alignment instead.
    std::uint64_t va = alignUp(end, l.sectionAlignment);
    std::uint64_t rawOffset = alignUp(fileEnd, l.fileAlignment);
    std::uint64_t rawSize = alignUp(block.size(), l.fileAlignment);
    if (va + block.size() > 0xFFFFFFFFu || rawOffset + rawSize > 0xFFFFFFFFu) {
        *reason = tooBig;
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(rawOffset + rawSize), '\0');
    std::memcpy(out.data() + rawOffset, block.data(), block.size());
    // The name fills its eight-byte field exactly and needs no terminator. Header fields not
    // written below stay zero, which the check above has made certain.
    std::memcpy(out.data() + header, ".verinfo", 8);
    put32(out, header + 8, static_cast<std::uint32_t>(block.size()));
    put32(out, header + 12, static_cast<std::uint32_t>(va));
    put32(out, header + 16, static_cast<std::uint32_t>(rawSize));
    put32(out, header + 20, static_cast<std::uint32_t>(rawOffset));
    put32(out, header + 36, DataSectionFlags);
    put16(out, l.sectionCountField, static_cast<std::uint32_t>(l.sections.size() + 1));
    if (!finish(va + block.size(), static_cast<std::uint32_t>(rawSize))) {
        *reason = tooBig;
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(va);
}

} // namespace

// Joins the parts with a comma and a space, so 12, 1, 1, 0 reads "12, 1, 1, 0".
std::u16string versionText(const std::array<std::uint16_t, 4>& parts)
{
    std::u16string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) text += u", ";
        for (char c : std::to_string(parts[i]))
            text += static_cast<char16_t>(c);
    }
    return text;
}

// Returns nullopt when the block does not parse or would pass 65535 bytes. changed may be null.
std::optional<std::string> stampVersionBlock(std::string_view block, const VersionStamp& stamp, bool* changed)
{
    std::size_t end = 0;
    std::optional<Node> root = parseNode(block, 0, block.size(), 0, &end);
    if (!root) return std::nullopt;
    bool any = false;
    std::vector<std::pair<std::u16string, std::u16string>> strings;
    if (stamp.fileVersion) {
        any |= setFixed(*root, 8, *stamp.fileVersion);
        strings.emplace_back(u"FileVersion", versionText(*stamp.fileVersion));
    }
    if (stamp.productVersion) {
        any |= setFixed(*root, 16, *stamp.productVersion);
        strings.emplace_back(u"ProductVersion", versionText(*stamp.productVersion));
    }
    // The caller's strings come after the version texts, so a FileVersion or ProductVersion given
    // there replaces the text made from the numbers; the fixed information keeps the numbers.
    strings.insert(strings.end(), stamp.strings.begin(), stamp.strings.end());
    if (!strings.empty()) {
        Node& table = stringTable(*root);
        for (const auto& [name, text] : strings)
            any |= setString(table, name, text);
    }
    if (changed) *changed = any;
    // Returns the original bytes, not a serialized tree, whose padding could differ from the
    // input.
    if (!any) return std::string(block);
    std::string out;
    if (!serialize(*root, out)) return std::nullopt;
    return out;
}

// Status and reason tell why bytes is empty: Damaged when the headers or resources do not fit the
// file, NoRoom when a larger block cannot be placed. An image without a version resource returns
// with the initial status.
StampResult stampPeImage(std::string_view image, const VersionStamp& stamp)
{
    StampResult result;
    std::optional<Layout> layout = readLayout(image, &result.reason);
    std::optional<VersionPlace> place = layout ? versionPlace(image, *layout, &result.reason) : std::nullopt;
    if (!result.reason.empty()) result.status = StampStatus::Damaged;
    if (!place || place->size == 0) return result;
    const std::size_t data = place->data;
    const std::uint32_t dataSize = place->size;

    bool changed = false;
    std::optional<std::string> block = stampVersionBlock(image.substr(data, dataSize), stamp, &changed);
    if (!block) return result;
    if (!changed) {
        result.status = StampStatus::Unchanged;
        return result;
    }

    std::string out(image);
    if (block->size() <= dataSize) {
        // The rest of the old room is cleared so that no remains of the longer block stay behind
        // the new one.
        std::memcpy(out.data() + data, block->data(), block->size());
        std::memset(out.data() + data + block->size(), 0, dataSize - block->size());
    } else {
        std::optional<std::uint32_t> rva = placeBlock(out, *layout, *block, &result.reason);
        if (!rva) {
            result.status = StampStatus::NoRoom;
            return result;
        }
        // placeBlock only appends data and edits headers, so the entry is still at the offset
        // found in the original image. Its address changes here; the size is written below in both
        // cases.
        put32(out, place->entry, *rva);
    }
    put32(out, place->entry + 4, static_cast<std::uint32_t>(block->size()));
    std::size_t checksumField = layout->opt + 64;
    // Has to be the last edit, as any later change to the bytes would make the sum wrong.
    put32(out, checksumField, peChecksum(out, checksumField));
    result.status = StampStatus::Changed;
    result.bytes = std::move(out);
    return result;
}

StampResult stampProgram(std::string_view file, const VersionStamp& stamp)
{
    StampResult result;
    // A reason means the file is a PE image with damaged headers. It goes to stampPeImage as well,
    // which reports the damage, and does not fall through to the footer.
    if (readLayout(file, &result.reason) || !result.reason.empty()) return stampPeImage(file, stamp);
    if (file.size() < selfextract::FooterSize) return result;
    const std::size_t end = file.size() - selfextract::FooterSize;
    std::optional<selfextract::Footer> footer = selfextract::decodeFooter(file.substr(end));
    // The run-time block must end where the footer begins: nothing else is moved.
    if (!footer || footer->blockOffset > end || footer->blockLength != end - footer->blockOffset) return result;
    const auto blockOffset = static_cast<std::size_t>(footer->blockOffset);
    std::optional<selfextract::RunTimeBlock> fields =
        selfextract::decodeBlock(file.substr(blockOffset, end - blockOffset));
    if (!fields || fields->version.empty()) return result;
    bool changed = false;
    std::optional<std::string> version = stampVersionBlock(fields->version, stamp, &changed);
    if (!version) return result;
    if (!changed) {
        result.status = StampStatus::Unchanged;
        return result;
    }
    fields->version = std::move(*version);
    const std::string block = selfextract::encodeBlock(*fields);
    // Only the length changes: everything before the block is copied as it was, so the block's
    // offset still holds.
    footer->blockLength = block.size();
    result.bytes.reserve(blockOffset + block.size() + selfextract::FooterSize);
    result.bytes.assign(file.substr(0, blockOffset));
    result.bytes += block;
    result.bytes += selfextract::encodeFooter(*footer);
    result.status = StampStatus::Changed;
    return result;
}

// Makes a block with zero versions and an empty string table, ready for stampVersionBlock. The
// table's key matches the translation below, so stringTable finds this table and adds no second
// one.
std::string defaultVersionBlock()
{
    Node root;
    root.key = u"VS_VERSION_INFO";
    // The root has no fixed information yet, so this call creates it; its result says only whether
    // the numbers differ and is not needed.
    setFixed(root, 8, {0, 0, 0, 0});
    Node info;
    info.key = u"StringFileInfo";
    info.type = 1;
    Node table;
    table.key = u"040904B0";
    table.type = 1;
    info.children.push_back(std::move(table));
    Node var;
    var.key = u"VarFileInfo";
    var.type = 1;
    Node translation;
    translation.key = u"Translation";
    translation.value.assign(4, '\0');
    put32(translation.value, 0, 0x04B00409);
    translation.valueLength = 4;
    var.children.push_back(std::move(translation));
    root.children.push_back(std::move(info));
    root.children.push_back(std::move(var));
    std::string out;
    serialize(root, out);
    return out;
}

// Adds the image up as little-endian 16-bit words, folding the carry back in, and then adds the
// file size. The words 0xFFFF and 0x0002 sum to 0x10001, which folds to 0x0002.
std::uint32_t peChecksum(std::string_view image, std::size_t checksumOffset)
{
    std::uint64_t sum = 0;
    for (std::size_t p = 0; p < image.size(); p += 2) {
        // Leaves out the two words of the checksum field, given at an even offset, so the old
        // checksum has no influence on the new one.
        if (p == checksumOffset || p == checksumOffset + 2) continue;
        std::uint32_t word = static_cast<unsigned char>(image[p]);
        // The last byte of an image with an odd size counts as a word with a zero high byte.
        if (p + 1 < image.size()) word |= std::uint32_t(static_cast<unsigned char>(image[p + 1])) << 8;
        sum += word;
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint32_t>(sum + image.size());
}

} // namespace orvane::platform
