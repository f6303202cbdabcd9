#pragma once
// Postal codes: a fixed-width list of codes and place names becomes a table file; one table per
// process is loaded for look-ups. Results are the korb::pnr codes below unless a line says otherwise.
#include "platform/ExportTable.h"

#include <cstdint>

// Result codes of the postal-code table functions.
namespace korb::pnr {
constexpr std::int32_t Ok = 0;
constexpr std::int32_t NotFound = 1;
constexpr std::int32_t CannotOpen = 2;
constexpr std::int32_t NoTable = 2;
constexpr std::int32_t NotATable = 3;
constexpr std::int32_t Damaged = 4;
constexpr std::int32_t CannotWrite = 5;
constexpr std::int32_t BadCode = 6;
constexpr std::int32_t BadOffset = 7;
constexpr std::int32_t NoMemory = 8;
constexpr std::int32_t TooMany = 9;
constexpr std::int32_t OlderFormat = 10;
} // namespace korb::pnr

// Builds a table file from a source list and unloads any loaded table; Ok, CannotOpen, CannotWrite, TooMany or
// NoMemory.
ORVANE_DECLARE(std::int32_t, XPNrCreateTable, (const char* sourcePath, const char* tablePath));
// Loads a table file in place of the loaded one; Ok, CannotOpen, NotATable, Damaged, OlderFormat or NoMemory.
ORVANE_DECLARE(std::int32_t, XPNrLoadTable, (const char* tablePath));
// Frees the loaded table.
ORVANE_DECLARE(void, XPNrUnloadTable, ());
// Writes the place name of a five-character code into place (51 bytes); Ok, NotFound, NoTable, BadCode or BadOffset.
ORVANE_DECLARE(std::int32_t, XPNrGetPlace, (const char* code, char* place));
// Sets the source record width (1-256 bytes, else unchanged); the width in force.
ORVANE_DECLARE(std::int32_t, XPNrSetSrcLineWidth, (std::int32_t width));
// Sets the place name's offset in a source record (0-236, else unchanged); the offset in force.
ORVANE_DECLARE(std::int32_t, XPNrSetPlaceSourcePos, (std::int32_t position));
// Removes the blanks in place; when spaced, puts one after the third digit (growing only within 300 bytes).
ORVANE_DECLARE(void, XPNrFormatPnr, (char* code, std::int32_t spaced));
// -1 when the text holds exactly five digits besides blanks (shorter than 256 characters), else 0.
ORVANE_DECLARE(std::int32_t, XPNrPnrValid, (const char* code));
