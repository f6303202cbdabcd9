#pragma once
// Office detection: which Word, Access and Outlook the registry says are installed, and where the programs are.
#include "platform/ExportTable.h"

#include <cstdint>

// The installed Office (Word) main version (16 for 2016); 0 when none is found.
ORVANE_DECLARE(std::int32_t, GetOfficeVersion, ());
// The installed Access main version (16 for 2016); 0 when none is found.
ORVANE_DECLARE(std::int32_t, GetAccessVersion, ());
// The installed Outlook main version (16 for 2016); 0 when none is found.
ORVANE_DECLARE(std::int32_t, GetOutlookVersion, ());
// Writes the Office release name ("Office 2016") into output (12 bytes; empty when unknown).
ORVANE_DECLARE(void, GetOfficeVersionAsStr, (char* output));
// 32 or 64 for the installed Outlook (by the Office version); 0 when it cannot be told.
ORVANE_DECLARE(std::int32_t, GetOutlookBitness, ());
// Writes Access's program path into output (260 bytes; empty when unknown or too long).
ORVANE_DECLARE(void, GetAccessAppPath, (char* output));
// Writes Excel's program path into output (260 bytes; empty when unknown or too long).
ORVANE_DECLARE(void, GetExcelAppPath, (char* output));
// Writes Outlook's program path into output (260 bytes; empty when unknown or too long).
ORVANE_DECLARE(void, GetOutlookAppPath, (char* output));
// Writes Word's program path into output (260 bytes; empty when unknown or too long).
ORVANE_DECLARE(void, GetWordAppPath, (char* output));
