#pragma once
// Text helpers shared by the families of KORB2000; not exported.

#include <cstddef>
#include <cstdint>

namespace korb {

// Offset of the first occurrence of `pattern` in `text`; -1 when absent, when either is
// null or when the pattern is empty.
std::int32_t StrPosOf(const char* text, const char* pattern);

// Remove the blanks at the start / the end of a text in place; an all-blank text becomes empty.
void TrimLeadingSpaces(char* text);
void TrimTrailingSpaces(char* text);

// Every CR and LF of the text becomes NUL, so the text ends at its first line end.
void CutAtLineEnd(char* text);

// Copies a UTF-16 text as 8-bit text by keeping the low byte of each unit, up to its zero
// unit or `maxUnits` units, whichever comes first. Writes no terminator: the caller clears
// the buffer beforehand. Returns the number of bytes written.
std::size_t WideToNarrowLowByte(const char16_t* wide, char* output, std::size_t maxUnits);

} // namespace korb
