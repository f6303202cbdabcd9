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
