// The eight default-view registry functions of the library, over the registry stand-in.
#include "Glowkey.h"

#include "platform/Registry.h"

#include <cstring>
#include <string_view>

ORVANE_DEFINE_EXPORT_TABLE()

namespace reg = orvane::platform::registry;
using orvane::guard;

namespace {

constexpr std::int32_t True = -1;
constexpr std::int32_t False = 0;
constexpr std::int32_t yesNo(bool b)
{
    return b ? True : False;
}

// A read takes at most this many bytes; a longer value is not read.
constexpr std::size_t ReadLimit = 850;

std::string_view view(const char* text)
{
    return text ? std::string_view(text) : std::string_view();
}

std::optional<reg::Value> read(std::int32_t root, const char* key, const char* name)
{
    auto r = reg::MapRegistryRoot(root);
    if (!r) return std::nullopt;
    reg::Value v;
    if (reg::getValue(*r, view(key), view(name), v) != reg::ErrorSuccess) return std::nullopt;
    if (v.data.size() > ReadLimit) return std::nullopt;
    return v;
}

std::int32_t set(std::int32_t root, const char* key, const char* name, std::uint32_t type, std::string_view data)
{
    auto r = reg::MapRegistryRoot(root);
    if (!r) return False;
    return yesNo(reg::setValue(*r, view(key), view(name), type, data) == reg::ErrorSuccess);
}

} // namespace

namespace glowkey {

std::int32_t regKeyExists(std::int32_t root, const char* key)
{
    return guard(False, [&] {
        auto r = reg::MapRegistryRoot(root);
        if (!r) return False;
        return yesNo(reg::keyExists(*r, view(key)) == reg::ErrorSuccess);
    });
}

std::int32_t getRegKeyVal(std::int32_t root, const char* key, const char* name, std::int32_t* result)
{
    return guard(False, [&] {
        if (!result) return False;
        auto v = read(root, key, name);
        if (!v) return False;
        // The result is one 32-bit number: never more than its 4 bytes are written.
        std::memcpy(result, v->data.data(), v->data.size() < 4 ? v->data.size() : 4);
        return True;
    });
}

} // namespace glowkey

ORVANE_EXPORT(std::int32_t, GetRegKeyVal, (std::int32_t root, const char* key, const char* name, std::int32_t* result))
{
    return glowkey::getRegKeyVal(root, key, name, result);
}

ORVANE_EXPORT(std::int32_t, GetRegKeyStr, (std::int32_t root, const char* key, const char* name, char* buffer))
{
    return guard(False, [&] {
        if (!buffer) return False;
        auto v = read(root, key, name);
        if (!v) return False;
        std::memcpy(buffer, v->data.data(), v->data.size());
        // Data stored without its terminator still reads as text where the buffer has room.
        if (v->data.size() < ReadLimit && (v->data.empty() || v->data.back() != '\0')) buffer[v->data.size()] = '\0';
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, SetRegKeyVal, (std::int32_t root, const char* key, const char* name, std::int32_t value))
{
    return guard(
        False, [&] { return set(root, key, name, reg::RegDword, reg::dwordData(static_cast<std::uint32_t>(value))); });
}

ORVANE_EXPORT(std::int32_t, SetRegKeyStr, (std::int32_t root, const char* key, const char* name, const char* text))
{
    return guard(False, [&] { return set(root, key, name, reg::RegSz, reg::stringData(view(text))); });
}

ORVANE_EXPORT(std::int32_t, CreateRegKey, (std::int32_t root, const char* key))
{
    return guard(False, [&] {
        auto r = reg::MapRegistryRoot(root);
        if (!r) return False;
        return yesNo(reg::createKey(*r, view(key)) == reg::ErrorSuccess);
    });
}

ORVANE_EXPORT(std::int32_t, DeleteRegKey, (std::int32_t root, const char* key))
{
    return guard(False, [&] {
        auto r = reg::MapRegistryRoot(root);
        if (!r) return False;
        return yesNo(reg::deleteKey(*r, view(key)) == reg::ErrorSuccess);
    });
}

ORVANE_EXPORT(std::int32_t, DeleteRegVal, (std::int32_t root, const char* key, const char* name))
{
    return guard(False, [&] {
        auto r = reg::MapRegistryRoot(root);
        if (!r) return False;
        return yesNo(reg::deleteValue(*r, view(key), view(name)) == reg::ErrorSuccess);
    });
}

ORVANE_EXPORT(std::int32_t, RegKeyExists, (std::int32_t root, const char* key))
{
    return glowkey::regKeyExists(root, key);
}
