#pragma once
// Internal to the platform library: what the program-file reader (PeFile.cpp) and the version
// writer (VersionWriter.cpp) both read, so that they agree: little-endian fields, version keys,
// the section table and the walk of the resource tree that picks the version resource, each
// checked against the file's length. `Bytes` reads the file at checked offsets: size() is its
// length, u16(offset) and u32(offset) give nullopt for a read that does not lie wholly inside it.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::platform::pelayout {

constexpr std::uint32_t ResourceTypeVersion = 16;
constexpr std::uint32_t HighBit = 0x80000000u;
// The first field of the fixed version block.
constexpr std::uint32_t FixedSignature = 0xFEEF04BD;

// Little-endian fields; the caller has checked that they lie inside `d`.
inline std::uint16_t get16(std::string_view d, std::size_t off)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(d[off]) |
                                      (static_cast<unsigned char>(d[off + 1]) << 8));
}

inline std::uint32_t get32(std::string_view d, std::size_t off)
{
    return static_cast<std::uint32_t>(get16(d, off)) | (static_cast<std::uint32_t>(get16(d, off + 2)) << 16);
}

inline std::size_t align4(std::size_t off) { return (off + 3) & ~static_cast<std::size_t>(3); }

inline char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// Version keys compare without regard to ASCII case, as Windows compares them.
inline bool equalKey(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}

struct ResourceEntry {
    std::uint32_t name = 0;
    std::uint32_t offset = 0;
    bool isDirectory() const { return (offset & HighBit) != 0; }
    bool hasId() const { return (name & HighBit) == 0; }
    std::uint32_t target() const { return offset & ~HighBit; }
};

constexpr std::uint64_t SectionHeaderSize = 40;

struct SectionHeader {
    std::uint64_t header = 0; // file offset of the header
    std::string name;
    std::uint32_t virtualSize = 0, virtualAddress = 0, rawSize = 0, rawOffset = 0;
};

// The `count` section headers of the table at `table`. The table and every section's data must
// lie inside the file; otherwise nothing is read and `problem` says what is wrong.
template <class Bytes>
std::vector<SectionHeader> readSections(const Bytes& bytes, std::uint64_t table, std::uint32_t count,
                                        std::string* problem)
{
    std::vector<SectionHeader> out;
    const std::uint64_t size = bytes.size();
    if (table > size || std::uint64_t(count) * SectionHeaderSize > size - table) {
        *problem = "its table of " + std::to_string(count) + " sections runs past the end of the file";
        return {};
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        SectionHeader s;
        s.header = table + i * SectionHeaderSize;
        for (std::uint64_t c = 0; c < 8; c += 4) {
            std::uint32_t four = bytes.u32(s.header + c).value_or(0);
            for (int shift = 0; shift < 32; shift += 8)
                s.name += static_cast<char>((four >> shift) & 0xFF);
        }
        s.name = s.name.substr(0, s.name.find('\0'));
        // The name goes into messages: nothing there but printable ASCII.
        for (char& ch : s.name)
            if (ch < 0x20 || ch > 0x7E) ch = '?';
        s.virtualSize = bytes.u32(s.header + 8).value_or(0);
        s.virtualAddress = bytes.u32(s.header + 12).value_or(0);
        s.rawSize = bytes.u32(s.header + 16).value_or(0);
        s.rawOffset = bytes.u32(s.header + 20).value_or(0);
        if (s.rawSize != 0 && (s.rawOffset > size || s.rawSize > size - s.rawOffset)) {
            *problem = "section " + std::to_string(i + 1) + " (" + s.name + ") has " + std::to_string(s.rawSize) +
                       " bytes at offset " + std::to_string(s.rawOffset) + ", past the end of the file (" +
                       std::to_string(size) + " bytes)";
            return {};
        }
        out.push_back(std::move(s));
    }
    return out;
}

// File offset of `length` bytes at `rva`, wholly inside one section's data in the file (which
// readSections checked); `available` gets the section's bytes from there on.
inline std::optional<std::uint64_t> rvaToOffset(const std::vector<SectionHeader>& sections, std::uint32_t rva,
                                                std::uint64_t length, std::uint64_t* available = nullptr)
{
    for (const SectionHeader& s : sections) {
        std::uint64_t span = std::max(s.virtualSize, s.rawSize);
        if (rva < s.virtualAddress || rva - s.virtualAddress >= span) continue;
        std::uint64_t delta = rva - s.virtualAddress;
        if (delta > s.rawSize || length > s.rawSize - delta) return std::nullopt;
        if (available) *available = s.rawSize - delta;
        return std::uint64_t(s.rawOffset) + delta;
    }
    return std::nullopt;
}

