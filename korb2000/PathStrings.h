#pragma once
#include "platform/ExportTable.h"

#include <cstdint>

ORVANE_DECLARE(std::int32_t, AppendBackslash, (char* path));
ORVANE_DECLARE(std::int32_t, InsertBackslash, (char* text));
ORVANE_DECLARE(std::int32_t, RemoveLastBackslash, (char* path));
ORVANE_DECLARE(std::int32_t, RemoveDupBackslashes, (char* path));
ORVANE_DECLARE(std::int32_t, RemoveDupBackslashesEx, (char* path));
ORVANE_DECLARE(void, InsertDriveName, (char* path, const char* drive));
ORVANE_DECLARE(std::int32_t, ChangeFilenameExt, (char* path, const char* extension));
ORVANE_DECLARE(std::int32_t, CreatePath, (const char* folder, const char* name, char* output));
ORVANE_DECLARE(std::int32_t, CreateSystemPath, (const char* name, char* output));
ORVANE_DECLARE(void, ExtractFilename, (const char* path, char* output));
ORVANE_DECLARE(void, ExtractNamePart, (const char* path, char* output));
ORVANE_DECLARE(void, ExtractFilenameExt, (const char* path, char* output));
ORVANE_DECLARE(void, ExtractDirectory, (const char* path, char* output));
ORVANE_DECLARE(std::int32_t, CreateCompactPath, (char* path, std::int32_t largest));
ORVANE_DECLARE(std::int32_t, CreateAbsolutePathFromRelativePath,
               (const char* base, const char* relative, char* output));
ORVANE_DECLARE(std::int32_t, MakeFilenameSafeStr, (char* text));
