#pragma once
// The registry calls our libraries export under the same names and rules (KORB2000's
// registry family, Glowkey's copy of it): registry root codes 1 to 7, -1 for success and 0
// for failure, reads of a bounded size, a number never given more than its 4 bytes, writes
// only into existing keys. Nothing thrown leaves them.

#include "Registry.h"

#include <cstddef>
#include <cstdint>

namespace orvane::platform::regcalls {

// A read takes at most this many bytes; a longer value is not read. The 64-bit view's
// calls read into smaller buffers.
inline constexpr std::size_t DefaultViewReadLimit = 850;
inline constexpr std::size_t View64ReadLimit = 256;
std::size_t readLimit(registry::View view) noexcept;

// The value's first bytes, at most 4, into `result`; the rest of `result` stays as it was.
std::int32_t getRegKeyVal(std::int32_t root, const char* key, const char* name, std::int32_t* result,
                          registry::View view = registry::View::Default) noexcept;
// The value's bytes into `buffer` (room for the view's read limit), with a terminating zero
// where the value has none and the buffer room for it.
std::int32_t getRegKeyStr(std::int32_t root, const char* key, const char* name, char* buffer,
                          registry::View view = registry::View::Default) noexcept;
std::int32_t setRegKeyVal(std::int32_t root, const char* key, const char* name, std::int32_t value,
                          registry::View view = registry::View::Default) noexcept;
std::int32_t setRegKeyStr(std::int32_t root, const char* key, const char* name, const char* text,
                          registry::View view = registry::View::Default) noexcept;
std::int32_t createRegKey(std::int32_t root, const char* key, registry::View view = registry::View::Default) noexcept;
// Refused while the key has subkeys.
std::int32_t deleteRegKey(std::int32_t root, const char* key, registry::View view = registry::View::Default) noexcept;
std::int32_t deleteRegVal(std::int32_t root, const char* key, const char* name,
                          registry::View view = registry::View::Default) noexcept;
std::int32_t regKeyExists(std::int32_t root, const char* key, registry::View view = registry::View::Default) noexcept;

} // namespace orvane::platform::regcalls
