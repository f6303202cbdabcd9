/*
 * Recognises a help or version request in the first argument and answers it, and tells from the
 * environment whether a window can be opened. answerStandardOption acts on what standardOption
 * finds and leaves ending the program to its caller; checkDisplay adds the error message to
 * hasDisplay.
 */
#include "platform/CommandLine.h"

#include "platform/Version.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvane::platform {

namespace {

StandardOption optionOf(const char* arg)
{
    for (const char* help : {"--help", "-h", "/?"})
        if (std::strcmp(arg, help) == 0) return StandardOption::Help;
    if (std::strcmp(arg, "--version") == 0) return StandardOption::Version;
    return StandardOption::None;
}

// A variable set to the empty string counts as unset.
bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

void print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

} // namespace

StandardOption standardOption(int argc, const char* const* argv, OptionPlace place)
{
    // argc includes the program name: "prog --help x" is Help under First but None under Sole,
    // which needs argc to be 2.
    if (argc < 2 || !argv[1] || (place == OptionPlace::Sole && argc != 2)) return StandardOption::None;
    return optionOf(argv[1]);
}

bool answerStandardOption(int argc, const char* const* argv, std::string_view program, std::string_view usage,
                          OptionPlace place)
{
    switch (standardOption(argc, argv, place)) {
    case StandardOption::None:
        return false;
    case StandardOption::Help:
        print(usage);
        break;
    case StandardOption::Version:
        print(program);
        std::printf(" %d.%d.%d\n", VersionMajor, VersionMinor, VersionRevision);
        break;
    }
    std::fflush(stdout);
    return true;
}

bool hasDisplay() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"); }

bool checkDisplay(std::string_view program, std::string_view withoutWindow)
{
    if (hasDisplay()) return true;
    // A string_view need not end in a null, so %.*s gets each length explicitly.
    std::fprintf(stderr, "%.*s: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set).%s%.*s\n",
                 int(program.size()), program.data(), withoutWindow.empty() ? "" : " ", int(withoutWindow.size()),
                 withoutWindow.data());
    return false;
}

} // namespace orvane::platform
