#pragma once
// Internal helpers of the internet functions (hidden in the shared library; the tests link them).
#include <cstdint>
#include <string>
#include <string_view>

namespace ferrylink {

// The system's connected-state query as looked up at run time: 2 when its library is
// missing, 3 when the function is, else 1 connected / 0 not; flags get the state bits
// (1 modem, 2 LAN, 4 proxy).
std::int32_t QueryConnectedState(std::uint32_t* flags = nullptr);

// Registry reads of this library: root codes 1 to 7; 1 and 0. A text longer than the
// 256-byte room fails.
std::int32_t FerrylinkRegKeyExists(std::int32_t root, std::string_view key);
std::int32_t FerrylinkReadRegText(std::int32_t root, std::string_view key, std::string_view value, std::string& text);

std::int32_t CountOccurrences(std::string_view text, char c);

// The result code of a URL download (an HRESULT: 0 for success).
std::int32_t downloadResultFromCurl(int curlCode, long httpStatus);

} // namespace ferrylink
