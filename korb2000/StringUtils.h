#pragma once
// String utilities: in-place edits of 8-bit texts, parts picked out of a text, counting and random texts.
// A text edited in place grows only up to 2000 bytes with its zero; a longer text is left as it was.
#include "platform/ExportTable.h"

#include <cstdint>

// Inserts a text at the 0-based offset in place; the inserted length, 0 when nothing was inserted.
ORVANE_DECLARE(std::int32_t, StrIns, (const char* insert, char* text, std::int32_t offset));
// Inserts count copies of the first character at the 0-based offset in place.
ORVANE_DECLARE(void, StrInsC, (const char* character, char* text, std::int32_t offset, std::int32_t count));
// Overwrites the text from the 0-based offset in place, when the whole of place fits inside it.
ORVANE_DECLARE(void, StrPlace, (const char* place, char* text, std::int32_t offset));
// Deletes up to count characters from the 0-based offset in place.
ORVANE_DECLARE(void, StrDel, (char* text, std::int32_t offset, std::int32_t count));
// Deletes every occurrence of a text in place (also those that the deletion forms).
ORVANE_DECLARE(void, StrDelStr, (const char* remove, char* text));
// Deletes every blank in place.
ORVANE_DECLARE(void, StrDelSpc, (char* text));
// Replaces every occurrence in place; a growing replacement that would pass 2000 bytes changes nothing.
ORVANE_DECLARE(void, StrRep, (const char* find, const char* replacement, char* text));
// Upper-cases the first character in place.
ORVANE_DECLARE(void, StrUprF, (char* text));
// Upper-cases the first letter of each word (after a blank or a hyphen) in place.
ORVANE_DECLARE(void, StrUprFW, (char* text));
// Lower-cases the text, then upper-cases the first letter of each word, in place.
ORVANE_DECLARE(void, StrUprFWX, (char* text));
// Replaces Swedish and a few other accented letters by their plain letters in place.
ORVANE_DECLARE(void, StrRemoveAccents, (char* text));
// As StrRemoveAccents, with the plain letters in lower case.
ORVANE_DECLARE(void, StrRemoveAccentsL, (char* text));
// Writes the text between the first start marker and the next end marker into output (2000 bytes); untouched
// when the start marker is missing.
ORVANE_DECLARE(void, StrBetween, (const char* text, char* output, const char* startMarker, const char* endMarker));
// The number of (overlapping) occurrences of the pattern.
ORVANE_DECLARE(std::int32_t, StrCount, (const char* text, const char* pattern));
// Writes length random characters of codes lowest to highest and a zero into output (length + 1 bytes).
ORVANE_DECLARE(void, StrRnd, (char* output, std::int32_t length, std::int32_t lowest, std::int32_t highest));
// Writes the first and last name of a name (up to 256 characters) into firstName and lastName (257 bytes each).
ORVANE_DECLARE(void, PickFirstAndLastName, (const char* name, char* firstName, char* lastName));
// As PickFirstAndLastName, and the name before the last into middleName (257 bytes each).
ORVANE_DECLARE(void, PickFirstAndLastAndMiddleName,
               (const char* name, char* firstName, char* middleName, char* lastName));
// -1 and the numbers of an "x,y" text (bracketed or not, up to 1000 characters) in x and y; else 0, both 0.
ORVANE_DECLARE(std::int32_t, GetCoordinatesFromStr, (const char* text, std::int32_t* x, std::int32_t* y));
// Writes the rest of the line after "label" + separator (case-blind) into output (1000 bytes; empty when missing).
ORVANE_DECLARE(void, GetFieldValueFromText, (const char* text, const char* label, const char* separator, char* output));
// Writes the 1-based start and the length of the field-th field in start and length; 0 and 0 when missing.
ORVANE_DECLARE(void, GetPosForStrAtIndex,
               (const char* text, const char* separator, std::int32_t field, std::int32_t* start,
                std::int32_t* length));
