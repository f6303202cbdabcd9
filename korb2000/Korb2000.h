#pragma once
// Internal to the KORB2000 family sources, never exported: the -1/0 yes/no values, the writers that keep every
// write inside the caller's buffer (copyOut, boundedLength) and the native form of a path argument.

#include "platform/ExportTable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace korb {

constexpr std::int32_t True = -1;
constexpr std::int32_t False = 0;
inline std::int32_t yesNo(bool b) { return b ? True : False; }

// Writes text and its terminating zero into a buffer of `size` bytes, cutting the text
// where it would not fit. Nothing is written for a null buffer or a size of 0.
inline void copyOut(char* buffer, std::string_view text, std::size_t size)
{
    if (!buffer || size == 0) return;
    std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    if (n > 0) std::memmove(buffer, text.data(), n); // an empty view may have no data at all
    buffer[n] = '\0';
}

// Length of a text, looking at no more than `limit` bytes (limit when no zero was found).
inline std::size_t boundedLength(const char* text, std::size_t limit)
{
    if (!text) return 0;
    const void* z = std::memchr(text, 0, limit);
    return z ? static_cast<std::size_t>(static_cast<const char*>(z) - text) : limit;
}

using orvane::guard;

inline std::string_view view(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// Native path of a path argument (Windows or native form, ANSI).
std::string nativePath(const char* path);

} // namespace korb
