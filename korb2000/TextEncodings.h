#pragma once
// Text-file encodings: what a text file is encoded in, whether it has Unix line ends, and LF to CR LF
// conversion. Meant for small files such as language files. Yes/no results are -1/0.
#include "platform/ExportTable.h"

#include <cstdint>
#include <optional>

// 0 unknown or unreadable, 1 ANSI, 2 UTF-8 with a mark, 3 UTF-16 BE, 4 UTF-16 LE, 5 zip or compound
// document, 6 UTF-8 without a mark.
ORVANE_DECLARE(std::int32_t, TextFileEncoding, (const char* path));
// -1 when TextFileEncoding gives 1, else 0.
ORVANE_DECLARE(std::int32_t, IsAnsiTextFile, (const char* path));
// -1 when TextFileEncoding gives 2 or 6, else 0.
ORVANE_DECLARE(std::int32_t, IsUTF8TextFile, (const char* path));
// -1 when the first 8192 bytes hold no CR LF; 0 when they do, or for an empty or unreadable file.
ORVANE_DECLARE(std::int32_t, IsUnixTextFile, (const char* path));
// -1 when the source was copied whole into destination with CR LF line ends, else 0.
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
