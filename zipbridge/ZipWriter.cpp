#include "ZipWriter.h"

#include "platform/FileIo.h"
#include "platform/PathCache.h"

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace zipbridge {

namespace {

constexpr std::size_t DeflateWindow = 32768;
constexpr std::uint32_t Max32 = 0xFFFFFFFFu;
// A file this large may deflate past 4 GB: its local header carries the zip64 sizes.
constexpr std::uint64_t Zip64Threshold = 0xF0000000u;
constexpr std::uint16_t MadeBy = 0x033F; // Unix, 6.3
constexpr std::uint16_t FlagEncrypted = 0x0001;
constexpr std::uint16_t FlagDataDescriptor = 0x0008;
constexpr std::uint16_t FlagUtf8 = 0x0800;

// Filled when the item's file is opened.
struct EntryInfo {
    std::uint64_t size = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    std::uint32_t mode = 0;
    struct timespec mtime {};
    std::size_t blocks = 1;
};

constexpr std::size_t NoSource = static_cast<std::size_t>(-1);

struct Job {
    std::size_t item;
    int fd; // the item's file, open until its entry is written; -1 when it could not be opened
    std::uint64_t offset;
    std::size_t length;
    bool last;
    bool ahead;                    // deflated ahead, with the archive the item is (ZipJob::reuse)
    std::size_t source = NoSource; // the file of ZipJob::sources the item is
};

// Bytes that are written over before they are read: no zero fill, and the storage is reused
// from piece to piece, so a block's buffers are not mapped and faulted in anew each time.
class Buffer {
public:
    unsigned char* data() { return m_data.get(); }
    std::size_t size() const { return m_size; }
    // Room for n bytes; what the buffer held is not kept when it has to grow.
    void setSize(std::size_t n)
    {
        if (n > m_capacity) {
            m_data.reset(new unsigned char[n]);
            m_capacity = n;
        }
        m_size = n;
    }
    void shrink(std::size_t n) { m_size = std::min(n, m_size); }
    std::size_t capacity() const { return m_capacity; }

private:
    std::unique_ptr<unsigned char[]> m_data;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};

struct Piece {
    Buffer data;
    std::uint32_t crc = 0;
    std::size_t length = 0;
    ZipOutcome error = ZipOutcome::Ok;
    // An entry of one block is encrypted where it is deflated: its 12 header bytes come here.
    bool encrypted = false;
    unsigned char header[12] = {};
};

struct Written {
    std::uint64_t offset = 0;
    std::uint64_t compressed = 0;
    std::uint32_t crc = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint16_t needed = 0;
};

void dosTimeOf(time_t t, std::uint16_t& time, std::uint16_t& date)
{
    struct tm tm {};
    if (!::localtime_r(&t, &tm)) tm.tm_year = 80, tm.tm_mday = 1;
    if (tm.tm_year < 80) tm.tm_year = 80;
    date = static_cast<std::uint16_t>(((tm.tm_year - 80) << 9) + ((tm.tm_mon + 1) << 5) + tm.tm_mday);
    time = static_cast<std::uint16_t>((tm.tm_hour << 11) + (tm.tm_min << 5) + (tm.tm_sec >> 1));
}

bool isAscii(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool readAt(int fd, unsigned char* buffer, std::size_t size, std::uint64_t offset)
{
    while (size > 0) {
        ssize_t n = ::pread(fd, buffer, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

// Traditional PKWARE encryption.
class Cipher {
public:
    explicit Cipher(const std::string& password)
    {
        for (char c : password)
            update(static_cast<unsigned char>(c));
    }
    void encrypt(unsigned char* data, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) {
            const unsigned temp = (m_keys[2] & 0xFFFFu) | 2u;
            const unsigned char plain = data[i];
            data[i] = static_cast<unsigned char>(plain ^ ((temp * (temp ^ 1u)) >> 8));
            update(plain);
        }
    }

private:
    static std::uint32_t crcByte(std::uint32_t crc, unsigned char b)
    {
        return static_cast<std::uint32_t>(get_crc_table()[(crc ^ b) & 0xFFu]) ^ (crc >> 8);
    }
    void update(unsigned char c)
    {
        m_keys[0] = crcByte(m_keys[0], c);
        m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFFu)) * 134775813u + 1u;
        m_keys[2] = crcByte(m_keys[2], static_cast<unsigned char>(m_keys[1] >> 24));
    }
    std::uint32_t m_keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t hashText(const std::string& s, std::uint64_t h)
{
    for (char c : s)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return h;
}

// The 12 bytes before the data: 11 taken from the entry (the same archive twice gives the same
// bytes) and the check byte, the high byte of the time, since a data descriptor follows.
void encryptionHeader(unsigned char (&header)[12], const std::string& password, const ZipItem& item,
                      const EntryInfo& info, std::size_t index)
{
    std::uint64_t h = hashText(item.utf8Name, hashText(password, 0xCBF29CE484222325ull));
    h = mix(h ^ info.size) ^ mix((std::uint64_t(info.dosDate) << 16 | info.dosTime) + index);
    for (int i = 0; i < 11; ++i) {
        if (i % 8 == 0) h = mix(h);
        header[i] = static_cast<unsigned char>(h >> (8 * (i % 8)));
    }
    header[11] = static_cast<unsigned char>(info.dosTime >> 8);
}

// One worker's deflate stream and read buffer, set up once and reset for every block: a
// reset stream deflates exactly as a new one would.
class Deflater {
public:
    explicit Deflater(int level) : m_level(level) {}
    ~Deflater()
    {
        if (m_ready) deflateEnd(&m_z);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    z_stream* stream()
    {
        if (!m_ready) {
            if (deflateInit2(&m_z, m_level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return nullptr;
            m_ready = true;
        } else if (deflateReset(&m_z) != Z_OK) {
            return nullptr;
        }
        return &m_z;
    }
    Buffer input;

private:
    int m_level;
    z_stream m_z{};
    bool m_ready = false;
};

// Reads one block of the file and takes its CRC; a deflated block is deflated on its own,
// primed with the 32 KB before it, and ends the stream when it is the file's last.
void readBlock(int fd, std::uint64_t offset, std::size_t length, bool last, bool stored, Deflater& deflater,
               Piece& piece)
{
    piece.error = ZipOutcome::Ok;
    piece.encrypted = false;
    piece.length = length;
    if (fd < 0) {
        piece.error = ZipOutcome::CannotOpen;
        return;
    }
    if (stored) {
        piece.data.setSize(length);
        if (!readAt(fd, piece.data.data(), length, offset)) {
            piece.error = ZipOutcome::ReadFailed;
            return;
        }
        piece.crc = static_cast<std::uint32_t>(crc32_z(0, piece.data.data(), length));
        return;
    }
    const std::size_t dictionary = static_cast<std::size_t>(std::min<std::uint64_t>(DeflateWindow, offset));
    Buffer& input = deflater.input;
    input.setSize(dictionary + length);
    if (!readAt(fd, input.data(), input.size(), offset - dictionary)) {
        piece.error = ZipOutcome::ReadFailed;
        return;
    }
    unsigned char* data = input.data() + dictionary;
    piece.crc = static_cast<std::uint32_t>(crc32_z(0, data, length));
    z_stream* z = deflater.stream();
    if (!z) {
        piece.error = ZipOutcome::NoMemory;
        return;
    }
    if (dictionary) deflateSetDictionary(z, input.data(), static_cast<uInt>(dictionary));
    piece.data.setSize(deflateBound(z, length) + 16);
    z->next_in = data;
    z->avail_in = static_cast<uInt>(length);
    z->next_out = piece.data.data();
    z->avail_out = static_cast<uInt>(piece.data.size());
    const int result = deflate(z, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool done = last ? result == Z_STREAM_END : result == Z_OK && z->avail_in == 0;
    piece.data.shrink(piece.data.size() - z->avail_out);
    if (!done) piece.error = ZipOutcome::NoMemory;
}

// One block of an entry; the block of an entry that has only one is also encrypted here.
void makePiece(const ZipJob& zip, const std::vector<EntryInfo>& infos, const Job& job, Deflater& deflater, Piece& piece)
{
    const ZipItem& item = zip.items[job.item];
    readBlock(job.fd, job.offset, job.length, job.last, item.stored, deflater, piece);
    if (piece.error != ZipOutcome::Ok) return;
    const EntryInfo& info = infos[job.item];
    if (!zip.password.empty() && info.blocks == 1) {
        Cipher cipher(zip.password);
        encryptionHeader(piece.header, zip.password, item, info, job.item);
        cipher.encrypt(piece.header, sizeof piece.header);
        cipher.encrypt(piece.data.data(), piece.data.size());
        piece.encrypted = true;
    }
}

// The blocks a file of `size` bytes is cut into; an empty file has one.
std::size_t blocksOf(std::uint64_t size, std::size_t blockSize)
{
    return std::max<std::size_t>(1, static_cast<std::size_t>((size + blockSize - 1) / blockSize));
}

// Whether a file looked at again is the one looked at before: same file, size and time.
bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// A block deflated ahead of its archive; null when it could not be (the archive deflates it then).
std::unique_ptr<Piece> deflatedAhead(int fd, std::uint64_t offset, std::size_t length, bool last, Deflater& deflater)
{
    try {
        auto piece = std::make_unique<Piece>();
        readBlock(fd, offset, length, last, false, deflater, *piece);
        if (piece->error == ZipOutcome::Ok) return piece;
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

// Tells a pool's workers to stop once the block in hand is done, and waits for them.
void stopWorkers(std::mutex& mutex, bool& stop, std::condition_variable& cv, std::vector<std::thread>& workers)
{
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    cv.notify_all();
    for (std::thread& t : workers)
        t.join();
}

} // namespace

struct DeflateAhead::State {
    State(int level_, unsigned threads_, std::size_t blockSize_, std::size_t keepLimit_)
        : level(level_), threads(threads_), blockSize(blockSize_), keepLimit(keepLimit_)
    {
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    const int level;
    const unsigned threads;
    const std::size_t blockSize;
    const std::size_t keepLimit;

    std::mutex mutex;
    std::condition_variable cv;     // for the workers: bytes became final, or the end came
    std::condition_variable doneCv; // for a taker: a block was deflated, or no further one will be
    orvane::platform::UniqueFd fd;
    std::uint64_t finalBytes = 0;
    bool ended = false;
    bool written = false; // the archive was written: `file` says what it is
    struct stat file {};
    bool stop = false;
    bool capped = false; // enough is kept: no further block is deflated here
    std::size_t next = 0;
    std::size_t kept = 0; // bytes of the blocks claimed and not yet taken
    std::vector<std::unique_ptr<Piece>> pieces;
    std::vector<bool> ready;
    std::vector<std::thread> workers;

    void start(int writing)
    {
        std::lock_guard lock(mutex);
        // The writer's descriptor writes only: the file is opened again to be read. Without
        // /proc nothing is deflated here, and the later archive deflates it all.
        const std::string path = "/proc/self/fd/" + std::to_string(writing);
        fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd) return;
        try {
            for (unsigned i = 0; i < threads; ++i)
                workers.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // Fewer threads, or none: the later archive deflates what is not done here.
        }
    }
    void advance(std::uint64_t bytes)
    {
        {
            std::lock_guard lock(mutex);
            if (bytes <= finalBytes) return;
            finalBytes = bytes;
        }
        // One worker is woken; each one that claims a block wakes the next.
        cv.notify_one();
    }
    void finish(bool ok)
    {
        {
            std::lock_guard lock(mutex);
            ended = true;
            written = ok && fd && ::fstat(fd.get(), &file) == 0;
            if (!written) stop = true;
        }
        cv.notify_all();
        doneCv.notify_all();
    }
    // Whether a later archive's item opened as `st`, deflated at `level` in blocks of `size`,
    // is the archive as it was written and may take its blocks from here.
    bool fits(int itemLevel, std::size_t size, const struct stat& st)
    {
        std::lock_guard lock(mutex);
        return written && itemLevel == level && size == blockSize && sameFile(st, file);
    }
    // Block `b` of the written archive; null when it is not deflated here (the caller deflates it).
    std::unique_ptr<Piece> take(std::size_t b)
    {
        std::unique_lock lock(mutex);
        const auto nobodyWill = [&] {
            return stop || capped || workers.empty() ||
                   (ended && b >= blocksOf(static_cast<std::uint64_t>(file.st_size), blockSize));
        };
        doneCv.wait(lock, [&] { return (b < ready.size() && ready[b]) || (b >= next && nobodyWill()); });
        if (b >= ready.size() || !ready[b] || !pieces[b]) return nullptr;
        std::unique_ptr<Piece> piece = std::move(pieces[b]);
        kept -= piece->data.size();
        return piece;
    }
    ~State() { stopWorkers(mutex, stop, cv, workers); }

private:
    struct Claim {
        std::size_t block;
        std::uint64_t offset;
        std::size_t length;
        bool last;
    };
    // Under the lock: the next block when it may be deflated now; a block is final only once
    // the bytes after it are, or the archive has ended.
    enum class Step { Wait, Claimed, Done };
    Step claim(Claim& c)
    {
        if (stop || capped) return Step::Done;
        const std::uint64_t offset = std::uint64_t(next) * blockSize;
        if (ended) {
            const std::uint64_t size = static_cast<std::uint64_t>(file.st_size);
            const std::size_t blocks = blocksOf(size, blockSize);
            if (next >= blocks) return Step::Done;
            c = {next, offset, static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, size - offset)),
                 next + 1 == blocks};
        } else {
            if (finalBytes <= offset + blockSize) return Step::Wait;
            c = {next, offset, blockSize, false};
        }
        if (kept + blockSize > keepLimit) {
            capped = true;
            return Step::Done;
        }
        kept += blockSize;
        ++next;
        if (pieces.size() < next) {
            pieces.resize(next);
            ready.resize(next);
        }
        return Step::Claimed;
    }
    void work()
    {
        Deflater deflater(level);
        for (;;) {
            Claim c{};
            {
                std::unique_lock lock(mutex);
                Step step = Step::Wait;
                cv.wait(lock, [&] { return (step = claim(c)) != Step::Wait; });
                if (step == Step::Done) {
                    lock.unlock();
                    cv.notify_all();     // the other workers end too
                    doneCv.notify_all(); // a taker may wait for a block no one will deflate here
                    return;
                }
            }
            cv.notify_one(); // the next block may be final already
            std::unique_ptr<Piece> piece = deflatedAhead(fd.get(), c.offset, c.length, c.last, deflater);
            {
                std::lock_guard lock(mutex);
                kept = kept - blockSize + (piece ? piece->data.size() : 0);
                pieces[c.block] = std::move(piece);
                ready[c.block] = true;
            }
            doneCv.notify_all();
        }
    }
};

DeflateAhead::DeflateAhead(int level, unsigned threads, std::size_t blockSize, std::size_t keepLimit)
    : m_state(
          std::make_unique<State>(level, std::max(threads, 1u), blockSize ? blockSize : DefaultBlockSize, keepLimit))
{
}

DeflateAhead::~DeflateAhead() = default;

struct DeflateAheadAccess {
    static DeflateAhead::State& of(DeflateAhead& ahead) { return *ahead.m_state; }
};

struct SourcesAhead::State {
    State(std::vector<std::string> paths, Resolve resolve_, int level_, std::size_t blockSize_, std::size_t keepLimit_)
        : level(level_), blockSize(blockSize_), keepLimit(keepLimit_), resolve(std::move(resolve_)), files(paths.size())
    {
        for (std::size_t i = 0; i < paths.size(); ++i)
            files[i].path = std::move(paths[i]);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() { stopWorkers(mutex, stop, cv, workers); }

    enum class Block : unsigned char { Free, Deflating, Done, Passed };
    struct File {
        std::string path;
        std::string native;
        orvane::platform::UniqueFd fd;
        struct stat st {};
        std::size_t blocks = 0; // 0 until the file is open
        std::vector<Block> state;
        std::vector<std::unique_ptr<Piece>> pieces;
    };

    const int level;
    const std::size_t blockSize;
    const std::size_t keepLimit;
    const Resolve resolve;
    std::mutex mutex;
    std::condition_variable cv; // a block was deflated, or no further one will be
    std::vector<File> files;
    std::unordered_map<std::string, std::size_t> byNative;
    std::size_t nextFile = 0;
    std::size_t nextBlock = 0;
    std::size_t kept = 0;
    std::size_t busy = 0; // workers deflating a block
    bool claiming = true;
    bool stop = false;
    std::vector<std::thread> workers;

    void start(unsigned threads)
    {
        try {
            for (unsigned i = 0; i < threads; ++i)
                workers.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // Fewer threads, or none: the archive deflates what is not done here.
        }
    }
    // The archive begins: the blocks in hand are finished, no further one is started.
    void stopClaiming()
    {
        {
            std::lock_guard lock(mutex);
            claiming = false;
        }
        cv.notify_all();
    }
    // The listed file the archive opened as `native` with `st`, when deflated here at the
    // archive's level and block size; otherwise NoSource.
    std::size_t find(const std::string& native, int itemLevel, std::size_t size, const struct stat& st)
    {
        std::lock_guard lock(mutex);
        if (itemLevel != level || size != blockSize) return NoSource;
        const auto it = byNative.find(native);
        if (it == byNative.end()) return NoSource;
        return sameFile(files[it->second].st, st) ? it->second : NoSource;
    }
    // Block `b` of file `f`; null when it is not deflated here (the caller deflates it).
    std::unique_ptr<Piece> take(std::size_t f, std::size_t b)
    {
        std::unique_lock lock(mutex);
        File& file = files[f];
        if (b >= file.state.size()) return nullptr;
        cv.wait(lock, [&] { return file.state[b] != Block::Deflating; });
        if (file.state[b] != Block::Done || !file.pieces[b]) {
            file.state[b] = Block::Passed;
            return nullptr;
        }
        file.state[b] = Block::Passed;
        std::unique_ptr<Piece> piece = std::move(file.pieces[b]);
        kept -= piece->data.size();
        return piece;
    }
    void waitUntilIdle()
    {
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return workers.empty() || (busy == 0 && !claimable()); });
    }

private:
    struct Claim {
        std::size_t file;
        std::size_t block;
    };
    // Under the lock: whether a further block may be started.
    bool claimable() const { return claiming && !stop && nextFile < files.size() && kept + blockSize <= keepLimit; }
    // Under the lock: opens the next file when its turn has come (a file that cannot be opened
    // is passed over); false when no further block is started here.
    bool claim(Claim& c)
    {
        while (claimable()) {
            File& file = files[nextFile];
            if (file.blocks == 0 && nextBlock == 0) open(file);
            if (nextBlock >= file.blocks) {
                ++nextFile;
                nextBlock = 0;
                continue;
            }
            c = {nextFile, nextBlock};
            file.state[nextBlock++] = Block::Deflating;
            kept += blockSize;
            ++busy;
            return true;
        }
        return false;
    }
    void open(File& file)
    {
        file.native = resolve ? resolve(file.path) : file.path;
        if (file.native.empty()) return;
        file.fd.reset(::open(file.native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (!file.fd || ::fstat(file.fd.get(), &file.st) != 0 || !S_ISREG(file.st.st_mode)) {
            file.fd.reset();
            return;
        }
        const auto size = static_cast<std::uint64_t>(file.st.st_size);
        file.blocks = blocksOf(size, blockSize);
        file.state.assign(file.blocks, Block::Free);
        file.pieces.resize(file.blocks);
        byNative.emplace(file.native, static_cast<std::size_t>(&file - files.data()));
    }
    void work()
    {
        Deflater deflater(level);
        orvane::platform::PathCache folders;
        const orvane::platform::PathCacheUse useFolders(folders);
        for (;;) {
            Claim c{};
            int fd = -1;
            std::uint64_t offset = 0, size = 0;
            {
                std::unique_lock lock(mutex);
                if (!claim(c)) {
                    lock.unlock();
                    cv.notify_all(); // a waiter may wait for the end
                    return;
                }
                fd = files[c.file].fd.get();
                offset = std::uint64_t(c.block) * blockSize;
                size = static_cast<std::uint64_t>(files[c.file].st.st_size);
            }
            std::unique_ptr<Piece> piece =
                deflatedAhead(fd, offset, static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, size - offset)),
                              c.block + 1 == files[c.file].blocks, deflater);
            {
                std::lock_guard lock(mutex);
                kept = kept - blockSize + (piece ? piece->data.size() : 0);
                files[c.file].pieces[c.block] = std::move(piece);
                files[c.file].state[c.block] = Block::Done;
                --busy;
            }
            cv.notify_all();
        }
    }
};

SourcesAhead::SourcesAhead(std::vector<std::string> paths, Resolve resolve, int level, unsigned threads,
                           std::size_t blockSize, std::size_t keepLimit)
    : m_listed(paths.begin(), paths.end()),
      m_state(std::make_unique<State>(std::move(paths), std::move(resolve), level,
                                      blockSize ? blockSize : DefaultBlockSize, keepLimit))
{
    m_state->start(std::max(threads, 1u));
}

SourcesAhead::~SourcesAhead() = default;

void SourcesAhead::waitUntilIdle() { m_state->waitUntilIdle(); }

struct SourcesAheadAccess {
    static SourcesAhead::State& of(SourcesAhead& sources) { return *sources.m_state; }
};

namespace {

class Out {
public:
    // Positions count from `base`, where the archive starts in the file.
    explicit Out(int fd, std::uint64_t base = 0, bool writeBack = true)
        : m_fd(fd), m_base(base), m_writeBackOn(writeBack)
    {
        m_buffer.reserve(BufferLimit);
    }
    void u16(std::uint16_t v)
    {
        m_buffer.push_back(static_cast<char>(v));
        m_buffer.push_back(static_cast<char>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void u64(std::uint64_t v)
    {
        u32(static_cast<std::uint32_t>(v));
        u32(static_cast<std::uint32_t>(v >> 32));
    }
    void bytes(const void* data, std::size_t size)
    {
        if (m_buffer.size() + size > BufferLimit && !flush()) return;
        if (size >= BufferLimit) {
            if (!orvane::platform::writeAll(m_fd, data, size)) fail(errno);
            m_flushed += size;
            startWriteBack();
            return;
        }
        m_buffer.append(static_cast<const char*>(data), size);
    }
    bool flush()
    {
        if (!m_buffer.empty() && !orvane::platform::writeAll(m_fd, m_buffer.data(), m_buffer.size())) fail(errno);
        m_flushed += m_buffer.size();
        m_buffer.clear();
        startWriteBack();
        return m_ok;
    }
    // Writes over bytes already written: in the buffer while they are still there.
    bool patch(const std::string& bytes, std::uint64_t at)
    {
        std::size_t onDisk =
            at < m_flushed ? static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), m_flushed - at)) : 0;
        if (onDisk) {
            const ssize_t n = ::pwrite(m_fd, bytes.data(), onDisk, static_cast<off_t>(m_base + at));
            if (n != static_cast<ssize_t>(onDisk)) fail(n < 0 ? errno : 0);
        }
        if (onDisk < bytes.size())
            std::memcpy(m_buffer.data() + (at + onDisk - m_flushed), bytes.data() + onDisk, bytes.size() - onDisk);
        return m_ok;
    }
    std::uint64_t position() const { return m_flushed + m_buffer.size(); }
    // The bytes from `from` on may still be written over; those before it are final.
    void hold(std::uint64_t from) { m_holdFrom = from; }
    void follow(DeflateAhead* ahead) { m_ahead = ahead; }
    bool ok() const { return m_ok; }
    // errno of the first write that failed.
    int error() const { return m_error; }

private:
    void fail(int error)
    {
        if (m_ok) m_error = error;
        m_ok = false;
    }
    // The archive is flushed to the disk before it is renamed into place; starting the disk
    // writes as the archive grows leaves that flush only the last part to wait for.
    void startWriteBack()
    {
        if (m_ahead) DeflateAheadAccess::of(*m_ahead).advance(m_base + std::min(m_flushed, m_holdFrom));
        if (!m_writeBackOn || m_flushed - m_writeBack < WriteBackStep) return;
        ::sync_file_range(m_fd, static_cast<off_t>(m_base + m_writeBack), static_cast<off_t>(m_flushed - m_writeBack),
                          SYNC_FILE_RANGE_WRITE);
        m_writeBack = m_flushed;
    }

    static constexpr std::size_t BufferLimit = 1 << 20;
    static constexpr std::uint64_t WriteBackStep = 4u << 20;
    int m_fd;
    std::uint64_t m_base;
    std::string m_buffer;
    std::uint64_t m_flushed = 0;
    std::uint64_t m_writeBack = 0;
    std::uint64_t m_holdFrom = 0;
    DeflateAhead* m_ahead = nullptr;
    bool m_writeBackOn;
    bool m_ok = true;
    int m_error = 0;
};

std::string le(std::initializer_list<std::pair<std::uint64_t, int>> fields)
{
    std::string s;
    for (auto [value, bytes] : fields)
        for (int i = 0; i < bytes; ++i)
            s.push_back(static_cast<char>(value >> (8 * i)));
    return s;
}

// Makes the pieces on a pool of workers and hands them out in job order. The jobs are listed as
// the files are opened, one file after another when its first block is due, and a file stays
// open until its entry is written: a few files at a time, however many the archive holds.
// Workers run ahead of the piece being written by at most `budget` bytes of input, counted in
// bytes rather than pieces: a row of small files keeps every worker busy while one large block
// is deflated, and a large file still holds only a few blocks in memory.
class Pool {
public:
    Pool(const ZipJob& zip, std::vector<EntryInfo>& infos, std::size_t blockSize, std::size_t budget)
        : m_zip(zip), m_infos(infos), m_sources(zip.items.size()), m_blockSize(blockSize), m_budget(budget),
          m_maxOpen(std::max<std::size_t>(64, 4 * std::size_t(zip.threads))), m_local(zip.level)
    {
        // What was deflated before stays to be taken; the pool's own workers do the rest.
        if (zip.sources) SourcesAheadAccess::of(*zip.sources).stopClaiming();
        const std::size_t workers = std::min<std::size_t>(zip.threads, jobsUpTo(zip, blockSize, zip.threads));
        for (std::size_t i = 0; workers > 1 && i < workers; ++i)
            m_threads.emplace_back([this] { work(); });
    }
    ~Pool() { stopWorkers(m_mutex, m_stop, m_workCv, m_threads); }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // The piece of job `index`: jobs are taken in order, each one the writer's entries need.
    std::unique_ptr<Piece> take(std::size_t index)
    {
        if (m_threads.empty()) {
            Job job{};
            std::unique_ptr<Piece> piece;
            {
                std::lock_guard lock(m_mutex);
                while (index >= m_jobs.size())
                    if (!planMore()) return nullptr; // cannot happen: the writer asks for no job beyond the last
                job = m_jobs[index];
                m_written = index + 1;
                piece = takeSpare();
            }
            make(job, m_local, *piece);
            return piece;
        }
        std::unique_lock lock(m_mutex);
        m_doneCv.wait(lock, [&] { return index < m_pieces.size() && m_pieces[index]; });
        std::unique_ptr<Piece> piece = std::move(m_pieces[index]);
        m_written = index + 1;
        m_ahead -= held(m_jobs[index]);
        lock.unlock();
        // One worker is woken; each one that starts a job wakes the next while there is more.
        m_workCv.notify_one();
        return piece;
    }
    // A written piece's storage, for the next one; a few are kept, two a worker.
    void giveBack(std::unique_ptr<Piece> piece)
    {
        std::lock_guard lock(m_mutex);
        if (m_spare.size() < 2 * std::max<std::size_t>(1, m_threads.size())) m_spare.push_back(std::move(piece));
    }
    // Closes the item's file once its entry is written; false when the file is no longer as it
    // was opened (another size or time), so what was read may not be what the file holds.
    bool finish(std::size_t item)
    {
        orvane::platform::UniqueFd fd;
        {
            std::lock_guard lock(m_mutex);
            fd = std::move(m_sources[item]);
            if (fd) --m_open;
        }
        m_workCv.notify_one();
        struct stat st {};
        const EntryInfo& info = m_infos[item];
        return fd && ::fstat(fd.get(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) == info.size &&
               st.st_mtim.tv_sec == info.mtime.tv_sec && st.st_mtim.tv_nsec == info.mtime.tv_nsec;
    }

private:
    // How many jobs the archive has, counted up to `limit`, for the number of workers: files
    // that cannot be looked up count one.
    static std::size_t jobsUpTo(const ZipJob& zip, std::size_t blockSize, std::size_t limit)
    {
        std::size_t jobs = 0;
        for (std::size_t i = 0; i < zip.items.size() && jobs < limit; ++i) {
            struct stat st {};
            const std::uint64_t size =
                ::stat(zip.items[i].nativePath.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
            jobs += blocksOf(size, blockSize);
        }
        return jobs;
    }
    bool cancelled() const { return m_zip.cancelled && m_zip.cancelled(); }
    void make(const Job& job, Deflater& deflater, Piece& piece)
    {
        if (cancelled()) {
            piece.error = ZipOutcome::Cancelled;
            return;
        }
        try {
            if (job.ahead) {
                if (std::unique_ptr<Piece> done = DeflateAheadAccess::of(*m_zip.reuse).take(job.offset / m_blockSize)) {
                    piece = std::move(*done);
                    return;
                }
            }
            if (job.source != NoSource) {
                if (std::unique_ptr<Piece> done =
                        SourcesAheadAccess::of(*m_zip.sources).take(job.source, job.offset / m_blockSize)) {
                    piece = std::move(*done);
                    return;
                }
            }
            makePiece(m_zip, m_infos, job, deflater, piece);
        } catch (const std::bad_alloc&) {
            piece.error = ZipOutcome::NoMemory;
        }
    }
    // Under the lock: opens the next item's file and lists its blocks (one job that fails when
    // the file cannot be opened). False when every item is listed, or when enough files are
    // open and none of them is the one the writer waits for.
    bool planMore()
    {
        if (m_nextItem >= m_zip.items.size()) {
            m_planned = true;
            return false;
        }
        if (m_open >= m_maxOpen && m_next != m_written) return false;
        const std::size_t item = m_nextItem++;
        // Not blocking on a pipe or device: only a regular file is read.
        orvane::platform::UniqueFd fd(
            ::open(m_zip.items[item].nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        struct stat st {};
        if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
            m_jobs.push_back({item, -1, 0, 0, true, false});
            m_pieces.resize(m_jobs.size());
            return true;
        }
        EntryInfo& info = m_infos[item];
        info.size = static_cast<std::uint64_t>(st.st_size);
        info.mode = st.st_mode;
        info.mtime = st.st_mtim;
        dosTimeOf(st.st_mtime, info.dosTime, info.dosDate);
        info.blocks = blocksOf(info.size, m_blockSize);
        const bool ahead = m_zip.reuse && !m_zip.items[item].stored && m_zip.password.empty() &&
                           DeflateAheadAccess::of(*m_zip.reuse).fits(m_zip.level, m_blockSize, st);
        const std::size_t source = m_zip.sources && !m_zip.items[item].stored && m_zip.password.empty()
                                       ? SourcesAheadAccess::of(*m_zip.sources)
                                             .find(m_zip.items[item].nativePath, m_zip.level, m_blockSize, st)
                                       : NoSource;
        for (std::size_t b = 0; b < info.blocks; ++b) {
            const std::uint64_t offset = std::uint64_t(b) * m_blockSize;
            m_jobs.push_back({item, fd.get(), offset,
                              static_cast<std::size_t>(std::min<std::uint64_t>(m_blockSize, info.size - offset)),
                              b + 1 == info.blocks, ahead, source});
        }
        m_pieces.resize(m_jobs.size());
        m_sources[item] = std::move(fd);
        ++m_open;
        return true;
    }
    std::unique_ptr<Piece> takeSpare()
    {
        if (m_spare.empty()) return std::make_unique<Piece>();
        std::unique_ptr<Piece> piece = std::move(m_spare.back());
        m_spare.pop_back();
        return piece;
    }
    // The input bytes a job's piece holds the pool to: none for a piece deflated before, which
    // is in memory already, so the workers go on to the files after it.
    static std::size_t held(const Job& job) { return job.ahead || job.source != NoSource ? 0 : job.length; }
    // Under the lock: the next job is listed and may start now.
    bool mayStart()
    {
        while (m_next >= m_jobs.size())
            if (!planMore()) return false;
        return m_next == m_written || m_ahead + held(m_jobs[m_next]) <= m_budget;
    }
    void work()
    {
        Deflater deflater(m_zip.level);
        for (;;) {
            std::size_t index;
            Job job{};
            std::unique_ptr<Piece> piece;
            bool more = false;
            {
                std::unique_lock lock(m_mutex);
                m_workCv.wait(lock, [&] { return m_stop || mayStart() || (m_planned && m_next >= m_jobs.size()); });
                if (m_stop || m_next >= m_jobs.size()) return;
                index = m_next++;
                job = m_jobs[index];
                m_ahead += held(job);
                piece = takeSpare();
                more = mayStart();
            }
            // Woken one at a time, so that a row of quick jobs does not wake every worker for each.
            if (more) m_workCv.notify_one();
            make(job, deflater, *piece);
            bool next;
            {
                std::lock_guard lock(m_mutex);
                m_pieces[index] = std::move(piece);
                next = index == m_written;
            }
            if (next) m_doneCv.notify_one();
        }
    }

    const ZipJob& m_zip;
    std::vector<EntryInfo>& m_infos;
    std::vector<Job> m_jobs;
    std::vector<std::unique_ptr<Piece>> m_pieces;
    std::vector<std::unique_ptr<Piece>> m_spare;
    std::vector<orvane::platform::UniqueFd> m_sources; // by item, while its entry is written
    std::size_t m_blockSize;
    std::size_t m_budget;
    std::size_t m_maxOpen;
    std::size_t m_nextItem = 0;
    std::size_t m_open = 0;
    bool m_planned = false; // every item is listed
    std::size_t m_next = 0;
    std::size_t m_written = 0;
    std::size_t m_ahead = 0; // input bytes held by the pieces started and not yet taken
    bool m_stop = false;
    Deflater m_local; // the calling thread's, when there are no workers
    std::mutex m_mutex;
    std::condition_variable m_workCv;
    std::condition_variable m_doneCv;
    std::vector<std::thread> m_threads;
};

ZipOutcome writeEntries(Out& out, const ZipJob& zip, std::vector<EntryInfo>& infos, std::size_t blockSize,
                        std::vector<Written>& written, ZipReport* report)
{
    Pool pool(zip, infos, blockSize, std::size_t(std::max(zip.threads, 1u)) * 4 * blockSize);
    const bool encrypt = !zip.password.empty();
    const auto failed = [&](std::size_t item, ZipOutcome outcome) {
        if (report && outcome != ZipOutcome::Cancelled) report->failedItem = item;
        return outcome;
    };
    std::size_t nextJob = 0;
    for (std::size_t i = 0; i < zip.items.size(); ++i) {
        // The entry's first piece comes once its file is open: only then are its size and time known.
        std::unique_ptr<Piece> piece = pool.take(nextJob++);
        if (!piece) return ZipOutcome::NoMemory;
        if (piece->error != ZipOutcome::Ok) return failed(i, piece->error);
        const ZipItem& item = zip.items[i];
        const EntryInfo& info = infos[i];
        Written& w = written[i];
        const bool zip64 = info.size >= Zip64Threshold;
        w.offset = out.position();
        out.hold(w.offset); // its sizes are filled in once its data is written
        w.method = item.stored ? 0 : 8;
        w.needed = zip64 ? 45 : item.stored && !encrypt ? 10 : 20;
        w.flags = static_cast<std::uint16_t>((isAscii(item.utf8Name) ? 0 : FlagUtf8) |
                                             (encrypt ? FlagEncrypted | FlagDataDescriptor : 0));
        out.u32(0x04034B50);
        out.u16(w.needed);
        out.u16(w.flags);
        out.u16(w.method);
        out.u16(info.dosTime);
        out.u16(info.dosDate);
        out.u32(0); // crc and sizes: written when known
        out.u32(zip64 ? Max32 : 0);
        out.u32(zip64 ? Max32 : 0);
        out.u16(static_cast<std::uint16_t>(item.utf8Name.size()));
        out.u16(zip64 ? 20 : 0);
        out.bytes(item.utf8Name.data(), item.utf8Name.size());
        if (zip64) {
            out.u16(1);
            out.u16(16);
            out.u64(0);
            out.u64(0);
        }
        const std::uint64_t dataStart = out.position();
        // An entry of several blocks is encrypted here, block after block.
        std::optional<Cipher> cipher;
        if (encrypt && info.blocks > 1) {
            cipher.emplace(zip.password);
            unsigned char header[12];
            encryptionHeader(header, zip.password, item, info, i);
            cipher->encrypt(header, sizeof header);
            out.bytes(header, sizeof header);
        }
        std::uint32_t crc = 0;
        std::uint64_t read = 0;
        for (std::size_t b = 0; b < info.blocks; ++b) {
            if (b > 0) {
                piece = pool.take(nextJob++);
                if (!piece) return ZipOutcome::NoMemory;
                if (piece->error != ZipOutcome::Ok) return failed(i, piece->error);
            }
            if (zip.cancelled && zip.cancelled()) return ZipOutcome::Cancelled;
            crc = static_cast<std::uint32_t>(crc32_combine(crc, piece->crc, static_cast<z_off_t>(piece->length)));
            read += piece->length;
            if (piece->encrypted) out.bytes(piece->header, sizeof piece->header);
            if (cipher) cipher->encrypt(piece->data.data(), piece->data.size());
            out.bytes(piece->data.data(), piece->data.size());
            pool.giveBack(std::move(piece));
        }
        // What was read must be the whole file as it was opened, and still is.
        if (read != info.size || !pool.finish(i)) return failed(i, ZipOutcome::ReadFailed);
        if (report) report->packed[i] = {read, crc};
        w.crc = crc;
        w.compressed = out.position() - dataStart;
        const std::uint64_t sizesAt = w.offset + 14;
        std::string sizes =
            zip64 ? le({{crc, 4}, {Max32, 4}, {Max32, 4}}) : le({{crc, 4}, {w.compressed, 4}, {info.size, 4}});
        if (w.compressed >= Max32 && !zip64) return ZipOutcome::WriteFailed; // cannot happen below the threshold
        if (!out.patch(sizes, sizesAt)) return ZipOutcome::WriteFailed;
        if (zip64 && !out.patch(le({{info.size, 8}, {w.compressed, 8}}), sizesAt + 16 + item.utf8Name.size() + 4))
            return ZipOutcome::WriteFailed;
        if (encrypt) {
            out.u32(0x08074B50);
            out.u32(crc);
            if (zip64) {
                out.u64(w.compressed);
                out.u64(info.size);
            } else {
                out.u32(static_cast<std::uint32_t>(w.compressed));
                out.u32(static_cast<std::uint32_t>(info.size));
            }
        }
        if (!out.ok()) return ZipOutcome::WriteFailed;
    }
    out.hold(std::numeric_limits<std::uint64_t>::max());
    return ZipOutcome::Ok;
}

void writeDirectory(Out& out, const ZipJob& zip, const std::vector<EntryInfo>& infos,
                    const std::vector<Written>& written)
{
    const std::uint64_t start = out.position();
    for (std::size_t i = 0; i < zip.items.size(); ++i) {
        const ZipItem& item = zip.items[i];
        const EntryInfo& info = infos[i];
        const Written& w = written[i];
        std::string extra;
        if (info.size >= Max32) extra += le({{info.size, 8}});
        if (w.compressed >= Max32) extra += le({{w.compressed, 8}});
        if (w.offset >= Max32) extra += le({{w.offset, 8}});
        if (!extra.empty()) extra = le({{1, 2}, {extra.size(), 2}}) + extra;
        out.u32(0x02014B50);
        out.u16(MadeBy);
        out.u16(extra.empty() ? w.needed : 45);
        out.u16(w.flags);
        out.u16(w.method);
        out.u16(info.dosTime);
        out.u16(info.dosDate);
        out.u32(w.crc);
        out.u32(static_cast<std::uint32_t>(std::min<std::uint64_t>(w.compressed, Max32)));
        out.u32(static_cast<std::uint32_t>(std::min<std::uint64_t>(info.size, Max32)));
        out.u16(static_cast<std::uint16_t>(item.utf8Name.size()));
        out.u16(static_cast<std::uint16_t>(extra.size()));
        out.u16(0); // comment
        out.u16(0); // disk
        out.u16(0); // internal attributes
        out.u32((info.mode & 0xFFFFu) << 16);
        out.u32(static_cast<std::uint32_t>(std::min<std::uint64_t>(w.offset, Max32)));
        out.bytes(item.utf8Name.data(), item.utf8Name.size());
        out.bytes(extra.data(), extra.size());
    }
    const std::uint64_t end = out.position();
    const std::uint64_t count = zip.items.size();
    const std::uint64_t size = end - start;
    const bool zip64 = count >= 0xFFFF || size >= Max32 || start >= Max32;
    if (zip64) {
        out.u32(0x06064B50);
        out.u64(44);
        out.u16(MadeBy);
        out.u16(45);
        out.u32(0);
        out.u32(0);
        out.u64(count);
        out.u64(count);
        out.u64(size);
        out.u64(start);
        out.u32(0x07064B50);
        out.u32(0);
        out.u64(end);
        out.u32(1);
    }
    out.u32(0x06054B50);
    out.u16(0);
    out.u16(0);
    out.u16(static_cast<std::uint16_t>(std::min<std::uint64_t>(count, 0xFFFF)));
    out.u16(static_cast<std::uint16_t>(std::min<std::uint64_t>(count, 0xFFFF)));
    out.u32(static_cast<std::uint32_t>(std::min<std::uint64_t>(size, Max32)));
    out.u32(static_cast<std::uint32_t>(std::min<std::uint64_t>(start, Max32)));
    out.u16(0);
}

} // namespace

namespace {

// The entries and the directory, flushed: errno of a write that failed in the report.
ZipOutcome writeArchive(Out& out, const ZipJob& zip, ZipReport* report)
{
    const std::size_t blockSize = zip.blockSize ? zip.blockSize : DefaultBlockSize;
    std::vector<EntryInfo> infos(zip.items.size());
    if (report) *report = ZipReport{ZipReport::NoItem, 0, std::vector<PackedItem>(zip.items.size())};
    std::vector<Written> written(zip.items.size());
    ZipOutcome result = writeEntries(out, zip, infos, blockSize, written, report);
    if (result == ZipOutcome::Ok) {
        writeDirectory(out, zip, infos, written);
        if (!out.flush()) result = ZipOutcome::WriteFailed;
    }
    if (result == ZipOutcome::WriteFailed && report) report->systemError = out.error();
    return result;
}

} // namespace

ZipOutcome writeZip(const std::string& archive, const ZipJob& zip, ZipReport* report)
{
    if (report) *report = ZipReport{ZipReport::NoItem, 0, std::vector<PackedItem>(zip.items.size())};
    const auto writeFailed = [&](ZipOutcome outcome, int error) {
        if (report) report->systemError = error;
        return outcome;
    };
    orvane::platform::AtomicFile file;
    orvane::platform::ReplaceOptions options;
    options.sync = zip.durable;
    if (!file.open(archive, options)) return writeFailed(ZipOutcome::CannotCreate, errno);
    // Whatever ends the writing ends what is deflated ahead of it; only a written archive is kept.
    struct EndAhead {
        DeflateAhead* ahead;
        bool written = false;
        ~EndAhead()
        {
            if (ahead) DeflateAheadAccess::of(*ahead).finish(written);
        }
    } endAhead{zip.ahead.get(), false};
    if (zip.ahead) DeflateAheadAccess::of(*zip.ahead).start(file.fd());
    Out out(file.fd(), 0, zip.durable);
    out.follow(zip.ahead.get());
    const ZipOutcome result = writeArchive(out, zip, report);
    if (result != ZipOutcome::Ok) return result; // the temporary file goes with `file`
    if (!file.commit()) return writeFailed(ZipOutcome::WriteFailed, errno);
    endAhead.written = true;
    return ZipOutcome::Ok;
}

ZipOutcome appendZip(int fd, const ZipJob& zip, std::uint64_t& length, ZipReport* report)
{
    length = 0;
    // Sizes are written back into headers: a descriptor that appends every write cannot do that.
    const int flags = ::fcntl(fd, F_GETFL);
    const off_t base = flags < 0 || (flags & O_APPEND) ? -1 : ::lseek(fd, 0, SEEK_CUR);
    if (base < 0) {
        if (flags >= 0 && (flags & O_APPEND)) errno = EINVAL;
        if (report) *report = ZipReport{ZipReport::NoItem, errno, std::vector<PackedItem>(zip.items.size())};
        return ZipOutcome::CannotCreate;
    }
    Out out(fd, static_cast<std::uint64_t>(base));
    const ZipOutcome result = writeArchive(out, zip, report);
    if (result == ZipOutcome::Ok) {
        length = out.position();
        return result;
    }
    // What was written of it goes: the file ends where it did.
    if (::ftruncate(fd, base) == 0) ::lseek(fd, base, SEEK_SET);
    return result;
}

} // namespace zipbridge
