#pragma once
// Path strings: Windows paths taken apart, joined and tidied as text, without touching the disk
// (except CreateAbsolutePathFromRelativePath). In-place functions work within a 300-byte path buffer.
#include "platform/ExportTable.h"

#include <cstdint>

// Appends a backslash in place unless the path ends in one (300-byte buffer); returns 0.
ORVANE_DECLARE(std::int32_t, AppendBackslash, (char* path));
// Puts a backslash in front in place (300-byte buffer); the new length plus 1, or 0 when nothing was done.
ORVANE_DECLARE(std::int32_t, InsertBackslash, (char* text));
// Removes one trailing backslash in place; returns 0.
ORVANE_DECLARE(std::int32_t, RemoveLastBackslash, (char* path));
// Reduces each run of backslashes to one, in place; returns 0.
ORVANE_DECLARE(std::int32_t, RemoveDupBackslashes, (char* path));
// As RemoveDupBackslashes, but a leading network pair stays; returns 0.
ORVANE_DECLARE(std::int32_t, RemoveDupBackslashesEx, (char* path));
// Puts the drive in front of a path without one, in place (300-byte buffer).
ORVANE_DECLARE(void, InsertDriveName, (char* path, const char* drive));
// Replaces the extension after the last dot in place (300-byte buffer); returns 0.
ORVANE_DECLARE(std::int32_t, ChangeFilenameExt, (char* path, const char* extension));
// Writes folder and name joined with one backslash into output (300 bytes); returns 0.
ORVANE_DECLARE(std::int32_t, CreatePath, (const char* folder, const char* name, char* output));
// Writes "c:\windows\system32\" and the name into output (300 bytes); returns 0.
ORVANE_DECLARE(std::int32_t, CreateSystemPath, (const char* name, char* output));
// Writes the part after the last backslash into output (300 bytes; empty without a backslash).
ORVANE_DECLARE(void, ExtractFilename, (const char* path, char* output));
// Writes the file name without its extension into output (300 bytes).
ORVANE_DECLARE(void, ExtractNamePart, (const char* path, char* output));
// Writes the extension after the last dot into output (300 bytes; empty without one).
ORVANE_DECLARE(void, ExtractFilenameExt, (const char* path, char* output));
// Writes the part before the last backslash into output (300 bytes).
ORVANE_DECLARE(void, ExtractDirectory, (const char* path, char* output));
// Shortens the path in place to at most `largest` characters with "..."; the new length plus 1, 0 or `largest` when
// unchanged.
ORVANE_DECLARE(std::int32_t, CreateCompactPath, (char* path, std::int32_t largest));
// -1 and the resolved path in output (255 bytes); 0 when it cannot be resolved or does not fit. Makes base the current
// folder.
ORVANE_DECLARE(std::int32_t, CreateAbsolutePathFromRelativePath,
               (const char* base, const char* relative, char* output));
// Keeps letters, digits, blank, "-", "." and a few Swedish letters, in place (up to 255); the new length plus 1, else
// 0.
ORVANE_DECLARE(std::int32_t, MakeFilenameSafeStr, (char* text));
