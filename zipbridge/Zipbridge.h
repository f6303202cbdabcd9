#pragma once
// Zipbridge: one file list and one command record per process, handed to the compression
// engine to write one zip archive per call.
#include "platform/ExportTable.h"

#include <cstdint>

ORVANE_DECLARE(void, IfcInitDynaZipStruct, (const char* tempFolder, std::int32_t logFlag, std::int32_t level));
ORVANE_DECLARE(void, IfcResetFileList, ());
ORVANE_DECLARE(std::int32_t, IfcAddFileListItem, (const char* path));
ORVANE_DECLARE(void, IfcFreeFileList, ());
ORVANE_DECLARE(std::int32_t, IfcCreateZipFile, (const char* archivePath, std::int32_t spanFlag, const char* password));
ORVANE_DECLARE(std::int32_t, IfcCreateDesignZipFile, (const char* archivePath));
ORVANE_DECLARE(std::int32_t, IfcGetNrFloppiesUsed, ());
