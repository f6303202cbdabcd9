/*
 * Hashes open files, holds one lock per target and appends lines to a record, each flushed before
 * the call returns. A journal is opened once, and the length found then marks where the present
 * run begins. append only adds behind that mark and forget cuts back to it, so the lines of
 * earlier runs stay as they were. contentOf stands apart from this state and needs nothing but a
 * readable descriptor.
 */
#include "setup-engine/Journal.h"

#include "platform/FileIo.h"

#include <openssl/evp.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using orvane::platform::UniqueFd;

namespace ovsetup {

namespace {

// Test hook: with OVSETUP_TEST_HOOK_KILL_AT_STEP=N the engine kills itself (SIGKILL, as kill -9
// would) right after the N-th line of its record is on the disk and before the change it names.
// Without the variable it does nothing.
void testHookKillAtStep()
{
    // Read once, on the first append. An unset variable or text without a leading number gives 0,
    // which leaves the hook off.
    static const long killAt = [] {
        const char* value = std::getenv("OVSETUP_TEST_HOOK_KILL_AT_STEP");
        return value ? std::strtol(value, nullptr, 10) : 0L;
    }();
    static long step = 0;
    if (killAt > 0 && ++step == killAt) std::raise(SIGKILL);
}

} // namespace

// pread takes its offset from content.size, so the descriptor's own position is neither used nor
// moved, and a file just written can be hashed without seeking back. An empty file gives size 0
// and the hash of no bytes, not nullopt.
std::optional<Content> contentOf(int fd)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    Content content;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, off_t(content.size));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        if (EVP_DigestUpdate(ctx.get(), buffer, std::size_t(n)) != 1) return std::nullopt;
        content.size += std::uint64_t(n);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return std::nullopt;
    static constexpr char Hex[] = "0123456789abcdef";
    // The high half of the byte comes first: 0xAF becomes "af", so the 32 bytes of a SHA-256 give
    // 64 characters.
    for (unsigned int i = 0; i < length; ++i) {
        content.hash += Hex[digest[i] >> 4];
        content.hash += Hex[digest[i] & 15];
    }
    return content;
}

bool TargetLock::take(const fs::path& lockFile, const fs::path& target, std::string& error)
{
    std::error_code ec;
    // The result is not checked here, because the open below fails and reports the reason if the
    // folder is missing.
    fs::create_directories(lockFile.parent_path(), ec);
    m_fd.reset(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (m_fd && ::flock(m_fd.get(), LOCK_EX | LOCK_NB) == 0) return true;
    if (m_fd && errno == EWOULDBLOCK)
        error = "The target folder is in use by another setup: " + target.string();
    else
        error = "Can not lock the target folder " + target.string() + " (" + lockFile.string() +
                "): " + std::strerror(errno) + ".";
    m_fd.reset();
    return false;
}

bool Journal::open(const fs::path& file, std::string& error)
{
    m_fd.reset(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    struct stat st {};
    if (!m_fd || ::fstat(m_fd.get(), &st) != 0) {
        error = "Can not write the setup record " + file.string() + ": " + std::strerror(errno) + ".";
        m_fd.reset();
        return false;
    }
    m_file = file;
    // 0 for a record just made, and also for one that existed but was empty.
    m_start = st.st_size;
    return true;
}

bool Journal::append(const std::string& line, std::string& error)
{
    if (!orvane::platform::writeAll(m_fd.get(), line.data(), line.size()) || ::fdatasync(m_fd.get()) != 0) {
        // Building the message can change errno, so it is kept and put back for the caller.
        const int why = errno;
        error = "Can not write the setup record " + m_file.string() + ": " + std::strerror(why) + ".";
        errno = why;
        return false;
    }
    testHookKillAtStep();
    return true;
}

bool Journal::forget()
{
    if (!m_fd) return false;
    // With m_start 0 the whole file belongs to this run and goes. Otherwise, a record of 120 bytes
    // that grew to 200 is cut back to 120.
    if (m_start == 0) {
        ::unlink(m_file.c_str());
        m_fd.reset();
        return false;
    }
    if (::ftruncate(m_fd.get(), m_start) == 0) ::fdatasync(m_fd.get());
    return true;
}

} // namespace ovsetup
