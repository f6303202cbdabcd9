// Starts the editor to the first paint of its main window, on the example project and on the
// same project with 10,000 more file rows, next to a minimal Qt Widgets program that shows one
// dialog; prints each one's times, the ratios and the goals: the editor within 1.5x of the
// minimal program, 10,000 rows within 0.1 s or 1.2x of the example. The three start in turn
// `--runs` times; the table shows the medians, and the editor's goal is held against the median
// of the rounds' own ratios.
//   startup [--runs R] [--rows N] [--keep]
// It needs an X display and runs itself under `xvfb-run` when there is none; it stays connected
// to the display while it measures (see HeldDisplay.h). The programs tell
// their first paint through a pipe named by ORVANE_FIRST_PAINT_FD, which the editor honours for
// this measurement only.
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "bench/common/Compare.h"
#include "bench/common/Display.h"
#include "bench/common/GeneratedRows.h"
#include "bench/common/GeneratedTree.h"
#include "bench/common/HeldDisplay.h"
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double GoalEditorRatio = 1.5; // editor (example) / minimal program, at most
constexpr double GoalRowsExtra = 0.1;   // seconds more than the example, at most ...
constexpr double GoalRowsRatio = 1.2;   // ... or this ratio to the example

struct Options {
    int runs = 5;
    int rows = 10000;
    bool keep = false;
};

// The minimal program: one dialog, which reports its first paint.
class MarkingDialog : public QDialog {
public:
    explicit MarkingDialog(int fd) : m_fd(fd)
    {
        setWindowTitle(QStringLiteral("Minimal"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("A minimal Qt Widgets program with one dialog.")));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QDialog::paintEvent(event);
        if (m_fd < 0) return;
        const int fd = std::exchange(m_fd, -1);
        // After this paint has reached the screen.
        QTimer::singleShot(0, this, [fd] {
            const char mark = 'p';
            (void)!::write(fd, &mark, 1);
        });
    }

private:
    int m_fd;
};

int runMinimal(int argc, char** argv)
{
    const char* fd = std::getenv("ORVANE_FIRST_PAINT_FD");
    QApplication app(argc, argv);
    MarkingDialog dialog(fd ? std::atoi(fd) : -1);
    dialog.show();
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}

// The example project with `rows` more file rows of small generated files, saved by the
// editor's own writer.
bool writeRowsProject(const fs::path& hello, const fs::path& out, const fs::path& treeRoot, int rows)
{
    ov::MainForm::ResetProjectToDefaults();
    ov::stateData().sProjectFilePath = bench::windowsPath(hello);
    if (!ov::LoadSaveProjects::ReadProjectFile()) return false;
    const std::vector<bench::GeneratedFile> files = bench::makeTree(treeRoot, rows, std::max(1, rows / 1000));
    ov::MainFormState& m = ov::mainForm();
    bench::appendRows(m, files);
    ov::stateData().sProjectFilePath = bench::windowsPath(out);
    return ov::LoadSaveProjects::WriteProjectFile();
}

struct Start {
    double wall = 0; // seconds to the first paint
    double cpu = 0;  // the process's user + system seconds until it was stopped
    int libraries = 0;
};

// The shared objects mapped into a running process.
int sharedLibraries(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) files.insert(path);
    }
    return static_cast<int>(files.size());
}

