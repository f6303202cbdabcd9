/*
 * Exercises the descriptor helpers, AtomicFile and FlushLater on real files, pipes and devices. An
 * AtomicFile is opened on a target, written and committed; until the commit the new content stands
 * in a temporary file beside the target, and a rename then puts it in place. The tests compare
 * content, permission bits and folder listings, where a leftover temporary file would show as an
 * extra name. Relative names such as "d" count on the current folder being the test's own.
 */
#include "platform/FileIo.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace orvane::platform;
using orvane::test::namesIn;
using orvane::test::readFile;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

// Masks off the file type and keeps the twelve permission bits, the set-id and sticky bits
// included. A failed stat is recorded as a test failure and gives 0 from the zeroed struct.
mode_t modeOf(const fs::path& p)
{
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

// Writes `text` to `target` through an AtomicFile and commits; errno on failure, else 0.
int replace(const fs::path& target, const std::string& text, const ReplaceOptions& options = ReplaceOptions())
{
    AtomicFile file;
    // The result is taken from errno before the AtomicFile is destroyed, so its cleanup cannot
    // change the reported cause.
    if (!file.open(target, options)) return errno;
    if (!file.write(text.data(), text.size())) return errno;
    return file.commit() ? 0 : errno;
}

} // namespace

TEST(FileIo, ReadUpToGathersPiecesUntilFullOrTheEnd)
{
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    UniqueFd in(p[0]), out(p[1]);
    ASSERT_TRUE(writeAll(out.get(), "abc", 3));
    // Seven bytes now wait in the pipe. The first read stops at its limit of five, in the middle
    // of the second piece, and leaves "fg".
    ASSERT_TRUE(writeAll(out.get(), "defg", 4));
    char buffer[16] = {};
    EXPECT_EQ(readUpTo(in.get(), buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "abcde");
    // While the write end is open, a read for more than the two bytes left would wait for more;
    // closing it is what makes the end visible.
    out.close();
    EXPECT_EQ(readUpTo(in.get(), buffer, sizeof buffer), 2) << "fewer only at the end";
    EXPECT_EQ(std::string(buffer, 2), "fg");
    EXPECT_EQ(readUpTo(in.get(), buffer, sizeof buffer), 0);
    EXPECT_EQ(readUpTo(-1, buffer, sizeof buffer), -1);
    EXPECT_EQ(errno, EBADF);
}

TEST(FileIo, WriteAllReportsAFullDevice)
{
    // /dev/full answers writes with ENOSPC, so no disk has to be filled for this.
    UniqueFd full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(full);
    EXPECT_FALSE(writeAll(full.get(), "x", 1));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_TRUE(writeAll(full.get(), "", 0));
}

TEST(AtomicFile, NewAndReplacedFilesGetTheRightContentAndPermissions)
{
    fs::create_directory("d");
    // A fixed umask keeps the expected 0644 independent of the shell that starts the tests. It
    // belongs to the whole process, so the old one is put back below.
    const mode_t mask = ::umask(022);
    EXPECT_EQ(replace("d/new.txt", "fresh"), 0);
    EXPECT_EQ(readFile("d/new.txt"), "fresh");
    EXPECT_EQ(modeOf("d/new.txt"), 0644u) << "the new-file mode under the umask";

    ReplaceOptions secret;
    secret.newMode = 0600;
    EXPECT_EQ(replace("d/secret.bin", "x", secret), 0);
    EXPECT_EQ(modeOf("d/secret.bin"), 0600u);
    ::umask(mask);

    // A replaced file keeps its own permissions, whatever the new-file mode says.
    writeFile("d/old.txt", "old content that is longer");
    // 0604 is neither the 0600 of `secret` nor the 0644 seen above, so a match can only come from
    // the old file itself.
    fs::permissions("d/old.txt", static_cast<fs::perms>(0604), fs::perm_options::replace);
    EXPECT_EQ(replace("d/old.txt", "new", secret), 0);
    EXPECT_EQ(readFile("d/old.txt"), "new");
    EXPECT_EQ(modeOf("d/old.txt"), 0604u);

    // A mode set on purpose wins over both.
    AtomicFile file;
    ASSERT_TRUE(file.open("d/old.txt"));
    // The mode is set between open and commit. Nothing is written in between, so the commit puts
    // an empty file in place of "new".
    file.setMode(0640);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(readFile("d/old.txt"), "");
    EXPECT_EQ(modeOf("d/old.txt"), 0640u);

    EXPECT_EQ(namesIn("d"), (std::vector<std::string>{"new.txt", "old.txt", "secret.bin"})) << "no temporary file";
}

TEST(AtomicFile, WithoutCommitTheTargetStaysAndNothingIsLeft)
{
    fs::create_directory("d");
    writeFile("d/keep.txt", "keep");
    {
        AtomicFile file;
        ASSERT_TRUE(file.open("d/keep.txt"));
        ASSERT_TRUE(file.write("half", 4));
        // The block ends without a commit, so the destructor has to remove the second name.
        EXPECT_EQ(namesIn("d").size(), 2u) << "the temporary file stands beside the target";
    }
    {
        AtomicFile file;
        ASSERT_TRUE(file.open("d/keep.txt"));
        // Closing is not committing: a file already closed can still be discarded, and the target
        // keeps its text.
        ASSERT_TRUE(file.close());
        file.discard();
    }
    EXPECT_EQ(readFile("d/keep.txt"), "keep");
    EXPECT_EQ(namesIn("d"), std::vector<std::string>{"keep.txt"});
}

TEST(AtomicFile, FailuresSayWhyAndLeaveNoTemporaryFile)
{
    fs::create_directories("d/folder");
    writeFile("d/readonly.txt", "ro");
    fs::permissions("d/readonly.txt", fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
    ReplaceOptions refuse;
    refuse.refuseReadOnly = true;
    struct Case {
        const char* target;
        ReplaceOptions options;
        int error;
    } cases[] = {
        {"d/folder", ReplaceOptions(), EISDIR},
        {"d/missing/file.txt", ReplaceOptions(), ENOENT},
        {"d/readonly.txt", refuse, EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        AtomicFile file;
        EXPECT_FALSE(file.open(c.target, c.options));
        // open itself has to find the cause, before anything is written, and leave it in errno.
        EXPECT_EQ(errno, c.error);
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(readFile("d/readonly.txt"), "ro");
    // Without the refusal a read-only file is replaced and stays read-only.
    EXPECT_EQ(replace("d/readonly.txt", "new"), 0);
    EXPECT_EQ(readFile("d/readonly.txt"), "new");
    EXPECT_EQ(modeOf("d/readonly.txt"), 0440u);

    // The target turns into a folder while the new file is written: the rename fails.
    AtomicFile file;
    // At this point "d/late" does not exist, so open has no reason to refuse; only the commit can
    // meet the folder made below.
    ASSERT_TRUE(file.open("d/late"));
    ASSERT_TRUE(file.write("x", 1));
    fs::create_directories("d/late/inner");
    EXPECT_FALSE(file.commit());
    EXPECT_TRUE(errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST) << errno;
    EXPECT_EQ(namesIn("d"), (std::vector<std::string>{"folder", "late", "readonly.txt"}));
}

TEST(AtomicFile, SymbolicLinksAreFollowedOnlyWhenAsked)
{
    fs::create_directories("d/real");
    writeFile("d/real/file.txt", "target");
    // The link's text is resolved from the folder the link stands in, so it leads to
    // d/real/file.txt.
    fs::create_symlink("real/file.txt", "d/link.txt");
    ReplaceOptions follow;
    follow.followSymlink = true;

    EXPECT_EQ(replace("d/link.txt", "through the link", follow), 0);
    EXPECT_TRUE(fs::is_symlink("d/link.txt"));
    EXPECT_EQ(readFile("d/real/file.txt"), "through the link");
    EXPECT_EQ(namesIn("d/real"), std::vector<std::string>{"file.txt"});

    // Without followSymlink the rename lands on the link's own name: the link becomes a plain file
    // and its former target keeps the earlier text.
    EXPECT_EQ(replace("d/link.txt", "instead of the link"), 0);
    EXPECT_FALSE(fs::is_symlink("d/link.txt"));
    EXPECT_EQ(readFile("d/link.txt"), "instead of the link");
    EXPECT_EQ(readFile("d/real/file.txt"), "through the link");

    // A dangling link has nothing behind it to replace: the link itself is.
    fs::create_symlink("real/gone.txt", "d/dangling.txt");
    EXPECT_EQ(replace("d/dangling.txt", "now a file", follow), 0);
    EXPECT_FALSE(fs::is_symlink("d/dangling.txt"));
    EXPECT_EQ(readFile("d/dangling.txt"), "now a file");
}

TEST(AtomicFile, NamesAtTheLengthLimitAndRelativeTargetsWork)
{
    // 251 + 4 = 255 bytes, the usual limit for one file name on Linux. A temporary name made by
    // adding to the target's name would be too long here.
    const std::string longest = std::string(251, 'n') + ".txt";
    EXPECT_EQ(replace(longest, "long"), 0);
    EXPECT_EQ(readFile(testDir() / longest), "long");
    EXPECT_EQ(replace("plain.txt", "here"), 0) << "a name without a folder lands in the current one";
    EXPECT_EQ(readFile(testDir() / "plain.txt"), "here");
}

TEST(FlushLater, HoldsWholeFoldersOnlyWhileItLives)
{
    const fs::path work = testDir() / "work";
    {
        const FlushLater held(work);
        // The slash at the end must not matter: "other/c.txt" counts as held all the same.
        const FlushLater alsoHeld(testDir() / "other/");
        struct Case {
            fs::path file;
            bool later;
        };
        // The match goes by whole path components after "." and ".." are resolved. "work2" shares
        // only its first letters with "work", "work/.." leads out of it, the held folder itself is
        // not below itself, and a relative path does not match an absolute hold.
        for (const Case& c :
             {Case{work / "FILEDATA.DAT", true}, Case{work / "sub" / "a.txt", true}, Case{work / "." / "b.txt", true},
              Case{testDir() / "other" / "c.txt", true}, Case{work, false}, Case{testDir() / "work2" / "a.txt", false},
              Case{work / ".." / "a.txt", false}, Case{"work/a.txt", false}})
            EXPECT_EQ(flushedLater(c.file), c.later) << c.file;
    }
    EXPECT_FALSE(flushedLater(work / "FILEDATA.DAT")) << "the hold ends with its holder";
}

TEST(FlushLater, FilesBelowAHeldFolderAreStillReplacedWholeAndFlushedWithTheTree)
{
    const fs::path work = testDir() / "tree";
    fs::create_directories(work / "sub");
    // The hold puts off only the flush; both replacements are complete and readable at once, and
    // flushTree makes up for the flush afterwards.
    const FlushLater held(work);
    EXPECT_EQ(replace(work / "a.txt", "one"), 0);
    EXPECT_EQ(replace(work / "sub" / "b.txt", "two"), 0);
    ASSERT_EQ(::symlink("/nonexistent", (work / "dangling").c_str()), 0);
    EXPECT_EQ(readFile(work / "a.txt"), "one");
    EXPECT_EQ(readFile(work / "sub" / "b.txt"), "two");
    EXPECT_TRUE(flushTree(work)) << "a dangling link is not followed";
    // Cleared so that the ENOENT checked below comes from this call and not from an earlier one.
    errno = 0;
    EXPECT_FALSE(flushTree(testDir() / "missing"));
    EXPECT_EQ(errno, ENOENT);
}
