#pragma once
// The registry functions the Glowkey library exports, with the behaviour of KORB2000's
// default-view registry family: root codes 1 to 7, -1 for success and 0 for failure, reads
// of at most 850 bytes, writes only into existing keys.
#include "platform/ExportTable.h"
#include "platform/RegistryExports.h"

#include <cstdint>

namespace glowkey {

// What the exports do, for the control's own use: a program that also loads KORB2000 has
// a second set of these names, and the control should not depend on which one wins.
std::int32_t regKeyExists(std::int32_t root, const char* key);
std::int32_t getRegKeyVal(std::int32_t root, const char* key, const char* name, std::int32_t* result);

} // namespace glowkey