// Starts `argv` with the write end of a pipe in ORVANE_FIRST_PAINT_FD, waits for its mark
// (at most a minute), then stops it.
bool timeStart(const std::vector<std::string>& args, Start& out)
{
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::close(fds[0]);
        ::setenv("ORVANE_FIRST_PAINT_FD", std::to_string(fds[1]).c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    char mark = 0;
    const bool marked = ::poll(&p, 1, 60000) == 1 && ::read(fds[0], &mark, 1) == 1;
    out.wall = bench::secondsSince(start);
    if (marked) out.libraries = sharedLibraries(pid);
    ::close(fds[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    out.cpu = bench::seconds(usage.ru_utime) + bench::seconds(usage.ru_stime);
    if (!marked) std::fprintf(stderr, "%s: no first paint within a minute\n", args[0].c_str());
    return marked;
}

Start median(std::vector<Start> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Start& a, const Start& b) { return a.wall < b.wall; });
    return runs[runs.size() / 2];
}

void printRuns(const char* name, const std::vector<Start>& runs)
{
    std::printf("%-14s", name);
    for (const Start& s : runs)
        std::printf(" %.3f", s.wall);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && !std::strcmp(argv[1], "--minimal")) return runMinimal(argc, argv);
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            o.runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--rows") && i + 1 < argc)
            o.rows = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--keep"))
            o.keep = true;
        else {
            std::fprintf(stderr, "usage: %s [--runs R] [--rows N] [--keep]\n", argv[0]);
            return 2;
        }
    }
    bench::reExecUnderXvfbWithoutDisplay(argc, argv);
    // The programs measured are not the display's only clients, as on a desktop.
    const bench::HeldDisplay display;
    if (!display.held()) {
        std::fprintf(stderr, "no connection to the display\n");
        return 1;
    }

    const fs::path self = fs::read_symlink("/proc/self/exe");
    const fs::path ov = self.parent_path().parent_path() / "bin" / "ov";
    if (!fs::exists(ov)) {
        std::fprintf(stderr, "no editor at %s\n", ov.c_str());
        return 1;
    }

    // A machine state and home of its own; the programs run on the display's own platform.
    char tmpl[] = "/tmp/ov-bench-startup-XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    if (!dir) return 1;
    const fs::path work = dir;
    bench::editorOfItsOwn(work);

    const fs::path example = work / "hello";
    fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "hello", example, fs::copy_options::recursive);
    const fs::path hello = example / "Hello.ovp", rowsProject = example / "Rows.ovp";
    if (!writeRowsProject(hello, rowsProject, work / "rows", o.rows)) {
        std::fprintf(stderr, "the project of %d rows could not be written\n", o.rows);
        return 1;
    }

    const std::vector<std::string> minimal{self.string(), "--minimal"};
    const std::vector<std::string> editorHello{ov.string(), hello.string()};
    const std::vector<std::string> editorRows{ov.string(), rowsProject.string()};
    // One start of each first: the prefix's first-start work and a cold page cache stay out.
    Start warm;
    if (!timeStart(minimal, warm) || !timeStart(editorHello, warm) || !timeStart(editorRows, warm)) return 1;

    std::vector<Start> minimalRuns, helloRuns, rowsRuns;
    const double loadBefore = bench::loadAverage();
    for (int run = 0; run < o.runs; ++run) {
        Start s;
        if (!timeStart(minimal, s)) return 1;
        minimalRuns.push_back(s);
        if (!timeStart(editorHello, s)) return 1;
        helloRuns.push_back(s);
        if (!timeStart(editorRows, s)) return 1;
        rowsRuns.push_back(s);
    }
    const double loadAfter = bench::loadAverage();

    const Start mm = median(minimalRuns), mh = median(helloRuns), mr = median(rowsRuns);
    std::printf("runs           %d, the three in turn; load average %.1f before, %.1f after, %u cores\n", o.runs,
                loadBefore, loadAfter, bench::cores());
    std::printf("to first paint, seconds:\n");
    printRuns("minimal", minimalRuns);
    printRuns("ov Hello", helloRuns);
    std::printf("ov %-11d", o.rows);
    for (const Start& s : rowsRuns)
        std::printf(" %.3f", s.wall);
    std::printf("\n");
    std::printf("%-22s %8s %8s %10s\n", "(medians)", "wall s", "CPU s", "libraries");
    std::printf("%-22s %8.3f %8.3f %10d\n", "minimal program", mm.wall, mm.cpu, mm.libraries);
    std::printf("%-22s %8.3f %8.3f %10d\n", "ov Hello", mh.wall, mh.cpu, mh.libraries);
    std::printf("ov %-19s %8.3f %8.3f %10d\n", (std::to_string(o.rows) + " rows").c_str(), mr.wall, mr.cpu,
                mr.libraries);
    // Each round starts the two programs one after the other: the median of the rounds' own
    // ratios holds when the machine's speed drifts between rounds, as it does on shared hosts.
    std::vector<double> roundRatios;
    for (std::size_t i = 0; i < helloRuns.size(); ++i)
        roundRatios.push_back(helloRuns[i].wall / minimalRuns[i].wall);
    std::sort(roundRatios.begin(), roundRatios.end());
    const double editorRatio = roundRatios[roundRatios.size() / 2];
    const double rowsExtra = mr.wall - mh.wall, rowsRatio = mr.wall / mh.wall;
    std::printf("ratio of the medians, editor start / minimal program: %.2f\n", mh.wall / mm.wall);
    std::printf("ratio editor start / minimal program, median of the rounds' ratios: %.2f (goal <= %.1f: %s)\n",
                editorRatio, GoalEditorRatio, bench::goal(editorRatio <= GoalEditorRatio));
    std::printf("%d rows over Hello: %+.3f s, ratio %.2f (goal <= +%.1f s or <= %.1fx: %s)\n", o.rows, rowsExtra,
                rowsRatio, GoalRowsExtra, GoalRowsRatio,
                bench::goal(rowsExtra <= GoalRowsExtra || rowsRatio <= GoalRowsRatio));

    if (o.keep)
        std::printf("kept %s\n", work.c_str());
    else
        fs::remove_all(work);
    return bench::goalsExitCode();
}
