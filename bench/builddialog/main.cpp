// Builds a generated project of 3,000 files from the editor's Build dialog as an author does:
// the editor started on the project under X, F6 opens the dialog, Alt+C starts the build, and
// Escape, pressed as soon as the package is in its folder, closes the dialog. Times each run
// from the Create key to the dialog gone, beside `ov <project> /BUILD /CD` of the same project,
// and prints the goal: the dialog within 3x the batch build's time plus 5 s. The two run in
// turn `--runs` times; the table shows each one's median and the ratio pair by pair.
//   builddialog [--files N] [--megabytes M] [--runs R] [--keep]
// It needs an X display and runs itself under `xvfb-run` when there is none; the keys go to
// the editor's windows through xdotool.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/common/Compare.h"
#include "bench/common/Display.h"
#include "bench/common/GeneratedRows.h"
#include "bench/common/GeneratedTree.h"
#include "bench/common/TreeOptions.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double GoalBatchFactor = 3;  // the dialog within this many batch builds ...
constexpr double GoalExtraSeconds = 5; // ... plus this

const char* const DialogTitle = "^Create setup package$";

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The first line `command` prints, or "" when it fails.
std::string firstLine(const std::string& command)
{
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return {};
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, out) != nullptr;
    const int status = ::pclose(out);
    if (!read || status != 0) return {};
    std::string s = line;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

// Waits for a shown window by title (at most `seconds`); its id, "" when none came.
std::string waitForWindow(const std::string& titleRegex, double seconds)
{
    const auto start = std::chrono::steady_clock::now();
    while (bench::secondsSince(start) < seconds) {
        const std::string id = firstLine("xdotool search --onlyvisible --name " + quoted(titleRegex) + " 2>/dev/null");
        if (!id.empty()) return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

bool windowShown(const std::string& titleRegex)
{
    return !firstLine("xdotool search --onlyvisible --name " + quoted(titleRegex) + " 2>/dev/null").empty();
}

// One build from the dialog: seconds from the Create key to the dialog gone; < 0 on failure.
double dialogBuild(const std::string& mainWindow, const fs::path& package)
{
    std::error_code ec;
    fs::remove_all(package, ec);
    fs::create_directories(package);
    if (!run("xdotool windowfocus --sync " + mainWindow + " key F6")) return -1;
    const std::string dialog = waitForWindow(DialogTitle, 30);
    if (dialog.empty()) {
        std::fprintf(stderr, "builddialog: the Build dialog did not open\n");
        return -1;
    }
    run("xdotool windowfocus --sync " + dialog);
    const auto start = std::chrono::steady_clock::now();
    if (!run("xdotool key alt+c")) return -1;
    // The package is in its folder when the build has moved it there.
    while (!fs::exists(package / "FILEDATA.DAT")) {
        if (bench::secondsSince(start) > 600) {
            std::fprintf(stderr, "builddialog: no package after ten minutes\n");
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Taken as soon as the dialog takes keys again, which is when the build has ended.
    run("xdotool key Escape");
    while (windowShown(DialogTitle)) {
        if (bench::secondsSince(start) > 900) {
            std::fprintf(stderr, "builddialog: the dialog did not close\n");
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return bench::secondsSince(start);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void printRow(const char* name, const std::vector<double>& values)
{
    std::printf("%-16s", name);
    for (const double v : values)
        std::printf(" %7.2f", v);
    std::printf("   median %.2f\n", median(values));
}

} // namespace

int main(int argc, char** argv)
{
    bench::TreeOptions o;
    o.files = 3000;
    o.megabytes = 30;
    if (!bench::readTreeOptions(argc, argv, o, "builddialog")) return 2;
    bench::reExecUnderXvfbWithoutDisplay(argc, argv);

    const fs::path ov = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "ov";
    if (!fs::exists(ov)) {
        std::fprintf(stderr, "builddialog: %s is missing; build the target ov first\n", ov.c_str());
        return 1;
    }
    if (!run("command -v xdotool >/dev/null")) {
        std::fprintf(stderr, "builddialog: xdotool is missing (scripts/install-deps)\n");
        return 1;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/obdXXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("builddialog: mkdtemp");
        return 1;
    }
    const fs::path work = pattern;
    // A machine and home of their own, here and in the editor; the editor on the display.
    bench::editorOfItsOwn(work);

    std::printf("Generating %d files, %d MB in %s ...\n", o.files, o.megabytes, (work / "files").c_str());
    std::fflush(stdout);
    const std::vector<bench::GeneratedFile> files = bench::makeTree(work / "files", o.files, o.megabytes);
    const fs::path project = work / "bench.ovp", dialogPackage = work / "dlg", batchPackage = work / "pkg";
    if (!bench::writeProject(project, files, bench::windowsPath(dialogPackage))) {
        std::fprintf(stderr, "builddialog: the project file could not be written\n");
        return 1;
    }
    ::sync();
    const std::string batch = "env -u DISPLAY " + quoted(ov.string()) + " " + quoted(project.string()) +
                              " /BUILD /CD " + quoted("/BUILDFOLDER:" + batchPackage.string()) + " " +
                              quoted("/LOG:" + (work / "build.log").string());

    const pid_t editor = ::fork();
    if (editor < 0) return 1;
    if (editor == 0) {
        ::execl(ov.c_str(), ov.c_str(), project.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int result = 1;
    const std::string mainWindow = waitForWindow("^Tarnwick Orvane - ", 60);
    std::vector<double> dialogRuns, batchRuns, ratios;
    const double loadBefore = bench::loadAverage();
    if (mainWindow.empty()) {
        std::fprintf(stderr, "builddialog: the editor's window did not come\n");
    } else {
        for (int r = 0; r < o.runs; ++r) {
            std::error_code ec;
            fs::remove_all(batchPackage, ec);
            bench::Timing t;
            if (bench::runTimed(batch, t) != 0) {
                std::fprintf(stderr, "builddialog: `%s` failed\n", batch.c_str());
                break;
            }
            const double dialog = dialogBuild(mainWindow, dialogPackage);
            if (dialog < 0) break;
            batchRuns.push_back(t.wall);
            dialogRuns.push_back(dialog);
            ratios.push_back(dialog / t.wall);
        }
    }
    const double loadAfter = bench::loadAverage();
    ::kill(editor, SIGTERM);
    int status = 0;
    ::waitpid(editor, &status, 0);

    if (int(dialogRuns.size()) == o.runs) {
        std::printf("input          %zu files, %d MB, %u cores\n", files.size(), o.megabytes, bench::cores());
        std::printf("runs           %d, batch and dialog in turn; load average %.1f before, %.1f after\n", o.runs,
                    loadBefore, loadAfter);
        std::printf("seconds:\n");
        printRow("ov /BUILD /CD", batchRuns);
        printRow("Build dialog", dialogRuns);
        printRow("ratio (paired)", ratios);
        const double b = median(batchRuns), d = median(dialogRuns);
        std::printf("Build dialog, Create to closed: %.2f s; goal <= %.0fx batch + %.0f s = %.2f s: %s\n", d,
                    GoalBatchFactor, GoalExtraSeconds, GoalBatchFactor * b + GoalExtraSeconds,
                    bench::goal(d <= GoalBatchFactor * b + GoalExtraSeconds));
        result = bench::goalsExitCode();
    }
    std::error_code ec;
    if (o.keep)
        std::printf("kept %s\n", work.c_str());
    else
        fs::remove_all(work, ec);
    return result;
}
