#include "editor/builder/PackageFolder.h"

#include "platform/WinPath.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace ov::DlgCreate {

namespace {

constexpr const char* WorkTag = "ovbuild-";
constexpr const char* ReadyTag = "ovready-";
constexpr const char* OldTag = "ovold-";
constexpr std::size_t SuffixLength = 6; // mkdtemp's XXXXXX

std::string besideName(const std::string& name, const char* tag) { return "." + name + "." + tag; }

fs::path lockPathOf(const fs::path& target)
{
    return target.parent_path() / ("." + target.filename().string() + ".ovlock");
}

// The folder's path without a trailing separator, so that parent and name are the folder's own.
fs::path plainFolderPath(const fs::path& folder)
{
    fs::path p = folder.lexically_normal();
    if (p.filename().empty() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

// Takes the lock file's lock without waiting. A holder that ends removes the file; a lock won
// on a file no longer at the path is worthless, so it is taken again on the new file.
orvane::platform::UniqueFd takeLock(const fs::path& lockPath, bool& inUse, int& err)
{
    inUse = false;
    err = 0;
    for (int attempt = 0; attempt < 64; ++attempt) {
        orvane::platform::UniqueFd fd(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd) {
            err = errno;
            return orvane::platform::UniqueFd();
        }
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            err = errno;
            inUse = err == EWOULDBLOCK;
            return orvane::platform::UniqueFd();
        }
        struct stat held {};
        struct stat atPath {};
        if (::fstat(fd.get(), &held) == 0 && ::lstat(lockPath.c_str(), &atPath) == 0 && held.st_dev == atPath.st_dev &&
            held.st_ino == atPath.st_ino)
            return fd;
    }
    err = EAGAIN;
    return orvane::platform::UniqueFd();
}

void releaseLock(orvane::platform::UniqueFd& fd, const fs::path& lockPath)
{
    if (!fd) return;
    ::unlink(lockPath.c_str());
    fd.close();
}

// What builds into `target` left beside it, by kind.
struct Leftovers {
    std::vector<fs::path> work, ready, old;
};

bool hasTag(const std::string& entry, const std::string& prefix)
{
    return entry.size() == prefix.size() + SuffixLength && entry.compare(0, prefix.size(), prefix) == 0;
}

Leftovers leftoversOf(const fs::path& target)
{
    Leftovers found;
    const std::string name = target.filename().string();
    const std::string work = besideName(name, WorkTag);
    const std::string ready = besideName(name, ReadyTag);
    const std::string old = besideName(name, OldTag);
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (hasTag(entry, work))
            found.work.push_back(it->path());
        else if (hasTag(entry, ready))
            found.ready.push_back(it->path());
        else if (hasTag(entry, old))
            found.old.push_back(it->path());
    }
    return found;
}

// With the lock held: a missing target gets the complete package that waits beside it (the new
// one before the old one); every other leftover goes.
void clearLeftovers(const fs::path& target)
{
    Leftovers found = leftoversOf(target);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(target, ec))) {
        for (std::vector<fs::path>* kind : {&found.ready, &found.old}) {
            if (kind->empty()) continue;
            fs::rename(kind->front(), target, ec);
            if (!ec) kind->erase(kind->begin());
            break;
        }
    }
    for (const std::vector<fs::path>* kind : {&found.work, &found.ready, &found.old})
        for (const fs::path& p : *kind)
            fs::remove_all(p, ec);
}

bool linkTree(const fs::path& from, const fs::path& to, std::error_code& ec)
{
    const fs::file_status status = fs::symlink_status(from, ec);
    if (ec) return false;
    if (fs::is_symlink(status)) {
        fs::copy_symlink(from, to, ec);
        return !ec;
    }
    if (fs::is_directory(status)) {
        fs::create_directory(to, from, ec);
        if (ec) return false;
        for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
            if (!linkTree(it->path(), to / it->path().filename(), ec)) return false;
        return !ec;
    }
    if (fs::is_regular_file(status)) {
        // A link costs nothing; the build replaces files by renaming, so a linked file is never
        // written through.
        fs::create_hard_link(from, to, ec);
        if (!ec) return true;
        ec.clear();
        fs::copy_file(from, to, ec);
        return !ec;
    }
    return true; // sockets, pipes and devices are no part of a package
}

} // namespace

PackageFolder::~PackageFolder()
{
    removeWork();
    unlock();
}

bool PackageFolder::fail(const std::string& what, int err)
{
    m_error = what + ": " + std::strerror(err);
    return false;
}

void PackageFolder::removeWork()
{
    m_flushLater.reset();
    if (m_work.empty()) return;
    std::error_code ec;
    fs::remove_all(m_work, ec);
    m_work.clear();
}

void PackageFolder::unlock() { releaseLock(m_lock, m_lockPath); }

