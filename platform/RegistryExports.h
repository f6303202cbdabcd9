#pragma once
// The eight default-view registry exports that KORB2000 and Glowkey both carry, with the same
// behaviour (platform/RegistryCalls.h). A library declares them with this header and defines
// them by including platform/RegistryExports.inc once in one of its sources.
#include "platform/ExportTable.h"

#include <cstdint>

ORVANE_DECLARE(std::int32_t, GetRegKeyVal,
               (std::int32_t root, const char* key, const char* name, std::int32_t* result));
ORVANE_DECLARE(std::int32_t, GetRegKeyStr, (std::int32_t root, const char* key, const char* name, char* buffer));
ORVANE_DECLARE(std::int32_t, SetRegKeyVal, (std::int32_t root, const char* key, const char* name, std::int32_t value));
ORVANE_DECLARE(std::int32_t, SetRegKeyStr, (std::int32_t root, const char* key, const char* name, const char* text));
ORVANE_DECLARE(std::int32_t, CreateRegKey, (std::int32_t root, const char* key));
ORVANE_DECLARE(std::int32_t, DeleteRegKey, (std::int32_t root, const char* key));
ORVANE_DECLARE(std::int32_t, DeleteRegVal, (std::int32_t root, const char* key, const char* name));
ORVANE_DECLARE(std::int32_t, RegKeyExists, (std::int32_t root, const char* key));
