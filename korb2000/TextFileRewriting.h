#pragma once
#include "platform/ExportTable.h"

#include <cstdint>
#include <string>
#include <string_view>

ORVANE_DECLARE(std::int32_t, ReplaceCharInTextFile, (const char* path, std::int32_t find, std::int32_t replacement));
ORVANE_DECLARE(std::int32_t, RemoveCtrlCharsFromTextFile, (const char* path));
ORVANE_DECLARE(std::int32_t, RemoveDuplicateLinesInTextFile, (const char* path));
ORVANE_DECLARE(std::int32_t, ListedFilesExist, (const char* listPath, const char* skipText));
ORVANE_DECLARE(std::int32_t, GetTitleFromHtmlFile, (const char* path, char* output));

namespace korb {

// Not an export: visible so that the tests can reach it.
// An HTML title in UTF-8 as Latin-1 text: accented Latin letters of U+00C0 to U+00FF kept,
// those of U+0100 to U+017E as their base letters, dashes, quotes, bullet, ellipsis and
// euro sign as their nearest single bytes, other characters as "*" or a blank.
std::string HtmlTitleToLatin1(std::string_view utf8);

} // namespace korb
