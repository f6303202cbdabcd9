#pragma once
// The files of a package as the build lays them out: one archive FILEDATA.DAT of all
// listed files (entries named by their short source paths), or one file per listed file kept
// apart (a copy "<name>_", a single-file archive "<short name>_", or a copy in a folder tree
// that follows the destination folders, optionally in the sub-folder SetupFiles), or, for the
// folder-tree medium, the files below the package folder in their short source folders. A test
// run has no package at all: each file is the author's own, found by its short source folder on
// this computer's drives.

#include "setup-engine/SetupFiles.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ovsetup {

enum class Layout { Archive, PerFile, Tree, AuthorFiles };

struct Source {
    enum class Kind { File, ArchiveEntry, SingleFileArchive };
    Kind kind = Kind::File;
    std::filesystem::path file; // the file or per-file archive (native)
    std::uint64_t entry = 0;    // index in FILEDATA.DAT
    std::string shown;          // how it is named in messages (UTF-8)
};

class Package {
public:
    Package(std::filesystem::path folder, Layout layout, bool setupFilesFolder, bool folderStructure);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // Opens FILEDATA.DAT when the layout needs it.
    bool open(std::string& error);
    // True when FILEDATA.DAT holds an encrypted entry.
    bool encrypted() const;
    // Tries the password on the archive; false with error set when it does not open it.
    bool checkPassword(const std::string& password, std::string& error);

    // Finds the source of every file row (rows for folders have none); the first file that
    // cannot be found gives the error.
    bool locateAll(const std::vector<FileListRow>& rows, std::string& error);
    const Source& source(std::size_t row) const { return m_sources[row]; }

    // Copies the source's bytes into the open file descriptor; more than `limit` bytes (-1: the
    // archive's own size) is a damaged package, found one byte past the limit. mode gets the
    // permissions the copy may have: 0644, less what the source file itself does not allow.
    bool copyTo(const Source& source, int fd, std::int64_t limit, mode_t& mode, std::string& error);

private:
    bool locateArchived(const std::vector<FileListRow>& rows, std::string& error);
    bool locateLoose(const std::vector<FileListRow>& rows, std::string& error);
    bool locateAuthorFiles(const std::vector<FileListRow>& rows, std::string& error);
    bool looseCandidate(const FileListRow& row, bool treeOnly, Source& out, std::string& error) const;

    std::filesystem::path m_folder;
    Layout m_layout;
    bool m_setupFiles;
    bool m_folderStructure;
    std::string m_password;
    struct Archive;
    std::unique_ptr<Archive> m_archive;
    std::vector<Source> m_sources;
};

} // namespace ovsetup
