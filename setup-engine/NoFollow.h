#pragma once
// Files and folders reached below a base folder one name at a time, never through a symbolic
// link: a package or a target folder that holds a link cannot make the setup read or write
// anything outside it. What a run creates is recorded, so a failed run can take it back.

#include "platform/FileIo.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ovsetup {

// The folders and files one run created, in the order made.
class CreatedFiles {
public:
    void add(const std::filesystem::path& folder, const std::string& name, dev_t dev, ino_t ino, bool isFolder);
    // Removes, newest first, every file still the one this run made and every folder it made
    // that is empty by then; files that were there before are left as they are. Returns the
    // number of files and folders removed.
    std::pair<std::size_t, std::size_t> removeAll();
    bool empty() const { return m_items.empty(); }

    struct Item {
        std::filesystem::path folder;
        std::string name;
        dev_t dev;
        ino_t ino;
        bool isFolder;
    };
    const std::vector<Item>& items() const { return m_items; }

private:
    std::vector<Item> m_items;
};

// Opens the folder `path` (absolute, normal), creating the parts that are missing (0755 less
// the umask; each noted in `created`). From the part with index `noFollowFrom` on (0 is the
// root "/"), a part that is a symbolic link is refused; the parts before are the caller's own
// (the target folder as given, the folders above a package) and are taken as they are.
std::optional<orvane::platform::UniqueFd> openFolder(const std::filesystem::path& path, std::size_t noFollowFrom,
                                                     CreatedFiles* created, std::string& error);

// The number of parts of an absolute path as openFolder counts them ("/a/b" has 3).
std::size_t partCount(const std::filesystem::path& path);

// Opens a regular file below `base` for reading without following a link in any part below
// base (base itself is taken as it is).
orvane::platform::UniqueFd openFileBelow(const std::filesystem::path& base, const std::filesystem::path& file,
                                         std::string& error);

// A new file written under a temporary name in an open folder and renamed onto its name.
class FileInFolder {
public:
    FileInFolder() = default;
    FileInFolder(const FileInFolder&) = delete;
    FileInFolder& operator=(const FileInFolder&) = delete;
    ~FileInFolder() { discard(); }

    // False with errno set (EISDIR when a folder of the name is in the way).
    bool open(int folderFd, const std::string& name);
    int fd() const { return m_fd.get(); }
    // Gives the file its permissions and its name; a file this run did not replace is noted in
    // created under `folder` (its path, for the record). False with errno set.
    bool commit(mode_t mode, const std::filesystem::path& folder, CreatedFiles& created);
    void discard();

private:
    orvane::platform::UniqueFd m_fd;
    int m_folderFd = -1;
    std::string m_name;
    std::string m_temp;
};

} // namespace ovsetup
