// The file list with a tree of 10,000 small files (mixed-case names, 100 folders): a plain
// recursive walk that stats every file beside the collector adding the tree to an empty list,
// adding it again (all duplicates), a refresh of every row, a sort by each column, select-all,
// and the list shown in an offscreen view. Goals: each file pass within 3x the plain walk; a
// sort and select-all under 100 ms; the view up within 300 ms. Then a registry text of 10,000
// lines loaded into its highlighted editor and into the registry viewer's tree: each under 500 ms.
// The list's print layout and its PDF (about 170 pages): under 3 s.
// A sort by each key of the Sort dialog, a copy of all rows as clipboard text and the paste of
// that text into an empty list: each under 200 ms.
// The walk and the three file passes run 5 times in turn (--runs); the medians are printed, the
// ratios beside their goal, with the load average the runs met. --passes-only stops after them.
//   contents [--files N] [--folders F] [--runs R] [--passes-only]
#include "editor/contents/FileListRefresh.h"
#include "editor/contents/FileListRows.h"
#include "editor/contents/FileListSort.h"
#include "editor/contents/FilelistClipBoard.h"
#include "editor/contents/FolderTreeCollector.h"
#include "editor/contents/PrintLayout.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/Text.h"
#include "editor/ui/contents/DlgRegistryViewer.h"
#include "editor/ui/contents/ListViewFiles.h"
#include "editor/ui/contents/PrintFileList.h"
#include "editor/ui/contents/SyntaxEditor.h"
#include "platform/Messages.h"

#include "bench/common/Goals.h"

#include <QApplication>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double loadAverage()
{
    double load[1] = {-1};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

template <typename F> double timed(F&& f)
{
    const auto start = Clock::now();
    f();
    return millis(Clock::now() - start);
}

void makeTree(const fs::path& root, int files, int folders)
{
    static const char* const stems[] = {"Readme", "DATA", "report", "Setup", "libCore", "ICON", "Help", "notes"};
    static const char* const exts[] = {".txt", ".DLL", ".Exe", ".ini", ".HLP", ".dat"};
    for (int f = 0; f < folders; ++f) {
        const fs::path folder = root / ((f % 2 ? "Folder" : "SUB") + std::to_string(f));
        fs::create_directories(folder);
        for (int i = f; i < files; i += folders) {
            std::ofstream(folder / (std::string(stems[i % 8]) + std::to_string(i) + exts[i % 6])) << "file " << i;
        }
    }
}

int plainWalk(const fs::path& root)
{
    int n = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ++n;
    }
    return n;
}

bool collect(const QString& start)
{
    ov::RecursiveCollect::Settings s;
    s.sStartDir = start;
    s.sDirVariableName = QStringLiteral("%DESTDIR");
    ov::RecursiveCollect::Job job(s);
    job.pump = [] { QCoreApplication::processEvents(); };
    return job.run();
}

// 10,000 registry lines: 2,000 keys below 200 vendors, five values of the three types each.
QString registryText()
{
    QString text;
    for (int i = 0; i < 10000; ++i) {
        const int key = i / 5;
        text += QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor%1\\App%2\\Key%3 :: Value%4=")
                    .arg(key % 200)
                    .arg(key % 37)
                    .arg(key)
                    .arg(i % 5);
        text += (i % 3 == 0   ? QStringLiteral("\"text %DESTDIR\"")
                 : i % 3 == 1 ? QStringLiteral("42")
                              : QStringLiteral("!A2 FF 32"));
        text += QStringLiteral("\r\n");
    }
    return text;
}

