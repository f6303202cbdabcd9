#pragma once
// String store: one process-wide array of distinct texts with use counts, from which the most frequent are
// picked, and one process-wide string builder. The array answers 1/0, the builder -1/0.
#include "platform/ExportTable.h"

#include <cstdint>

// Forgets the array without freeing it; returns 0.
ORVANE_DECLARE(std::int32_t, StringArray_Initialize, ());
// 1 when an array of capacity (1-51000) texts of itemSize (1-256) bytes was set up, else 0.
ORVANE_DECLARE(std::int32_t, StringArray_Allocate, (std::int32_t capacity, std::int32_t itemSize));
// 1 when an array was freed, 0 when there was none.
ORVANE_DECLARE(std::int32_t, StringArray_Free, ());
// 1 when the text (shorter than the item size) was added or its count raised, else 0.
ORVANE_DECLARE(std::int32_t, StringArray_Add, (const char* text));
// 1 when the count (at most 100) most used texts were moved into the top list; 0 without an array.
ORVANE_DECLARE(std::int32_t, StringArray_PickTopItems, (std::int32_t count));
// The number of texts in the top list; 0 without an array.
ORVANE_DECLARE(std::int32_t, StringArray_GetNumberOfTopItems, ());
// 1 and the top text at position (1-based) in buffer (size bytes); otherwise 0, buffer empty.
ORVANE_DECLARE(std::int32_t, StringArray_GetTopItem, (std::int32_t position, char* buffer, std::int32_t size));
// The count of the top text at position (1-based); 0 out of range.
ORVANE_DECLARE(std::int32_t, StringArray_GetTopItem_Count, (std::int32_t position));
// -1 when a fresh, empty builder was created, 0 without memory.
ORVANE_DECLARE(std::int32_t, StringBuilder_Initialize, ());
// -1 when the text was appended; 0 without a builder or when it cannot grow.
ORVANE_DECLARE(std::int32_t, StringBuilder_Append, (const char* text));
// -1 and the whole text in buffer (size bytes); 0 when it does not fit or without a builder.
ORVANE_DECLARE(std::int32_t, StringBuilder_ToString, (char* buffer, std::int32_t size));
// The length of the text; 0 without a builder.
ORVANE_DECLARE(std::int32_t, StringBuilder_Length, ());
// The 1-based position of the first occurrence of the text; 0 when absent.
ORVANE_DECLARE(std::int32_t, StringBuilder_IndexOf, (const char* text));
// -1 when the builder was freed, 0 when there was none.
ORVANE_DECLARE(std::int32_t, StringBuilder_Dispose, ());
