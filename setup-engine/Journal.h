#pragma once
// The record of a run written ahead of its changes: each line is appended and flushed to the
// disk before the change it names is made (and, for files and folders, once more after), so
// /UNINSTALL: and the next run into the same target see a run that was killed and can take it
// back. One run at a time per target: a run holds the target's lock from its first change to its
// end.

#include "platform/FileIo.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace ovsetup {

// The size and the SHA-256 (hex) of an open file's bytes, read from its start; nothing when it
// can not be read.
struct Content {
    std::uint64_t size = 0;
    std::string hash;
};
std::optional<Content> contentOf(int fd);

// The lock of one target, taken without waiting and held until destroyed.
class TargetLock {
public:
    // False, with error naming the target, when another setup holds it or it can not be taken.
    bool take(const std::filesystem::path& lockFile, const std::filesystem::path& target, std::string& error);

private:
    orvane::platform::UniqueFd m_fd;
};

class Journal {
public:
    // Opens the record for appending (made 0600 when missing) and remembers where this run
    // begins, so that a failed run can cut its own lines off again.
    bool open(const std::filesystem::path& file, std::string& error);
    // Appends one line (with its "\n") and flushes it to the disk.
    bool append(const std::string& line, std::string& error);
    bool isNew() const { return m_start == 0; }
    // Cuts the record back to where this run began; removes it when this run began it. True
    // when a record of earlier runs remains.
    bool forget();

private:
    orvane::platform::UniqueFd m_fd;
    std::filesystem::path m_file;
    off_t m_start = 0;
};

} // namespace ovsetup