void registryPasses()
{
    const QString text = registryText();
    ov::ui::SyntaxEditor editor;
    editor.resize(800, 600);
    editor.setUp(QStringLiteral(".reg"));
    const double editorMs = timed([&] {
        editor.setText(text);
        editor.show();
        QCoreApplication::processEvents();
    });
    qsizetype keyNodes = 0;
    const double viewerMs = timed([&] {
        ov::ui::DlgRegistryViewer viewer(text);
        viewer.show();
        QCoreApplication::processEvents();
        keyNodes = viewer.model().nodes().size() - 7;
    });
    std::printf("%-34s %10.1f\n", "registry text (10,000 lines) shown", editorMs);
    std::printf("%-34s %10.1f   (%lld key nodes)\n", "registry viewer tree built", viewerMs,
                static_cast<long long>(keyNodes));
    std::printf("goal: editor and viewer each < 500 ms: %s\n",
                bench::goal(std::max(editorMs, viewerMs) < 500, "met", "missed"));
}

// The Sort dialog's six keys, the copy of every row and its paste into an empty list.
void sortCopyPastePasses(ov::FileListView& list)
{
    namespace K = ov::FilelistClipBoard;
    static const char* const names[] = {"Filename", "Extension", "Destination folder", "Date", "Time", "Component no."};
    double worst = 0;
    for (std::size_t i = 0; i < ov::FileListSort::AllKeys.size(); ++i) {
        const double ms = timed([&] { ov::FileListSort::SortList(list, ov::FileListSort::AllKeys[i]); });
        worst = std::max(worst, ms);
        std::printf("%-34s %10.1f\n", (std::string("Sort dialog: ") + names[i]).c_str(), ms);
    }
    ov::FileListSort::SortList(list, ov::FileListSort::SortKey::Filename);
    ov::FileListRows::selectAll(list);
    QString text;
    const double copyMs = timed([&] { text = K::CopySelectedRowsText(list); });
    ov::FileListView empty;
    empty.sorted = true;
    int pasted = 0;
    const double pasteMs = timed([&] { pasted = K::PasteRows(empty, text); });
    ov::FileListRows::clearSelection(list);
    std::printf("%-34s %10.1f   (%.1f MB of text)\n", "copy of all rows", copyMs, double(text.size()) * 2 / 1e6);
    std::printf("%-34s %10.1f   (%d rows)\n", "paste into an empty list", pasteMs, pasted);
    std::printf("goal: sorts, copy and paste each < 200 ms: %s\n",
                bench::goal(std::max({worst, copyMs, pasteMs}) < 200 && pasted == list.rows.size(), "met", "missed"));
}

// The whole list laid out as printed pages, then written as a PDF.
bool printPasses(const fs::path& work)
{
    std::vector<ov::PrintLayout::Page> pages;
    const double layoutMs = timed([&] { pages = ov::PrintLayout::PrintList(ov::PrintLayout::currentProject()); });
    const QString pdf = ov::text::windowsPathOf(work / "filelist.pdf");
    bool printed = false;
    const double pdfMs = timed([&] { printed = ov::ui::PrintPages({QStringLiteral("PDF"), pdf, pdf}, pages); });
    std::printf("%-34s %10.1f   (%zu pages)\n", "print layout", layoutMs, pages.size());
    std::printf("%-34s %10.1f   (%.1f MB)%s\n", "PDF written", pdfMs,
                printed ? double(fs::file_size(work / "filelist.pdf")) / 1e6 : 0.0, printed ? "" : "  [failed]");
    std::printf("goal: layout and PDF < 3 s: %s\n", bench::goal(printed && layoutMs + pdfMs < 3000, "met", "missed"));
    return printed;
}

} // namespace

