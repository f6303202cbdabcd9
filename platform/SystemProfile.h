#pragma once
// The Windows the programs see: one named profile, chosen by [System] Profile in
// platform.ini (default Windows10) and adjusted by the other keys of that section:
//   [System]
//   Profile = Windows7
//   Is64Bit = 0
//   RegisteredOwner = Anna
//   MissingFunctions = RegDeleteKeyExA, IsWow64Process
//   AllowShutdown = 0, AllowDesktopChanges = 0
// Windows 8.1 and later report 6.2 build 9200 to a program without a compatibility
// declaration; the kernel's own version call gives the true version.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

struct SystemProfile {
    std::string name;
    int platformId = 2; // 1 the Windows 95 family, 2 NT
    int major = 6, minor = 2, build = 9200;
    int productType = 1; // 1 workstation, 2 domain controller, 3 server; 0 when the extended record is missing
    std::string servicePack;
    bool hasTrueVersion = true; // the kernel's version call exists
    int trueMajor = 10, trueMinor = 0, trueBuild = 19045;
    std::string currentVersion = "6.3"; // registry "CurrentVersion"
    std::string productName = "Windows 10 Pro";
    bool is64Bit = true;
    std::string registeredOwner;
    std::string registeredOrganization;
    std::string processorIdentifier = "Intel64 Family 6 Model 158 Stepping 10";
    std::string processorVendor = "GenuineIntel";
    int processorMHz = 3600;
    int processorType = 586;
    std::vector<std::string> missingFunctions; // run-time looked-up functions this Windows lacks
    bool allowShutdown = false;                // shut down, restart, log off act only when allowed
    bool allowDesktopChanges = false;          // taskbar, mouse, CD door act only when allowed

    bool hasFunction(std::string_view function) const;
};

SystemProfile systemProfile();
std::optional<SystemProfile> profileByName(std::string_view name);
std::vector<std::string> profileNames();

// Machine values the registry shows from the profile where it holds none of its own
// (HKLM ...\Windows NT\CurrentVersion and the processor key), in any view.
std::optional<std::string> profileRegistryText(std::string_view keyPath, std::string_view valueName);
std::optional<std::uint32_t> profileRegistryNumber(std::string_view keyPath, std::string_view valueName);
bool isProfileRegistryKey(std::string_view keyPath);

} // namespace orvane::platform
