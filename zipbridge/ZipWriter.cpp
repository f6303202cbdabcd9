#include "ZipWriter.h"

#include "platform/FileIo.h"
#include "platform/IniFile.h"
#include "platform/Prefix.h"

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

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

struct EntryInfo {
    std::uint64_t size = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    std::uint32_t mode = 0;
    std::size_t firstJob = 0;
    std::size_t blocks = 1;
};

struct Job {
    std::size_t item;
    std::uint64_t offset;
    std::size_t length;
    bool last;
};

struct Piece {
    std::vector<unsigned char> data;
    std::uint32_t crc = 0;
    std::size_t length = 0;
    ZipOutcome error = ZipOutcome::Ok;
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

Piece makePiece(const ZipJob& zip, const Job& job)
{
    Piece piece;
    const ZipItem& item = zip.items[job.item];
    orvane::platform::UniqueFd fd(::open(item.nativePath.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        piece.error = ZipOutcome::CannotOpen;
        return piece;
    }
    const std::size_t dictionary =
        item.stored ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(DeflateWindow, job.offset));
    std::vector<unsigned char> input(dictionary + job.length);
    if (!readAt(fd.get(), input.data(), input.size(), job.offset - dictionary)) {
        piece.error = ZipOutcome::ReadFailed;
        return piece;
    }
    unsigned char* data = input.data() + dictionary;
    piece.length = job.length;
    piece.crc = static_cast<std::uint32_t>(crc32_z(0, data, job.length));
    if (item.stored) {
        input.erase(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(dictionary));
        piece.data = std::move(input);
        return piece;
    }
    z_stream z{};
    if (deflateInit2(&z, zip.level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        piece.error = ZipOutcome::NoMemory;
        return piece;
    }
    if (dictionary) deflateSetDictionary(&z, input.data(), static_cast<uInt>(dictionary));
    piece.data.resize(deflateBound(&z, job.length) + 16);
    z.next_in = data;
    z.avail_in = static_cast<uInt>(job.length);
    z.next_out = piece.data.data();
    z.avail_out = static_cast<uInt>(piece.data.size());
    const int result = deflate(&z, job.last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool done = job.last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
    piece.data.resize(piece.data.size() - z.avail_out);
    deflateEnd(&z);
    if (!done) piece.error = ZipOutcome::NoMemory;
    return piece;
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

class Out {
public:
    explicit Out(int fd) : m_fd(fd) {}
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
            if (!orvane::platform::writeAll(m_fd, data, size)) m_ok = false;
            m_flushed += size;
            return;
        }
        m_buffer.append(static_cast<const char*>(data), size);
    }
    bool flush()
    {
        if (!m_buffer.empty() && !orvane::platform::writeAll(m_fd, m_buffer.data(), m_buffer.size())) m_ok = false;
        m_flushed += m_buffer.size();
        m_buffer.clear();
        return m_ok;
    }
    // Writes over bytes already flushed.
    bool patch(const std::string& bytes, std::uint64_t at)
    {
        if (!flush()) return false;
        if (::pwrite(m_fd, bytes.data(), bytes.size(), static_cast<off_t>(at)) != static_cast<ssize_t>(bytes.size()))
            m_ok = false;
        return m_ok;
    }
    std::uint64_t position() const { return m_flushed + m_buffer.size(); }
    bool ok() const { return m_ok; }

private:
    static constexpr std::size_t BufferLimit = 1 << 20;
    int m_fd;
    std::string m_buffer;
    std::uint64_t m_flushed = 0;
    bool m_ok = true;
};

std::string le(std::initializer_list<std::pair<std::uint64_t, int>> fields)
{
    std::string s;
    for (auto [value, bytes] : fields)
        for (int i = 0; i < bytes; ++i)
            s.push_back(static_cast<char>(value >> (8 * i)));
    return s;
}

// Deflates the jobs on a pool and hands the pieces out in job order; at most `window` pieces
// are made ahead of the one being written, so memory stays bounded.
class Pool {
public:
    Pool(const ZipJob& zip, const std::vector<Job>& jobs, unsigned threads)
        : m_zip(zip), m_jobs(jobs), m_pieces(jobs.size()), m_window(std::size_t(threads) * 4)
    {
        for (unsigned i = 0; threads > 1 && i < threads; ++i)
            m_threads.emplace_back([this] { work(); });
    }
    ~Pool()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_workCv.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    Piece take(std::size_t index)
    {
        if (m_threads.empty()) return cancelled() ? cancelledPiece() : makePiece(m_zip, m_jobs[index]);
        std::unique_lock lock(m_mutex);
        m_doneCv.wait(lock, [&] { return m_pieces[index].has_value(); });
        Piece piece = std::move(*m_pieces[index]);
        m_pieces[index].reset();
        m_written = index + 1;
        lock.unlock();
        m_workCv.notify_all();
        return piece;
    }

private:
    bool cancelled() const { return m_zip.cancel && m_zip.cancel->load(); }
    static Piece cancelledPiece()
    {
        Piece p;
        p.error = ZipOutcome::Cancelled;
        return p;
    }
    void work()
    {
        for (;;) {
            std::size_t index;
            {
                std::unique_lock lock(m_mutex);
                m_workCv.wait(lock, [&] { return m_stop || m_next >= m_jobs.size() || m_next < m_written + m_window; });
                if (m_stop || m_next >= m_jobs.size()) return;
                index = m_next++;
            }
            Piece piece;
            try {
                piece = cancelled() ? cancelledPiece() : makePiece(m_zip, m_jobs[index]);
            } catch (const std::bad_alloc&) {
                piece = Piece();
                piece.error = ZipOutcome::NoMemory;
            }
            {
                std::lock_guard lock(m_mutex);
                m_pieces[index] = std::move(piece);
            }
            m_doneCv.notify_all();
        }
    }

    const ZipJob& m_zip;
    const std::vector<Job>& m_jobs;
    std::vector<std::optional<Piece>> m_pieces;
    std::size_t m_window;
    std::size_t m_next = 0;
    std::size_t m_written = 0;
    bool m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_workCv;
    std::condition_variable m_doneCv;
    std::vector<std::thread> m_threads;
};

ZipOutcome writeEntries(Out& out, const ZipJob& zip, const std::vector<EntryInfo>& infos, const std::vector<Job>& jobs,
                        std::vector<Written>& written, std::size_t* failedItem)
{
    Pool pool(zip, jobs, zip.threads);
    const bool encrypt = !zip.password.empty();
    for (std::size_t i = 0; i < zip.items.size(); ++i) {
        const ZipItem& item = zip.items[i];
        const EntryInfo& info = infos[i];
        Written& w = written[i];
        const bool zip64 = info.size >= Zip64Threshold;
        w.offset = out.position();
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
        std::optional<Cipher> cipher;
        if (encrypt) {
            cipher.emplace(zip.password);
            unsigned char header[12];
            encryptionHeader(header, zip.password, item, info, i);
            cipher->encrypt(header, sizeof header);
            out.bytes(header, sizeof header);
        }
        std::uint32_t crc = 0;
        for (std::size_t b = 0; b < info.blocks; ++b) {
            Piece piece = pool.take(info.firstJob + b);
            if (piece.error != ZipOutcome::Ok) {
                if (failedItem) *failedItem = i;
                return piece.error;
            }
            if (zip.cancel && zip.cancel->load()) return ZipOutcome::Cancelled;
            crc = static_cast<std::uint32_t>(crc32_combine(crc, piece.crc, static_cast<z_off_t>(piece.length)));
            if (cipher) cipher->encrypt(piece.data.data(), piece.data.size());
            out.bytes(piece.data.data(), piece.data.size());
        }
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

unsigned buildThreads()
{
    const std::string text =
        orvane::platform::IniFile::load(orvane::platform::platformIniPath()).value("Build", "Threads", "");
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (!text.empty() && end && *end == '\0' && n >= 1) return static_cast<unsigned>(std::min(n, 256L));
    const unsigned cores = std::thread::hardware_concurrency();
    return cores ? cores : 1;
}

ZipOutcome writeZip(const std::string& archive, const ZipJob& zip, std::size_t* failedItem)
{
    const std::size_t blockSize = zip.blockSize ? zip.blockSize : DefaultBlockSize;
    std::vector<EntryInfo> infos(zip.items.size());
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < zip.items.size(); ++i) {
        struct stat st {};
        if (::stat(zip.items[i].nativePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            if (failedItem) *failedItem = i;
            return ZipOutcome::CannotOpen;
        }
        EntryInfo& info = infos[i];
        info.size = static_cast<std::uint64_t>(st.st_size);
        info.mode = st.st_mode;
        dosTimeOf(st.st_mtime, info.dosTime, info.dosDate);
        info.firstJob = jobs.size();
        info.blocks = std::max<std::size_t>(1, static_cast<std::size_t>((info.size + blockSize - 1) / blockSize));
        for (std::size_t b = 0; b < info.blocks; ++b) {
            const std::uint64_t offset = std::uint64_t(b) * blockSize;
            jobs.push_back({i, offset, static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, info.size - offset)),
                            b + 1 == info.blocks});
        }
    }
    orvane::platform::AtomicFile file;
    if (!file.open(archive)) return ZipOutcome::CannotCreate;
    Out out(file.fd());
    std::vector<Written> written(zip.items.size());
    ZipOutcome result = writeEntries(out, zip, infos, jobs, written, failedItem);
    if (result != ZipOutcome::Ok) return result; // the temporary file goes with `file`
    writeDirectory(out, zip, infos, written);
    if (!out.flush()) return ZipOutcome::WriteFailed;
    return file.commit() ? ZipOutcome::Ok : ZipOutcome::WriteFailed;
}

} // namespace zipbridge
