#pragma once
// Reader for Windows program files (PE32 and PE32+): the header facts and the version
// resource. Every offset is checked against the file; a truncated or hostile file gives
// nullopt or a partial answer, never a read outside the file. An image whose section table,
// section data or resource tree points past the file has no readable version.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

// VS_FIXEDFILEINFO.
struct PeFixedVersion {
    std::uint32_t structVersion = 0;
    std::uint32_t fileVersionMS = 0, fileVersionLS = 0;
    std::uint32_t productVersionMS = 0, productVersionLS = 0;
    std::uint32_t fileFlagsMask = 0, fileFlags = 0;
    std::uint32_t fileOS = 0, fileType = 0, fileSubtype = 0;
    std::uint32_t fileDateMS = 0, fileDateLS = 0;
};

// One String of a StringTable. `reportedLength` is the block's value length in UTF-16
// units as the file states it; `value` is the text up to its first zero unit.
struct PeVersionString {
    std::u16string key;
    std::u16string value;
    std::uint16_t reportedLength = 0;
};

struct PeStringTable {
    std::u16string key; // language and code page as eight hex digits, "040904B0"
    std::vector<PeVersionString> strings;
};

struct PeVersionInfo {
    std::optional<PeFixedVersion> fixed; // absent, or without the 0xFEEF04BD signature
    // \VarFileInfo\Translation: each entry language (low word) and code page (high word).
    // Empty when the table is missing or holds no whole entry.
    std::vector<std::uint32_t> translations;
    std::vector<PeStringTable> stringTables;

    // The String `name` under the table of the language and code page (keys compared
    // without regard to ASCII case, as the Windows query does); null when absent.
    const PeVersionString* findString(std::uint16_t language, std::uint16_t codePage, std::u16string_view name) const;
};

// IMAGE_FILE_MACHINE_* values.
constexpr std::uint16_t MachineI386 = 0x014C;
constexpr std::uint16_t MachineAmd64 = 0x8664;
constexpr std::uint16_t MachineArm64 = 0xAA64;

struct PeInfo {
    std::uint16_t machine = 0;
    bool pe32Plus = false; // optional-header magic 0x20B
    std::uint16_t subsystem = 0;
    std::uint16_t characteristics = 0;
    bool isDll = false;
    std::optional<PeVersionInfo> version; // absent when the file has no readable version resource

    // 32 for a PE32 image, 64 for PE32+.
    int bitness() const { return pe32Plus ? 64 : 32; }
};

// nullopt when the file cannot be read or is no PE image. One of our self-extracting programs
// (platform/SelfExtractFormat.h) with a version block reads as a program of machine 0 with
// that version.
std::optional<PeInfo> readPeFile(const std::string& nativePath);
std::optional<PeInfo> parsePe(std::string_view bytes);

// Parses a VS_VERSIONINFO block by itself (the data of an RT_VERSION resource).
std::optional<PeVersionInfo> parseVersionResource(std::string_view data);

} // namespace orvane::platform