// Entries of the resource directory at `dirOffset` from the root. nullopt, with `problem` set,
// when the directory or the entries it counts do not lie inside [root, limit).
template <class Bytes>
std::optional<std::vector<ResourceEntry>> readDirectory(const Bytes& bytes, std::uint64_t root, std::uint64_t limit,
                                                        std::uint32_t dirOffset, std::string* problem)
{
    std::uint64_t at = root + dirOffset;
    if (dirOffset > limit - root || limit - at < 16) {
        *problem = "a resource directory at offset " + std::to_string(dirOffset) + " lies outside its section";
        return std::nullopt;
    }
    std::uint64_t count = std::uint64_t(bytes.u16(at + 12).value_or(0)) + bytes.u16(at + 14).value_or(0);
    if (count > (limit - at - 16) / 8) {
        *problem = "a resource directory counts " + std::to_string(count) + " entries, more than its section holds";
        return std::nullopt;
    }
    std::vector<ResourceEntry> out;
    for (std::uint64_t i = 0; i < count; ++i)
        out.push_back({bytes.u32(at + 16 + i * 8).value_or(0), bytes.u32(at + 20 + i * 8).value_or(0)});
    return out;
}

// Offset from the root of the IMAGE_RESOURCE_DATA_ENTRY of the version resource, within
// [root, limit): number 1, another only when there is no number 1; its first language.
// nullopt when there is none, with `problem` set when the tree on the way points outside.
template <class Bytes>
std::optional<std::uint32_t> versionDataEntry(const Bytes& bytes, std::uint64_t root, std::uint64_t limit,
                                              std::string* problem)
{
    std::optional<std::vector<ResourceEntry>> types = readDirectory(bytes, root, limit, 0, problem);
    if (!types) return std::nullopt;
    auto type = std::find_if(types->begin(), types->end(), [](const ResourceEntry& e) {
        return e.hasId() && e.name == ResourceTypeVersion && e.isDirectory();
    });
    if (type == types->end()) return std::nullopt;

    std::optional<std::vector<ResourceEntry>> names = readDirectory(bytes, root, limit, type->target(), problem);
    if (!names) return std::nullopt;
    auto name = std::find_if(names->begin(), names->end(),
                             [](const ResourceEntry& e) { return e.hasId() && e.name == 1 && e.isDirectory(); });
    if (name == names->end())
        name = std::find_if(names->begin(), names->end(), [](const ResourceEntry& e) { return e.isDirectory(); });
    if (name == names->end()) return std::nullopt;

    std::optional<std::vector<ResourceEntry>> languages = readDirectory(bytes, root, limit, name->target(), problem);
    if (!languages) return std::nullopt;
    auto language =
        std::find_if(languages->begin(), languages->end(), [](const ResourceEntry& e) { return !e.isDirectory(); });
    if (language == languages->end()) return std::nullopt;

    std::uint32_t entry = language->target();
    if (entry > limit - root || limit - (root + entry) < 16) {
        *problem = "the version resource's data entry at offset " + std::to_string(entry) + " lies outside its section";
        return std::nullopt;
    }
    return entry;
}

// The version resource's data: file offset and length. nullopt when the image has none, with
// `problem` set when its resource table or data lies outside the sections' data in the file.
template <class Bytes>
std::optional<std::pair<std::uint64_t, std::uint32_t>>
versionData(const Bytes& bytes, const std::vector<SectionHeader>& sections, std::uint32_t resourceRva,
            std::uint64_t* entryOffset, std::string* problem)
{
    std::uint64_t available = 0;
    std::optional<std::uint64_t> root = rvaToOffset(sections, resourceRva, 16, &available);
    if (!root) {
        *problem = "its resource table at address " + std::to_string(resourceRva) + " lies outside the sections' data";
        return std::nullopt;
    }
    std::optional<std::uint32_t> entry = versionDataEntry(bytes, *root, *root + available, problem);
    if (!entry) return std::nullopt;
    std::uint32_t dataRva = bytes.u32(*root + *entry).value_or(0);
    std::uint32_t dataSize = bytes.u32(*root + *entry + 4).value_or(0);
    std::optional<std::uint64_t> data = rvaToOffset(sections, dataRva, dataSize);
    if (!data) {
        *problem = "the version resource's " + std::to_string(dataSize) + " bytes at address " +
                   std::to_string(dataRva) + " lie outside the sections' data";
        return std::nullopt;
    }
    if (entryOffset) *entryOffset = *root + *entry;
    return std::make_pair(*data, dataSize);
}

} // namespace orvane::platform::pelayout
