#pragma once
// Writes one zip archive from a list of files, deflating on a pool of threads. Each file is cut
// into fixed-size blocks; each block is deflated on its own (primed with the 32 KB before it,
// ended with a sync flush) and the blocks are joined in order into one deflate stream, so the
// archive's bytes are the same whatever the number of threads. The headers are those libzip
// writes (version made by 6.3 on Unix, no extra fields below 4 GB); traditional encryption
// writes a data descriptor and takes its check byte from the time, as libzip does, with a
// header derived from the entry instead of a random one.
//
// Each file is opened once, when its first block is due, and every block of it is read from
// that descriptor; its size, mode and time come from the same descriptor. An entry whose file
// changed while it was read (another size or time at its end) fails the archive.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace zipbridge {

class DeflateAhead;
class SourcesAhead;

struct ZipItem {
    std::string nativePath;
    std::string utf8Name;
    bool stored = false;
};

struct ZipJob {
    std::vector<ZipItem> items;
    int level = 6;             // 1-9 for the deflated items
    std::string password;      // empty: no encryption
    unsigned threads = 1;      // 1 deflates on the calling thread
    std::size_t blockSize = 0; // 0: the default
    // Asked before each block and after each is written (from every thread): true stops the archive.
    std::function<bool()> cancelled;
    // When set, the archive's own bytes are deflated as they are written, as an entry of a later
    // archive at ahead->level() would deflate them; writeZip finishes it when the archive is written.
    std::shared_ptr<DeflateAhead> ahead;
    // The blocks deflated ahead for an earlier archive: an item that is that archive, unchanged,
    // takes them instead of deflating its file again.
    std::shared_ptr<DeflateAhead> reuse;
    // Files deflated before the archive began: an item that is one of them, unchanged, takes
    // its blocks. Once the archive begins, no further block is deflated there.
    std::shared_ptr<SourcesAhead> sources;
    // False for an archive that is only a step toward another file and is deleted after it:
    // it is then not flushed to the disk before it is renamed into place.
    bool durable = true;
};

enum class ZipOutcome { Ok, CannotOpen, ReadFailed, WriteFailed, CannotCreate, Cancelled, NoMemory };

constexpr std::size_t DefaultBlockSize = std::size_t(1) << 20;

// An item as it was read: its size and the CRC-32 of its bytes.
struct PackedItem {
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
};

struct ZipReport {
    static constexpr std::size_t NoItem = static_cast<std::size_t>(-1);
    std::size_t failedItem = NoItem; // the item that could not be opened or read
    int systemError = 0;             // errno of the archive write that failed, 0 for none
    std::vector<PackedItem> packed;  // by item, when the archive was written
};

// Writes the archive through a temporary file beside `archive`, which replaces it only when
// everything went well.
ZipOutcome writeZip(const std::string& archive, const ZipJob& job, ZipReport* report = nullptr);

// Writes the archive into an open file (not opened to append) from its offset on, positions counted from there (as
// in a program that carries an archive after its own bytes); its length through `length`. On
// a failure the file is cut back to where the archive began. Nothing is deflated ahead.
ZipOutcome appendZip(int fd, const ZipJob& job, std::uint64_t& length, ZipReport* report = nullptr);

// Deflates an archive's bytes on threads of its own while the archive is written, block by
// block exactly as a later archive packs that file, so the later archive's bytes are the same
// whether it takes the blocks from here or deflates them itself. A block is deflated once no
// later write can change it (the header of the entry being written is filled in at its end).
// At most `keepLimit` bytes of deflated blocks are kept; the later archive deflates the rest.
class DeflateAhead {
public:
    DeflateAhead(int level, unsigned threads, std::size_t blockSize = 0, std::size_t keepLimit = DefaultKeepLimit);
    ~DeflateAhead();
    DeflateAhead(const DeflateAhead&) = delete;
    DeflateAhead& operator=(const DeflateAhead&) = delete;

    static constexpr std::size_t DefaultKeepLimit = std::size_t(512) << 20;

private:
    friend struct DeflateAheadAccess; // the writer's side, in ZipWriter.cpp
    struct State;
    std::unique_ptr<State> m_state;
};

// Deflates files before their archive is written (while the caller still checks them), on
// threads of its own, block by block exactly as an archive at `level` deflates an item, so the
// archive's bytes are the same whether it takes the blocks from here or deflates them itself.
// The files are taken in the order listed, each path turned into a native one by `resolve`;
// at most `keepLimit` bytes of deflated blocks are kept.
class SourcesAhead {
public:
    using Resolve = std::function<std::string(const std::string&)>;
    SourcesAhead(std::vector<std::string> paths, Resolve resolve, int level, unsigned threads,
                 std::size_t blockSize = 0, std::size_t keepLimit = DefaultKeepLimit);
    ~SourcesAhead();
    SourcesAhead(const SourcesAhead&) = delete;
    SourcesAhead& operator=(const SourcesAhead&) = delete;

    // Whether `path` is one of the listed paths, as given.
    bool lists(const std::string& path) const { return m_listed.count(path) != 0; }
    // Waits until no further block will be deflated here (every file is done, or enough is kept).
    void waitUntilIdle();

    static constexpr std::size_t DefaultKeepLimit = std::size_t(256) << 20;

private:
    friend struct SourcesAheadAccess; // the writer's side, in ZipWriter.cpp
    struct State;
    std::unordered_set<std::string> m_listed;
    std::unique_ptr<State> m_state;
};

} // namespace zipbridge
