// Packs a generated tree (text, program-like binaries and already-compressed data) through
// Zipbridge, the way the builder does, with `zip -r -6` and with `tar | pigz -6`, and prints them side
// by side with the goal: within 1.2x of pigz's wall time, within 3 % of zip's size. Zipbridge and
// pigz run in turn `--runs` times; the table shows each one's median.
//   pack [--files N] [--megabytes M] [--level L] [--runs R] [--keep]
#include "platform/Loader.h"

#include <sys/stat.h>
#include <unistd.h>

#include "bench/common/Compare.h"
#include "bench/common/GeneratedTree.h"
#include "bench/common/TreeOptions.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

} // namespace

// Exit codes: 2 for options that can't be read, 1 when a step fails, otherwise whatever
// bench::goalsExitCode() gives after the table is printed.
int main(int argc, char** argv)
{
    bench::TreeOptions o;
    // Set before the options are read; set afterwards it would overwrite a level given with
    // --level.
    o.level = 6;
    if (!bench::readTreeOptions(argc, argv, o, "pack")) return 2;

    std::string error;
    auto lib = orvane::platform::Library::load("Zipbridge.DLL", &error);
    if (!lib) {
        std::fprintf(stderr, "pack: %s\n", error.c_str());
        return 1;
    }
    // The signatures are written out by hand and the compiler can't check them against the
    // library, so a change to an export has to be repeated here.
    auto init = lib->bind<void(const char*, std::int32_t, std::int32_t)>("IfcInitDynaZipStruct");
    auto reset = lib->bind<void()>("IfcResetFileList");
    auto add = lib->bind<std::int32_t(const char*)>("IfcAddFileListItem");
    auto create = lib->bind<std::int32_t(const char*, std::int32_t, const char*)>("IfcCreateZipFile");
    auto release = lib->bind<void()>("IfcFreeFileList");
    // Checked before the tree is generated, so a missing export ends the run early.
    if (!init || !reset || !add || !create || !release) {
        std::fprintf(stderr, "pack: %s lacks an export\n", lib->path().c_str());
        return 1;
    }

    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp writes the final name over the X's in place, so the string must be writable, and
    // `pattern` holds the real path only after the call.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvane-pack-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("pack: mkdtemp");
        return 1;
    }
    const fs::path work = pattern;
    const fs::path tree = work / "tree";
    std::printf("Generating %d files, %d MB in %s ...\n", o.files, o.megabytes, tree.c_str());
    // A piped stdout is buffered; without the flush this line would show only after the
    // generation.
    std::fflush(stdout);
    const std::vector<bench::GeneratedFile> files = bench::makeTree(tree, o.files, o.megabytes);
    // Summed from the files themselves, not from the megabytes asked for. The sync after the loop
    // keeps the tree's pending writes out of the first timing.
    std::uintmax_t input = 0;
    for (const bench::GeneratedFile& f : files)
        input += bench::sizeOf(f.file);
    ::sync();

    const fs::path ours = work / "zipbridge.zip";
    const std::string level = std::to_string(o.level);
    const std::string zipName = "zip -r -" + level,
                      pigzName = "tar | pigz -" + level + " -p " + std::to_string(bench::cores());
    // Running from the work folder keeps the stored names relative, starting at tree/.
    const std::string zip = "cd '" + work.string() + "' && zip -r -" + level + " -q zip.zip tree";
    const std::string pigz = "cd '" + work.string() + "' && tar -cf - tree | pigz -" + level + " -p " +
                             std::to_string(bench::cores()) + " > tree.tar.gz";
    bench::Runs runs;
    runs.loadBefore = bench::loadAverage();
    for (int run = 0; run < o.runs; ++run) {
        int refused = 0;
        std::int32_t result = 0;
        // The timed span covers the whole library sequence, from init to release, not just the
        // compression.
        runs.ours.push_back(bench::timeInProcess([&] {
            init("", 0, o.level);
            reset();
            // The two calls report success in opposite ways: add gives nonzero for an accepted
            // file, create gives 0 when the archive is written.
            for (const bench::GeneratedFile& f : files)
                refused += add(f.file.c_str()) ? 0 : 1;
            result = create(ours.c_str(), 0, "");
            release();
        }));
        if (refused || result != 0) {
            std::fprintf(stderr, "pack: Zipbridge refused %d files and answered %d\n", refused, result);
            return 1;
        }
        // The slot is added first because runTimed fills it through back().
        runs.pigz.emplace_back();
        if (bench::runTimed(pigz, runs.pigz.back()) != 0) {
            std::fprintf(stderr, "pack: `%s` failed\n", pigz.c_str());
            return 1;
        }
    }
    // Taken before zip starts, so the two loads bracket only the alternating runs.
    runs.loadAfter = bench::loadAverage();
    // zip runs once, as the goal compares its size, not its time.
    bench::Timing zipTime;
    if (bench::runTimed(zip, zipTime) != 0) {
        std::fprintf(stderr, "pack: `%s` failed\n", zip.c_str());
        return 1;
    }

    bench::printComparison(input, files.size(), "Zipbridge", double(bench::sizeOf(ours)),
                           {zipName, zipTime, double(bench::sizeOf(work / "zip.zip"))}, pigzName,
                           double(bench::sizeOf(work / "tree.tar.gz")), runs);

    // With an error code, a failed removal neither throws nor changes the exit code.
    std::error_code ec;
    if (o.keep)
        std::printf("kept %s\n", work.c_str());
    else
        fs::remove_all(work, ec);
    return bench::goalsExitCode();
}
