#pragma once
// Locale, numbers and bits: settings of the system locale, number texts formatted by it, and the integer and
// bit arithmetic the callers' own language lacks. Yes/no results are -1/0.
#include "platform/ExportTable.h"

#include <cstdint>

// System locale settings, each written whole with its zero or not at all.
// Writes the country's telephone code ("46") into buffer (8 bytes); the bytes written, else 0.
ORVANE_DECLARE(std::int32_t, GetLocaleCountryID, (char* buffer));
// Writes the country's English name into buffer (8 bytes); the bytes written, else 0.
ORVANE_DECLARE(std::int32_t, GetLocaleCountryStr, (char* buffer));
// Writes the hexadecimal language id ("041D") into buffer (8 bytes); the bytes written, else 0.
ORVANE_DECLARE(std::int32_t, GetLocaleLanguageID, (char* buffer));
// Writes the language's full name into buffer (128 bytes); the bytes written, else 0.
ORVANE_DECLARE(std::int32_t, GetLocaleLanguageStr, (char* buffer));
// Writes the decimal separator into buffer (4 bytes); the bytes written, else 0.
ORVANE_DECLARE(std::int32_t, GetLocaleDecimalDelimiter, (char* buffer));
// Writes the thousands separator into buffer (4 bytes); the bytes written, else 0.
ORVANE_DECLARE(std::int32_t, GetLocaleThousandDelimiter, (char* buffer));
// Writes the date separator into buffer (4 bytes); the bytes written, else 0.
ORVANE_DECLARE(std::int32_t, GetLocaleDateSep, (char* buffer));
// Writes the short date format ("yyyy-MM-dd") into buffer (128 bytes); the bytes written, else 0.
ORVANE_DECLARE(std::int32_t, GetLocaleDateFormat, (char* buffer));
// Writes the time separator into buffer (4 bytes); the bytes written, else 0.
ORVANE_DECLARE(std::int32_t, GetLocaleTimeSep, (char* buffer));
// Writes the time format ("HH:mm:ss") into buffer (128 bytes); the bytes written, else 0.
ORVANE_DECLARE(std::int32_t, GetLocaleTimeFormat, (char* buffer));
// Writes the currency symbol into buffer (128 bytes); the bytes written, else 0.
ORVANE_DECLARE(std::int32_t, GetLocaleCurrency, (char* buffer));

// Number texts by the system locale.
// Formats a plain number text (254 bytes at most) in place by the locale, if it fits 128 bytes; length + 1, else 0.
ORVANE_DECLARE(std::int32_t, ConvertToLocaleNumberFormat, (char* number));
// Replaces the first "." (else ",") in place by the locale's decimal separator.
ORVANE_DECLARE(void, AdjustDecimalDelimiter, (char* number));

// Numbers and bits.
// Exchanges the two 16-bit numbers.
ORVANE_DECLARE(void, Swap, (std::int16_t * a, std::int16_t* b));
// Exchanges the two 32-bit numbers.
ORVANE_DECLARE(void, SwapL, (std::int32_t * a, std::int32_t* b));
// -1 for an odd value, else 0.
ORVANE_DECLARE(std::int32_t, IsOdd, (std::int32_t value));
// -1 for an even value, else 0.
ORVANE_DECLARE(std::int32_t, IsEven, (std::int32_t value));
// Inches in millimetres.
ORVANE_DECLARE(double, Inch_to_mm, (double inches));
// Millimetres in inches.
ORVANE_DECLARE(double, mm_to_Inch, (double millimetres));
// -1 when the value, taken as unsigned, is a prime number, else 0.
ORVANE_DECLARE(std::int32_t, IsPrimeNumber, (std::int32_t value));
// Shifts the number left in place by count (modulo 32).
ORVANE_DECLARE(void, BitSHL, (std::int32_t * value, std::int32_t count));
// Shifts the number right in place, zeros in from the top, by count (modulo 32).
ORVANE_DECLARE(void, BitSHR, (std::int32_t * value, std::int32_t count));
// Rotates the number left in place by count (modulo 32).
ORVANE_DECLARE(void, BitROL, (std::int32_t * value, std::int32_t count));
// Rotates the number right in place by count (modulo 32).
ORVANE_DECLARE(void, BitROR, (std::int32_t * value, std::int32_t count));
// Sets bit (0-31, modulo 32) of the number in place.
ORVANE_DECLARE(void, BitSet, (std::int32_t * value, std::int32_t bit));
// Clears bit (0-31, modulo 32) of the number in place.
ORVANE_DECLARE(void, BitClr, (std::int32_t * value, std::int32_t bit));
// -1 when bit (0-31, modulo 32) of the value is set, else 0.
ORVANE_DECLARE(std::int32_t, BitTest, (std::int32_t value, std::int32_t bit));
// The low 16 bits of the value.
ORVANE_DECLARE(std::uint16_t, LoWord, (std::int32_t value));
// The high 16 bits of the value.
ORVANE_DECLARE(std::int32_t, HiWord, (std::int32_t value));
// The low 8 bits of the value.
ORVANE_DECLARE(unsigned char, LoByte, (std::int32_t value));
// The value shifted right by 8 bits (all 24 of them, not only bits 8-15).
ORVANE_DECLARE(std::int32_t, HiByte, (std::int32_t value));
// Writes the value in base 2-36 (signed in base 10 only) into buffer (33 bytes; empty for another base).
ORVANE_DECLARE(void, ConvertLongToString, (std::int32_t value, char* buffer, std::int32_t base));
