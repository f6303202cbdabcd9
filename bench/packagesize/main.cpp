// packagesize: builds the Hello example as a CD package and as an Internet package with the
// real ov and prints their sizes, so a package that grows shows here. Targets: the Internet
// program under 1 MB, the CD package folder under 1.5 MB.
//
//   build/bench/packagesize
#include "bench/common/Goals.h"

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Puts the path in single quotes so the shell takes it as one word, spaces and $ included. A quote
// inside the path closes the quoting, adds an escaped quote and opens it again: a'b becomes
// 'a'\''b'.
std::string shellArg(const fs::path& p)
{
    std::string q = "'";
    for (char c : p.string()) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

// Adds the lengths of the regular files at every depth; folders themselves count nothing. The
// error_code overloads do not throw, so a folder that is not there gives 0.
std::uintmax_t sizeBelow(const fs::path& folder)
{
    std::uintmax_t total = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) total += it->file_size(ec);
    return total;
}

// Runs ov without a display and with its output thrown away, so the exit status is all that comes
// back. A process ended by a signal has no exit code, which is why WIFEXITED is asked first.
bool build(const fs::path& ov, const fs::path& project, const char* medium, const fs::path& folder)
{
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + shellArg(ov) + " " + shellArg(project) +
                                " /BUILD " + medium + " " + shellArg("/BUILDFOLDER:" + folder.string()) +
                                " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The size must be strictly below the target: exactly 1536 * 1024 bytes misses the 1.5 MB goal.
void report(const char* what, std::uintmax_t bytes, std::uintmax_t target)
{
    std::printf("%-28s %9ju bytes  %7.1f KB   target under %4.1f MB: %s\n", what, bytes, double(bytes) / 1024.0,
                double(target) / (1024.0 * 1024.0), bench::goal(bytes < target, "yes", "NO"));
}

} // namespace

int main(int, char** argv)
{
    std::error_code ec;
    const fs::path self = fs::canonical("/proc/self/exe", ec);
    const fs::path ov = (ec ? fs::path(argv[0]).parent_path() : self.parent_path()) / "../bin/ov";
    char work[] = "/tmp/orvane-packagesize-XXXXXX";
    if (!::mkdtemp(work)) return 1;
    const fs::path root(work);
    ::setenv("ORVANE_PREFIX", (root / "prefix").c_str(), 1);
    fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples/hello", root / "hello", fs::copy_options::recursive, ec);

    // A failed build does not stop the other one. It leaves 1 here, which at the end goes before
    // the exit code of the goals.
    int result = 0;
    if (build(ov, root / "hello/Hello.ovp", "/CD", root / "cd"))
        report("CD package folder", sizeBelow(root / "cd"), 1536 * 1024);
    else
        result = 1, std::printf("the CD build failed\n");
    if (build(ov, root / "hello/Hello.ovp", "/INTERNET", root / "internet"))
        report("Internet program", sizeBelow(root / "internet"), 1024 * 1024);
    else
        result = 1, std::printf("the Internet build failed\n");
    fs::remove_all(root, ec);
    return result ? result : bench::goalsExitCode();
}
