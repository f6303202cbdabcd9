#include "Launcher.h"

#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "platform/Prefix.h"
#include "platform/Process.h"
#include "platform/WinPath.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sys/wait.h>

namespace fs = std::filesystem;
namespace platform = orvane::platform;

namespace Launcher {

namespace {

// The message buffer holds 250 bytes of the file's first line.
constexpr int MessageBytes = 250;

// The box's helper program beside Launcher: it needs Qt, which Launcher itself does not load,
// so Launcher runs anywhere and shows a window only where a display and the helper are there.
constexpr const char* BoxProgram = "launcherbox";

bool hasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

void printMessage(std::string_view text, std::string_view title)
{
    std::fprintf(stderr, "%s: %s\n", orvane::ansi::toUtf8(title).c_str(), orvane::ansi::toUtf8(text).c_str());
}

// Shows the box through the helper and waits until it is closed; where it cannot be shown the
// text goes to standard error.
int showBox(std::string_view text, std::string_view title, unsigned)
{
    fs::path box = platform::fileInFolder(platform::editorDir(), BoxProgram);
    int pid = platform::startProcess(box.string(), {orvane::ansi::toUtf8(title), orvane::ansi::toUtf8(text)},
                                     platform::WindowMode::Shown);
    std::optional<int> status = pid ? platform::waitForChild(pid) : std::nullopt;
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) printMessage(text, title);
    return platform::IdOk;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string quotedArgument(std::string_view argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos) return std::string(argument);
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote: there each one is doubled, and the quote escaped.
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        out += c;
        backslashes = 0;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

} // namespace

bool ReadFirstLine(std::string& line, int iMax, std::FILE* file)
{
    std::string read;
    bool any = false;
    int c = 0;
    while (static_cast<int>(read.size()) < iMax - 1 && (c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (c == '\r') {
            // A text-mode read: CR LF is a line end, a lone CR a character.
            int next = std::fgetc(file);
            if (next == '\n') break;
            if (next != EOF) std::ungetc(next, file);
        }
        read += static_cast<char>(c);
    }
    if (!any) return false;
    line = read.substr(0, read.find('\0'));
    return true;
}

std::string LoadStartFailureMessage(const fs::path& folder)
{
    std::string message(DefaultMessage);
    const fs::path file = platform::fileInFolder(folder, "LAUNCHER.MSG");
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        ReadFirstLine(message, MessageBytes, f);
        std::fclose(f);
    }
    return message;
}

std::string CommandLineOf(const std::vector<std::string>& arguments)
{
    std::string commandLine;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string ansiText = orvane::ansi::fromUtf8(arguments[i]);
        if (i == 0) {
            // The program name knows no escapes: quotes only group.
            bool blank = ansiText.empty() || std::find_if(ansiText.begin(), ansiText.end(), isBlank) != ansiText.end();
            commandLine += blank ? "\"" + ansiText + "\"" : ansiText;
        } else {
            commandLine += " " + quotedArgument(ansiText);
        }
    }
    return commandLine;
}

int run(const std::vector<std::string>& arguments)
{
    const std::string message = LoadStartFailureMessage(platform::editorDir());
    if (platform::startCommandLine(CommandLineOf(arguments), platform::WindowMode::Shown) == 0) {
        if (hasDisplay()) platform::setMessageHandler(showBox);
        platform::showMessage(message, "Info", platform::MbOk | platform::MbIconCritical);
    }
    return 0;
}

} // namespace Launcher
