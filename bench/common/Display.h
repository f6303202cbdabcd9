#pragma once
// The benchmarks that show windows need an X display: without one they run themselves again
// under `xvfb-run`. Those that start the editor give it a machine and a home of its own.

#include "platform/Messages.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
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

// The editor started from here runs on the display's own platform with the machine state and home
// below `work`, the Documents folders it offers to make at its first start made already; this
// program's own messages go to stderr.
inline void editorOfItsOwn(const std::filesystem::path& work)
{
    ::setenv("ORVANE_PREFIX", (work / "prefix").c_str(), 1);
    ::setenv("HOME", (work / "home").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    for (const char* folder : {"My Projects", "Language Files"})
        std::filesystem::create_directories(work / "home" / "Documents" / "Orvane" / folder);
    orvane::platform::setMessageHandler([](std::string_view, std::string_view message, unsigned) {
        std::fprintf(stderr, "message: %.*s\n", static_cast<int>(message.size()), message.data());
        return int(orvane::platform::IdOk);
    });
}

} // namespace bench
