#pragma once
#include "platform/ExportTable.h"
#include "platform/RegistryExports.h"

#include <cstdint>

ORVANE_DECLARE(std::int32_t, GetRegKeyVal64,
               (std::int32_t root, const char* key, const char* name, std::int32_t* result));
ORVANE_DECLARE(std::int32_t, GetRegKeyStr64, (std::int32_t root, const char* key, const char* name, char* buffer));
ORVANE_DECLARE(std::int32_t, SetRegKeyVal64,
               (std::int32_t root, const char* key, const char* name, std::int32_t value));
ORVANE_DECLARE(std::int32_t, SetRegKeyStr64, (std::int32_t root, const char* key, const char* name, const char* text));
ORVANE_DECLARE(std::int32_t, CreateRegKey64, (std::int32_t root, const char* key));
ORVANE_DECLARE(std::int32_t, DeleteRegKey64, (std::int32_t root, const char* key));
ORVANE_DECLARE(std::int32_t, RegKeyExists64, (std::int32_t root, const char* key));
ORVANE_DECLARE(std::int32_t, RPGetRegKeyStr, (const char* reference, std::int32_t view, char* buffer));
