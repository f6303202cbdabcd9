// The writer reads each file through one descriptor and refuses a file that changed while it
// was read. The change is made from the writer's own cancel question, asked on the writing
// thread once the file's first block has been read, so each run changes the file at the same
// point whatever the number of threads.
#include "zipbridge/ZipWriter.h"

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using orvane::test::randomBytes;
using orvane::test::readFile;
using orvane::test::runCommand;
using orvane::test::shellQuoted;
using orvane::test::testDir;
using orvane::test::writeFile;
using zipbridge::ZipOutcome;

namespace {

void setTime(const fs::path& file, time_t seconds)
{
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// Other bytes of the same size, time and inode: what was deflated of it before no longer matches.
void rewriteInPlace(const fs::path& file)
{
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    std::string bytes = readFile(file);
    for (char& c : bytes)
        c = static_cast<char>(c ^ 0x5A);
    const int fd = ::open(file.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
}

} // namespace

TEST(ZipWriter, FileChangedWhileReadFailsTheArchive)
{
    constexpr std::size_t Block = 64 * 1024;
    const std::string original = randomBytes(5 * Block + 100, 41);
    const fs::path large = testDir() / "in/large.bin", small = testDir() / "in/small.txt";
    const fs::path archive = testDir() / "out/packed.zip";
    struct Case {
        const char* what;
        std::function<void()> change;
        ZipOutcome outcome;
    } cases[] = {
        {"unchanged", [] {}, ZipOutcome::Ok},
        {"grown",
         [&] {
             std::FILE* f = std::fopen(large.c_str(), "ab");
             std::fputs("more", f);
             std::fclose(f);
         },
         ZipOutcome::ReadFailed},
        {"cut short", [&] { fs::resize_file(large, Block / 2); }, ZipOutcome::ReadFailed},
        {"rewritten in place with another time",
         [&] {
             writeFile(large, randomBytes(original.size(), 42));
             setTime(large, 1600000000);
         },
         ZipOutcome::ReadFailed},
        // The file it was opened as is read to its end: the replacement waits for the next archive.
        {"replaced by another file",
         [&] {
             writeFile(testDir() / "in/new.bin", "new");
             fs::rename(testDir() / "in/new.bin", large);
         },
         ZipOutcome::Ok},
    };
    for (unsigned threads : {1u, 4u})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
            writeFile(large, original);
            setTime(large, 1500000000);
            writeFile(small, "small");
            fs::create_directories(archive.parent_path());
            zipbridge::ZipJob job;
            job.items = {{large.string(), "large.bin", false}, {small.string(), "small.txt", false}};
            job.level = 5;
            job.threads = threads;
            job.blockSize = Block;
            const std::thread::id writer = std::this_thread::get_id();
            bool changed = false;
            job.cancelled = [&] {
                if (std::this_thread::get_id() == writer && !changed) {
                    changed = true;
                    c.change();
                }
                return false;
            };
            zipbridge::ZipReport report;
            EXPECT_EQ(zipbridge::writeZip(archive.string(), job, &report), c.outcome);
            EXPECT_TRUE(changed);
            if (c.outcome == ZipOutcome::Ok) {
                EXPECT_EQ(runCommand("unzip -p " + shellQuoted(archive) + " large.bin") == original, true);
                EXPECT_EQ(report.packed[0].size, original.size());
                EXPECT_EQ(report.failedItem, zipbridge::ZipReport::NoItem);
            } else {
                EXPECT_EQ(report.failedItem, 0u);
                EXPECT_TRUE(orvane::test::namesIn(archive.parent_path()).empty()) << "nothing written";
            }
            fs::remove_all(archive.parent_path());
        }
}

// An archive deflated ahead as it is written: a later archive that packs it takes those blocks
// and is byte for byte the archive it would be without them. Whether the blocks were taken shows
// when the first archive's bytes are then rewritten in place, keeping size, time and inode: a
// later archive that took them still packs what was written.
TEST(ZipWriter, ArchiveDeflatedAheadPacksTheSameLaterArchive)
{
    constexpr std::size_t Block = 64 * 1024;
    const fs::path in = testDir() / "in", out = testDir() / "out";
    const fs::path first = out / "first.zip", later = out / "later.zip";
    fs::create_directories(in);
    fs::create_directories(out);
    writeFile(in / "a.bin", randomBytes(5 * Block + 100, 7));
    std::string text;
    while (text.size() < 3 * Block)
        text += "a line of text that deflates well, " + std::to_string(text.size()) + "\n";
    writeFile(in / "b.txt", text);
    writeFile(in / "c.bin", randomBytes(3 * Block, 8));

    const auto writeFirst = [&](const std::shared_ptr<zipbridge::DeflateAhead>& ahead) {
        zipbridge::ZipJob job;
        for (const char* name : {"a.bin", "b.txt", "c.bin"})
            job.items.push_back({(in / name).string(), name, false});
        job.level = 6;
        job.threads = 4;
        job.blockSize = Block;
        job.ahead = ahead;
        return zipbridge::writeZip(first.string(), job);
    };
    const auto writeLater = [&](int level, unsigned threads, const std::shared_ptr<zipbridge::DeflateAhead>& reuse) {
        zipbridge::ZipJob job;
        job.items = {{(in / "b.txt").string(), "b.txt", false}, {first.string(), "first.zip", false}};
        job.level = level;
        job.threads = threads;
        job.blockSize = Block;
        job.reuse = reuse;
        EXPECT_EQ(zipbridge::writeZip(later.string(), job), ZipOutcome::Ok);
        return readFile(later);
    };

    enum class Then { Rewritten, Grown, Unchanged };
    struct Case {
        const char* what;
        int level;
        std::size_t keepLimit;
        Then then;
        bool taken;
    } cases[] = {
        {"taken whole", 5, zipbridge::DeflateAhead::DefaultKeepLimit, Then::Rewritten, true},
        {"packed at another level", 6, zipbridge::DeflateAhead::DefaultKeepLimit, Then::Rewritten, false},
        {"grown after it was written", 5, zipbridge::DeflateAhead::DefaultKeepLimit, Then::Grown, false},
        {"kept only in part", 5, 2 * Block, Then::Unchanged, true},
    };
    for (unsigned threads : {1u, 4u})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
            auto ahead = std::make_shared<zipbridge::DeflateAhead>(5, 3, Block, c.keepLimit);
            ASSERT_EQ(writeFirst(ahead), ZipOutcome::Ok);
            const std::string packedAsWritten = writeLater(c.level, threads, nullptr);
            if (c.then == Then::Rewritten) rewriteInPlace(first);
            if (c.then == Then::Grown) {
                std::FILE* f = std::fopen(first.c_str(), "ab");
                std::fputs("more", f);
                std::fclose(f);
            }
            const std::string packedAsItIs = writeLater(c.level, threads, nullptr);
            // Compared without printing megabytes.
            EXPECT_TRUE(writeLater(c.level, threads, ahead) == (c.taken ? packedAsWritten : packedAsItIs));
            if (c.then == Then::Unchanged) {
                EXPECT_TRUE(packedAsItIs == packedAsWritten);
            }
            fs::remove(first);
        }
}

