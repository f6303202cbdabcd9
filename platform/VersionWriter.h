#pragma once
// Writer for the version resource of Windows program files, beside the reader in PeFile.h.
// The VS_VERSIONINFO block is rebuilt from the nodes that were read, so blocks this writer
// does not know travel unchanged; only the fixed versions and the strings asked for change.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::platform {

struct VersionStamp {
    // Most significant part first. The matching "FileVersion" / "ProductVersion" string is
    // set as well, the parts joined by ", ".
    std::optional<std::array<std::uint16_t, 4>> fileVersion;
    std::optional<std::array<std::uint16_t, 4>> productVersion;
    // Set, in this order, in the string table of the first translation (made when missing).
    std::vector<std::pair<std::u16string, std::u16string>> strings;
};

enum class StampStatus {
    Unchanged, // the stamp asks for what the file already holds: nothing to write
    Changed,   // `bytes` holds the new content
    NoVersion, // no PE image, or no readable version resource
    NoRoom,    // the grown block has no safe place in the image
    Damaged,   // a size or offset in the image points outside the file: nothing is written
};

struct StampResult {
    StampStatus status = StampStatus::NoVersion;
    std::string bytes;
    std::string reason; // for NoRoom and Damaged, what is wrong
};

// "2, 1, 3, 4".
std::u16string versionText(const std::array<std::uint16_t, 4>& parts);

// Applies the stamp to a VS_VERSIONINFO block. nullopt when the block cannot be read.
// `changed` tells whether the stamp altered anything; when it did not, the block comes back
// as it was.
std::optional<std::string> stampVersionBlock(std::string_view block, const VersionStamp& stamp, bool* changed);

// Applies the stamp to the version resource of a PE image (the first RT_VERSION entry's first
// language, the one the reader takes). The block stays where it is when it fits there; else it
// moves to the end of a last ".rsrc" section or into a new last section, and the headers, sizes
// and checksum follow; a COFF symbol table after the last section moves behind it. An image
// with other data after its last section, or without room for another section header, has no
// safe place for a grown block. Every size and offset the image states is checked against its
// length before anything is copied.
StampResult stampPeImage(std::string_view image, const VersionStamp& stamp);

// Applies the stamp to a program file: a PE image, or one of our self-extracting programs,
// whose version block is the fifth field of its run-time block (a package of the older
// layout has none).
StampResult stampProgram(std::string_view file, const VersionStamp& stamp);

// The version block a new self-extracting program carries: version 0.0.0.0, an empty
// "040904B0" string table and its translation.
std::string defaultVersionBlock();

// The PE checksum of an image as the loader's check computes it (the checksum field skipped).
std::uint32_t peChecksum(std::string_view image, std::size_t checksumOffset);

} // namespace orvane::platform
