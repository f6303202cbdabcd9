#pragma once
// Folders, special folders and drives by Windows path: creating and removing folders, the Windows and user
// folders, disk space, drive types and volumes. Yes/no results are -1/0.
#include "platform/ExportTable.h"

#include <cstdint>
#include <string>
#include <string_view>

// Folders.
// -1 when the path is a folder that can be entered, else 0.
ORVANE_DECLARE(std::int32_t, DirExists, (const char* path));
// Creates every missing level of a path of 4-255 bytes; -1 once all were tried, 0 for another length.
ORVANE_DECLARE(std::int32_t, DirCreate, (const char* path));
// 0 when the folder, emptied of its files, was removed; -1 whenever it stays (for a subfolder too).
ORVANE_DECLARE(std::int32_t, ForceRemoveDir, (const char* path));
// Deletes below folder the files (mode 1), folders (2) or both (3) whose names hold filter (any case, under 512 bytes);
// -1 when done, 0 for a missing folder or a bad mode.
ORVANE_DECLARE(std::int32_t, DelTree, (const char* folder, const char* filter, std::int32_t mode));
// -1 when the folder was opened in the file manager, else 0.
ORVANE_DECLARE(std::int32_t, ExploreFolder, (const char* path));

// Windows and special folders.
// Writes the Windows folder into output (200 bytes); its length, or the size needed (nothing written).
ORVANE_DECLARE(std::int32_t, GetWindowsDir, (char* output));
// Writes the system folder into output (200 bytes); its length, or the size needed (nothing written).
ORVANE_DECLARE(std::int32_t, GetSystemDir, (char* output));
// -1 and the program files folder in output (260 bytes); 0 (empty) when it does not fit.
ORVANE_DECLARE(std::int32_t, GetProgramFilesDir, (char* output));
// -1 and the common files folder in output (260 bytes); 0 (empty) when it does not fit.
ORVANE_DECLARE(std::int32_t, GetCommonFilesDir, (char* output));
// -1 and the fonts folder in output (260 bytes); 0 (empty) when it does not fit.
ORVANE_DECLARE(std::int32_t, GetFontDir, (char* output));
// Writes the user's documents folder into output (260 bytes); its length plus 1, 0 before NT 6 or without one.
ORVANE_DECLARE(std::int32_t, GetMyDocumentsDir, (char* output));
// Writes the user's pictures folder into output (260 bytes); its length plus 1, 0 before NT 6 or without one.
ORVANE_DECLARE(std::int32_t, GetMyPicturesDir, (char* output));
// Writes the user's desktop folder into output (260 bytes); its length plus 1, 0 before NT 6 or without one.
ORVANE_DECLARE(std::int32_t, GetDesktopDir, (char* output));
// Writes the user's app data folder into output (260 bytes); its length plus 1, 0 before NT 6 or without one.
ORVANE_DECLARE(std::int32_t, GetSysAppDataDirectory, (char* output));
// Writes the user's local app data folder into output (260 bytes); its length plus 1, 0 before NT 6 or without one.
ORVANE_DECLARE(std::int32_t, GetSysLocalAppDataDirectory, (char* output));
// Writes the user's templates folder into output (260 bytes); its length plus 1, 0 before NT 6 or without one.
ORVANE_DECLARE(std::int32_t, GetSysTemplatesDirectory, (char* output));
// Writes the all-users app data folder into output (260 bytes); its length plus 1, 0 when unknown, -1 on Windows 95.
ORVANE_DECLARE(std::int32_t, GetSysAppDataAllUsersDirectory, (char* output));
// Writes the shared documents folder into output (260 bytes; empty when it does not fit); returns 0.
ORVANE_DECLARE(std::int32_t, GetSharedDocumentsDir, (char* output));
// Writes the public folder (before NT 6 the shared documents) into output (260 bytes); returns 0.
ORVANE_DECLARE(std::int32_t, GetPublicDir, (char* output));
// Writes the temporary folder, no trailing backslash, into output (255 bytes; empty when too long); returns 0.
ORVANE_DECLARE(std::int32_t, GetTemporaryDir, (char* output));
// Writes the home folder, drive and path, into output (260 bytes; empty when unknown); 0, -1 (empty) on Windows 95.
ORVANE_DECLARE(std::int32_t, GetHomePath, (char* output));
// Writes the Dropbox folder of the home or documents into output (260 bytes; empty when none); 0, -1 on Windows 95.
ORVANE_DECLARE(std::int32_t, GetDropboxFolder, (char* output));
// Writes the OneDrive folder of the home into output (260 bytes; empty when none); 0, -1 on Windows 95.
ORVANE_DECLARE(std::int32_t, GetOneDriveFolder, (char* output));

// Drives and volumes.
// The volume's total bytes; 0 when it cannot be read.
ORVANE_DECLARE(std::uint64_t, DiskSize, (const char* root));
// The volume's total in KB; 0 when it cannot be read.
ORVANE_DECLARE(std::uint64_t, DiskSizeKB, (const char* root));
// The volume's total in MB; 0 when it cannot be read.
ORVANE_DECLARE(std::uint64_t, DiskSizeMB, (const char* root));
// The volume's free bytes; 0 when it cannot be read.
ORVANE_DECLARE(std::uint64_t, DiskFree, (const char* root));
// The volume's free space in KB; 0 when it cannot be read.
ORVANE_DECLARE(std::uint64_t, DiskFreeKB, (const char* root));
// The volume's free space in MB; 0 when it cannot be read.
ORVANE_DECLARE(std::uint64_t, DiskFreeMB, (const char* root));
// The volume's bytes per cluster (FAT32 by its size); 0 when it cannot be read.
ORVANE_DECLARE(std::int32_t, ClusterSize, (const char* root));
// The drive type: 0 unknown, 1 no such root, 2 removable, 3 fixed, 4 network, 5 CD-ROM, 6 RAM disk.
ORVANE_DECLARE(std::int32_t, DriveType, (const char* root));
// -1 for a removable drive, else 0.
ORVANE_DECLARE(std::int32_t, IsFloppyDrive, (const char* root));
// -1 for a fixed drive, else 0.
ORVANE_DECLARE(std::int32_t, IsHarddiskDrive, (const char* root));
// -1 for a network drive, else 0.
ORVANE_DECLARE(std::int32_t, IsNetworkDrive, (const char* root));
// -1 for a CD-ROM drive, else 0.
ORVANE_DECLARE(std::int32_t, IsCdRomDrive, (const char* root));
// Writes the root of the first CD-ROM drive ("E:\") into output (4 bytes; empty when none).
ORVANE_DECLARE(void, GetFirstCdRomDrive, (char* output));
// -1 and the volume's file system ("FAT32", "NTFS") in output (128 bytes); else 0, output empty.
ORVANE_DECLARE(std::int32_t, GetFileSystem, (const char* root, char* output));
// -1 and the volume's label in output (128 bytes); else 0, output empty.
ORVANE_DECLARE(std::int32_t, GetVolumeName, (const char* root, char* output));
// Always 0: volume labels are the machine's configuration (platform.ini), not changed from here.
ORVANE_DECLARE(std::int32_t, SetVolumeName, (const char* root, const char* label));
// The volume's 32-bit serial number; 0 when it cannot be read.
ORVANE_DECLARE(std::int32_t, VolumeSerialNumber, (const char* root));
// -1 when the first CD-ROM drive's door was opened, where platform.ini allows it; else 0.
ORVANE_DECLARE(std::int32_t, CDOpenDoor, ());
// -1 when the first CD-ROM drive's door was closed, where platform.ini allows it; else 0.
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
