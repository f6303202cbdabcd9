/*
 * Checks how PackageFolder replaces a package folder as a whole. A build opens the target, fills a
 * private work folder beside it and commits, which swaps the two; until then the old package stays
 * in place. Ending the object without a commit discards the work. The helpers beside the target
 * are hidden entries starting with ".pkg.", so the tests compare the full tree below the parent to
 * prove that nothing is left over. A lock file there keeps two builds from using the same target.
 */
#include "editor/builder/PackageFolder.h"

#include "platform/WinPath.h"

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using orvane::test::readFile;
using orvane::test::testDir;
using orvane::test::writeFile;
using ov::DlgCreate::PackageFolder;

fs::path parent() { return testDir() / "out"; }
fs::path target() { return parent() / "pkg"; }

// Every entry below the parent, folders with a trailing "/".
std::set<std::string> tree()
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(parent()))
        names.insert(entry.path().lexically_relative(parent()).generic_string() + (entry.is_directory() ? "/" : ""));
    return names;
}

class PackageFolderTest : public testing::Test {
protected:
    // Also called by hand for each case of a table, so it has to clear what an earlier case left
    // and not rely on a fresh folder.
    void SetUp() override
    {
        fs::remove_all(parent());
        fs::create_directories(parent());
    }
};

// What an interrupted build leaves beside the folder: the next build puts a swapped-out package
// back and clears the rest.
TEST_F(PackageFolderTest, NextBuildClearsWhatAKilledBuildLeft)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* packageText; // what pkg/FILE holds afterwards
    };
    // The folder names tell how far the build came: ovbuild is unfinished work, ovready is a
    // finished package waiting for the swap, and ovold is the previous package moved aside. With
    // the target gone, a ready package wins over the old one, but the old one wins over unfinished
    // work.
    const Case cases[] = {
        {"killed while building",
         [] {
             writeFile(target() / "FILE", "old");
             writeFile(parent() / ".pkg.ovbuild-aB3dE9/FILE", "half");
         },
         "old"},
        {"killed before the swap",
         [] {
             writeFile(target() / "FILE", "old");
             writeFile(parent() / ".pkg.ovready-aB3dE9/FILE", "new");
         },
         "old"},
        {"killed between the two renames",
         [] {
             writeFile(parent() / ".pkg.ovold-Qw12zx/FILE", "old");
             writeFile(parent() / ".pkg.ovready-aB3dE9/FILE", "new");
         },
         "new"},
        {"killed while the old package was moved aside",
         [] {
             writeFile(parent() / ".pkg.ovold-Qw12zx/FILE", "old");
             writeFile(parent() / ".pkg.ovbuild-aB3dE9/FILE", "half");
         },
         "old"},
        {"killed while removing the old package",
         [] {
             writeFile(target() / "FILE", "new");
             writeFile(parent() / ".pkg.ovold-Qw12zx/FILE", "old");
         },
         "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.arrange();
        // These two names resemble the helpers but must survive: one has another kind of name, the
        // other has more than the six characters the real suffixes have here.
        writeFile(parent() / ".pkg.other", "not ours");
        writeFile(parent() / ".pkg.ovbuild-toolongname", "not ours");
        PackageFolder::restoreInterrupted(target());
        // Checked before open, because a target that was moved aside must be back by then: open
        // fails on a missing folder.
        ASSERT_TRUE(fs::is_directory(target()));
        {
            // The inner block ends the object without a commit, so its work folder and lock file
            // are gone before the tree is compared.
            PackageFolder folder;
            ASSERT_EQ(folder.open(target()), PackageFolder::Status::Ready) << folder.error();
            EXPECT_TRUE(fs::is_empty(folder.work()));
        }
        EXPECT_EQ(readFile(target() / "FILE"), c.packageText);
        EXPECT_EQ(tree(), (std::set<std::string>{"pkg/", "pkg/FILE", ".pkg.other", ".pkg.ovbuild-toolongname"}));
    }
}

