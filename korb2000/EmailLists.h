#pragma once
// E-mail exclusion lists: three list files held in memory, each line a whole address or an "@domain" entry,
// matched exactly; and the syntax tests of e-mail and web addresses. Yes/no results are -1/0.
#include "platform/ExportTable.h"

#include <cstdint>

// -1 when the file was read into list 1, replacing the one before; 0 when missing, unreadable or 2 GB+.
ORVANE_DECLARE(std::int32_t, XLF_Load_ExclusionList1_To_Buffer, (const char* path));
// -1 when the file was read into list 2, replacing the one before; 0 when missing, unreadable or 2 GB+.
ORVANE_DECLARE(std::int32_t, XLF_Load_ExclusionList2_To_Buffer, (const char* path));
// -1 when the file was read into list 3, replacing the one before; 0 when missing, unreadable or 2 GB+.
ORVANE_DECLARE(std::int32_t, XLF_Load_ExclusionList3_To_Buffer, (const char* path));
// -1 when list 1 holds an "@domain" line, else 0.
ORVANE_DECLARE(std::int32_t, XLF_ExclusionList1_HaveDomains, ());
// -1 when list 2 holds an "@domain" line, else 0.
ORVANE_DECLARE(std::int32_t, XLF_ExclusionList2_HaveDomains, ());
// -1 when list 3 holds an "@domain" line, else 0.
ORVANE_DECLARE(std::int32_t, XLF_ExclusionList3_HaveDomains, ());
// -1 when the address is a line of list 1, else 0.
ORVANE_DECLARE(std::int32_t, XLF_ExistInExclusionList1, (const char* address));
// -1 when the address is a line of list 2, else 0.
ORVANE_DECLARE(std::int32_t, XLF_ExistInExclusionList2, (const char* address));
// -1 when the address is a line of list 3, else 0.
ORVANE_DECLARE(std::int32_t, XLF_ExistInExclusionList3, (const char* address));
// -1 when the address or its "@domain" is a line of list 1, else 0.
ORVANE_DECLARE(std::int32_t, XLF_ExistInExclusionList1_CheckAlsoDomain, (const char* address));
// -1 when the address or its "@domain" is a line of list 2, else 0.
ORVANE_DECLARE(std::int32_t, XLF_ExistInExclusionList2_CheckAlsoDomain, (const char* address));
// -1 when the address or its "@domain" is a line of list 3, else 0.
ORVANE_DECLARE(std::int32_t, XLF_ExistInExclusionList3_CheckAlsoDomain, (const char* address));
// Frees list 1; returns -1.
ORVANE_DECLARE(std::int32_t, XLF_UnloadExclusionList1, ());
// Frees list 2; returns -1.
ORVANE_DECLARE(std::int32_t, XLF_UnloadExclusionList2, ());
// Frees list 3; returns -1.
ORVANE_DECLARE(std::int32_t, XLF_UnloadExclusionList3, ());
// -1 when the e-mail address is well formed, else 0.
ORVANE_DECLARE(std::int32_t, EmailAddressValid, (const char* address));
// -1 when the web address is well formed, else 0.
ORVANE_DECLARE(std::int32_t, URLAddressValid, (const char* address));
