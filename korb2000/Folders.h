#pragma once
#include "platform/ExportTable.h"

#include <cstdint>
#include <string>
#include <string_view>

// Folders.
ORVANE_DECLARE(std::int32_t, DirExists, (const char* path));
ORVANE_DECLARE(std::int32_t, DirCreate, (const char* path));
ORVANE_DECLARE(std::int32_t, ForceRemoveDir, (const char* path));
ORVANE_DECLARE(std::int32_t, DelTree, (const char* folder, const char* filter, std::int32_t mode));
ORVANE_DECLARE(std::int32_t, ExploreFolder, (const char* path));

// Windows and special folders.
ORVANE_DECLARE(std::int32_t, GetWindowsDir, (char* output));
ORVANE_DECLARE(std::int32_t, GetSystemDir, (char* output));
ORVANE_DECLARE(std::int32_t, GetProgramFilesDir, (char* output));
ORVANE_DECLARE(std::int32_t, GetCommonFilesDir, (char* output));
ORVANE_DECLARE(std::int32_t, GetFontDir, (char* output));
ORVANE_DECLARE(std::int32_t, GetMyDocumentsDir, (char* output));
ORVANE_DECLARE(std::int32_t, GetMyPicturesDir, (char* output));
ORVANE_DECLARE(std::int32_t, GetDesktopDir, (char* output));
ORVANE_DECLARE(std::int32_t, GetSysAppDataDirectory, (char* output));
ORVANE_DECLARE(std::int32_t, GetSysLocalAppDataDirectory, (char* output));
ORVANE_DECLARE(std::int32_t, GetSysTemplatesDirectory, (char* output));
ORVANE_DECLARE(std::int32_t, GetSysAppDataAllUsersDirectory, (char* output));
ORVANE_DECLARE(std::int32_t, GetSharedDocumentsDir, (char* output));
ORVANE_DECLARE(std::int32_t, GetPublicDir, (char* output));
ORVANE_DECLARE(std::int32_t, GetTemporaryDir, (char* output));
ORVANE_DECLARE(std::int32_t, GetHomePath, (char* output));
ORVANE_DECLARE(std::int32_t, GetDropboxFolder, (char* output));
ORVANE_DECLARE(std::int32_t, GetOneDriveFolder, (char* output));

// Drives and volumes.
ORVANE_DECLARE(std::uint64_t, DiskSize, (const char* root));
ORVANE_DECLARE(std::uint64_t, DiskSizeKB, (const char* root));
ORVANE_DECLARE(std::uint64_t, DiskSizeMB, (const char* root));
ORVANE_DECLARE(std::uint64_t, DiskFree, (const char* root));
ORVANE_DECLARE(std::uint64_t, DiskFreeKB, (const char* root));
ORVANE_DECLARE(std::uint64_t, DiskFreeMB, (const char* root));
ORVANE_DECLARE(std::int32_t, ClusterSize, (const char* root));
ORVANE_DECLARE(std::int32_t, DriveType, (const char* root));
ORVANE_DECLARE(std::int32_t, IsFloppyDrive, (const char* root));
ORVANE_DECLARE(std::int32_t, IsHarddiskDrive, (const char* root));
ORVANE_DECLARE(std::int32_t, IsNetworkDrive, (const char* root));
ORVANE_DECLARE(std::int32_t, IsCdRomDrive, (const char* root));
ORVANE_DECLARE(void, GetFirstCdRomDrive, (char* output));
ORVANE_DECLARE(std::int32_t, GetFileSystem, (const char* root, char* output));
ORVANE_DECLARE(std::int32_t, GetVolumeName, (const char* root, char* output));
ORVANE_DECLARE(std::int32_t, SetVolumeName, (const char* root, const char* label));
ORVANE_DECLARE(std::int32_t, VolumeSerialNumber, (const char* root));
ORVANE_DECLARE(std::int32_t, CDOpenDoor, ());
ORVANE_DECLARE(std::int32_t, CDCloseDoor, ());

namespace korb {

// Bytes per cluster of a volume: FAT32 by its size in KB (a 32-bit number), every other
// file system as the volume itself reports it.
std::int32_t clusterSizeFor(std::string_view fileSystem, std::int32_t sizeKB, std::int32_t reportedBytesPerCluster);

// The name Windows gives a file system the mount table calls `linuxType` (vfat is "FAT32",
// iso9660 "CDFS"); other names are kept.
std::string windowsFileSystemName(std::string_view linuxType);

// A folder of the XDG user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs), e.g. "DOCUMENTS";
// the folder below the home named `fallback` when the file does not set it. Native form.
std::string xdgUserDir(std::string_view name, std::string_view fallback);

} // namespace korb
