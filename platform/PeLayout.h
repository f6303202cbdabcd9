#pragma once
// Internal to the platform library: what the program-file reader (PeFile.cpp) and the version
// writer (VersionWriter.cpp) both read, so that they agree: little-endian fields, version keys,
// and the walk of the resource tree that picks the version resource. `Bytes` reads the file at checked offsets:
// u16(offset) and u32(offset) give nullopt for a read that does not lie wholly inside the file.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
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

// Entries of the resource directory at `dirOffset` from the root; none past `limit`.
template <class Bytes>
std::vector<ResourceEntry> readDirectory(const Bytes& bytes, std::uint64_t root, std::uint64_t limit,
                                         std::uint32_t dirOffset)
{
    std::vector<ResourceEntry> out;
    std::uint64_t at = root + dirOffset;
    if (dirOffset > limit - root || limit - at < 16) return out;
    auto named = bytes.u16(at + 12);
    auto ids = bytes.u16(at + 14);
    if (!named || !ids) return out;
    std::uint64_t count = std::uint64_t(*named) + *ids;
    count = std::min<std::uint64_t>(count, (limit - at - 16) / 8);
    for (std::uint64_t i = 0; i < count; ++i) {
        auto name = bytes.u32(at + 16 + i * 8);
        auto offset = bytes.u32(at + 20 + i * 8);
        if (!name || !offset) break;
        out.push_back({*name, *offset});
    }
    return out;
}

// Offset from the root of the IMAGE_RESOURCE_DATA_ENTRY of the version resource, within
// [root, limit): number 1, another only when there is no number 1; its first language.
template <class Bytes>
std::optional<std::uint32_t> versionDataEntry(const Bytes& bytes, std::uint64_t root, std::uint64_t limit)
{
    std::vector<ResourceEntry> types = readDirectory(bytes, root, limit, 0);
    auto type = std::find_if(types.begin(), types.end(), [](const ResourceEntry& e) {
        return e.hasId() && e.name == ResourceTypeVersion && e.isDirectory();
    });
    if (type == types.end()) return std::nullopt;

    std::vector<ResourceEntry> names = readDirectory(bytes, root, limit, type->target());
    auto name = std::find_if(names.begin(), names.end(),
                             [](const ResourceEntry& e) { return e.hasId() && e.name == 1 && e.isDirectory(); });
    if (name == names.end())
        name = std::find_if(names.begin(), names.end(), [](const ResourceEntry& e) { return e.isDirectory(); });
    if (name == names.end()) return std::nullopt;

    std::vector<ResourceEntry> languages = readDirectory(bytes, root, limit, name->target());
    auto language =
        std::find_if(languages.begin(), languages.end(), [](const ResourceEntry& e) { return !e.isDirectory(); });
    if (language == languages.end()) return std::nullopt;

    std::uint32_t entry = language->target();
    if (entry > limit - root || limit - (root + entry) < 16) return std::nullopt;
    return entry;
}

} // namespace orvane::platform::pelayout
