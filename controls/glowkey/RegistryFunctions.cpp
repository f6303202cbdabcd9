// The eight default-view registry functions of the library, with the rules of KORB2000's
// registry family, over the registry stand-in.
#include "Glowkey.h"

#include "platform/RegistryCalls.h"

ORVANE_DEFINE_EXPORT_TABLE()

namespace regcalls = orvane::platform::regcalls;

namespace glowkey {

std::int32_t regKeyExists(std::int32_t root, const char* key)
{
    return regcalls::regKeyExists(root, key);
}

std::int32_t getRegKeyVal(std::int32_t root, const char* key, const char* name, std::int32_t* result)
{
    return regcalls::getRegKeyVal(root, key, name, result);
}

} // namespace glowkey

ORVANE_EXPORT(std::int32_t, GetRegKeyVal, (std::int32_t root, const char* key, const char* name, std::int32_t* result))
{
    return regcalls::getRegKeyVal(root, key, name, result);
}

ORVANE_EXPORT(std::int32_t, GetRegKeyStr, (std::int32_t root, const char* key, const char* name, char* buffer))
{
    return regcalls::getRegKeyStr(root, key, name, buffer);
}

ORVANE_EXPORT(std::int32_t, SetRegKeyVal, (std::int32_t root, const char* key, const char* name, std::int32_t value))
{
    return regcalls::setRegKeyVal(root, key, name, value);
}

ORVANE_EXPORT(std::int32_t, SetRegKeyStr, (std::int32_t root, const char* key, const char* name, const char* text))
{
    return regcalls::setRegKeyStr(root, key, name, text);
}

ORVANE_EXPORT(std::int32_t, CreateRegKey, (std::int32_t root, const char* key))
{
    return regcalls::createRegKey(root, key);
}

ORVANE_EXPORT(std::int32_t, DeleteRegKey, (std::int32_t root, const char* key))
{
    return regcalls::deleteRegKey(root, key);
}

ORVANE_EXPORT(std::int32_t, DeleteRegVal, (std::int32_t root, const char* key, const char* name))
{
    return regcalls::deleteRegVal(root, key, name);
}

ORVANE_EXPORT(std::int32_t, RegKeyExists, (std::int32_t root, const char* key))
{
    return regcalls::regKeyExists(root, key);
}
