#pragma once
// A small writer of Windows program files for tests: version blocks and PE images with a
// resource section, laid out as a linker does (file alignment 0x200, sections at 0x1000), and
// signed copies of them (openssl and osslsigncode).

#include "testsupport/TestEnv.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::test::pe {

inline std::uint32_t get32(std::string_view s, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

inline std::uint16_t get16(std::string_view s, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}

inline void put16(std::string& s, std::size_t at, std::uint32_t v)
{
    if (s.size() < at + 2) s.resize(at + 2, '\0');
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

inline void put32(std::string& s, std::size_t at, std::uint32_t v)
{
    put16(s, at, v & 0xFFFF);
    put16(s, at + 2, v >> 16);
}

inline void pad(std::string& s, std::size_t alignment)
{
    s.resize((s.size() + alignment - 1) / alignment * alignment, '\0');
}

inline std::string utf16(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out + std::string(2, '\0');
}

// One block of a version resource: wLength, wValueLength, wType, key, value, children.
inline std::string block(std::u16string_view key, std::uint16_t type, const std::string& value,
                         std::uint16_t valueLength, const std::vector<std::string>& children = {})
{
    std::string b(6, '\0');
    b += utf16(key);
    pad(b, 4);
    b += value;
    for (const std::string& child : children) {
        pad(b, 4);
        b += child;
    }
    put16(b, 0, static_cast<std::uint32_t>(b.size()));
    put16(b, 2, valueLength);
    put16(b, 4, type);
    return b;
}

inline std::string textBlock(std::u16string_view key, std::u16string_view value)
{
    return block(key, 1, utf16(value), static_cast<std::uint16_t>(value.size() + 1));
}

struct VersionSpec {
    std::vector<std::pair<std::u16string, std::u16string>> strings;
    std::vector<std::u16string> tables = {u"040904B0"}; // the strings go into the first
    std::vector<std::uint32_t> translations = {0x04B00409};
    bool fixed = true;
    std::uint32_t fileVersionMS = 0x00020003, fileVersionLS = 0x00040005;
    std::uint32_t productVersionMS = 0x00020003, productVersionLS = 0x00040005;
    std::vector<std::string> extraChildren; // further blocks under the root
};

inline std::string versionResource(const VersionSpec& v)
{
    std::string fixedPart;
    if (v.fixed) {
        fixedPart.assign(52, '\0');
        put32(fixedPart, 0, 0xFEEF04BD);
        put32(fixedPart, 4, 0x00010000);
        put32(fixedPart, 8, v.fileVersionMS);
        put32(fixedPart, 12, v.fileVersionLS);
        put32(fixedPart, 16, v.productVersionMS);
        put32(fixedPart, 20, v.productVersionLS);
        put32(fixedPart, 24, 0x3F);
        put32(fixedPart, 32, 0x00040004);
        put32(fixedPart, 36, 1);
    }
    std::vector<std::string> tables;
    for (std::size_t i = 0; i < v.tables.size(); ++i) {
        std::vector<std::string> strings;
        if (i == 0)
            for (const auto& [key, value] : v.strings)
                strings.push_back(textBlock(key, value));
        tables.push_back(block(v.tables[i], 1, "", 0, strings));
    }
    std::vector<std::string> children;
    if (!tables.empty()) children.push_back(block(u"StringFileInfo", 1, "", 0, tables));
    if (!v.translations.empty()) {
        std::string table;
        for (std::uint32_t t : v.translations)
            put32(table, table.size(), t);
        children.push_back(block(u"VarFileInfo", 1, "", 0,
                                 {block(u"Translation", 0, table, static_cast<std::uint16_t>(table.size()))}));
    }
    children.insert(children.end(), v.extraChildren.begin(), v.extraChildren.end());
    return block(u"VS_VERSION_INFO", 0, fixedPart, static_cast<std::uint16_t>(fixedPart.size()), children);
}

struct Resource {
    std::uint32_t type = 16;
    std::uint32_t name = 1;
    std::uint32_t language = 0x409;
    std::string data;
};

struct PeSpec {
    bool pe32Plus = false;
    std::vector<Resource> resources;  // ascending type numbers
    std::size_t rsrcSlack = 0;        // zero bytes after the last resource, inside .rsrc
    bool rsrcLast = true;             // else a .data section follows .rsrc
    std::vector<std::string> symbols; // COFF symbols, after the last section as GNU ld leaves them
    std::string overlay;              // bytes after the last section (and the symbols)
    bool headersFull = false;         // no room left for another section header
    bool dll = false;
    std::uint16_t subsystem = 3;
};

constexpr std::uint32_t FileAlignment = 0x200;
constexpr std::uint32_t SectionAlignment = 0x1000;

// The offset of the optional header in every image made here.
constexpr std::size_t OptionalHeader = 0x80 + 24;

// DOS header, PE header, .text at RVA 0x1000, .rsrc at 0x2000, optionally .data at 0x3000.
inline std::string peFile(const PeSpec& spec)
{
    const std::size_t pe = 0x80, coff = pe + 4, opt = coff + 20;
    const std::uint16_t optSize = spec.pe32Plus ? 240 : 224;
    const std::uint32_t rsrcRva = 0x2000;
    const std::uint16_t sectionCount = spec.rsrcLast ? 2 : 3;
    std::string f(0x400, '\0');
    f[0] = 'M';
    f[1] = 'Z';
    put32(f, 0x3C, pe);
    f.replace(pe, 4, std::string("PE\0\0", 4));
    put16(f, coff, spec.pe32Plus ? 0x8664 : 0x014C);
    put16(f, coff + 2, sectionCount);
    put16(f, coff + 16, optSize);
    put16(f, coff + 18, spec.dll ? 0x2102 : 0x0022);
    put16(f, opt, spec.pe32Plus ? 0x20B : 0x10B);
    put32(f, opt + 32, SectionAlignment);
    put32(f, opt + 36, FileAlignment);
    put32(f, opt + 60, 0x400);
    put16(f, opt + 68, spec.subsystem);
    put32(f, opt + (spec.pe32Plus ? 108 : 92), 16);

    // The resource tree: types, one name and one language each.
    const std::size_t n = spec.resources.size();
    const std::size_t dirSize = 16 + 8, rootSize = 16 + 8 * n;
    const std::size_t entries = rootSize + 2 * n * dirSize;
    std::string rsrc(entries + 16 * n, '\0');
    put16(rsrc, 14, static_cast<std::uint32_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const Resource& r = spec.resources[i];
        std::size_t nameDir = rootSize + i * dirSize, langDir = rootSize + (n + i) * dirSize;
        std::size_t dataEntry = entries + 16 * i;
        put32(rsrc, 16 + 8 * i, r.type);
        put32(rsrc, 20 + 8 * i, 0x80000000u | static_cast<std::uint32_t>(nameDir));
        put16(rsrc, nameDir + 14, 1);
        put32(rsrc, nameDir + 16, r.name);
        put32(rsrc, nameDir + 20, 0x80000000u | static_cast<std::uint32_t>(langDir));
        put16(rsrc, langDir + 14, 1);
        put32(rsrc, langDir + 16, r.language);
        put32(rsrc, langDir + 20, static_cast<std::uint32_t>(dataEntry));
    }
    for (std::size_t i = 0; i < n; ++i) {
        pad(rsrc, 8);
        put32(rsrc, entries + 16 * i, rsrcRva + static_cast<std::uint32_t>(rsrc.size()));
        put32(rsrc, entries + 16 * i + 4, static_cast<std::uint32_t>(spec.resources[i].data.size()));
        rsrc += spec.resources[i].data;
    }
    rsrc.append(spec.rsrcSlack, '\0');
    const auto rsrcUsed = static_cast<std::uint32_t>(rsrc.size());
    pad(rsrc, FileAlignment);
    std::size_t dir = opt + (spec.pe32Plus ? 112 : 96) + 2 * 8;
    if (n) {
        put32(f, dir, rsrcRva);
        put32(f, dir + 4, rsrcUsed);
    }

    struct Sec {
        const char* name;
        std::uint32_t va, vsize;
        std::string raw;
        std::uint32_t flags;
    };
    std::string text(FileAlignment, '\0');
    text[0] = static_cast<char>(0xC3);
    std::vector<Sec> sections = {{".text", 0x1000, 1, text, 0x60000020u},
                                 {".rsrc", rsrcRva, rsrcUsed, rsrc, 0x40000040u}};
    if (!spec.rsrcLast)
        sections.push_back({".data",
                            rsrcRva + static_cast<std::uint32_t>((rsrc.size() + SectionAlignment - 1) /
                                                                 SectionAlignment * SectionAlignment),
                            16, std::string(FileAlignment, '\x11'), 0xC0000040u});

    std::size_t table = opt + optSize;
    std::uint32_t imageEnd = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Sec& s = sections[i];
        std::size_t h = table + 40 * i;
        f.replace(h, std::string_view(s.name).size(), s.name);
        put32(f, h + 8, s.vsize);
        put32(f, h + 12, s.va);
        put32(f, h + 16, static_cast<std::uint32_t>(s.raw.size()));
        put32(f, h + 20, static_cast<std::uint32_t>(f.size()));
        put32(f, h + 36, s.flags);
        f += s.raw;
        imageEnd = s.va + static_cast<std::uint32_t>(s.raw.size());
    }
    put32(f, opt + 56, (imageEnd + SectionAlignment - 1) / SectionAlignment * SectionAlignment);
    if (spec.headersFull) {
        // Something else (a bound import table, say) uses the bytes after the section table.
        put32(f, table + 40 * sections.size(), 0xB0B0B0B0u);
    }
    if (!spec.symbols.empty()) {
        // 18-byte entries, then the names longer than eight bytes, led by their length.
        std::string names(4, '\0');
        put32(f, coff + 8, static_cast<std::uint32_t>(f.size()));
        put32(f, coff + 12, static_cast<std::uint32_t>(spec.symbols.size()));
        for (std::size_t i = 0; i < spec.symbols.size(); ++i) {
            std::string entry(18, '\0');
            if (spec.symbols[i].size() <= 8) {
                entry.replace(0, spec.symbols[i].size(), spec.symbols[i]);
            } else {
                put32(entry, 4, static_cast<std::uint32_t>(names.size()));
                names += spec.symbols[i] + '\0';
            }
            put32(entry, 8, static_cast<std::uint32_t>(i * 4)); // value
            put16(entry, 12, 1);                                // section number
            entry[16] = 2;                                      // external
            f += entry;
        }
        put32(names, 0, static_cast<std::uint32_t>(names.size()));
        f += names;
    }
    return f + spec.overlay;
}

} // namespace orvane::test::pe

