#pragma once
// The benchmarks that show windows need an X display: without one they run themselves again
// under `xvfb-run`.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// Runs this program again, with the same arguments, under xvfb-run on a 1920x1080 screen, when
// there is no display; returns false when there is one. Does not return when it runs again.
inline bool reExecUnderXvfbWithoutDisplay(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return false;
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                            const_cast<char*>("-screen 0 1920x1080x24")};
    static std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    args.push_back(self.data());
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    ::execvp("xvfb-run", args.data());
    std::perror("xvfb-run");
    std::exit(1);
}

} // namespace bench
