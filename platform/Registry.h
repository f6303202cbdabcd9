#pragma once
// The registry stand-in: keys and values in SQLite at <prefix>/registry.db, shared by every
// process of ours (WAL, busy timeout, one transaction per write). Names are ANSI and
// compared without regard to case; values are stored raw with their type. Results are
// Windows error numbers (0 for success).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform::registry {

constexpr long ErrorSuccess = 0;
constexpr long ErrorFileNotFound = 2;
constexpr long ErrorAccessDenied = 5;
constexpr long ErrorInvalidHandle = 6;
constexpr long ErrorInvalidParameter = 87;
constexpr long ErrorMoreData = 234;
constexpr long ErrorNoMoreItems = 259;
constexpr long ErrorRegistryIo = 1016;

enum ValueType : std::uint32_t {
    RegNone = 0,
    RegSz = 1,
    RegExpandSz = 2,
    RegBinary = 3,
    RegDword = 4,
    RegDwordBigEndian = 5,
    RegLink = 6,
    RegMultiSz = 7,
    RegQword = 11,
};

// The predefined roots, numbered as the system's registry root codes.
enum class Root : int {
    ClassesRoot = 1,
    CurrentUser = 2,
    LocalMachine = 3,
    Users = 4,
    PerformanceData = 5,
    CurrentConfig = 6,
    DynData = 7,
};

// Which registry a 32-bit program sees: its own view (HKLM\Software of 64-bit Windows
// redirected to WOW6432Node), or the 64-bit view, or explicitly the 32-bit one.
enum class View { Default, Key64, Key32 };

// Registry root code 1-7 to its root; any other code maps to none.
std::optional<Root> MapRegistryRoot(int code);
std::optional<Root> rootByName(std::string_view name); // HKEY_LOCAL_MACHINE or HKLM

struct Value {
    std::uint32_t type = RegNone;
    std::string data; // raw bytes as stored
};

long keyExists(Root root, std::string_view path, View view = View::Default);
long createKey(Root root, std::string_view path, View view = View::Default, bool* created = nullptr);
long getValue(Root root, std::string_view path, std::string_view name, Value& out, View view = View::Default);
// Writes into an existing key only, as the Windows calls on an opened key do.
long setValue(Root root, std::string_view path, std::string_view name, std::uint32_t type, std::string_view data,
              View view = View::Default);
long deleteValue(Root root, std::string_view path, std::string_view name, View view = View::Default);
// Refused (access denied) while the key has subkeys, as on NT-based Windows.
long deleteKey(Root root, std::string_view path, View view = View::Default);
long deleteTree(Root root, std::string_view path, View view = View::Default);
long subkeys(Root root, std::string_view path, std::vector<std::string>& names, View view = View::Default);
long valueNames(Root root, std::string_view path, std::vector<std::string>& names, View view = View::Default);

// Imports .reg text (REGEDIT4 or version 5.00 headers; keys, "name"=..., @=..., dword:,
// hex:, hex(n):, -, [-key]) into the given view; the 64-bit view writes keys exactly as
// named, as the system's own registry editor does. Returns false and says why for text it
// cannot read; what came before the bad line stays imported.
bool importRegText(std::string_view text, std::string* error = nullptr, View view = View::Key64);

// Helpers for the typed values the libraries write.
std::string dwordData(std::uint32_t value);
std::string stringData(std::string_view text); // with its terminating zero

} // namespace orvane::platform::registry