// An archive that fails while it is deflated ahead leaves nothing, and nothing to take: the
// later archive deflates for itself.
TEST(ZipWriter, FailedArchiveLeavesNothingDeflatedAhead)
{
    constexpr std::size_t Block = 64 * 1024;
    const fs::path in = testDir() / "in", out = testDir() / "out";
    fs::create_directories(in);
    fs::create_directories(out);
    writeFile(in / "a.bin", randomBytes(6 * Block, 9));
    writeFile(in / "old.zip", randomBytes(2 * Block, 10));
    auto ahead = std::make_shared<zipbridge::DeflateAhead>(5, 3, Block);
    zipbridge::ZipJob job;
    job.items = {{(in / "a.bin").string(), "a.bin", false}, {(in / "gone.bin").string(), "gone.bin", false}};
    job.level = 6;
    job.threads = 4;
    job.blockSize = Block;
    job.ahead = ahead;
    EXPECT_EQ(zipbridge::writeZip((out / "first.zip").string(), job), ZipOutcome::CannotOpen);
    EXPECT_TRUE(orvane::test::namesIn(out).empty()) << "nothing written";

    // A file now at the path is not what was deflated ahead.
    fs::copy_file(in / "old.zip", out / "first.zip");
    zipbridge::ZipJob later;
    later.items = {{(out / "first.zip").string(), "first.zip", false}};
    later.level = 5;
    later.threads = 4;
    later.blockSize = Block;
    later.reuse = ahead;
    ASSERT_EQ(zipbridge::writeZip((out / "later.zip").string(), later), ZipOutcome::Ok);
    EXPECT_EQ(runCommand("unzip -p " + shellQuoted(out / "later.zip") + " first.zip") == readFile(in / "old.zip"),
              true);
}

