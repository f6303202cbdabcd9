#pragma once
// Zipbridge: one file list and one command record per thread, handed to the compression
// engine to write one zip archive per call. Results are the engine's numbers (zipbridge/Engine.h).
#include "platform/ExportTable.h"

#include <cstdint>

// Clears the command record and sets level, log switch and the temporary folder (used only when it fits 352 bytes).
ORVANE_DECLARE(void, IfcInitDynaZipStruct, (const char* tempFolder, std::int32_t logFlag, std::int32_t level));
// Starts an empty file list (the old one is freed) and sets the disk count to 0.
ORVANE_DECLARE(void, IfcResetFileList, ());
// 1 when the path (at most 256 characters, no quote) was added, else 0.
ORVANE_DECLARE(std::int32_t, IfcAddFileListItem, (const char* path));
// IfcAddFileListItem of `path`, whose file is read from `sourcePath` (Windows or native form)
// instead: the archive entry is named by `path` alone. 1 when added, else 0 (also for an empty
// source). IfcResetFileList and IfcFreeFileList drop the sources with the list.
ORVANE_DECLARE(std::int32_t, IfcAddFileListSource, (const char* path, const char* sourcePath));
// Frees the file list.
ORVANE_DECLARE(void, IfcFreeFileList, ());
// The engine's result for an archive of the list (16 for a path or password over 351 bytes); the password is wiped on
// return.
ORVANE_DECLARE(std::int32_t, IfcCreateZipFile, (const char* archivePath, std::int32_t spanFlag, const char* password));
// The engine's result for a design archive of the list: bare names, no password.
ORVANE_DECLARE(std::int32_t, IfcCreateDesignZipFile, (const char* archivePath));
// The design archive of the list written into the open file `fd` from its offset on, positions
// counted from there; its length through `length` (0 when not written). The engine's result;
// on a failure the file ends where it did.
ORVANE_DECLARE(std::int32_t, IfcAppendDesignZip, (std::int32_t fd, std::uint64_t* length));
// The number of disks the last archive took (1 for one file).
ORVANE_DECLARE(std::int32_t, IfcGetNrFloppiesUsed, ());
// The size and CRC-32 of the list's item `index` as the thread's last archive read it: 1 when
// known, else 0 (the archive failed, or an earlier item had the same entry name).
ORVANE_DECLARE(std::int32_t, IfcGetPackedItem, (std::int32_t index, std::uint64_t* size, std::uint32_t* crc));
// The system error (errno) of the write that failed in the thread's last archive call, 0 for none.
ORVANE_DECLARE(std::int32_t, IfcGetLastSystemError, ());
// The calling thread's next archive (after this call) is also deflated while it is written, as a
// later archive at `level` (1-9) deflates it; the thread's archive after that takes those
// blocks when it packs that archive unchanged. The bytes are the same either way. Such an
// archive is a step toward the later one and is not flushed to the disk. 0 asks
// nothing and frees what the thread kept. IfcInitDynaZipStruct drops the request, not what is kept.
ORVANE_DECLARE(void, IfcDeflateAhead, (std::int32_t level));
// The files at `paths` (one a line, as IfcAddFileListSource takes sources) are deflated from now
// on, on threads of their own, as the calling thread's next archive at `level` (1-9) deflates
// them; that archive, the thread's next with one of them among its sources, takes the blocks
// of each one still unchanged. The bytes are the same either way. Level 0 or no paths frees
// what is kept.
ORVANE_DECLARE(void, IfcDeflateSourcesAhead, (const char* paths, std::int32_t level));
// Sets the function asked, from any thread, while an archive is written: nonzero stops it, and
// the archive call returns 9 and leaves no archive. Null asks nothing. It holds for every thread
// until it is set again.
ORVANE_DECLARE(void, IfcSetCancelCallback, (std::int32_t(*callback)() noexcept));
