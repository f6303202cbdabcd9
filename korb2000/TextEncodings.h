#pragma once
#include "platform/ExportTable.h"

#include <cstdint>
#include <optional>

ORVANE_DECLARE(std::int32_t, TextFileEncoding, (const char* path));
ORVANE_DECLARE(std::int32_t, IsAnsiTextFile, (const char* path));
ORVANE_DECLARE(std::int32_t, IsUTF8TextFile, (const char* path));
ORVANE_DECLARE(std::int32_t, IsUnixTextFile, (const char* path));
ORVANE_DECLARE(std::int32_t, ConvertTextFileFromUnixToWin, (const char* source, const char* destination));

namespace korb {

// Not exports: visible only so that the tests can reach them.
// True when the file holds UTF-8 without a byte-order mark: any well-formed multi-byte
// UTF-8 sequence, or a byte C3 followed by any byte of 0x80 or more. Empty when the file
// cannot be opened or read.
std::optional<bool> FileHasUtf8LeadBytes(const char* path);

// Turns the UTF-8 forms of common Western letters (C3 xx) in a NUL-terminated line into
// their single-byte codes, in place; other bytes after C3 become "?". Lines of 0 or 512
// characters or more are left as they are. The line never grows.
void Utf8LineToLatin1(char* line);

} // namespace korb
