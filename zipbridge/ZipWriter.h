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
#include <string>
#include <vector>

namespace zipbridge {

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

} // namespace zipbridge
