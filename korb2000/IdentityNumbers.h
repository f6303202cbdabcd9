#pragma once
// Identity numbers: Swedish personal, organisation and giro numbers with their modulus-10 check digit, credit cards
// and company names. Number texts may hold blanks and hyphens; from 256 bytes on they count as empty. Yes/no: -1/0.
#include "platform/ExportTable.h"

#include <cstdint>

// -1 when the digits pass the modulus-10 check, else 0.
ORVANE_DECLARE(std::int32_t, CnrValid, (const char* number));
// The check digit 0-9 that completes the digits; -1 for an empty text or one with other characters.
ORVANE_DECLARE(std::int32_t, CalcCnr, (const char* number));
// -1 for a valid personal identity number (YYMMDD-NNNC), else 0.
ORVANE_DECLARE(std::int32_t, PnrValid, (const char* number));
// As PnrValid, and -1 also for a day of 61-91 (a coordination number).
ORVANE_DECLARE(std::int32_t, PnrValidX, (const char* number));
// -1 for a valid organisation number (ten digits, a hyphen only before the last four), else 0.
ORVANE_DECLARE(std::int32_t, OrgnrValid, (const char* number));
// -1 for a valid Postgiro number (3-10 digits, a hyphen only before the last), else 0.
ORVANE_DECLARE(std::int32_t, PostgiroValid, (const char* number));
// -1 for a valid Bankgiro number (7 or 8 digits, a hyphen only before the last four), else 0.
ORVANE_DECLARE(std::int32_t, BankgiroValid, (const char* number));
// The kind of organisation: 1 a person, 2-13 by the leading digits, 0 another; -1 for no organisation number.
ORVANE_DECLARE(std::int32_t, OrgnrType, (const char* number));
// The digits before the check digit as a number; 0 when the check fails or it does not fit 32 bits.
ORVANE_DECLARE(std::int32_t, PackCnrToLong, (const char* number));
// Writes a packed number as "DDDDDD-DDDC" into output (12 bytes; empty for one outside 1-999999999).
ORVANE_DECLARE(void, UnPackLongToCnr, (std::int32_t packed, char* output));
// -1 when the number passes the check and the card type's rules (1-4; other types: the check only), else 0.
ORVANE_DECLARE(std::int32_t, CreditCardNrValid, (const char* number, std::int32_t cardType));
// The first card type 1-4 whose rules the number meets, 99 for another valid number, -1 for an invalid one.
ORVANE_DECLARE(std::int32_t, CreditCardType, (const char* number));
// 1 while a "MM/YY" expiry month has not ended, 0 after it, -1 for a malformed text.
ORVANE_DECLARE(std::int32_t, CreditCardCheckExpiryDate, (const char* expiry));
// Tidies a company name's blanks and capitals in place (never longer); -1, or 0 for a null or blank name.
ORVANE_DECLARE(std::int32_t, AdjustCompanyName, (char* name));
