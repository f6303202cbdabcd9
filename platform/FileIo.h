#pragma once
// Low-level file input and output: descriptors that close themselves, whole reads and
// writes that survive interruptions, and files replaced in one step through a temporary
// file beside them, so a failed write never leaves half a file where a good one stood.

#include <cstddef>
#include <filesystem>
#include <sys/types.h>

namespace orvane::platform {

// Owns a file descriptor and closes it on every way out.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) noexcept : m_fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { close(); }

    int get() const noexcept { return m_fd; }
    bool ok() const noexcept { return m_fd >= 0; }
    explicit operator bool() const noexcept { return ok(); }
    void reset(int fd = -1) noexcept;
    int release() noexcept;
    // Closes now; false (errno set) when the close reports an error, such as a late write error.
    bool close() noexcept;

private:
    int m_fd;
};

// Reads until `size` bytes are in or the file ends: fewer only at the end. -1 on a read
// error, with errno set.
ssize_t readUpTo(int fd, void* buffer, std::size_t size) noexcept;
// Writes every byte; false on an error, with errno set (ENOSPC when nothing more goes in).
bool writeAll(int fd, const void* data, std::size_t size) noexcept;

// How AtomicFile treats the file it replaces.
struct ReplaceOptions {
    // Permissions of a file that did not exist before (the process's umask applies). A
    // replaced file keeps its own permissions.
    mode_t newMode = 0666;
    // A symbolic link stays a link: the file it points to is replaced. Otherwise the link
    // itself is replaced by the new file.
    bool followSymlink = false;
    // A file with the read-only attribute (no write bit) or one the user may not write is
    // not replaced, as Windows refuses it; open() fails with EACCES.
    bool refuseReadOnly = false;
    // The new content is flushed to the disk before it takes the old file's place.
    bool sync = true;
};

// A file written under a unique temporary name in its target's folder and renamed onto the
// target by commit(). The temporary file is removed on every other way out.
class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile() { discard(); }

    // Creates the temporary file beside `target`; false with errno set when the target is a
    // folder (EISDIR), is refused by the options, or no temporary file can be made there.
    bool open(const std::filesystem::path& target, const ReplaceOptions& options = ReplaceOptions());
    bool isOpen() const noexcept { return m_fd.ok(); }
    int fd() const noexcept { return m_fd.get(); }
    // The file that will be replaced (the link's target when links are followed).
    const std::filesystem::path& target() const noexcept { return m_target; }

    bool write(const void* data, std::size_t size) noexcept { return writeAll(m_fd.get(), data, size); }
    // The permissions the new file gets instead of the old file's or the new-file mode (a
    // copy takes its source's).
    void setMode(mode_t mode) noexcept;
    // Ends the writing: applies the permissions, flushes and closes. False with errno set;
    // the temporary file is then removed.
    bool close() noexcept;
    // Closes when still open and renames the new file onto the target. False with errno
    // set; the temporary file is then removed and the target is as it was.
    bool commit() noexcept;
    // Removes the temporary file, leaving the target as it was.
    void discard() noexcept;

private:
    UniqueFd m_fd;
    std::filesystem::path m_target;
    std::filesystem::path m_temp;
    ReplaceOptions m_options;
    mode_t m_mode = 0;
    bool m_setMode = false;
    bool m_closed = false;
};

// While one lives, files replaced below its folder are not flushed one by one (whatever their
// options say): the holder flushes what the folder keeps at once with flushTree(), as a build
// does with its private work folder before the package takes its place.
class FlushLater {
public:
    explicit FlushLater(const std::filesystem::path& folder);
    ~FlushLater();
    FlushLater(const FlushLater&) = delete;
    FlushLater& operator=(const FlushLater&) = delete;

private:
    std::filesystem::path m_folder;
};

// Whether `file` lies below a folder held by a FlushLater.
bool flushedLater(const std::filesystem::path& file);

// Flushes every file and folder below `folder`, and the folder itself, to the disk; false
// (errno set) when one cannot be flushed. Symbolic links are not followed.
bool flushTree(const std::filesystem::path& folder);

} // namespace orvane::platform
