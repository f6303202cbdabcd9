// The registry family: values, keys and one-line registry references, in a 32-bit
// program's own view and, for the twins ending in 64, in the 64-bit view.
#include "RegistryFamily.h"
#include "Korb2000.h"

#include "platform/Registry.h"
#include "platform/SystemProfile.h"

using namespace korb;
namespace reg = orvane::platform::registry;
using reg::View;

namespace {

// A read takes at most this many bytes; a longer value is not read.
constexpr std::size_t DefaultViewReadLimit = 850;
constexpr std::size_t View64ReadLimit = 256;
// Work areas of a registry reference.
constexpr std::size_t ReferenceLimit = 2048;
constexpr std::size_t ReferencePartLimit = 1024;

std::size_t readLimit(View view) { return view == View::Key64 ? View64ReadLimit : DefaultViewReadLimit; }

std::optional<reg::Value> read(std::int32_t root, const char* key, const char* name, View view)
{
    auto r = reg::MapRegistryRoot(root);
    if (!r) return std::nullopt;
    reg::Value v;
    if (reg::getValue(*r, korb::view(key), korb::view(name), v, view) != reg::ErrorSuccess) return std::nullopt;
    if (v.data.size() > readLimit(view)) return std::nullopt;
    return v;
}

std::int32_t getVal(std::int32_t root, const char* key, const char* name, std::int32_t* result, View view)
{
    if (!result) return False;
    auto v = read(root, key, name, view);
    if (!v) return False;
    // The result is one 32-bit number: never more than its 4 bytes are written.
    std::memcpy(result, v->data.data(), v->data.size() < 4 ? v->data.size() : 4);
    return True;
}

std::int32_t getStr(std::int32_t root, const char* key, const char* name, char* buffer, View view)
{
    if (!buffer) return False;
    auto v = read(root, key, name, view);
    if (!v) return False;
    std::memcpy(buffer, v->data.data(), v->data.size());
    // Data stored without its terminator still reads as text where the buffer has room.
    if (v->data.size() < readLimit(view) && (v->data.empty() || v->data.back() != '\0')) buffer[v->data.size()] = '\0';
    return True;
}

std::int32_t set(std::int32_t root, const char* key, const char* name, std::uint32_t type, std::string_view data,
                 View view)
{
    auto r = reg::MapRegistryRoot(root);
    if (!r) return False;
    return yesNo(reg::setValue(*r, korb::view(key), korb::view(name), type, data, view) == reg::ErrorSuccess);
}

std::int32_t create(std::int32_t root, const char* key, View view)
{
    auto r = reg::MapRegistryRoot(root);
    if (!r) return False;
    return yesNo(reg::createKey(*r, korb::view(key), view) == reg::ErrorSuccess);
}

std::int32_t remove(std::int32_t root, const char* key, View view)
{
    auto r = reg::MapRegistryRoot(root);
    if (!r) return False;
    return yesNo(reg::deleteKey(*r, korb::view(key), view) == reg::ErrorSuccess);
}

std::int32_t exists(std::int32_t root, const char* key, View view)
{
    auto r = reg::MapRegistryRoot(root);
    if (!r) return False;
    return yesNo(reg::keyExists(*r, korb::view(key), view) == reg::ErrorSuccess);
}

} // namespace

ORVANE_EXPORT(std::int32_t, GetRegKeyVal, (std::int32_t root, const char* key, const char* name, std::int32_t* result))
{
    return guard(False, [&] { return getVal(root, key, name, result, View::Default); });
}

ORVANE_EXPORT(std::int32_t, GetRegKeyStr, (std::int32_t root, const char* key, const char* name, char* buffer))
{
    return guard(False, [&] { return getStr(root, key, name, buffer, View::Default); });
}

ORVANE_EXPORT(std::int32_t, SetRegKeyVal, (std::int32_t root, const char* key, const char* name, std::int32_t value))
{
    return guard(False, [&] {
        return set(root, key, name, reg::RegDword, reg::dwordData(static_cast<std::uint32_t>(value)), View::Default);
    });
}

ORVANE_EXPORT(std::int32_t, SetRegKeyStr, (std::int32_t root, const char* key, const char* name, const char* text))
{
    return guard(False, [&] { return set(root, key, name, reg::RegSz, reg::stringData(korb::view(text)), View::Default); });
}

ORVANE_EXPORT(std::int32_t, CreateRegKey, (std::int32_t root, const char* key))
{
    return guard(False, [&] { return create(root, key, View::Default); });
}

