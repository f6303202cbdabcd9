#pragma once
// Windows version, system information and .NET Framework detection, from the reported system and the
// registry, asked again on each call.
#include "platform/ExportTable.h"

#include <cstdint>

// -1 on any Windows of the 95 family, else 0.
ORVANE_DECLARE(std::int32_t, IsWindows95, ());
// -1 on Windows 98 or ME, else 0.
ORVANE_DECLARE(std::int32_t, IsWindows98, ());
// -1 on Windows ME, else 0.
ORVANE_DECLARE(std::int32_t, IsWindowsME, ());
// -1 on any Windows of the NT family, else 0.
ORVANE_DECLARE(std::int32_t, IsWindowsNT, ());
// -1 on Windows 2000, XP or Server 2003, else 0.
ORVANE_DECLARE(std::int32_t, IsWindows2000, ());
// -1 on Windows XP or Server 2003, else 0.
ORVANE_DECLARE(std::int32_t, IsWindowsXP, ());
// -1 on Windows Server 2003, else 0.
ORVANE_DECLARE(std::int32_t, IsWindowsServer2003, ());
// -1 on Windows Vista or a later workstation, else 0.
ORVANE_DECLARE(std::int32_t, IsWindowsVista, ());
// -1 on Windows 7 or a later workstation, else 0.
ORVANE_DECLARE(std::int32_t, IsWindows7, ());
// -1 on Windows 8 or a later workstation, else 0.
ORVANE_DECLARE(std::int32_t, IsWindows8, ());
// -1 on Windows 8.1 or a later workstation, else 0.
ORVANE_DECLARE(std::int32_t, IsWindows81, ());
// -1 on Windows 10 or 11, else 0.
ORVANE_DECLARE(std::int32_t, IsWindows10, ());
// -1 on Windows 11, else 0.
ORVANE_DECLARE(std::int32_t, IsWindows11, ());
// -1 on Windows Server 2008 (or 2008 R2), else 0.
ORVANE_DECLARE(std::int32_t, IsWindowsServer2008, ());
// -1 on Windows Server 2012 (or a later server reported as 6.2), else 0.
ORVANE_DECLARE(std::int32_t, IsWindowsServer2012, ());
// -1 on Windows Server 2016, else 0.
ORVANE_DECLARE(std::int32_t, IsWindowsServer2016, ());
// -1 on Windows Server 2019 or a later server, else 0.
ORVANE_DECLARE(std::int32_t, IsWindowsServer2019, ());
// -1 on an NT family Windows of version 6 (Vista) or later, else 0.
ORVANE_DECLARE(std::int32_t, IsWindowsVersion6OrNewer, ());
// Writes the Windows name, such as "Windows 10", into output (20 bytes; empty when unknown).
ORVANE_DECLARE(void, GetWinVersionAsStr, (char* output));

// System information.
// Writes the registered owner and organisation into the two outputs (256 bytes each); -1 when the
// organisation was read, else 0.
ORVANE_DECLARE(std::int32_t, GetWindowsRegisteredOwner, (char* owner, char* organization));
// Writes the local date and time Windows started into the six numbers.
ORVANE_DECLARE(void, GetSystemStartupTime,
               (std::int32_t * year, std::int32_t* month, std::int32_t* day, std::int32_t* hour, std::int32_t* minute,
                std::int32_t* second));
// -1 when the command line was written under the machine's Run (kind 1) or RunOnce (kind 2) key, else 0.
ORVANE_DECLARE(std::int32_t, SetAutoStartApp, (const char* valueName, const char* commandLine, std::int32_t kind));
// 1 when the system accepted the request to shut down, else 0.
ORVANE_DECLARE(std::int32_t, WindowsExit, ());
// 1 when the system accepted the request to restart, else 0.
ORVANE_DECLARE(std::int32_t, WindowsReboot, ());
// The total physical memory in bytes, at most 2 GB less one byte.
ORVANE_DECLARE(std::int32_t, GetMemoryTotalPhys, ());
// The available physical memory in bytes, at most 2 GB less one byte.
ORVANE_DECLARE(std::int32_t, GetMemoryAvailPhys, ());
// The process's total virtual address space in bytes, at most 2 GB less one byte.
ORVANE_DECLARE(std::int32_t, GetMemoryTotalVirtual, ());
// The process's free virtual address space in bytes, at most 2 GB less one byte.
ORVANE_DECLARE(std::int32_t, GetMemoryAvailVirtual, ());
// Writes the processor's identifier and vendor into the two outputs (850 bytes each); -1 when the vendor
// was read, else 0.
ORVANE_DECLARE(std::int32_t, GetCentralProcessorType, (char* identifier, char* vendor));
// The clock rate in MHz measured over one second, two decimals; 0.0 without a time-stamp counter.
ORVANE_DECLARE(double, GetCentralProcessorSpeed, ());
// The clock rate in MHz the registry records; 0 when it cannot be read.
ORVANE_DECLARE(std::int32_t, ReadCentralProcessorSpeed, ());
// -1 when the library exports the function, else 0.
ORVANE_DECLARE(std::int32_t, APIFunctionAvailable, (const char* function, const char* library));

// -1 when any .NET Framework is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsNETInstalled, ());
// -1 when .NET Framework 1.1 or later is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsNET11Installed, ());
// -1 when .NET Framework 2.0 is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsNET20Installed, ());
// -1 when .NET Framework 3.0 is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsNET30Installed, ());
// -1 when .NET Framework 3.5 is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsNET35Installed, ());
// -1 when .NET Framework 4.0 is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsNET40Installed, ());
// -1 when .NET Framework 4.5 or later is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsNET45Installed, ());
// -1 when .NET Framework 4.6 or later is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsNET46Installed, ());
// -1 when .NET Framework 4.7 or later is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsNET47Installed, ());
// -1 when .NET Framework 4.8 or later is installed, else 0.
ORVANE_DECLARE(std::int32_t, IsNET48Installed, ());
