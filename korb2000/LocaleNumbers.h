#pragma once
#include "platform/ExportTable.h"

#include <cstdint>

// System locale settings; each writes the value only when it fits the buffer size the
// caller is known to pass, and returns the bytes written with the terminator, else 0.
ORVANE_DECLARE(std::int32_t, GetLocaleCountryID, (char* buffer));
ORVANE_DECLARE(std::int32_t, GetLocaleCountryStr, (char* buffer));
ORVANE_DECLARE(std::int32_t, GetLocaleLanguageID, (char* buffer));
ORVANE_DECLARE(std::int32_t, GetLocaleLanguageStr, (char* buffer));
ORVANE_DECLARE(std::int32_t, GetLocaleDecimalDelimiter, (char* buffer));
ORVANE_DECLARE(std::int32_t, GetLocaleThousandDelimiter, (char* buffer));
ORVANE_DECLARE(std::int32_t, GetLocaleDateSep, (char* buffer));
ORVANE_DECLARE(std::int32_t, GetLocaleDateFormat, (char* buffer));
ORVANE_DECLARE(std::int32_t, GetLocaleTimeSep, (char* buffer));
ORVANE_DECLARE(std::int32_t, GetLocaleTimeFormat, (char* buffer));
ORVANE_DECLARE(std::int32_t, GetLocaleCurrency, (char* buffer));

// Number texts by the system locale.
ORVANE_DECLARE(std::int32_t, ConvertToLocaleNumberFormat, (char* number));
ORVANE_DECLARE(void, AdjustDecimalDelimiter, (char* number));

// Numbers and bits.
ORVANE_DECLARE(void, Swap, (std::int16_t * a, std::int16_t* b));
ORVANE_DECLARE(void, SwapL, (std::int32_t * a, std::int32_t* b));
ORVANE_DECLARE(std::int32_t, IsOdd, (std::int32_t value));
ORVANE_DECLARE(std::int32_t, IsEven, (std::int32_t value));
ORVANE_DECLARE(double, Inch_to_mm, (double inches));
ORVANE_DECLARE(double, mm_to_Inch, (double millimetres));
ORVANE_DECLARE(std::int32_t, IsPrimeNumber, (std::int32_t value));
ORVANE_DECLARE(void, BitSHL, (std::int32_t * value, std::int32_t count));
ORVANE_DECLARE(void, BitSHR, (std::int32_t * value, std::int32_t count));
ORVANE_DECLARE(void, BitROL, (std::int32_t * value, std::int32_t count));
ORVANE_DECLARE(void, BitROR, (std::int32_t * value, std::int32_t count));
ORVANE_DECLARE(void, BitSet, (std::int32_t * value, std::int32_t bit));
ORVANE_DECLARE(void, BitClr, (std::int32_t * value, std::int32_t bit));
ORVANE_DECLARE(std::int32_t, BitTest, (std::int32_t value, std::int32_t bit));
ORVANE_DECLARE(std::uint16_t, LoWord, (std::int32_t value));
ORVANE_DECLARE(std::int32_t, HiWord, (std::int32_t value));
ORVANE_DECLARE(unsigned char, LoByte, (std::int32_t value));
ORVANE_DECLARE(std::int32_t, HiByte, (std::int32_t value));
ORVANE_DECLARE(void, ConvertLongToString, (std::int32_t value, char* buffer, std::int32_t base));
