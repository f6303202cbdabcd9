#pragma once
// The end of a self-extracting program, written by the editor's self-extractor and read by the
// stub program it starts with:
//     stub | zip | run-time block | footer
// The footer is the last FooterSize bytes, little-endian: the magic "OVSFXPK1", then the zip's
// offset and length and the run-time block's offset and length, 8 bytes each. The run-time
// block holds five fields, each a 32-bit length and its bytes: the unpack folder, the start
// setting, the preloader message (ANSI texts; the message empty for none), the icon's bytes
// (empty for none) and the program's VS_VERSIONINFO block, which the stub does not read. Older
// packages end after the fourth field and carry no version block.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace selfextract {

inline constexpr char FooterMagic[8] = {'O', 'V', 'S', 'F', 'X', 'P', 'K', '1'};
inline constexpr std::size_t FooterSize = 40;

struct RunTimeBlock {
    std::string unpackFolder;
    std::string start;
    std::string preloader;
    std::string icon;
    std::string version;
};

struct Footer {
    std::uint64_t zipOffset = 0;
    std::uint64_t zipLength = 0;
    std::uint64_t blockOffset = 0;
    std::uint64_t blockLength = 0;
};

namespace detail {

inline void put(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

inline std::uint64_t get(std::string_view in, std::size_t at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(in[at + std::size_t(i)]);
    return value;
}

} // namespace detail

inline std::string encodeBlock(const RunTimeBlock& block)
{
    std::string out;
    for (const std::string* field :
         {&block.unpackFolder, &block.start, &block.preloader, &block.icon, &block.version}) {
        detail::put(out, field->size(), 4);
        out += *field;
    }
    return out;
}

inline std::string encodeFooter(const Footer& footer)
{
    std::string out(FooterMagic, sizeof FooterMagic);
    for (std::uint64_t v : {footer.zipOffset, footer.zipLength, footer.blockOffset, footer.blockLength})
        detail::put(out, v, 8);
    return out;
}

// The footer from the last FooterSize bytes; nothing when they are not one.
inline std::optional<Footer> decodeFooter(std::string_view bytes)
{
    if (bytes.size() != FooterSize || std::memcmp(bytes.data(), FooterMagic, sizeof FooterMagic) != 0)
        return std::nullopt;
    return Footer{detail::get(bytes, 8, 8), detail::get(bytes, 16, 8), detail::get(bytes, 24, 8),
                  detail::get(bytes, 32, 8)};
}

// The fields (the version block empty in an older package); nothing when a length runs past
// the block.
inline std::optional<RunTimeBlock> decodeBlock(std::string_view block)
{
    RunTimeBlock out;
    std::size_t at = 0;
    for (std::string* field : {&out.unpackFolder, &out.start, &out.preloader, &out.icon, &out.version}) {
        if (field == &out.version && at == block.size()) break;
        if (block.size() - at < 4) return std::nullopt;
        const std::uint64_t n = detail::get(block, at, 4);
        at += 4;
        if (n > block.size() - at) return std::nullopt;
        field->assign(block.substr(at, std::size_t(n)));
        at += std::size_t(n);
    }
    return out;
}

} // namespace selfextract