namespace orvane::test::pe {

// A Windows program or library with a version block whose strings are `strings` (FileVersion,
// OLESelfRegister ...), in a PE image as a linker lays it out.
inline std::string programWithVersion(const std::vector<std::pair<std::u16string, std::u16string>>& strings,
                                      bool dll = false)
{
    VersionSpec version;
    version.strings = strings;
    PeSpec spec;
    spec.dll = dll;
    spec.resources.push_back({16, 1, 0x409, versionResource(version)});
    return peFile(spec);
}

// Signs `plain` into `signedOut` with a new self-signed certificate of the given subject
// (openssl and osslsigncode); false when the tools failed.
inline bool signProgram(const std::filesystem::path& plain, const std::filesystem::path& signedOut,
                        const std::string& subject = "/CN=Orvane Test Signer", const std::string& extension = "")
{
    const std::filesystem::path dir = signedOut.parent_path() / (signedOut.filename().string() + ".keys");
    std::filesystem::create_directories(dir);
    const std::string d = shellQuoted(dir);
    const std::string cmd = "cd " + d + " && openssl req -x509 -utf8 -newkey rsa:2048 -nodes -days 2 -subj " +
                            shellQuoted(subject) + (extension.empty() ? "" : " -addext " + shellQuoted(extension)) +
                            " -keyout key.pem -out cert.pem >/dev/null 2>&1"
                            " && openssl pkcs12 -export -inkey key.pem -in cert.pem -out cert.p12 -passout pass:pw"
                            " && osslsigncode sign -pkcs12 cert.p12 -pass pw -in " +
                            shellQuoted(plain) + " -out " + shellQuoted(signedOut) + " >/dev/null 2>&1 && echo ok";
    return runCommand(cmd) == "ok\n";
}

} // namespace orvane::test::pe
