#pragma once
#include "platform/ExportTable.h"

#include <cstdint>

ORVANE_DECLARE(std::int32_t, CnrValid, (const char* number));
ORVANE_DECLARE(std::int32_t, CalcCnr, (const char* number));
ORVANE_DECLARE(std::int32_t, PnrValid, (const char* number));
ORVANE_DECLARE(std::int32_t, PnrValidX, (const char* number));
ORVANE_DECLARE(std::int32_t, OrgnrValid, (const char* number));
ORVANE_DECLARE(std::int32_t, PostgiroValid, (const char* number));
ORVANE_DECLARE(std::int32_t, BankgiroValid, (const char* number));
ORVANE_DECLARE(std::int32_t, OrgnrType, (const char* number));
ORVANE_DECLARE(std::int32_t, PackCnrToLong, (const char* number));
ORVANE_DECLARE(void, UnPackLongToCnr, (std::int32_t packed, char* output));
ORVANE_DECLARE(std::int32_t, CreditCardNrValid, (const char* number, std::int32_t cardType));
ORVANE_DECLARE(std::int32_t, CreditCardType, (const char* number));
ORVANE_DECLARE(std::int32_t, CreditCardCheckExpiryDate, (const char* expiry));
ORVANE_DECLARE(std::int32_t, AdjustCompanyName, (char* name));
