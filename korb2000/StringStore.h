#pragma once
#include "platform/ExportTable.h"

#include <cstdint>

ORVANE_DECLARE(std::int32_t, StringArray_Initialize, ());
ORVANE_DECLARE(std::int32_t, StringArray_Allocate, (std::int32_t capacity, std::int32_t itemSize));
ORVANE_DECLARE(std::int32_t, StringArray_Free, ());
ORVANE_DECLARE(std::int32_t, StringArray_Add, (const char* text));
ORVANE_DECLARE(std::int32_t, StringArray_PickTopItems, (std::int32_t count));
ORVANE_DECLARE(std::int32_t, StringArray_GetNumberOfTopItems, ());
ORVANE_DECLARE(std::int32_t, StringArray_GetTopItem, (std::int32_t position, char* buffer, std::int32_t size));
ORVANE_DECLARE(std::int32_t, StringArray_GetTopItem_Count, (std::int32_t position));
ORVANE_DECLARE(std::int32_t, StringBuilder_Initialize, ());
ORVANE_DECLARE(std::int32_t, StringBuilder_Append, (const char* text));
ORVANE_DECLARE(std::int32_t, StringBuilder_ToString, (char* buffer, std::int32_t size));
ORVANE_DECLARE(std::int32_t, StringBuilder_Length, ());
ORVANE_DECLARE(std::int32_t, StringBuilder_IndexOf, (const char* text));
ORVANE_DECLARE(std::int32_t, StringBuilder_Dispose, ());