int main(int argc, char** argv)
{
    int files = 10000, folders = 100, runs = 5;
    bool passesOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--files") && i + 1 < argc)
            files = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--passes-only"))
            passesOnly = true;
        else if (!std::strcmp(argv[i], "--folders") && i + 1 < argc)
            folders = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--files N] [--folders F] [--runs R] [--passes-only]\n", argv[0]);
            return 2;
        }
    }
    char pattern[] = "/tmp/ov-bench-contents-XXXXXX";
    const fs::path work = ::mkdtemp(pattern);
    setenv("ORVANE_PREFIX", (work / "prefix").c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orvane::platform::setMessageHandler([](std::string_view, std::string_view, unsigned) { return 1; });
    ov::resetEditorSettings();
    ov::MainForm::ResetProjectToDefaults();
    ov::FileListView& list = ov::mainForm().ListViewFiles;

    const fs::path tree = work / "Tree";
    makeTree(tree, files, folders);
    const QString start = ov::text::windowsPathOf(tree);

    // The walk and the file passes in turn, `runs` times; each pass's ratio to the walk of its
    // own run, so a busy moment of the shared machine weighs on both.
    int walked = 0;
    bool ok = true;
    qsizetype rowsAfterFirst = 0;
    std::vector<double> walks, firsts, agains, refreshes;
    const double loadBefore = loadAverage();
    for (int run = 0; run < runs; ++run) {
        ov::MainForm::ResetProjectToDefaults();
        walks.push_back(timed([&] { walked = plainWalk(tree); }));
        firsts.push_back(timed([&] { ok = collect(start) && ok; }));
        rowsAfterFirst = list.rows.size();
        agains.push_back(timed([&] { ok = collect(start) && ok; }));
        refreshes.push_back(timed([] { ov::MainForm::UpdateFileList(false); }));
    }
    const double loadAfter = loadAverage();

    std::printf("files %d in %d folders; rows %lld (after adding again: %lld)%s\n", walked, folders,
                static_cast<long long>(rowsAfterFirst), static_cast<long long>(list.rows.size()),
                ok ? "" : "  [a walk failed]");
    std::printf("runs %d; load average %.1f before, %.1f after\n", runs, loadBefore, loadAfter);
    std::printf("%-34s %10s %8s %6s\n", "pass (medians)", "ms", "x walk", "goal");
    auto line = [&](const char* what, const std::vector<double>& ms, const char* goal) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < ms.size(); ++i)
            ratios.push_back(ms[i] / walks[i]);
        const double ratio = median(ratios);
        std::printf("%-34s %10.1f %8.2f %6s\n", what, median(ms), ratio, goal);
        return ratio;
    };
    line("plain walk, stat every file", walks, "");
    const double firstRatio = line("collector into an empty list", firsts, "<= 3");
    const double againRatio = line("collector again (all duplicates)", agains, "<= 3");
    const double refreshRatio = line("refresh of every row", refreshes, "<= 3");

    if (passesOnly) {
        fs::remove_all(work);
        return ok ? bench::goalsExitCode() : 1;
    }

    double worstSort = 0;
    for (int column = 0; column <= 16; ++column) {
        const double ms = timed([&] { ov::FileListRows::sortBy(list, column, column % 2); });
        worstSort = std::max(worstSort, ms);
        std::printf("%-34s %10.1f\n", ("sort by column " + std::to_string(column + 1)).c_str(), ms);
    }
    ov::FileListRows::sortBy(list, 0, 0);

    ov::ui::ListViewFiles* view = nullptr;
    const double shown = timed([&] {
        view = new ov::ui::ListViewFiles;
        view->resize(1200, 800);
        view->show();
        QCoreApplication::processEvents();
    });
    const double selectAll = timed([&] {
        view->selectAll();
        QCoreApplication::processEvents();
    });
    std::printf("%-34s %10.1f\n", "select all (view and rows)", selectAll);
    std::printf("%-34s %10.1f\n", "list shown in an offscreen view", shown);
    std::printf("goals: file passes <= 3x walk: %s; sorts and select-all < 100 ms: %s; view < 300 ms: %s\n",
                bench::goal(std::max({firstRatio, againRatio, refreshRatio}) <= 3, "met", "missed"),
                bench::goal(std::max(worstSort, selectAll) < 100, "met", "missed"),
                bench::goal(shown < 300, "met", "missed"));
    delete view;
    sortCopyPastePasses(list);
    ok = printPasses(work) && ok;
    registryPasses();
    fs::remove_all(work);
    return ok ? bench::goalsExitCode() : 1;
}
