#pragma once
// Timing of a run (wall and CPU) and the side-by-side table of ours against `zip -r` and
// `tar | pigz`, with the goal: within 1.2x of pigz's wall time, within 3 % of zip's size. On a
// shared machine single runs say little: ours and pigz run in turn several times and the
// table takes each one's median, beside the load average the runs met.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/Goals.h"

namespace bench {

inline constexpr double GoalTimeRatio = 1.2;  // ours / pigz wall time, at most
inline constexpr double GoalSizeRatio = 1.03; // our archive / zip's, at most

struct Timing {
    double wall = 0; // seconds
    double cpu = 0;  // user + system seconds, all threads (or all child processes)
};

inline double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

inline double cpuSeconds(int who)
{
    rusage u{};
    ::getrusage(who, &u);
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// Times work done in this process: its CPU time counts every thread.
template <typename Work> Timing timeInProcess(Work&& work)
{
    const double cpu = cpuSeconds(RUSAGE_SELF);
    const auto start = std::chrono::steady_clock::now();
    work();
    Timing t;
    t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    t.cpu = cpuSeconds(RUSAGE_SELF) - cpu;
    return t;
}

// Runs `command` under bash (pipefail, so a failing tar fails the pipeline) and times it;
// the CPU time is that of every process of the command, as they are all waited for.
inline int runTimed(const std::string& command, Timing& t)
{
    const double cpu = cpuSeconds(RUSAGE_CHILDREN);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::execl("/bin/bash", "bash", "-o", "pipefail", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    t.cpu = cpuSeconds(RUSAGE_CHILDREN) - cpu;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline unsigned cores()
{
    const unsigned n = std::thread::hardware_concurrency();
    return n ? n : 1;
}

// The run of middle wall time.
inline Timing median(std::vector<Timing> runs)
{
    if (runs.empty()) return {};
    std::sort(runs.begin(), runs.end(), [](const Timing& a, const Timing& b) { return a.wall < b.wall; });
    return runs[runs.size() / 2];
}

// The one-minute load average; -1 when unknown.
inline double loadAverage()
{
    double load[1] = {-1};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

// How the runs went: each one's wall time, and the load average before and after them.
struct Runs {
    std::vector<Timing> ours;
    std::vector<Timing> pigz;
    double loadBefore = -1;
    double loadAfter = -1;
};

inline void printWalls(const char* name, const std::vector<Timing>& runs)
{
    std::printf("%-12s", name);
    for (const Timing& t : runs)
        std::printf(" %.2f", t.wall);
    std::printf("\n");
}

struct Row {
    std::string name;
    Timing time;
    double bytes = 0;
};

// Prints ours, zip and pigz side by side, the ratios and whether the goal is met.
// The rows of ours and pigz hold the medians of the runs.
inline void printComparison(std::uintmax_t inputBytes, std::size_t inputFiles, const std::string& ourName,
                            double ourBytes, const Row& zip, const std::string& pigzName, double pigzBytes,
                            const Runs& runs)
{
    const Row ours{ourName, median(runs.ours), ourBytes}, pigz{pigzName, median(runs.pigz), pigzBytes};
    const double input = double(inputBytes);
    std::printf("input        %zu files, %.1f MB, %u cores\n", inputFiles, input / 1e6, cores());
    std::printf("runs         %zu, ours and pigz in turn, zip once; load average %.1f before, %.1f after\n",
                runs.ours.size(), runs.loadBefore, runs.loadAfter);
    printWalls("wall ours", runs.ours);
    printWalls("wall pigz", runs.pigz);
    std::printf("%-22s %8s %8s %10s %9s\n", "(medians)", "wall s", "CPU s", "MB", "of input");
    for (const Row* r : {&ours, &zip, &pigz})
        std::printf("%-22s %8.2f %8.2f %10.2f %8.1f%%\n", r->name.c_str(), r->time.wall, r->time.cpu, r->bytes / 1e6,
                    100 * r->bytes / input);
    const double timeRatio = ours.time.wall / pigz.time.wall, sizeRatio = ours.bytes / zip.bytes;
    std::printf("ratio wall time %s / pigz: %.2f (vs zip: %.2f)\n", ours.name.c_str(), timeRatio,
                ours.time.wall / zip.time.wall);
    std::printf("ratio size %s / zip: %.3f (vs pigz: %.3f)\n", ours.name.c_str(), sizeRatio, ours.bytes / pigz.bytes);
    std::printf("goal wall time within %.1fx of pigz: %s\n", GoalTimeRatio, goal(timeRatio <= GoalTimeRatio));
    std::printf("goal size within %.0f %% of zip: %s\n", (GoalSizeRatio - 1) * 100, goal(sizeRatio <= GoalSizeRatio));
}

} // namespace bench