TEST_F(PackageFolderTest, SecondHolderIsRefusedUntilTheFirstEnds)
{
    fs::create_directories(target());
    // Held by pointer so that the first holder can be ended in the middle of the test.
    auto first = std::make_unique<PackageFolder>();
    ASSERT_EQ(first->open(target()), PackageFolder::Status::Ready);
    PackageFolder second;
    // The same folder is spelled with a trailing slash here and with a "." part below. Both must
    // meet the first holder's lock, so the path has to be normalised before the lock is chosen.
    EXPECT_EQ(second.open(target() / ""), PackageFolder::Status::InUse);
    EXPECT_EQ(second.open(parent() / "." / "pkg"), PackageFolder::Status::InUse);
    EXPECT_TRUE(fs::exists(first->work()));

    // A lock that someone else holds on the lock file counts as well.
    first.reset();
    const int fd = ::open((parent() / ".pkg.ovlock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // flock belongs to the open file description, so this lock conflicts with the one
    // PackageFolder takes through its own descriptor, even within one process. Closing the
    // descriptor releases it.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(second.open(target()), PackageFolder::Status::InUse);
    ::close(fd);
    EXPECT_EQ(second.open(target()), PackageFolder::Status::Ready);
}

TEST_F(PackageFolderTest, CommitReplacesTheFolderWhole)
{
    writeFile(target() / "OLD", "old");
    writeFile(target() / "keep/deep.txt", "author's");
    fs::create_symlink("keep/deep.txt", target() / "link");
    ::chmod(target().c_str(), 0750);
    PackageFolder folder;
    ASSERT_EQ(folder.open(target()), PackageFolder::Status::Ready);
    struct stat work {};
    ASSERT_EQ(::stat(folder.work().c_str(), &work), 0);
    EXPECT_EQ(work.st_mode & 0777, 0700u) << "private while it is built";
    EXPECT_NE(folder.work().filename().string().find(".pkg.ovbuild-"), std::string::npos);

    // The filter gets an entry's name and returns true to keep it. OLD is refused and so
    // disappears with the swap, while the subfolder and the link are carried over.
    ASSERT_TRUE(folder.carryOver([](const std::string& name) { return name != "OLD"; })) << folder.error();
    writeFile(folder.work() / "NEW", "new");
    EXPECT_EQ(readFile(target() / "OLD"), "old") << "the old package stays until the swap";
    ASSERT_TRUE(folder.commit()) << folder.error();

    // The lock file is still listed because the object is alive: the lock outlasts the commit and
    // goes when the object ends.
    EXPECT_EQ(tree(),
              (std::set<std::string>{".pkg.ovlock", "pkg/", "pkg/NEW", "pkg/keep/", "pkg/keep/deep.txt", "pkg/link"}));
    EXPECT_EQ(readFile(target() / "keep/deep.txt"), "author's");
    EXPECT_TRUE(fs::is_symlink(target() / "link"));
    struct stat own {};
    ASSERT_EQ(::stat(target().c_str(), &own), 0);
    // The work folder was 0700, so the old folder's mode has to be put on the new one during the
    // commit.
    EXPECT_EQ(own.st_mode & 0777, 0750u) << "the folder keeps its permissions";
}

TEST_F(PackageFolderTest, EveryOtherWayOutLeavesNothing)
{
    writeFile(target() / "OLD", "old");
    {
        PackageFolder folder;
        ASSERT_EQ(folder.open(target()), PackageFolder::Status::Ready);
        writeFile(folder.work() / "NEW", "new");
    }
    EXPECT_EQ(tree(), (std::set<std::string>{"pkg/", "pkg/OLD"}));
}

TEST_F(PackageFolderTest, FoldersThatCannotBeReplaced)
{
    PackageFolder folder;
    // The file system root has no parent in which a sibling could be renamed into its place. The
    // folder that stands for C: is refused in the same way.
    EXPECT_EQ(folder.open("/"), PackageFolder::Status::NotMovable);
    EXPECT_EQ(folder.open(orvane::platform::driveCRoot()), PackageFolder::Status::NotMovable);
    EXPECT_EQ(folder.open(parent() / "missing"), PackageFolder::Status::Failed);
    EXPECT_FALSE(folder.error().empty());
    writeFile(parent() / "file", "x");
    EXPECT_EQ(folder.open(parent() / "file"), PackageFolder::Status::Failed);
    // A failed open must clean up at once: the object still exists here, yet neither a lock file
    // nor a work folder is present.
    EXPECT_EQ(tree(), (std::set<std::string>{"file"}));
}

} // namespace
