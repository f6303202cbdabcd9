#pragma once
// Our compression engine: reads one command record and writes one standard zip archive,
// deflated on a pool of threads (zipbridge/ZipWriter.h). Its results are the numbers of the classic zip tool:
//   0 written, 4 out of memory, 5 internal failure, 9 cancelled, 10 the temporary folder cannot be used,
//   11 a listed file failed while it was read, 12 nothing to pack (no archive written),
//   14 the archive could not be written, 15 the archive cannot be created,
//   16 a bad command record, 18 a listed file cannot be opened for reading.
// Nothing is written on any failure; an archive already at the path stays as it was.
//
// What the engine reads of the record:
//   item list   paths separated by blanks; a path in double quotes may hold blanks. Where the
//               calling thread's file list gave an item a source (Bridge.h), the file is read
//               from that path and the item only names the entry
//   level       0 stores every file, 1-9 deflate at that level (outside 0-9: the nearest)
//   stored-extension list (when its switch is 1): files ending in one of the colon-separated
//               extensions, compared without regard to case, are stored
//   password    (when its switch is 1 and the text is not empty) traditional PKWARE encryption
//   option A    1: entries get bare file names, 0: names with folders (zipbridge/EntryNames.h)
//   temporary folder (when its switch is 1) the archive is built there, then moved into place
// Option B (no folder entries) is what the engine always does; option C (hidden and system
// files) changes nothing on Linux; the log switch writes no log; disk spanning is not done:
// the archive is always one file. The message callback is not called.

#include "CommandRecord.h"
#include "ZipWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zipbridge {

enum EngineResult : std::int32_t {
    EngineOk = 0,
    EngineNoMemory = 4,
    EngineCancelled = 9,
    EngineInternalError = 5,
    EngineTempFolderError = 10,
    EngineReadError = 11,
    EngineNothingToDo = 12,
    EngineWriteError = 14,
    EngineCannotCreate = 15,
    EngineBadParameters = 16,
    EngineCannotOpenFile = 18,
};

std::int32_t dzip(ZipCommandRecord* record) noexcept;
// dzip, writing the archive into the open file `fd` from its offset on instead of to the record's
// archive path (the temporary folder is not used); its length through `length`. On a failure the
// file ends where it did.
std::int32_t appendArchive(int fd, ZipCommandRecord* record, std::uint64_t& length) noexcept;

// Stops the archive the calling thread writes: the engine returns 9 and writes nothing. The
// request holds until resetEngineCancel, which each new command record does.
void cancelEngine() noexcept;
void resetEngineCancel() noexcept;
// The caller's question, asked from the engine's threads while any archive is written: nonzero
// stops it as cancelEngine does. Null asks nothing. Holds until it is set again.
using CancelCallback = std::int32_t (*)() noexcept;
void setCancelCallback(CancelCallback callback) noexcept;

// What the calling thread's last archive call left: the errno of the archive write that failed
// (0 when none did), and each list item's size and CRC-32 as read (false for an item that was
// not read: the archive failed, or an earlier item had its name). Each archive starts afresh.
void resetEngineReport() noexcept;
int lastSystemError() noexcept;
bool packedItem(std::size_t index, PackedItem& item) noexcept;

// The calling thread's next archive is also deflated, on threads of its own while it is
// written, as an entry of a later archive at `level` (1-9) is; the thread's archive after it
// takes those blocks for an item that is that archive, unchanged. Only a written archive is
// kept, until the thread's next archive call ends. The archive is not flushed to the disk: it
// is only a step toward the later one. 0 asks nothing and drops what is kept.
void deflateAhead(int level) noexcept;
// Forgets the request, keeping what was deflated ahead.
void dropDeflateAheadRequest() noexcept;

// The files at `paths` (sources as the calling thread's file list gives them) are deflated on
// threads of their own from now on, as the thread's next archive at `level` (1-9) deflates
// them; the thread's next archive with one of them among its sources takes those blocks for
// each one still unchanged, and ends the deflating. Level 0 or no paths drops what is kept.
void deflateSourcesAhead(std::vector<std::string> paths, int level) noexcept;

// Threads and block size of the next archives; 0 takes the defaults (platform.ini, 1 MB).
void setEngineTuning(unsigned threads, std::size_t blockSize) noexcept;

} // namespace zipbridge
