#pragma once
// KORB2000X: the signer of a program's embedded code signature, 64-bit memory figures, the hypervisor test
// and USB flash drives. Yes/no results are -1/0.
#include "platform/ExportTable.h"

#include <cstdint>

// The library's version number, 12.0.
ORVANE_DECLARE(double, KORBXGetVersion, ());
// -1 and the signer's name from the program's signature in buffer (256 bytes); else 0, buffer empty.
ORVANE_DECLARE(std::int32_t, CSGetPublisherName, (const char* path, char* buffer));
// -1 and the signer's e-mail address from the program's signature in buffer (256 bytes); else 0, buffer empty.
ORVANE_DECLARE(std::int32_t, CSGetPublisherEMailAddr, (const char* path, char* buffer));
// -1 when the machine runs under a hypervisor, else 0.
ORVANE_DECLARE(std::int32_t, IsRunningInHyperV, ());
// The total physical memory in bytes; 0 when unknown.
ORVANE_DECLARE(std::uint64_t, GetMemoryTotalPhys64, ());
// The available physical memory in bytes; 0 when unknown.
ORVANE_DECLARE(std::uint64_t, GetMemoryAvailPhys64, ());
// The process's total virtual address space in bytes; 0 when unknown.
ORVANE_DECLARE(std::uint64_t, GetMemoryTotalVirtual64, ());
// The process's free virtual address space in bytes; 0 when unknown.
ORVANE_DECLARE(std::uint64_t, GetMemoryAvailVirtual64, ());
// -1 when the drive named by the root's first letter is a present removable drive on USB, else 0.
ORVANE_DECLARE(std::int32_t, IsUsbFlashDrive, (const char* root));
// Writes the root of the first USB flash drive, such as "F:\", into buffer (4 bytes; empty when none).
ORVANE_DECLARE(void, GetFirstUsbFlashDrive, (char* buffer));
