/*
 * Puts a plain C calling surface over the registry store: integer root codes, text pointers that
 * may be null, and -1 or 0 as the result. The reads go through read(), which applies the view's
 * size limit before a byte reaches the caller's memory, and the value writes go through set(). The
 * key calls and the value deletion map the root themselves. Each exported body runs inside guard
 * with False as its failure result, and the store's error number is lost on the way out.
 */
#include "RegistryCalls.h"

#include "ExportTable.h"

#include <cstring>
#include <optional>
#include <string_view>

namespace orvane::platform::regcalls {

namespace {

using registry::View;

// With all bits set, a bitwise Not of True gives 0, which is False; 1 would not have that
// property.
constexpr std::int32_t True = -1;
constexpr std::int32_t False = 0;

std::int32_t yesNo(long error) { return error == registry::ErrorSuccess ? True : False; }

// A string_view must not be built from a null pointer, so null becomes an empty view, the same as
// "".
std::string_view view(const char* text) { return text ? std::string_view(text) : std::string_view(); }

std::optional<registry::Value> read(std::int32_t root, const char* key, const char* name, View v)
{
    auto r = registry::MapRegistryRoot(root);
    if (!r) return std::nullopt;
    registry::Value value;
    if (registry::getValue(*r, view(key), view(name), value, v) != registry::ErrorSuccess) return std::nullopt;
    // A value over the limit is refused whole, not cut. This bounds the copy in getRegKeyStr: 850
    // bytes pass in the default view, 851 do not.
    if (value.data.size() > readLimit(v)) return std::nullopt;
    return value;
}

std::int32_t set(std::int32_t root, const char* key, const char* name, std::uint32_t type, std::string_view data,
                 View v)
{
    auto r = registry::MapRegistryRoot(root);
    if (!r) return False;
    return yesNo(registry::setValue(*r, view(key), view(name), type, data, v));
}

} // namespace

// Key32 shares the larger limit with the default view.
std::size_t readLimit(View v) noexcept { return v == View::Key64 ? View64ReadLimit : DefaultViewReadLimit; }

std::int32_t getRegKeyVal(std::int32_t root, const char* key, const char* name, std::int32_t* result, View v) noexcept
{
    return guard(False, [&] {
        // The stored type is not checked: the text "12" with its zero, 3 bytes, fills the first
        // three bytes of the result and leaves the fourth.
        if (!result) return False;
        auto value = read(root, key, name, v);
        if (!value) return False;
        // The result is one 32-bit number: never more than its 4 bytes are written.
        std::memcpy(result, value->data.data(), value->data.size() < 4 ? value->data.size() : 4);
        return True;
    });
}

std::int32_t getRegKeyStr(std::int32_t root, const char* key, const char* name, char* buffer, View v) noexcept
{
    return guard(False, [&] {
        if (!buffer) return False;
        auto value = read(root, key, name, v);
        if (!value) return False;
        // An empty value becomes "", and 849 bytes without a zero get one at index 849, the last
        // of the default view's 850.
        const std::string& data = value->data;
        std::memcpy(buffer, data.data(), data.size());
        // Data stored without its terminator still reads as text where the buffer has room.
        if (data.size() < readLimit(v) && (data.empty() || data.back() != '\0')) buffer[data.size()] = '\0';
        return True;
    });
}

std::int32_t setRegKeyVal(std::int32_t root, const char* key, const char* name, std::int32_t value, View v) noexcept
{
    return guard(False, [&] {
        // The cast keeps the bits, so -1 is stored as 0xFFFFFFFF.
        return set(root, key, name, registry::RegDword, registry::dwordData(static_cast<std::uint32_t>(value)), v);
    });
}

std::int32_t setRegKeyStr(std::int32_t root, const char* key, const char* name, const char* text, View v) noexcept
{
    // Null text is stored as an empty string, which is still one zero byte.
    return guard(False, [&] { return set(root, key, name, registry::RegSz, registry::stringData(view(text)), v); });
}

std::int32_t createRegKey(std::int32_t root, const char* key, View v) noexcept
{
    return guard(False, [&] {
        auto r = registry::MapRegistryRoot(root);
        return r ? yesNo(registry::createKey(*r, view(key), v)) : False;
    });
}

std::int32_t deleteRegKey(std::int32_t root, const char* key, View v) noexcept
{
    return guard(False, [&] {
        auto r = registry::MapRegistryRoot(root);
        return r ? yesNo(registry::deleteKey(*r, view(key), v)) : False;
    });
}

std::int32_t deleteRegVal(std::int32_t root, const char* key, const char* name, View v) noexcept
{
    return guard(False, [&] {
        auto r = registry::MapRegistryRoot(root);
        return r ? yesNo(registry::deleteValue(*r, view(key), view(name), v)) : False;
    });
}

std::int32_t regKeyExists(std::int32_t root, const char* key, View v) noexcept
{
    return guard(False, [&] {
        auto r = registry::MapRegistryRoot(root);
        // Any error gives 0 here, not only a key that was not found.
        return r ? yesNo(registry::keyExists(*r, view(key), v)) : False;
    });
}

} // namespace orvane::platform::regcalls
