#pragma once
// Files and folders reached below a base folder one name at a time, never through a symbolic
// link: a package or a target folder that holds a link cannot make the setup read or write
// anything outside it. What a run creates is recorded, so a failed run can take it back.

#include "platform/FileIo.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ovsetup {

// The folders and files one run created, in the order made.
class CreatedFiles {
public:
    struct Item {
        std::filesystem::path folder;
        std::string name;
        dev_t dev;
        ino_t ino;
        bool isFolder;
        std::uint64_t size = 0; // a file's size and SHA-256 as written (no hash: not known)
        std::string hash;
        bool thereBefore = false; // a file the run replaced: never removed
    };
    // What is about to be made: a folder, a temporary file (its name's stem) or a file taking
    // its name (with the identity it then has).
    enum class Step { Folder, Temp, File };

    void add(const std::filesystem::path& folder, const std::string& name, dev_t dev, ino_t ino, bool isFolder);
    void add(Item item);
    // Removes, newest first, every file still the one this run made and every folder it made
    // that is empty by then; files that were there before are left as they are, and so are
    // files changed since (their paths in `changed`). Returns the number of files and folders
    // removed.
    std::pair<std::size_t, std::size_t> removeAll(std::vector<std::filesystem::path>* changed = nullptr);
    bool empty() const { return m_items.empty(); }
    const std::vector<Item>& items() const { return m_items; }

    // Told before each step is taken, so that a record written ahead notes it first (false,
    // errno set, stops the step), and of each item once it is made.
    std::function<bool(Step, const Item&)> ahead;
    std::function<void(const Item&)> made;
    bool before(Step step, const Item& item) const { return !ahead || ahead(step, item); }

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

    // False with errno set (EISDIR when a folder of the name is in the way). The temporary
    // name is told to `notes` (as below `folder`) before the file is made.
    bool open(int folderFd, const std::string& name, const CreatedFiles* notes = nullptr,
              const std::filesystem::path& folder = {});
    int fd() const { return m_fd.get(); }
    // Gives the file its permissions and its name and notes it in created under `folder` (its
    // path, for the record) with its size and hash, as there before when it replaced one. False
    // with errno set.
    bool commit(mode_t mode, const std::filesystem::path& folder, CreatedFiles& created);
    void discard();

private:
    orvane::platform::UniqueFd m_fd;
    int m_folderFd = -1;
    std::string m_name;
    std::string m_temp;
};

} // namespace ovsetup
