#pragma once
#include "platform/ExportTable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Existence, attributes, times.
ORVANE_DECLARE(std::int32_t, FileExists, (const char* path));
ORVANE_DECLARE(std::int32_t, ForceDeleteFile, (const char* path));
ORVANE_DECLARE(std::int32_t, RemoveWriteProtAttribute, (const char* path));
ORVANE_DECLARE(std::int32_t, SetWriteProtAttribute, (const char* path));
ORVANE_DECLARE(std::int32_t, SetFileDateTime,
               (const char* path, std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                std::int32_t minute, std::int32_t second));
ORVANE_DECLARE(std::int32_t, SetFileDateTime_Creation,
               (const char* path, std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                std::int32_t minute, std::int32_t second));
ORVANE_DECLARE(std::int32_t, SetFileDateTime_Now, (const char* path));
ORVANE_DECLARE(std::uint32_t, FileSpace, (std::uint32_t size, std::uint32_t clusterSize));

// Renaming, copying, deleting.
ORVANE_DECLARE(std::int32_t, ChangeFileExt, (const char* path, const char* extension));
ORVANE_DECLARE(std::int32_t, MakeFileBackup, (const char* path, const char* extension));
ORVANE_DECLARE(std::int32_t, AppendFile, (const char* target, const char* source));
ORVANE_DECLARE(std::int32_t, MultiFileCopy, (const char* wildcard, const char* targetFolder));
ORVANE_DECLARE(std::int32_t, MultiFileMove, (const char* wildcard, const char* targetFolder));
ORVANE_DECLARE(std::int32_t, MultiFileDelete, (const char* wildcard));

// Version resource of a program file.
ORVANE_DECLARE(std::int32_t, GetFileVersionNumber, (const char* path, std::int32_t* high, std::int32_t* low));
ORVANE_DECLARE(std::int32_t, GetFileVersionData,
               (const char* path, char* companyName, char* productName, char* productVersion, char* fileDescription,
                char* fileVersion, char* internalName, char* legalCopyright, char* comments));
ORVANE_DECLARE(std::int32_t, FileContainsVersionData, (const char* path));
ORVANE_DECLARE(std::int32_t, FileSupportsRegSvr32Registration, (const char* path));

// Associations.
ORVANE_DECLARE(std::int32_t, GetAssociatedApp, (const char* extension, char* output));
ORVANE_DECLARE(std::int32_t, GetFilenameExtDescription, (const char* extension, char* output));

// Reading and searching.
ORVANE_DECLARE(std::int32_t, ReadFileDataBytes,
               (const char* path, std::int32_t position, std::int32_t count, char* output));
ORVANE_DECLARE(std::int32_t, FindTextInFile, (const char* path, const char* pattern, std::int32_t exactCase));
ORVANE_DECLARE(std::int32_t, CountTextInFile, (const char* path, const char* pattern, std::int32_t exactCase));

// Recent documents.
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
