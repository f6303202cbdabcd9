// The registry family: values, keys and one-line registry references, in a 32-bit
// program's own view and, for the twins ending in 64, in the 64-bit view.
#include "RegistryFamily.h"
#include "Korb2000.h"

#include "platform/Registry.h"
#include "platform/RegistryCalls.h"
#include "platform/SystemProfile.h"

using namespace korb;
namespace regcalls = orvane::platform::regcalls;
using orvane::platform::registry::View;

namespace {

// Work areas of a registry reference.
constexpr std::size_t ReferenceLimit = 2048;
// Applies to the key path and the value name separately; each may have up to 1023 characters.
constexpr std::size_t ReferencePartLimit = 1024;

} // namespace

#include "platform/RegistryExports.inc"

// This and the other twins pass their arguments on unchanged and add only the 64-bit view, so a
// change in behaviour belongs in the shared calls.
ORVANE_EXPORT(std::int32_t, GetRegKeyVal64,
              (std::int32_t root, const char* key, const char* name, std::int32_t* result))
{
    return regcalls::getRegKeyVal(root, key, name, result, View::Key64);
}

ORVANE_EXPORT(std::int32_t, GetRegKeyStr64, (std::int32_t root, const char* key, const char* name, char* buffer))
{
    return regcalls::getRegKeyStr(root, key, name, buffer, View::Key64);
}

ORVANE_EXPORT(std::int32_t, SetRegKeyVal64, (std::int32_t root, const char* key, const char* name, std::int32_t value))
{
    return regcalls::setRegKeyVal(root, key, name, value, View::Key64);
}

ORVANE_EXPORT(std::int32_t, SetRegKeyStr64, (std::int32_t root, const char* key, const char* name, const char* text))
{
    return regcalls::setRegKeyStr(root, key, name, text, View::Key64);
}

ORVANE_EXPORT(std::int32_t, CreateRegKey64, (std::int32_t root, const char* key))
{
    return regcalls::createRegKey(root, key, View::Key64);
}

ORVANE_EXPORT(std::int32_t, DeleteRegKey64, (std::int32_t root, const char* key))
{
    return guard(False, [&] {
        // The 64-bit delete is looked up at run time; a Windows without it deletes nothing.
        if (!orvane::platform::systemProfile().hasFunction("RegDeleteKeyExA")) return False;
        return regcalls::deleteRegKey(root, key, View::Key64);
    });
}

ORVANE_EXPORT(std::int32_t, RegKeyExists64, (std::int32_t root, const char* key))
{
    return regcalls::regKeyExists(root, key, View::Key64);
}

// Takes a reference such as `HKEY_CURRENT_USER\Software\App :: Name` apart into root, key
// `Software\App` and value name `Name`, then reads the value as text.
ORVANE_EXPORT(std::int32_t, RPGetRegKeyStr, (const char* reference, std::int32_t viewNumber, char* buffer))
{
    return guard(False, [&]() -> std::int32_t {
        if (!buffer) return False;
        // Emptied before any check, so a refused reference leaves an empty text and not the
        // caller's old one.
        buffer[0] = '\0';
        if (!reference || !*reference) return False;
        std::size_t length = boundedLength(reference, ReferenceLimit);
        // Reaching the limit means no closing zero was found within it, so 2047 characters is the
        // longest reference.
        if (length >= ReferenceLimit) return False;
        std::string ref(reference, length);

        std::string valueName;
        // The first "::" divides, so a value name may contain another one but a key path cannot.
        // Without it the name stays empty, which means the key's default value.
        std::size_t sep = ref.find("::");
        if (sep != std::string::npos) {
            valueName = ref.substr(sep + 2);
            // Only one blank on each side counts as part of the separator; further ones belong to
            // the name. Emptiness is tested again below because a name of a single blank is gone
            // by then.
            if (!valueName.empty() && valueName.front() == ' ') valueName.erase(0, 1);
            if (!valueName.empty() && valueName.back() == ' ') valueName.pop_back();
            ref.resize(sep);
        }
        // Comes after the cut at "::" so that it removes the blank in front of the separator.
        if (!ref.empty() && ref.back() == ' ') ref.pop_back();
        std::size_t slash = ref.find('\\');
        if (slash == std::string::npos) return False;
        const std::string rootName = ref.substr(0, slash);
        const std::string keyPath = ref.substr(slash + 1);
        if (keyPath.size() >= ReferencePartLimit || valueName.size() >= ReferencePartLimit) return False;

        struct Named {
            const char* name;
            std::int32_t code;
        } const roots[] = {{"HKEY_CLASSES_ROOT", 1}, {"HKEY_CURRENT_USER", 2},   {"HKEY_LOCAL_MACHINE", 3},
                           {"HKEY_USERS", 4},        {"HKEY_CURRENT_CONFIG", 6}, {"HKEY_DYN_DATA", 7}};
        std::int32_t code = 0;
        // Root names must match in full and in upper case; a short form such as "HKLM" leaves the
        // code at 0 and is refused.
        for (const Named& r : roots)
            if (rootName == r.name) code = r.code;
        if (code == 0) return False;

        const View v = viewNumber == 64 ? View::Key64 : View::Default;
        char work[regcalls::DefaultViewReadLimit + 1] = {};
        // The result of the read is not looked at: True says that the reference was understood,
        // not that the value exists.
        regcalls::getRegKeyStr(code, keyPath.c_str(), valueName.c_str(), work, v);
        const std::size_t limit = regcalls::readLimit(v);
        // The view's read limit is also taken as the room in the caller's buffer, which must be at
        // least that large.
        copyOut(buffer, std::string_view(work, boundedLength(work, limit)), limit);
        return True;
    });
}
