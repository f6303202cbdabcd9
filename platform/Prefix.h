#pragma once
// The prefix folder holds all machine state of the stand-in platform.

#include <filesystem>
#include <string>
#include <string_view>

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
// Folder of the running program (App.Path). The companion programs lie beside it in both layouts.
std::filesystem::path editorDir();
// Where the editor's folder or file `name` lies (Release, Res, VThemes, Language, Examples,
// HtmlScriptEd, OV.pdf ...) for a program in programDir. The build's tree keeps everything beside
// the program; an installed tree (<prefix>/bin beside <prefix>/share/orvane) keeps Release, which
// holds native programs, in <prefix>/lib/orvane and the rest in <prefix>/share/orvane.
std::filesystem::path editorFolderIn(const std::filesystem::path& programDir, std::string_view name);
// editorFolderIn for the running program.
std::filesystem::path editorFolder(std::string_view name);
// Folder of our shared libraries: <build>/lib, or <prefix>/lib/orvane when installed.
std::filesystem::path libraryDirIn(const std::filesystem::path& programDir);

} // namespace orvane::platform
