#pragma once
#include "platform/ExportTable.h"

#include <cstdint>

ORVANE_DECLARE(std::int32_t, StrIns, (const char* insert, char* text, std::int32_t offset));
ORVANE_DECLARE(void, StrInsC, (const char* character, char* text, std::int32_t offset, std::int32_t count));
ORVANE_DECLARE(void, StrPlace, (const char* place, char* text, std::int32_t offset));
ORVANE_DECLARE(void, StrDel, (char* text, std::int32_t offset, std::int32_t count));
ORVANE_DECLARE(void, StrDelStr, (const char* remove, char* text));
ORVANE_DECLARE(void, StrDelSpc, (char* text));
ORVANE_DECLARE(void, StrRep, (const char* find, const char* replacement, char* text));
ORVANE_DECLARE(void, StrUprF, (char* text));
ORVANE_DECLARE(void, StrUprFW, (char* text));
ORVANE_DECLARE(void, StrUprFWX, (char* text));
ORVANE_DECLARE(void, StrRemoveAccents, (char* text));
ORVANE_DECLARE(void, StrRemoveAccentsL, (char* text));
ORVANE_DECLARE(void, StrBetween, (const char* text, char* output, const char* startMarker, const char* endMarker));
ORVANE_DECLARE(std::int32_t, StrCount, (const char* text, const char* pattern));
ORVANE_DECLARE(void, StrRnd, (char* output, std::int32_t length, std::int32_t lowest, std::int32_t highest));
ORVANE_DECLARE(void, PickFirstAndLastName, (const char* name, char* firstName, char* lastName));
ORVANE_DECLARE(void, PickFirstAndLastAndMiddleName,
               (const char* name, char* firstName, char* middleName, char* lastName));
ORVANE_DECLARE(std::int32_t, GetCoordinatesFromStr, (const char* text, std::int32_t* x, std::int32_t* y));
ORVANE_DECLARE(void, GetFieldValueFromText, (const char* text, const char* label, const char* separator, char* output));
ORVANE_DECLARE(void, GetPosForStrAtIndex,
               (const char* text, const char* separator, std::int32_t field, std::int32_t* start,
                std::int32_t* length));
