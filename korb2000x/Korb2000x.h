#pragma once
// KORB2000X: the signer of a program's embedded code signature, memory figures, the
// hypervisor test and USB flash drives.
#include "platform/ExportTable.h"

#include <cstdint>

ORVANE_DECLARE(double, KORBXGetVersion, ());
ORVANE_DECLARE(std::int32_t, CSGetPublisherName, (const char* path, char* buffer));
ORVANE_DECLARE(std::int32_t, CSGetPublisherEMailAddr, (const char* path, char* buffer));
ORVANE_DECLARE(std::int32_t, IsRunningInHyperV, ());
ORVANE_DECLARE(std::uint64_t, GetMemoryTotalPhys64, ());
ORVANE_DECLARE(std::uint64_t, GetMemoryAvailPhys64, ());
ORVANE_DECLARE(std::uint64_t, GetMemoryTotalVirtual64, ());
ORVANE_DECLARE(std::uint64_t, GetMemoryAvailVirtual64, ());
ORVANE_DECLARE(std::int32_t, IsUsbFlashDrive, (const char* root));
ORVANE_DECLARE(void, GetFirstUsbFlashDrive, (char* buffer));
