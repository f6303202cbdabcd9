#pragma once
// Registry family: values and keys in the default view (platform/RegistryExports.h) and their twins in the
// 64-bit view, plus one-line registry references. Yes/no results are -1/0; a failed read leaves its output as it was.
#include "platform/ExportTable.h"
#include "platform/RegistryExports.h"

#include <cstdint>

// -1 and the 32-bit number value in result; 0 when the value cannot be read.
ORVANE_DECLARE(std::int32_t, GetRegKeyVal64,
               (std::int32_t root, const char* key, const char* name, std::int32_t* result));
// -1 and the text value in buffer (256 bytes; longer values fail); 0 when it cannot be read.
ORVANE_DECLARE(std::int32_t, GetRegKeyStr64, (std::int32_t root, const char* key, const char* name, char* buffer));
// -1 when the 32-bit number value was written, else 0.
ORVANE_DECLARE(std::int32_t, SetRegKeyVal64,
               (std::int32_t root, const char* key, const char* name, std::int32_t value));
// -1 when the text value was written, else 0.
ORVANE_DECLARE(std::int32_t, SetRegKeyStr64, (std::int32_t root, const char* key, const char* name, const char* text));
// -1 when the key exists or was created, else 0.
ORVANE_DECLARE(std::int32_t, CreateRegKey64, (std::int32_t root, const char* key));
// -1 when the key was deleted; 0 otherwise, also on a Windows without the 64-bit delete.
ORVANE_DECLARE(std::int32_t, DeleteRegKey64, (std::int32_t root, const char* key));
// -1 when the key exists, else 0.
ORVANE_DECLARE(std::int32_t, RegKeyExists64, (std::int32_t root, const char* key));
// -1 for a reference "root\key::value" with a known root, the value (empty when missing) in buffer (850 bytes;
// 256 in view 64); else 0 with buffer empty.
ORVANE_DECLARE(std::int32_t, RPGetRegKeyStr, (const char* reference, std::int32_t view, char* buffer));
