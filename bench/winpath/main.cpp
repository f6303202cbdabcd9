// Maps Windows paths of 30,000 components to native paths, the way every file call of the
// platform does, and prints how long each mapping took. The target: well under a second for
// each (the mapping walks the path once, so its time grows with the length of the path).
//   winpath [--components N] [--runs R]
#include "platform/WinPath.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Case {
    const char* what;
    std::string path;     // the Windows path mapped
    std::string expected; // its native form
};

double millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

} // namespace

int main(int argc, char** argv)
{
    int components = 30000;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--components") && i + 1 < argc)
            components = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--components N] [--runs R]\n", argv[0]);
            return 2;
        }
    }

    // A machine state of its own, so nothing of the user's is read or changed.
    char tmpl[] = "/tmp/ov-bench-winpath-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) return 1;
    const fs::path work = dir;
    setenv("ORVANE_PREFIX", (work / "prefix").c_str(), 1);
    const std::string driveC = orvane::platform::driveCRoot().string();

    // A tree of 100 existing folders, named in another case than the paths give them, so
    // each of them is looked up without regard to case.
    const int existing = std::min(components, 100);
    fs::path tree = work / "Tree";
    std::string treeAsGiven = orvane::platform::toWindowsPath(work) + "\\tree";
    for (int i = 0; i < existing - 1; ++i) {
        tree /= "Level" + std::to_string(i);
        treeAsGiven += "\\LEVEL" + std::to_string(i);
    }
    fs::create_directories(tree);

    std::vector<Case> cases(3);
    cases[0].what = "missing tail";
    cases[0].path = "C:\\WINDOWS\\system32";
    cases[0].expected = driveC + "/Windows/System32";
    for (int i = 2; i < components; ++i) {
        cases[0].path += "\\Part";
        cases[0].expected += "/Part";
    }
    cases[1].what = "case lookups";
    cases[1].path = treeAsGiven;
    cases[1].expected = tree.string();
    for (int i = existing; i < components; ++i) {
        cases[1].path += "\\x";
        cases[1].expected += "/x";
    }
    // In and out of one folder: every name is looked up until the path grows longer than the
    // system takes, and kept as given from there.
    cases[2].what = "in and out";
    cases[2].path = "C:";
    cases[2].expected = driveC;
    for (int i = 0; i < components; ++i) {
        cases[2].path += i % 2 ? "\\.." : "\\Windows";
        cases[2].expected += i % 2 ? "/.." : "/Windows";
    }

    std::printf("mapping Windows paths of %d components, %d runs each\n", components, runs);
    bool right = true;
    double slowest = 0;
    for (const Case& c : cases) {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const std::string native = orvane::platform::toNativePath(c.path);
            times.push_back(millis(std::chrono::steady_clock::now() - start));
            if (native != c.expected) {
                std::fprintf(stderr, "%s: mapped to %.200s...\n", c.what, native.c_str());
                right = false;
            }
        }
        std::sort(times.begin(), times.end());
        slowest = std::max(slowest, times[times.size() / 2]);
        std::printf("%-14s median %8.1f ms   best %8.1f ms   worst %8.1f ms\n", c.what, times[times.size() / 2],
                    times.front(), times.back());
    }
    std::printf("mapped as expected: %s\n", right ? "yes" : "NO");
    // The target: well under a second per path (a tenth of one here).
    const bool fast = slowest < 100.0;
    std::printf("well under a second each: %s\n", fast ? "yes" : "NO");

    std::error_code ec;
    fs::remove_all(work, ec);
    return right && fast ? 0 : 1;
}
