#pragma once
// File operations by Windows path: existence, read-only attribute, times, version resources, associations,
// reading, searching, copying, moving and deleting by wildcard, and the recent documents. Yes/no results are -1/0.
#include "platform/ExportTable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Existence, attributes, times.
// -1 when the path names a file that opens for reading (not a folder), else 0.
ORVANE_DECLARE(std::int32_t, FileExists, (const char* path));
// -1 when the file was deleted, its read-only attribute cleared first; else 0.
ORVANE_DECLARE(std::int32_t, ForceDeleteFile, (const char* path));
// Clears the read-only attribute; -1, or 0 for a missing path.
ORVANE_DECLARE(std::int32_t, RemoveWriteProtAttribute, (const char* path));
// Sets the read-only attribute; -1, or 0 for a missing path.
ORVANE_DECLARE(std::int32_t, SetWriteProtAttribute, (const char* path));
// -1 when the file's last-write time was set to the local date and time; 0 for a bad date or a file not writable.
ORVANE_DECLARE(std::int32_t, SetFileDateTime,
               (const char* path, std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                std::int32_t minute, std::int32_t second));
// Records the creation time where the file system keeps it; -1, or 0 for a bad date or a file not writable.
ORVANE_DECLARE(std::int32_t, SetFileDateTime_Creation,
               (const char* path, std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                std::int32_t minute, std::int32_t second));
// -1 when the file's last-write time was set to now; 0 for a file not writable.
ORVANE_DECLARE(std::int32_t, SetFileDateTime_Now, (const char* path));
// The bytes a file of size takes: clusterSize * (size / clusterSize + 1); 0 for a cluster size of 0.
ORVANE_DECLARE(std::uint32_t, FileSpace, (std::uint32_t size, std::uint32_t clusterSize));

// Renaming, copying, deleting.
// -1 when the file was renamed to the new extension (replacing a writable file of that name), else 0.
ORVANE_DECLARE(std::int32_t, ChangeFileExt, (const char* path, const char* extension));
// -1 when the file was copied beside itself under the new extension (replacing a writable one), else 0.
ORVANE_DECLARE(std::int32_t, MakeFileBackup, (const char* path, const char* extension));
// -1 when source was appended to the end of target (two different existing files), else 0.
ORVANE_DECLARE(std::int32_t, AppendFile, (const char* target, const char* source));
// -1 when every file matching the wildcard was copied into the folder; 0 when none match or at a failure.
ORVANE_DECLARE(std::int32_t, MultiFileCopy, (const char* wildcard, const char* targetFolder));
// -1 when every file matching the wildcard was moved into the folder; 0 when none match or at a failure.
ORVANE_DECLARE(std::int32_t, MultiFileMove, (const char* wildcard, const char* targetFolder));
// -1 when every file matching the wildcard was deleted; 0 when none match or at a failure.
ORVANE_DECLARE(std::int32_t, MultiFileDelete, (const char* wildcard));

// Version resource of a program file.
// -1 and the file version in high (major, minor) and low (build, revision); 0 (both 0) without one.
ORVANE_DECLARE(std::int32_t, GetFileVersionNumber, (const char* path, std::int32_t* high, std::int32_t* low));
// -1 and the eight version texts in the non-null outputs (301 bytes each; "-" for a longer text); else 0.
ORVANE_DECLARE(std::int32_t, GetFileVersionData,
               (const char* path, char* companyName, char* productName, char* productVersion, char* fileDescription,
                char* fileVersion, char* internalName, char* legalCopyright, char* comments));
// -1 when the file has a version resource with a translation, else 0.
ORVANE_DECLARE(std::int32_t, FileContainsVersionData, (const char* path));
// -1 when the version resource holds "OLESelfRegister", else 0.
ORVANE_DECLARE(std::int32_t, FileSupportsRegSvr32Registration, (const char* path));

// Associations.
// -1 and the open command of the extension's file class in output (850 bytes); else 0.
ORVANE_DECLARE(std::int32_t, GetAssociatedApp, (const char* extension, char* output));
// -1 and the description of the extension's file class in output (850 bytes); else 0.
ORVANE_DECLARE(std::int32_t, GetFilenameExtDescription, (const char* extension, char* output));

// Reading and searching.
// -1 and count (1-2048) bytes from position (from 1) in output (count bytes, a zero after a short read); else 0.
ORVANE_DECLARE(std::int32_t, ReadFileDataBytes,
               (const char* path, std::int32_t position, std::int32_t count, char* output));
// The offset of the first occurrence, 0 also when none; -1 bad arguments, -2 cannot open, -3 read error.
ORVANE_DECLARE(std::int32_t, FindTextInFile, (const char* path, const char* pattern, std::int32_t exactCase));
// The number of occurrences; -1 bad arguments (a pattern of 1-256 bytes), -2 cannot open, -3 read error.
ORVANE_DECLARE(std::int32_t, CountTextInFile, (const char* path, const char* pattern, std::int32_t exactCase));

// Recent documents.
// Puts an existing file first in the recent documents (20 kept).
ORVANE_DECLARE(void, AddFileToRecentDocsInWindows, (const char* path));

namespace korb {

// The read-only attribute of a native path: no write permission for anyone, as Windows
// programs under Linux usually see it. False for a missing path.
bool isReadOnly(const std::string& nativePath);
// Sets or clears the read-only attribute; false when the path cannot be changed.
bool setReadOnly(const std::string& nativePath, bool readOnly);

// Windows wildcard match of a file name ("*" and "?"), without regard to case; "*.*"
// matches every name, with or without a dot.
bool wildcardMatch(std::string_view pattern, std::string_view name);

// The list the recent-documents export keeps: Windows paths, most recent first.
std::vector<std::string> recentDocuments();

} // namespace korb