ORVANE_EXPORT(std::int32_t, DeleteRegKey, (std::int32_t root, const char* key))
{
    return guard(False, [&] { return remove(root, key, View::Default); });
}

ORVANE_EXPORT(std::int32_t, DeleteRegVal, (std::int32_t root, const char* key, const char* name))
{
    return guard(False, [&] {
        auto r = reg::MapRegistryRoot(root);
        if (!r) return False;
        return yesNo(reg::deleteValue(*r, korb::view(key), korb::view(name)) == reg::ErrorSuccess);
    });
}

ORVANE_EXPORT(std::int32_t, RegKeyExists, (std::int32_t root, const char* key))
{
    return guard(False, [&] { return exists(root, key, View::Default); });
}

ORVANE_EXPORT(std::int32_t, GetRegKeyVal64, (std::int32_t root, const char* key, const char* name, std::int32_t* result))
{
    return guard(False, [&] { return getVal(root, key, name, result, View::Key64); });
}

ORVANE_EXPORT(std::int32_t, GetRegKeyStr64, (std::int32_t root, const char* key, const char* name, char* buffer))
{
    return guard(False, [&] { return getStr(root, key, name, buffer, View::Key64); });
}

ORVANE_EXPORT(std::int32_t, SetRegKeyVal64, (std::int32_t root, const char* key, const char* name, std::int32_t value))
{
    return guard(False, [&] {
        return set(root, key, name, reg::RegDword, reg::dwordData(static_cast<std::uint32_t>(value)), View::Key64);
    });
}

ORVANE_EXPORT(std::int32_t, SetRegKeyStr64, (std::int32_t root, const char* key, const char* name, const char* text))
{
    return guard(False, [&] { return set(root, key, name, reg::RegSz, reg::stringData(korb::view(text)), View::Key64); });
}

ORVANE_EXPORT(std::int32_t, CreateRegKey64, (std::int32_t root, const char* key))
{
    return guard(False, [&] { return create(root, key, View::Key64); });
}

ORVANE_EXPORT(std::int32_t, DeleteRegKey64, (std::int32_t root, const char* key))
{
    return guard(False, [&] {
        // The 64-bit delete is looked up at run time; a Windows without it deletes nothing.
        if (!orvane::platform::systemProfile().hasFunction("RegDeleteKeyExA")) return False;
        return remove(root, key, View::Key64);
    });
}

ORVANE_EXPORT(std::int32_t, RegKeyExists64, (std::int32_t root, const char* key))
{
    return guard(False, [&] { return exists(root, key, View::Key64); });
}

ORVANE_EXPORT(std::int32_t, RPGetRegKeyStr, (const char* reference, std::int32_t viewNumber, char* buffer))
{
    return guard(False, [&]() -> std::int32_t {
        if (!buffer) return False;
        buffer[0] = '\0';
        if (!reference || !*reference) return False;
        std::size_t length = boundedLength(reference, ReferenceLimit);
        if (length >= ReferenceLimit) return False;
        std::string ref(reference, length);

        std::string valueName;
        std::size_t sep = ref.find("::");
        if (sep != std::string::npos) {
            valueName = ref.substr(sep + 2);
            if (!valueName.empty() && valueName.front() == ' ') valueName.erase(0, 1);
            if (!valueName.empty() && valueName.back() == ' ') valueName.pop_back();
            ref.resize(sep);
        }
        if (!ref.empty() && ref.back() == ' ') ref.pop_back();
        std::size_t slash = ref.find('\\');
        if (slash == std::string::npos) return False;
        const std::string rootName = ref.substr(0, slash);
        const std::string keyPath = ref.substr(slash + 1);
        if (keyPath.size() >= ReferencePartLimit || valueName.size() >= ReferencePartLimit) return False;

        struct Named {
            const char* name;
            std::int32_t code;
        } const roots[] = {{"HKEY_CLASSES_ROOT", 1}, {"HKEY_CURRENT_USER", 2}, {"HKEY_LOCAL_MACHINE", 3},
                           {"HKEY_USERS", 4},        {"HKEY_CURRENT_CONFIG", 6}, {"HKEY_DYN_DATA", 7}};
        std::int32_t code = 0;
        for (const Named& r : roots)
            if (rootName == r.name) code = r.code;
        if (code == 0) return False;

        const View v = viewNumber == 64 ? View::Key64 : View::Default;
        char work[DefaultViewReadLimit + 1] = {};
        getStr(code, keyPath.c_str(), valueName.c_str(), work, v);
        copyOut(buffer, std::string_view(work, boundedLength(work, readLimit(v))), readLimit(v));
        return True;
    });
}
