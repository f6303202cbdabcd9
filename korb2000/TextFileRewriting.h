#pragma once
// Text-file rewriting, file lists and HTML titles. A rewrite goes to a temporary file beside the original that
// then replaces it, so a failed rewrite never loses the original. Rewritten paths must be shorter than 256 characters.
#include "platform/ExportTable.h"

#include <cstdint>
#include <string>
#include <string_view>

// 1 when some byte find became replacement; 0 none found (file untouched); -1 bad argument, -2 cannot open,
// -3 no temporary file, -4 read or write error.
ORVANE_DECLARE(std::int32_t, ReplaceCharInTextFile, (const char* path, std::int32_t find, std::int32_t replacement));
// Blanks every control byte but TAB, LF and CR; results as ReplaceCharInTextFile.
ORVANE_DECLARE(std::int32_t, RemoveCtrlCharsFromTextFile, (const char* path));
// -1 when the file was rewritten without repeated lines; 0 when it is missing, empty or too big
// (5,000,000 bytes, 100,000 lines or a line over 300 characters).
ORVANE_DECLARE(std::int32_t, RemoveDuplicateLinesInTextFile, (const char* path));
// 1 when every file named in the list exists; -2 one is missing, -3 one is empty, -101 to -105 a bad
// argument or list file.
ORVANE_DECLARE(std::int32_t, ListedFilesExist, (const char* listPath, const char* skipText));
// -1 and the page's title as Latin-1 in output (256 bytes); else 0 with output empty.
ORVANE_DECLARE(std::int32_t, GetTitleFromHtmlFile, (const char* path, char* output));

namespace korb {

// Not an export: visible so that the tests can reach it.
// An HTML title in UTF-8 as Latin-1 text: accented Latin letters of U+00C0 to U+00FF kept,
// those of U+0100 to U+017E as their base letters, dashes, quotes, bullet, ellipsis and
// euro sign as their nearest single bytes, other characters as "*" or a blank.
std::string HtmlTitleToLatin1(std::string_view utf8);

} // namespace korb
