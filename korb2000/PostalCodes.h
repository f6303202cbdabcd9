#pragma once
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

ORVANE_DECLARE(std::int32_t, XPNrCreateTable, (const char* sourcePath, const char* tablePath));
ORVANE_DECLARE(std::int32_t, XPNrLoadTable, (const char* tablePath));
ORVANE_DECLARE(void, XPNrUnloadTable, ());
// place: at least 51 bytes.
ORVANE_DECLARE(std::int32_t, XPNrGetPlace, (const char* code, char* place));
ORVANE_DECLARE(std::int32_t, XPNrSetSrcLineWidth, (std::int32_t width));
ORVANE_DECLARE(std::int32_t, XPNrSetPlaceSourcePos, (std::int32_t position));
// The text grows by one character when it held no space and gets one.
ORVANE_DECLARE(void, XPNrFormatPnr, (char* code, std::int32_t spaced));
ORVANE_DECLARE(std::int32_t, XPNrPnrValid, (const char* code));