// An archive written into an open file after bytes of its own is the archive writeZip writes,
// positions counted from its start; one that fails leaves the file as it was.
TEST(ZipWriter, AppendedArchiveIsTheArchiveAndAFailureCutsItBack)
{
    const fs::path in = testDir() / "in", out = testDir() / "out";
    fs::create_directories(in);
    fs::create_directories(out);
    writeFile(in / "a.bin", randomBytes(300 * 1024, 12));
    writeFile(in / "b.txt", "small text");
    const std::string prefix = "the program's own bytes";
    struct Case {
        const char* what;
        const char* second; // the second item's file below `in`
        ZipOutcome outcome;
    } cases[] = {{"written", "b.txt", ZipOutcome::Ok}, {"a file missing", "gone.txt", ZipOutcome::CannotOpen}};
    for (unsigned threads : {1u, 4u})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
            zipbridge::ZipJob job;
            job.items = {{(in / "a.bin").string(), "a.bin", false}, {(in / c.second).string(), "b.txt", false}};
            job.level = 5;
            job.threads = threads;
            job.blockSize = 64 * 1024;
            writeFile(out / "program", prefix);
            const int fd = ::open((out / "program").c_str(), O_WRONLY);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::lseek(fd, 0, SEEK_END), static_cast<off_t>(prefix.size()));
            std::uint64_t length = 1;
            EXPECT_EQ(zipbridge::appendZip(fd, job, length), c.outcome);
            // The file goes on where the archive ended, or where it began.
            EXPECT_EQ(::write(fd, "!", 1), 1);
            ::close(fd);
            if (c.outcome != ZipOutcome::Ok) {
                EXPECT_EQ(length, 0u);
                EXPECT_EQ(readFile(out / "program"), prefix + "!");
                continue;
            }
            ASSERT_EQ(zipbridge::writeZip((out / "alone.zip").string(), job), ZipOutcome::Ok);
            const std::string alone = readFile(out / "alone.zip");
            EXPECT_EQ(length, alone.size());
            EXPECT_TRUE(readFile(out / "program") == prefix + alone + "!");
        }
}

// Files deflated before their archive is written: the archive takes the blocks of a file that
// is still as it was opened then (same inode, size and time), at the same level and block size,
// and deflates the rest itself; its bytes are those of an archive written without them.
TEST(ZipWriter, SourcesDeflatedBeforeTheArchiveGiveTheSameArchive)
{
    constexpr std::size_t Block = 64 * 1024;
    const fs::path in = testDir() / "in", out = testDir() / "out";
    fs::create_directories(in);
    fs::create_directories(out);
    std::string text;
    while (text.size() < 3 * Block)
        text += "a line of text that deflates well, " + std::to_string(text.size()) + "\n";
    const std::vector<std::pair<std::string, std::string>> files = {{"a.bin", randomBytes(5 * Block + 100, 11)},
                                                                    {"b.txt", text},
                                                                    {"empty.txt", ""},
                                                                    {"c.bin", randomBytes(Block, 12)}};
    const auto writeFiles = [&] {
        for (const auto& [name, bytes] : files)
            writeFile(in / name, bytes);
    };
    const auto archive = [&](int level, const std::string& password,
                             const std::shared_ptr<zipbridge::SourcesAhead>& sources) {
        zipbridge::ZipJob job;
        for (const auto& [name, bytes] : files)
            job.items.push_back({(in / name).string(), name, name == "c.bin"});
        job.items.push_back({(in / "b.txt").string(), "again.txt", false});
        job.level = level;
        job.password = password;
        job.threads = 4;
        job.blockSize = Block;
        job.sources = sources;
        EXPECT_EQ(zipbridge::writeZip((out / "x.zip").string(), job), ZipOutcome::Ok);
        return readFile(out / "x.zip");
    };

    enum class Then { Unchanged, Rewritten, Touched };
    struct Case {
        const char* what;
        int level;
        const char* password;
        std::size_t keepLimit;
        Then then;
        bool taken; // the archive holds what the files held when they were deflated before
    } cases[] = {
        {"unchanged", 5, "", zipbridge::SourcesAhead::DefaultKeepLimit, Then::Unchanged, true},
        {"kept only in part", 5, "", 2 * Block, Then::Unchanged, true},
        {"taken as it was", 5, "", zipbridge::SourcesAhead::DefaultKeepLimit, Then::Rewritten, true},
        {"archived at another level", 6, "", zipbridge::SourcesAhead::DefaultKeepLimit, Then::Rewritten, false},
        {"archived with a password", 5, "secret", zipbridge::SourcesAhead::DefaultKeepLimit, Then::Rewritten, false},
        {"changed since", 5, "", zipbridge::SourcesAhead::DefaultKeepLimit, Then::Touched, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFiles();
        setTime(in / "a.bin", 1000000);
        const std::string asItWas = archive(c.level, c.password, nullptr);
        std::vector<std::string> paths;
        for (const auto& [name, bytes] : files)
            paths.push_back((in / name).string());
        paths.push_back((in / "missing.bin").string());
        auto sources = std::make_shared<zipbridge::SourcesAhead>(paths, nullptr, 5, 3, Block, c.keepLimit);
        sources->waitUntilIdle();
        if (c.then != Then::Unchanged) rewriteInPlace(in / "a.bin");
        if (c.then == Then::Touched) setTime(in / "a.bin", 2000000);
        const std::string asItIs = archive(c.level, c.password, nullptr);
        // Compared without printing megabytes.
        EXPECT_TRUE(archive(c.level, c.password, sources) == (c.taken ? asItWas : asItIs));
        if (c.then == Then::Unchanged) {
            EXPECT_TRUE(asItIs == asItWas);
        }
    }
}