void PackageFolder::restoreInterrupted(const fs::path& folder)
{
    const fs::path target = plainFolderPath(folder);
    std::error_code ec;
    if (target.filename().empty() || !fs::is_directory(target.parent_path(), ec)) return;
    if (fs::exists(fs::symlink_status(target, ec))) return;
    bool inUse = false;
    int err = 0;
    const fs::path lockPath = lockPathOf(target);
    orvane::platform::UniqueFd lock = takeLock(lockPath, inUse, err);
    if (!lock) return;
    clearLeftovers(target);
    releaseLock(lock, lockPath);
}

PackageFolder::Status PackageFolder::open(const fs::path& folder)
{
    removeWork();
    unlock();
    m_error.clear();
    std::error_code ec;
    const fs::path target = fs::canonical(plainFolderPath(folder), ec);
    if (ec) {
        fail(folder.string(), ec.value());
        return Status::Failed;
    }
    const fs::path parent = target.parent_path();
    if (target.filename().empty() || parent == target) return Status::NotMovable;
    struct stat own {};
    struct stat above {};
    if (::stat(target.c_str(), &own) != 0 || ::stat(parent.c_str(), &above) != 0) {
        fail(target.string(), errno);
        return Status::Failed;
    }
    if (!S_ISDIR(own.st_mode)) {
        fail(target.string(), ENOTDIR);
        return Status::Failed;
    }
    if (own.st_dev != above.st_dev) return Status::NotMovable;
    // A drive's root (C: is a folder of the prefix) is the drive, not a package folder.
    for (const orvane::platform::DriveInfo& drive : orvane::platform::drives()) {
        std::error_code rootError;
        if (fs::equivalent(drive.root, target, rootError)) return Status::NotMovable;
    }

    m_target = target;
    m_lockPath = lockPathOf(target);
    bool inUse = false;
    int err = 0;
    m_lock = takeLock(m_lockPath, inUse, err);
    if (!m_lock) {
        if (inUse) return Status::InUse;
        fail(m_lockPath.string(), err);
        return Status::Failed;
    }
    clearLeftovers(target);

    std::string pattern = (parent / (besideName(target.filename().string(), WorkTag) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        fail(parent.string(), errno);
        unlock();
        return Status::Failed;
    }
    m_work = pattern;
    m_flushLater.emplace(m_work);
    return Status::Ready;
}

bool PackageFolder::carryOver(const std::function<bool(const std::string& name)>& keep)
{
    std::error_code ec;
    for (fs::directory_iterator it(m_target, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path name = it->path().filename();
        if (!keep(name.string())) continue;
        std::error_code linkError;
        if (!linkTree(it->path(), m_work / name, linkError)) return fail(it->path().string(), linkError.value());
    }
    if (ec) return fail(m_target.string(), ec.value());
    return true;
}

bool PackageFolder::commit()
{
    if (m_work.empty() || !m_lock) return fail(m_target.string(), EINVAL);
    const fs::path parent = m_target.parent_path();
    const std::string name = m_target.filename().string();

    // Everything in it reaches the disk before it takes the package folder's place.
    if (!orvane::platform::flushTree(m_work)) return fail(m_work.string(), errno);
    m_flushLater.reset();

    // The package folder keeps its own permissions, not the work folder's private ones.
    struct stat own {};
    const mode_t mode = ::stat(m_target.c_str(), &own) == 0 ? (own.st_mode & 07777) : mode_t(0755);
    if (::chmod(m_work.c_str(), mode) != 0) return fail(m_work.string(), errno);

    // Marked complete, so that the next build can finish a swap this one could not.
    const std::string suffix = m_work.filename().string().substr(m_work.filename().string().size() - SuffixLength);
    const fs::path ready = parent / (besideName(name, ReadyTag) + suffix);
    if (::rename(m_work.c_str(), ready.c_str()) != 0) return fail(m_work.string(), errno);
    m_work = ready;

    // In one step where the file system can: the ready name then holds the old folder.
    if (::renameat2(AT_FDCWD, ready.c_str(), AT_FDCWD, m_target.c_str(), RENAME_EXCHANGE) == 0) {
        removeWork();
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOENT && errno != EOPNOTSUPP)
        return fail(m_target.string(), errno);

    // Two renames: the old folder aside (onto an empty folder of ours), the new one in.
    fs::path old;
    if (::access(m_target.c_str(), F_OK) == 0) {
        std::string pattern = (parent / (besideName(name, OldTag) + "XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) return fail(parent.string(), errno);
        old = pattern;
        if (::rename(m_target.c_str(), old.c_str()) != 0) {
            const int err = errno;
            ::rmdir(old.c_str());
            return fail(m_target.string(), err);
        }
    }
    if (::rename(ready.c_str(), m_target.c_str()) != 0) {
        const int err = errno;
        if (!old.empty()) ::rename(old.c_str(), m_target.c_str());
        return fail(m_target.string(), err);
    }
    m_work.clear();
    std::error_code ec;
    if (!old.empty()) fs::remove_all(old, ec);
    return true;
}

} // namespace ov::DlgCreate
