// The eight default-view registry functions of the library, with the rules of KORB2000's
// registry family, over the registry stand-in.
#include "Glowkey.h"

#include "platform/RegistryCalls.h"

ORVANE_DEFINE_EXPORT_TABLE()

namespace regcalls = orvane::platform::regcalls;

namespace glowkey {

std::int32_t regKeyExists(std::int32_t root, const char* key) { return regcalls::regKeyExists(root, key); }

std::int32_t getRegKeyVal(std::int32_t root, const char* key, const char* name, std::int32_t* result)
{
    return regcalls::getRegKeyVal(root, key, name, result);
}

} // namespace glowkey

#include "platform/RegistryExports.inc"
