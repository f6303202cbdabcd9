#pragma once
#include "platform/ExportTable.h"

#include <cstdint>

ORVANE_DECLARE(std::int32_t, GetOfficeVersion, ());
ORVANE_DECLARE(std::int32_t, GetAccessVersion, ());
ORVANE_DECLARE(std::int32_t, GetOutlookVersion, ());
ORVANE_DECLARE(void, GetOfficeVersionAsStr, (char* output));
ORVANE_DECLARE(std::int32_t, GetOutlookBitness, ());
ORVANE_DECLARE(void, GetAccessAppPath, (char* output));
ORVANE_DECLARE(void, GetExcelAppPath, (char* output));
ORVANE_DECLARE(void, GetOutlookAppPath, (char* output));
ORVANE_DECLARE(void, GetWordAppPath, (char* output));
