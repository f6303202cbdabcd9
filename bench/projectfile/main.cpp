// Saves a project with a large file list, opens it again and saves it back, the way the editor
// does on Save and Open, and prints how long each step took.
//   projectfile [--rows N] [--runs R] [--keep]
#include "editor/project/EditorSettings.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/project/ProjectStateData.h"
#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "platform/WinPath.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// main raises rows and runs to at least 1; the report needs that, since it reads the first, middle
// and last of the times.
struct Options {
    int rows = 5000;
    int runs = 5;
    bool keep = false;
};

// Reads in binary so that two saves are compared byte for byte, line ends included. A file that
// cannot be opened gives an empty string.
std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A project as an author builds it: files in a few folders, shortcuts, flags, components,
// every tenth row with a comment.
void fillProject(int rows)
{
    // Starts from the defaults because the run before has left its own project in the shared
    // editor state.
    ov::MainForm::ResetProjectToDefaults();
    ov::MainFormState& m = ov::mainForm();
    ov::ProjectDialogsData& d = ov::dialogsData();
    m.tProjectName = QStringLiteral("Benchmark");
    m.tDestinationDirectory = QStringLiteral("%PROGRAMFILES\\Benchmark");
    d.sWelcomeDlgText = QStringLiteral("Welcome.\r\nThis project has a large file list.");
    m.editRegistryList = QStringLiteral("HKEY_CURRENT_USER\\Software\\Benchmark :: Rows=5000");
    m.editINIList = QStringLiteral("-- %DESTDIR\\BENCH.INI --\r\n[Main]\r\nRows=5000\r\n");
    // Components are numbered from 1 here; entry 0 is left alone. The rows below name the same
    // three through 1 + i % 3.
    for (int n = 1; n <= 3; ++n) {
        m.cComp[std::size_t(n)] = 1;
        m.tCompName[std::size_t(n)] = QStringLiteral("Part %1").arg(n);
        m.tCompDir[std::size_t(n)] = QStringLiteral("%DESTDIR\\Part%1").arg(n);
    }
    static const char* const Ext[] = {"exe", "dll", "txt", "bmp", "ini", "hlp", "ocx", "dat"};
    QList<ov::FileListRow>& list = m.ListViewFiles.rows;
    list.clear();
    list.reserve(rows);
    // Every value comes from the row number, so each run saves the same project. Row 9, for
    // example, is FILE00009.DLL from folder0, bound for %DESTDIR\Data9, flagged DA and put in
    // component 1.
    for (int i = 0; i < rows; ++i) {
        ov::FileListRow r;
        const QString ext = QLatin1String(Ext[i % 8]);
        // 250 rows share a source folder, so 5000 rows fill folder0 to folder19.
        const QString folder = QStringLiteral("c:\\projects\\benchmark\\build\\folder%1").arg(i / 250);
        r.text = QStringLiteral("FILE%1.%2").arg(i, 5, 10, QLatin1Char('0')).arg(ext.toUpper());
        // Every fourth row goes to %DESTDIR itself. The others spread over 30 subfolders, as i %
        // 40 is then never a multiple of 4.
        r.at(ov::FileColumn::Destination) =
            i % 4 == 0 ? QStringLiteral("%DESTDIR") : QStringLiteral("%DESTDIR\\Data%1").arg(i % 40);
        // Sizes run from 0.0 to 99.6 with one decimal and start again after 997 rows.
        r.at(ov::FileColumn::Size) = QString::number((i % 997) / 10.0, 'f', 1);
        // Days stay within 1 to 28 and are padded to two digits, so row 30 gets 2024-05-03.
        r.at(ov::FileColumn::Date) = QStringLiteral("2024-05-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        r.at(ov::FileColumn::Time) =
            QStringLiteral("%1:%2").arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        r.at(ov::FileColumn::ShortcutPlacement) = i % 50 == 0 ? QStringLiteral("IconD?>") : QString();
        r.at(ov::FileColumn::InstallFlags) = ext == QLatin1String("dll") ? QStringLiteral("DA") : QStringLiteral("D");
        r.at(ov::FileColumn::Component) = QString::number(1 + i % 3);
        r.at(ov::FileColumn::Extension) = ext;
        r.at(ov::FileColumn::SourcePath) = folder + u'\\' + r.text.toLower();
        // Rows without a shortcut keep these two columns empty; only every fiftieth row fills
        // them.
        if (!r.at(ov::FileColumn::ShortcutPlacement).isEmpty()) {
            r.at(ov::FileColumn::ShortcutDescription) = QStringLiteral("Shortcut %1").arg(i);
            r.at(ov::FileColumn::DocumentViewer) = QStringLiteral("<No>");
        }
        if (i % 10 == 0) r.at(ov::FileColumn::Comment) = QStringLiteral("comment on row %1").arg(i + 1);
        list.append(r);
    }
}

// Keeps the fraction of a millisecond, which a cast to whole milliseconds would drop.
double millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Runs f once and returns the milliseconds it took. The result of f is dropped, so a caller that
// needs it has to carry it out through a capture, as the first save does with ok. The steady clock
// keeps a change of the system time out of the figure.
template <typename F> double timed(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return millis(std::chrono::steady_clock::now() - start);
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value falls through to the usage text. atoi turns text
        // that is no number into 0, which then becomes 1.
        if (!std::strcmp(argv[i], "--rows") && i + 1 < argc)
            o.rows = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            o.runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--keep"))
            o.keep = true;
        else {
            std::fprintf(stderr, "usage: %s [--rows N] [--runs R] [--keep]\n", argv[0]);
            return 2;
        }
    }

    // A machine state of its own, so nothing of the user's is read or changed.
    char tmpl[] = "/tmp/ov-bench-projectfile-XXXXXX";
    // mkdtemp writes the final name into tmpl itself, so the template must be a writable array,
    // and dir points into it.
    const char* dir = mkdtemp(tmpl);
    if (!dir) return 1;
    const fs::path work = dir;
    // Set ahead of main's first call into the platform, so the path conversion and the saves below
    // already run with this prefix.
    setenv("ORVANE_PREFIX", (work / "prefix").c_str(), 1);
    int messages = 0;
    // Answers each message box with OK, so a measurement does not wait for a user. The count is
    // printed at the end, since a box answered during a timed step is part of its time.
    orvane::platform::setMessageHandler([&](std::string_view, std::string_view, unsigned) {
        ++messages;
        return int(orvane::platform::IdOk);
    });

    const QString path =
        QString::fromStdString(orvane::ansi::toUtf8(orvane::platform::toWindowsPath(work / "Benchmark.ovp")));
    std::vector<double> writes, reads, writeBacks;
    bool same = true;
    std::size_t bytes = 0;
    for (int run = 0; run < o.runs; ++run) {
        // Filled anew in each run because the steps below replace the project with what they read
        // from the file. The path is set after each reset and before the save or open that uses
        // it.
        fillProject(o.rows);
        ov::stateData().sProjectFilePath = path;
        bool ok = true;
        writes.push_back(timed([&] { ok = ov::LoadSaveProjects::WriteProjectFile(); }));
        if (!ok) {
            std::fprintf(stderr, "the save failed\n");
            return 1;
        }
        // One open and save first: a new project's standard picture names come back in the
        // form the editor's picture folder gives them, and from then on the file stays as it is.
        ov::MainForm::ResetProjectToDefaults();
        ov::stateData().sProjectFilePath = path;
        ov::LoadSaveProjects::ReadProjectFile();
        ov::LoadSaveProjects::WriteProjectFile();
        // The reference is this second save, not the timed first one; the write-back below is
        // compared with it.
        const std::string first = readAll(work / "Benchmark.ovp");
        bytes = first.size();

        // Empties the project again, so the rows counted after the timed open come from the file
        // and not from memory.
        ov::MainForm::ResetProjectToDefaults();
        ov::stateData().sProjectFilePath = path;
        reads.push_back(timed([] { ov::LoadSaveProjects::ReadProjectFile(); }));
        // A read that lost rows would look fast, so the count is checked before its time is used.
        if (ov::mainForm().ListViewFiles.rows.size() != o.rows) {
            std::fprintf(stderr, "read %lld rows of %d\n",
                         static_cast<long long>(ov::mainForm().ListViewFiles.rows.size()), o.rows);
            return 1;
        }
        writeBacks.push_back(timed([] { ov::LoadSaveProjects::WriteProjectFile(); }));
        // One differing run makes the answer NO for good; later runs then skip the comparison.
        same = same && readAll(work / "Benchmark.ovp") == first;
    }

    // Takes the times by value and sorts its own copy, so the caller's lists stay in run order.
    // With 5 runs the median is v[2]; with 4 it is also v[2], the higher of the two in the middle.
    auto report = [&](const char* what, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("%-12s median %8.1f ms   best %8.1f ms   worst %8.1f ms\n", what, v[v.size() / 2], v.front(),
                    v.back());
    };
    std::printf("project file: %d rows, %zu bytes, %d runs\n", o.rows, bytes, o.runs);
    report("save", writes);
    report("open", reads);
    report("save back", writeBacks);
    std::printf("saved back unchanged: %s\n", same ? "yes" : "NO");
    // The targets: opening and saving such a project each take well under a second.
    const bool fast = reads[reads.size() / 2] < 1000.0 && writeBacks[writeBacks.size() / 2] < 1000.0;
    std::printf("under a second each: %s\n", fast ? "yes" : "NO");
    if (messages) std::printf("(%d message boxes answered)\n", messages);

    std::error_code ec;
    if (o.keep)
        std::printf("kept %s\n", work.c_str());
    else
        fs::remove_all(work, ec);
    // The exit code is 0 only when the file came back unchanged and the speed goal was met; wrong
    // arguments gave 2 earlier.
    return same && fast ? 0 : 1;
}
