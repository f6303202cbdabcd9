#pragma once
#include "platform/ExportTable.h"

#include <cstdint>

ORVANE_DECLARE(std::int32_t, XLF_Load_ExclusionList1_To_Buffer, (const char* path));
ORVANE_DECLARE(std::int32_t, XLF_Load_ExclusionList2_To_Buffer, (const char* path));
ORVANE_DECLARE(std::int32_t, XLF_Load_ExclusionList3_To_Buffer, (const char* path));
ORVANE_DECLARE(std::int32_t, XLF_ExclusionList1_HaveDomains, ());
ORVANE_DECLARE(std::int32_t, XLF_ExclusionList2_HaveDomains, ());
ORVANE_DECLARE(std::int32_t, XLF_ExclusionList3_HaveDomains, ());
ORVANE_DECLARE(std::int32_t, XLF_ExistInExclusionList1, (const char* address));
ORVANE_DECLARE(std::int32_t, XLF_ExistInExclusionList2, (const char* address));
ORVANE_DECLARE(std::int32_t, XLF_ExistInExclusionList3, (const char* address));
ORVANE_DECLARE(std::int32_t, XLF_ExistInExclusionList1_CheckAlsoDomain, (const char* address));
ORVANE_DECLARE(std::int32_t, XLF_ExistInExclusionList2_CheckAlsoDomain, (const char* address));
ORVANE_DECLARE(std::int32_t, XLF_ExistInExclusionList3_CheckAlsoDomain, (const char* address));
ORVANE_DECLARE(std::int32_t, XLF_UnloadExclusionList1, ());
ORVANE_DECLARE(std::int32_t, XLF_UnloadExclusionList2, ());
ORVANE_DECLARE(std::int32_t, XLF_UnloadExclusionList3, ());
ORVANE_DECLARE(std::int32_t, EmailAddressValid, (const char* address));
ORVANE_DECLARE(std::int32_t, URLAddressValid, (const char* address));
