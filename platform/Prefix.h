#pragma once
// The prefix folder holds all machine state of the stand-in platform.

#include <filesystem>
#include <string>

namespace orvane::platform {

// $ORVANE_PREFIX, else $XDG_DATA_HOME/orvane, else ~/.local/share/orvane. Not created here.
std::filesystem::path prefixDir();
// The prefix, created (mode 0700) when missing.
std::filesystem::path ensurePrefixDir();
// <prefix>/platform.ini: drives, locale and the reported system.
std::filesystem::path platformIniPath();
// Login name of the user the programs see.
std::string userName();
// The per-user temporary folder, <prefix>/temp (mode 0700), created when missing.
std::filesystem::path tempDir();
// Folder of the running program (App.Path).
std::filesystem::path editorDir();

} // namespace orvane::platform
