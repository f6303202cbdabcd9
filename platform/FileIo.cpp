/*
 * Replaces files through a temporary file beside the target that is renamed over it, and provides
 * the descriptor and flushing helpers for this. An AtomicFile is opened, written through its
 * descriptor and then committed; commit closes it first, and a failure there removes the temporary
 * file. While a FlushLater exists for a folder, AtomicFile skips its own sync for targets below
 * it, and flushTree can then write the whole folder out at once. Failed system calls are reported
 * as false or -1 with the cause in errno.
 */
#include "FileIo.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace orvane::platform {

namespace fs = std::filesystem;

namespace {

// Room for our own parts of the temporary name within the system's 255-byte name limit.
constexpr std::size_t TempNameStemLimit = 100;
constexpr int TempNameAttempts = 100;

// Guards the list below. A folder appears once per living FlushLater, so duplicates are normal.
std::mutex g_flushLaterMutex;
std::vector<fs::path> g_flushLater;

} // namespace

FlushLater::FlushLater(const fs::path& folder) : m_folder(folder.lexically_normal())
{
    std::lock_guard lock(g_flushLaterMutex);
    g_flushLater.push_back(m_folder);
}

// Removes a single entry, so another holder of the same folder keeps it in effect.
FlushLater::~FlushLater()
{
    std::lock_guard lock(g_flushLaterMutex);
    const auto it = std::find(g_flushLater.begin(), g_flushLater.end(), m_folder);
    if (it != g_flushLater.end()) g_flushLater.erase(it);
}

// Compares normalised path text without consulting the disk: symbolic links are not resolved, and
// a relative path does not match an absolute folder. The folder itself does not count as being
// inside.
bool flushedLater(const fs::path& file)
{
    const fs::path normal = file.lexically_normal();
    std::lock_guard lock(g_flushLaterMutex);
    for (const fs::path& folder : g_flushLater) {
        // Whole parts: /a/work holds /a/work/x, not /a/work2/x.
        auto [f, n] = std::mismatch(folder.begin(), folder.end(), normal.begin(), normal.end());
        // A folder written "/a/work/" ends in an empty part after normalising. The comparison
        // stops there against "x" of /a/work/x, and the second test accepts it.
        if ((f == folder.end() || (f->empty() && std::next(f) == folder.end())) && n != normal.end()) return true;
    }
    return false;
}

