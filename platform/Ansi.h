#pragma once
// The ANSI code page of the libraries: Windows-1252 with our own tables. The five bytes
// 1252 leaves undefined map to U+0081, U+008D, U+008F, U+0090 and U+009D, as Windows
// does, so every byte survives a round trip through Unicode.

#include <string>
#include <string_view>

namespace orvane::ansi {

char32_t toUnicode(unsigned char byte);
// The byte for a code point; false when 1252 has no byte for it.
bool fromUnicode(char32_t codePoint, unsigned char& byte);

std::string toUtf8(std::string_view ansiText);
// Characters without a byte in 1252 become the replacement.
std::string fromUtf8(std::string_view utf8Text, char replacement = '?');

// Case and letter tests by the rules of the ANSI code page.
unsigned char toUpper(unsigned char byte);
unsigned char toLower(unsigned char byte);
bool isAlpha(unsigned char byte);
bool isUpper(unsigned char byte);
bool isLower(unsigned char byte);
void upperInPlace(char* text);
void lowerInPlace(char* text);
std::string upper(std::string_view text);
std::string lower(std::string_view text);
// Case-insensitive comparison of two ANSI texts (0 when equal).
int compareNoCase(std::string_view a, std::string_view b);
bool equalNoCase(std::string_view a, std::string_view b);
// Windows wildcard match of a file name ("*" any run, "?" one character), without regard to
// case; "*" and "*.*" match every name, with or without a dot.
bool wildcardMatch(std::string_view pattern, std::string_view name);

} // namespace orvane::ansi
