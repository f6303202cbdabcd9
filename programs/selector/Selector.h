#pragma once
// Selector: started from a medium's root, it picks the command line configured in
// SELECTOR.SEL beside it for this computer's Windows version, country or language, starts it
// and ends. It shows nothing; when nothing starts it says why in one line on standard error.

#include "platform/SystemProfile.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Selector {

// The [OS] key for a reported system: "Win10", "Win8", "WinVista", "Win2000", "WinNT",
// "Win98", or empty when none fits.
std::string GetOsKey(const orvane::platform::SystemProfile& system);
// The user's country code: HKCU "Control Panel\International" "iCountry" when set, else the
// locale's.
std::string GetCountryCode();
// The system language's primary language number in decimal ("9" for English).
std::string GetLanguageNumber();

// The folder of the running program, whole (no length limit).
std::filesystem::path GetProgramFolder();
// A file in that folder, its name matched without regard to case.
std::filesystem::path GetPathBesideProgram(std::string_view name);
// The root of the drive the folder lies on: the configured drive's folder, or for a native
// path (Z:) the mount point of its file system.
std::filesystem::path GetDriveRoot(const std::filesystem::path& folder);

// Each starts the value found for the key; false when nothing was started.
bool RunForOs(const std::string& key, const std::filesystem::path& configFile);
bool RunForCountry(const std::string& code, const std::filesystem::path& configFile);
bool RunForLanguage(const std::string& number, const std::filesystem::path& configFile);

// The whole program; returns the exit code.
int run();

} // namespace Selector