// Works in two passes: the first starts writing the files' data, the second waits with fsync for
// each file and subfolder. Starting a write promises nothing about its completion, so the fsync
// calls are what count. The top folder comes last, and the first error ends the work.
bool flushTree(const fs::path& folder)
{
    UniqueFd top(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!top) return false;
    std::error_code ec;
    std::vector<fs::path> entries;
    // The disk writes of all of them start before the first wait.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        if (ec) break;
        // The status is that of the entry itself, so symbolic links are skipped along with pipes,
        // sockets and devices.
        if (!fs::is_regular_file(st) && !fs::is_directory(st)) continue;
        if (fs::is_regular_file(st)) {
            UniqueFd fd(::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
            if (!fd) return false;
            ::sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
        }
        entries.push_back(it->path());
    }
    if (ec) {
        errno = ec.value();
        return false;
    }
    for (const fs::path& entry : entries) {
        UniqueFd fd(::open(entry.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!fd || ::fsync(fd.get()) != 0) return false;
    }
    return ::fsync(top.get()) == 0;
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    // release() empties the other object first, so the descriptor never has two owners; reset()
    // then closes the one held before.
    if (this != &other) reset(other.release());
    return *this;
}

void UniqueFd::reset(int fd) noexcept
{
    close();
    m_fd = fd;
}

int UniqueFd::release() noexcept
{
    int fd = m_fd;
    m_fd = -1;
    return fd;
}

bool UniqueFd::close() noexcept
{
    if (m_fd < 0) return true;
    // The descriptor is given up whatever close returns. Linux frees the number even on an error,
    // and a second close could hit a file opened since under the same number.
    int r = ::close(m_fd);
    m_fd = -1;
    return r == 0;
}

// Keeps reading after short reads, so a result below size means the end of the file. An error
// gives -1 even if some bytes have already arrived.
ssize_t readUpTo(int fd, void* buffer, std::size_t size) noexcept
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, out + got, size - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// A write may take only part of the data: if 4 of 10 bytes are taken, the next round offers the
// remaining 6.
bool writeAll(int fd, const void* data, std::size_t size) noexcept
{
    const auto* in = static_cast<const unsigned char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, in, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            // Nothing taken and no error: the device is full; waiting would loop for ever.
            errno = ENOSPC;
            return false;
        }
        in += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool AtomicFile::open(const fs::path& target, const ReplaceOptions& options)
{
    // Drops an unfinished earlier file, so one object can serve several targets in turn.
    discard();
    m_options = options;
    m_setMode = false;
    m_closed = false;
    m_target = target;
    // rename replaces a link rather than the file behind it, so the link is resolved beforehand to
    // keep it in place.
    if (options.followSymlink) {
        std::error_code ec;
        if (fs::is_symlink(m_target, ec)) {
            // A dangling link has no file to replace: the link itself is.
            fs::path real = fs::canonical(m_target, ec);
            if (!ec) m_target = real;
        }
    }
    struct stat st {};
    const bool exists = ::stat(m_target.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return false;
        }
        if (options.refuseReadOnly) {
            // Root passes the access() check even for files without write bits, so the bits are
            // tested separately.
            if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
                errno = EACCES;
                return false;
            }
            if (::access(m_target.c_str(), W_OK) != 0) return false;
        }
        // The new file takes the old one's place with the old one's permissions.
        m_mode = st.st_mode & 07777;
        m_setMode = true;
    }

    // The folder's holder flushes it later, with everything else there.
    if (m_options.sync && flushedLater(m_target)) m_options.sync = false;

    static std::atomic<unsigned> counter{0};
    // The temporary file shares the target's folder because rename cannot cross file systems. A
    // bare file name has no parent path and uses the current folder.
    const fs::path folder = m_target.has_parent_path() ? m_target.parent_path() : fs::path(".");
    const std::string stem =
        "." + m_target.filename().string().substr(0, TempNameStemLimit) + ".~" + std::to_string(::getpid()) + "-";
    // Until the permissions are applied the new file is for our eyes only.
    const mode_t createMode = exists ? S_IRUSR | S_IWUSR : options.newMode;
    // Process id and counter keep names apart between processes and threads; for "a.ini" in
    // process 42 the first could be ".a.ini.~42-0.tmp". O_EXCL refuses a name left over from
    // earlier, and only that case is tried again.
    for (int attempt = 0; attempt < TempNameAttempts; ++attempt) {
        fs::path temp = folder / (stem + std::to_string(counter++) + ".tmp");
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd >= 0) {
            m_fd.reset(fd);
            m_temp = std::move(temp);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

void AtomicFile::setMode(mode_t mode) noexcept
{
    m_mode = mode & 07777;
    m_setMode = true;
}

// Permissions go first so that the fsync covers them too. The first error is kept while the rest
// is cleaned up. After success the temporary file waits for commit, and a repeated call just
// returns true.
bool AtomicFile::close() noexcept
{
    if (m_temp.empty()) {
        errno = EBADF;
        return false;
    }
    if (m_closed) return true;
    bool ok = !m_setMode || ::fchmod(m_fd.get(), m_mode) == 0;
    if (ok && m_options.sync) ok = ::fsync(m_fd.get()) == 0;
    int error = ok ? 0 : errno;
    if (!m_fd.close() && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        discard();
        errno = error;
        return false;
    }
    m_closed = true;
    return true;
}

bool AtomicFile::commit() noexcept
{
    if (!close()) return false;
    // rename swaps the file in one step: others opening the target get either the old content or
    // the complete new one.
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        const int error = errno;
        discard();
        errno = error;
        return false;
    }
    // The name is forgotten so that a later discard() does not try to unlink it.
    m_temp.clear();
    m_closed = false;
    return true;
}

// Can be called in any state, and preserves errno so that callers can still report what failed
// before the cleanup.
void AtomicFile::discard() noexcept
{
    const int error = errno;
    m_fd.close();
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
    m_closed = false;
    errno = error;
}

} // namespace orvane::platform
