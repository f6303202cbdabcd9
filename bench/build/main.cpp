// Builds a generated project as a script would (`ov <project> /BUILD /CD`, then `/INTERNET`) and
// packs the same files with `zip -r -6` and `tar | pigz -6`, and prints wall and CPU times, sizes,
// the ratios and the goals: each build within 1.2x of pigz's wall time, the archive within 3 % of
// zip's size. The builds and pigz run in turn `--runs` times; the table shows each one's median.
//   build [--files N] [--megabytes M] [--runs R] [--keep]
// The work folder lies in $TMPDIR (else /tmp) and every name in it is a valid 8.3 name: the
// builder hands the compression engine short paths.
#include "editor/project/EditorSettings.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "platform/Prefix.h"

#include <sys/wait.h>
#include <unistd.h>

#include "bench/common/Compare.h"
#include "bench/common/GeneratedRows.h"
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

int main(int argc, char** argv)
{
    bench::TreeOptions o;
    if (!bench::readTreeOptions(argc, argv, o, "build")) return 2;

    const fs::path ov = orvane::platform::editorDir().parent_path() / "bin" / "ov";
    if (!fs::exists(ov)) {
        std::fprintf(stderr, "build: %s is missing; build the target ov first\n", ov.c_str());
        return 1;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/obXXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("build: mkdtemp");
        return 1;
    }
    const fs::path work = pattern;
    // A machine of its own for the editor, here and in the child.
    ::setenv("ORVANE_PREFIX", (work / "prefix").c_str(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");

    const fs::path tree = work / "files";
    std::printf("Generating %d files, %d MB in %s ...\n", o.files, o.megabytes, tree.c_str());
    std::fflush(stdout);
    const std::vector<bench::GeneratedFile> files = bench::makeTree(tree, o.files, o.megabytes);
    std::uintmax_t input = 0;
    for (const bench::GeneratedFile& g : files)
        input += bench::sizeOf(g.file);
    const fs::path project = work / "bench.ovp";
    if (!bench::writeProject(project, files)) {
        std::fprintf(stderr, "build: the project file could not be written\n");
        return 1;
    }
    ::sync();

    const fs::path package = work / "pkg";
    const fs::path internetPackage = work / "web";
    const fs::path log = work / "build.log";
    const auto buildCommand = [&](const char* media, const fs::path& folder) {
        return "'" + ov.string() + "' '" + project.string() + "' /BUILD " + media +
               " '/BUILDFOLDER:" + folder.string() + "' '/LOG:" + log.string() + "'";
    };
    const std::string build = buildCommand("/CD", package);
    const std::string internetBuild = buildCommand("/INTERNET", internetPackage);
    const std::string cores = std::to_string(bench::cores());
    const std::string zip = "cd '" + work.string() + "' && zip -r -6 -q zip.zip files";
    const std::string pigzCommand =
        "cd '" + work.string() + "' && tar -cf - files | pigz -6 -p " + cores + " > files.tgz";
    bench::Runs runs;
    std::vector<bench::Timing> internet;
    runs.loadBefore = bench::loadAverage();
    for (int run = 0; run < o.runs; ++run) {
        // Each build writes a new package folder, as a first build does.
        std::error_code ec;
        fs::remove_all(package, ec);
        fs::remove_all(internetPackage, ec);
        runs.ours.emplace_back();
        internet.emplace_back();
        for (auto [command, timing] : {std::pair{&build, &runs.ours.back()}, {&internetBuild, &internet.back()}}) {
            const int buildStatus = bench::runTimed(*command, *timing);
            if (buildStatus != 0) {
                std::ifstream in(log);
                std::string line;
                std::fprintf(stderr, "build: `%s` exited with %d\n", command->c_str(), buildStatus);
                while (std::getline(in, line))
                    std::fprintf(stderr, "  %s\n", line.c_str());
                return 1;
            }
        }
        runs.pigz.emplace_back();
        if (bench::runTimed(pigzCommand, runs.pigz.back()) != 0) {
            std::fprintf(stderr, "build: `%s` failed\n", pigzCommand.c_str());
            return 1;
        }
    }
    runs.loadAfter = bench::loadAverage();
    bench::Timing zipTime;
    if (bench::runTimed(zip, zipTime) != 0) {
        std::fprintf(stderr, "build: `%s` failed\n", zip.c_str());
        return 1;
    }

    bench::printComparison(input, files.size(), "ov /BUILD", double(bench::sizeOf(package / "FILEDATA.DAT")),
                           {"zip -r -6", zipTime, double(bench::sizeOf(work / "zip.zip"))}, "tar | pigz -6 -p " + cores,
                           double(bench::sizeOf(work / "files.tgz")), runs);
    bench::printWalls("wall /INTERNET", internet);
    const bench::Timing web = bench::median(internet), pigz = bench::median(runs.pigz);
    std::printf("ov /BUILD /INTERNET: median wall %.2f s, CPU %.2f s, program %.2f MB\n", web.wall, web.cpu,
                double(bench::sizeOf(internetPackage / "MYFILES-setup.exe")) / 1e6);
    std::printf("ratio wall time /INTERNET / pigz: %.2f, CPU: %.2f\n", web.wall / pigz.wall, web.cpu / pigz.cpu);
    std::printf("goal wall time within %.1fx of pigz: %s\n", bench::GoalTimeRatio,
                bench::goal(web.wall / pigz.wall <= bench::GoalTimeRatio));

    std::error_code ec;
    if (o.keep)
        std::printf("kept %s\n", work.c_str());
    else
        fs::remove_all(work, ec);
    return bench::goalsExitCode();
}
