#pragma once
// The build's hold on its package folder. A build locks the folder, writes the new package
// into a private work folder beside it and, once the package is complete, puts the work folder
// in the package folder's place, so the package folder holds either the old package or the new
// one, whole. The work folder and the lock go on every way out; what a killed build left
// beside the folder is cleared (or, for an interrupted swap, put back) by the next build.
//
// Beside <parent>/<name> lie, while a build runs:
//   .<name>.ovlock          the lock file (flock; gone with the process that holds it)
//   .<name>.ovbuild-XXXXXX  the work folder (0700, unpredictable name)
//   .<name>.ovready-XXXXXX  the complete work folder, just before the swap
//   .<name>.ovold-XXXXXX    the old package folder during a swap that cannot exchange in one step

#include "platform/FileIo.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace ov::DlgCreate {

class PackageFolder {
public:
    enum class Status {
        Ready,      // locked, work folder created
        InUse,      // another build holds the lock
        NotMovable, // a drive root or a mount point: it cannot be replaced by a rename
        Failed,     // no lock file or work folder could be made beside it; error() says why
    };

    PackageFolder() = default;
    PackageFolder(const PackageFolder&) = delete;
    PackageFolder& operator=(const PackageFolder&) = delete;
    // Removes the work folder unless it was committed, and releases the lock.
    ~PackageFolder();

    // Locks the existing folder `target`, clears what interrupted builds left beside it and
    // creates an empty work folder.
    Status open(const std::filesystem::path& target);

    // Puts an interrupted swap right: when `target` is missing but a complete package of an
    // earlier build waits beside it, that package takes its place. Does nothing while another
    // build holds the lock.
    static void restoreInterrupted(const std::filesystem::path& target);

    // The folder after open() (symbolic links resolved) and the work folder the build writes to.
    const std::filesystem::path& target() const { return m_target; }
    const std::filesystem::path& work() const { return m_work; }

    // Links (or, where the file system refuses links, copies) every entry of the target whose
    // name `keep` accepts into the work folder, folders with what they hold.
    bool carryOver(const std::function<bool(const std::string& name)>& keep);

    // Moves the complete work folder into the target's place and removes the old folder.
    bool commit();

    // Why the last step failed.
    const std::string& error() const { return m_error; }

private:
    bool fail(const std::string& what, int err);
    void removeWork();
    void unlock();

    std::filesystem::path m_target;
    std::filesystem::path m_work;
    // Files written to the work folder are flushed at once, by commit().
    std::optional<orvane::platform::FlushLater> m_flushLater;
    std::filesystem::path m_lockPath;
    orvane::platform::UniqueFd m_lock;
    std::string m_error;
};

} // namespace ov::DlgCreate
