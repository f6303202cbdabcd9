#pragma once
#include "platform/ExportTable.h"

#include <cstdint>

// Version tests: -1 yes, 0 no.
ORVANE_DECLARE(std::int32_t, IsWindows95, ());
ORVANE_DECLARE(std::int32_t, IsWindows98, ());
ORVANE_DECLARE(std::int32_t, IsWindowsME, ());
ORVANE_DECLARE(std::int32_t, IsWindowsNT, ());
ORVANE_DECLARE(std::int32_t, IsWindows2000, ());
ORVANE_DECLARE(std::int32_t, IsWindowsXP, ());
ORVANE_DECLARE(std::int32_t, IsWindowsServer2003, ());
ORVANE_DECLARE(std::int32_t, IsWindowsVista, ());
ORVANE_DECLARE(std::int32_t, IsWindows7, ());
ORVANE_DECLARE(std::int32_t, IsWindows8, ());
ORVANE_DECLARE(std::int32_t, IsWindows81, ());
ORVANE_DECLARE(std::int32_t, IsWindows10, ());
ORVANE_DECLARE(std::int32_t, IsWindows11, ());
ORVANE_DECLARE(std::int32_t, IsWindowsServer2008, ());
ORVANE_DECLARE(std::int32_t, IsWindowsServer2012, ());
ORVANE_DECLARE(std::int32_t, IsWindowsServer2016, ());
ORVANE_DECLARE(std::int32_t, IsWindowsServer2019, ());
ORVANE_DECLARE(std::int32_t, IsWindowsVersion6OrNewer, ());
ORVANE_DECLARE(void, GetWinVersionAsStr, (char* output));

// System information.
ORVANE_DECLARE(std::int32_t, GetWindowsRegisteredOwner, (char* owner, char* organization));
ORVANE_DECLARE(void, GetSystemStartupTime,
               (std::int32_t * year, std::int32_t* month, std::int32_t* day, std::int32_t* hour, std::int32_t* minute,
                std::int32_t* second));
ORVANE_DECLARE(std::int32_t, SetAutoStartApp, (const char* valueName, const char* commandLine, std::int32_t kind));
ORVANE_DECLARE(std::int32_t, WindowsExit, ());
ORVANE_DECLARE(std::int32_t, WindowsReboot, ());
ORVANE_DECLARE(std::int32_t, GetMemoryTotalPhys, ());
ORVANE_DECLARE(std::int32_t, GetMemoryAvailPhys, ());
ORVANE_DECLARE(std::int32_t, GetMemoryTotalVirtual, ());
ORVANE_DECLARE(std::int32_t, GetMemoryAvailVirtual, ());
ORVANE_DECLARE(std::int32_t, GetCentralProcessorType, (char* identifier, char* vendor));
ORVANE_DECLARE(double, GetCentralProcessorSpeed, ());
ORVANE_DECLARE(std::int32_t, ReadCentralProcessorSpeed, ());
ORVANE_DECLARE(std::int32_t, APIFunctionAvailable, (const char* function, const char* library));

// .NET Framework: -1 yes, 0 no.
ORVANE_DECLARE(std::int32_t, IsNETInstalled, ());
ORVANE_DECLARE(std::int32_t, IsNET11Installed, ());
ORVANE_DECLARE(std::int32_t, IsNET20Installed, ());
ORVANE_DECLARE(std::int32_t, IsNET30Installed, ());
ORVANE_DECLARE(std::int32_t, IsNET35Installed, ());
ORVANE_DECLARE(std::int32_t, IsNET40Installed, ());
ORVANE_DECLARE(std::int32_t, IsNET45Installed, ());
ORVANE_DECLARE(std::int32_t, IsNET46Installed, ());
ORVANE_DECLARE(std::int32_t, IsNET47Installed, ());
ORVANE_DECLARE(std::int32_t, IsNET48Installed, ());
