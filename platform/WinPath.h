#pragma once
// Windows paths on Linux. The system keeps Windows paths (drive letters, backslashes, ANSI
// text); only file-system calls translate them. C: is <prefix>/drive_c, Z: is /, further
// letters come from [Drives] in platform.ini:
//     D = /mnt/cdrom, cdrom, MY DISC, 1A2B3C4D
// (native root, type fixed|removable|cdrom|network|ramdisk, volume name, serial in hex).
// A native path (/home/a/x) is accepted wherever a path is and reads as Z:\home\a\x.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

// Numbers as the Windows drive-type call gives them.
enum class DriveType : int { Unknown = 0, NoRootDir = 1, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5, RamDisk = 6 };

struct DriveInfo {
    char letter = 'C';
    std::filesystem::path root;
    DriveType type = DriveType::Fixed;
    std::string volumeName; // ANSI
    std::uint32_t serial = 0;
};

// Every drive the machine has, in letter order.
std::vector<DriveInfo> drives();
std::optional<DriveInfo> drive(char letter);

// <prefix>/drive_c with the folders of a Windows installation, created on first use.
std::filesystem::path driveCRoot();

// Native (UTF-8) path for a Windows or native path in ANSI text. Each existing component is
// matched without regard to case where the exact name does not exist; the rest is kept as
// given. Empty when the path cannot be mapped (unknown drive, network path).
std::string toNativePath(std::string_view path);

// The Windows (ANSI) form of a native path: C:\... inside drive_c, the letter of another
// configured drive root, else Z:\...
std::string toWindowsPath(const std::filesystem::path& native);

// True for a path in native form (begins with "/").
bool isNativePath(std::string_view path);

// The entry `name` of a native folder, matched without regard to case as Windows matches it;
// folder / name when there is none.
std::filesystem::path fileInFolder(const std::filesystem::path& folder, std::string_view name);

// A relative path resolved against a base folder, as text only (nothing is looked up): "." and
// ".." resolved below the root ("X:" or "\\server\share"), an absolute path only normalised,
// "/" read as "\", a native path taken in its Windows form. No length limit.
std::string absoluteWindowsPath(std::string_view base, std::string_view relative);

// The opposite: the path of `toFile` relative to the folder `fromFolder`, by the shell's rules on
// path text (nothing is looked up; whole components, case ignored): ".\x" below the folder,
// "..\" for each step up to the common root. None when the two have no common root (another
// drive, a UNC path against a drive path) or the result would not fit 260 characters; each input
// counts only up to 259 characters.
std::optional<std::string> relativeWindowsPath(std::string_view fromFolder, std::string_view toFile);

} // namespace orvane::platform
