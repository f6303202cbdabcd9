/*
 * Reaches folders and files one path part at a time through directory descriptors, and refuses
 * symbolic links where the caller or the package rules forbid them. A new file is written under a
 * temporary name in its destination folder, then hashed and renamed into place by commit.
 * CreatedFiles ties the steps together: before is asked ahead of a folder, temporary file or
 * rename and can stop it, and add notes what was really made. removeAll uses those notes to take
 * the run back.
 */
#include "setup-engine/NoFollow.h"

#include "setup-engine/Journal.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using orvane::platform::UniqueFd;

namespace ovsetup {

namespace {

// Counted in bytes. With the dots, the tag, a process id and a counter of up to ten digits each, a
// temporary name stays at 131 bytes or less, below the usual limit of 255 even for a long file
// name.
constexpr std::size_t TempStemLimit = 100;
constexpr int TempAttempts = 100;

// Used after a failed open to choose the message. It can overwrite errno, so callers save that
// first.
bool isLink(int folderFd, const std::string& name)
{
    struct stat st {};
    return ::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

// Leaves the hash empty, which tells removeAll to compare identity only and not content.
void CreatedFiles::add(const fs::path& folder, const std::string& name, dev_t dev, ino_t ino, bool isFolder)
{
    add({folder, name, dev, ino, isFolder, 0, {}, false});
}

void CreatedFiles::add(Item item)
{
    // Must run before the push, which moves the item's strings away.
    if (made) made(item);
    m_items.push_back(std::move(item));
}

// Goes from newest to oldest, so what was made inside a folder is removed before the folder
// itself. A folder that still holds anything else stays, because AT_REMOVEDIR fails on it, and it
// is not counted. The notes are cleared at the end, so a second call returns zeros.
std::pair<std::size_t, std::size_t> CreatedFiles::removeAll(std::vector<fs::path>* changed)
{
    std::size_t files = 0, folders = 0;
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        UniqueFd folder(::open(it->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder) continue;
        // Only what is still the very file or folder this run made: never one that took its place.
        struct stat st {};
        // An item that replaced an existing file is left in place and is not listed in changed.
        if (it->thereBefore || ::fstatat(folder.get(), it->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        bool same = st.st_dev == it->dev && st.st_ino == it->ino && S_ISDIR(st.st_mode) == it->isFolder;
        // A file changed since, in place or by another taking its name, is the end user's now.
        if (same && !it->isFolder && !it->hash.empty()) {
            UniqueFd file(::openat(folder.get(), it->name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            // A file that can not be opened or read counts as changed, so it is kept.
            const auto content = file ? contentOf(file.get()) : std::nullopt;
            same = content && content->size == it->size && content->hash == it->hash;
        }
        if (!same) {
            if (changed && !it->isFolder && S_ISREG(st.st_mode)) changed->push_back(it->folder / it->name);
            continue;
        }
        if (::unlinkat(folder.get(), it->name.c_str(), it->isFolder ? AT_REMOVEDIR : 0) == 0)
            ++(it->isFolder ? folders : files);
    }
    m_items.clear();
    return {files, folders};
}

// The root counts as a part: "/opt/app" gives 3. openFolder numbers parts the same way from 0, so
// passing 3 as noFollowFrom lets "opt" and "app" be links but nothing below them.
std::size_t partCount(const fs::path& path)
{
    std::size_t n = 0;
    for (const fs::path& part : path)
        if (!part.empty() && part != ".") ++n;
    return n;
}

// Walks from "/" and makes missing folders on the way, even when created is null; then they are
// just not noted. Each part is opened relative to the descriptor of the one before, so swapping a
// parent's name during the walk does not redirect it.
std::optional<UniqueFd> openFolder(const fs::path& path, std::size_t noFollowFrom, CreatedFiles* created,
                                   std::string& error)
{
    if (!path.is_absolute()) {
        error = path.string() + " is not a full path";
        return std::nullopt;
    }
    UniqueFd folder(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    fs::path sofar = "/";
    std::size_t index = 0;
    for (const fs::path& part : path) {
        const std::string name = part.string();
        if (name.empty() || name == ".") continue;
        if (index++ == 0) continue; // the root
        if (name == "..") {
            error = path.string() + " leaves its folder through \"..\"";
            return std::nullopt;
        }
        // index was already raised above, so index - 1 is this part's own number, with the root as
        // 0.
        const int noFollow = index - 1 >= noFollowFrom ? O_NOFOLLOW : 0;
        int fd = ::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | noFollow);
        if (fd < 0 && errno == ENOENT) {
            // Device and inode are 0 because the folder does not exist yet; add supplies the real
            // ones after mkdirat.
            if (created && !created->before(CreatedFiles::Step::Folder, {sofar, name, 0, 0, true, 0, {}, false})) {
                error = "can not create " + (sofar / name).string() + ": " + std::strerror(errno);
                return std::nullopt;
            }
            if (::mkdirat(folder.get(), name.c_str(), 0755) == 0) {
                // Made just now: never a link, whatever the index.
                fd = ::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
                struct stat st {};
                if (fd >= 0 && created && ::fstat(fd, &st) == 0) created->add(sofar, name, st.st_dev, st.st_ino, true);
            } else if (errno == EEXIST) {
                // Another process made the folder in between, or the name is a link to nothing. It
                // is opened under the caller's link rule and not noted, so removeAll never takes
                // it for this run's own.
                fd = ::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | noFollow);
            } else {
                error = "can not create " + (sofar / name).string() + ": " + std::strerror(errno);
                return std::nullopt;
            }
        }
        if (fd < 0) {
            const int why = errno;
            // Asked before ENOTDIR, since opening a link with O_DIRECTORY and O_NOFOLLOW can give
            // that same error and would be reported as a file in the way.
            if (noFollow && isLink(folder.get(), name))
                error = (sofar / name).string() + " is a symbolic link, and the setup installs nothing through a link";
            else if (why == ENOTDIR)
                error = "a file " + (sofar / name).string() + " is in the way";
            else
                error = "can not open " + (sofar / name).string() + ": " + std::strerror(why);
            return std::nullopt;
        }
        folder.reset(fd);
        sofar /= name;
    }
    return folder;
}

// The base folder itself may be reached through a link; every part below it may not. Returns an
// empty descriptor with error set on failure.
UniqueFd openFileBelow(const fs::path& base, const fs::path& file, std::string& error)
{
    const fs::path relative = file.lexically_normal().lexically_relative(base.lexically_normal());
    std::vector<std::string> parts;
    for (const fs::path& part : relative)
        if (!part.empty() && part != ".") parts.push_back(part.string());
    // Normalizing comes first: with base /pkg, "/pkg/a/../b" becomes "b" and passes, while
    // "/pkg/../x" becomes "../x" and is refused. The base itself leaves no parts and is refused
    // too.
    if (parts.empty() || std::find(parts.begin(), parts.end(), "..") != parts.end()) {
        error = "Refused the package file " + file.string() + ": it is not inside the package folder " + base.string() +
                ".";
        return UniqueFd();
    }
    UniqueFd folder(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) {
        error = "Can not read " + file.string() + ": " + std::strerror(errno) + ".";
        return UniqueFd();
    }
    fs::path sofar = base;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (last ? O_NONBLOCK : O_DIRECTORY);
        UniqueFd next(::openat(folder.get(), parts[i].c_str(), flags));
        sofar /= parts[i];
        if (!next) {
            const int why = errno;
            if (isLink(folder.get(), parts[i]))
                error = "Refused the package file " + file.string() + ": " + sofar.string() +
                        " is a symbolic link, and the setup takes nothing from its package through a link.";
            else
                error = "Can not read " + file.string() + ": " + std::strerror(why) + ".";
            return UniqueFd();
        }
        folder = std::move(next);
    }
    struct stat st {};
    // Checks the opened descriptor, not the name, so the answer holds for the very file that will
    // be read.
    if (::fstat(folder.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "Refused the package file " + file.string() + ": it is not a regular file.";
        return UniqueFd();
    }
    // Opened without blocking only so that a FIFO could not stop the setup; reads block again.
    ::fcntl(folder.get(), F_SETFL, ::fcntl(folder.get(), F_GETFL) & ~O_NONBLOCK);
    return folder;
}

bool FileInFolder::open(int folderFd, const std::string& name, const CreatedFiles* notes, const fs::path& folderPath)
{
    discard();
    struct stat st {};
    // Refused before anything is written, because the rename in commit could not put a file over a
    // folder.
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    // A copy of its own, so the caller may close folderFd before commit or discard.
    UniqueFd folder(::fcntl(folderFd, F_DUPFD_CLOEXEC, 0));
    if (!folder) return false;
    static std::atomic<unsigned> counter{0};
    const std::string stem = "." + name.substr(0, TempStemLimit) + ".ovsetup-" + std::to_string(::getpid()) + "-";
    // Only the stem is announced, as the counter's number is not settled until an attempt
    // succeeds; one note covers all of them.
    if (notes && !notes->before(CreatedFiles::Step::Temp, {folderPath, stem, 0, 0, false, 0, {}, false})) return false;
    for (int attempt = 0; attempt < TempAttempts; ++attempt) {
        std::string temp = stem + std::to_string(counter++);
        // O_EXCL makes sure the file is new, and a name already taken moves on to the next number.
        // Reading is needed too, because commit hashes through this descriptor. The mode stays
        // 0600 until commit sets the final one.
        int fd = ::openat(folder.get(), temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            m_fd.reset(fd);
            m_folderFd = folder.release();
            m_name = name;
            m_temp = std::move(temp);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

// Everything that can fail on the temporary file, closing included, comes before the rename, so a
// failure leaves the old file under the name untouched. On failure the temporary file is removed
// and errno tells the reason.
bool FileInFolder::commit(mode_t mode, const fs::path& folder, CreatedFiles& created)
{
    const auto failed = [this] {
        const int why = errno;
        discard();
        errno = why;
        return false;
    };
    const auto content = contentOf(m_fd.get());
    struct stat mine {};
    if (!content || ::fchmod(m_fd.get(), mode) != 0 || ::fstat(m_fd.get(), &mine) != 0 || !m_fd.close())
        return failed();
    struct stat st {};
    // A link under the name counts as present as well; the rename replaces the link itself and not
    // what it points to.
    const bool replaces = ::fstatat(m_folderFd, m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    CreatedFiles::Item item{folder, m_name, mine.st_dev, mine.st_ino, false, content->size, content->hash, replaces};
    if (!created.before(CreatedFiles::Step::File, item) ||
        ::renameat(m_folderFd, m_temp.c_str(), m_folderFd, m_name.c_str()) != 0)
        return failed();
    // The device and inode taken from the temporary file remain valid, since a rename keeps both.
    created.add(std::move(item));
    // Emptied first so that discard only closes the folder and does not try to unlink a name that
    // is gone.
    m_temp.clear();
    discard();
    return true;
}

// Can be called at any time and more than once: -1 and the empty name mark that nothing is left to
// undo.
void FileInFolder::discard()
{
    m_fd.reset();
    if (m_folderFd >= 0) {
        if (!m_temp.empty()) ::unlinkat(m_folderFd, m_temp.c_str(), 0);
        ::close(m_folderFd);
    }
    m_folderFd = -1;
    m_temp.clear();
}

} // namespace ovsetup
