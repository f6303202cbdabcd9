#pragma once
// Programs and processes on the stand-in platform.
//
// Programs are started with posix_spawn. Every child we start is reaped by a thread of its
// own that waits for that one process id, so no zombie is left behind whatever the caller
// asks later, and nothing else in the process (popen, QProcess) loses its children.
// Command lines are split by the rules of the Microsoft C run time. A Windows program name
// resolves to our native binary in the editor folder ("Verstamp.exe" is "verstamp").
// The host's windows are in HostWindows.h, the pointer in PointerHooks.h.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

enum class WindowMode { Shown, Hidden };

// --- command lines ---

// A whole command line: the program name (quotes toggle, no escapes, ends at an unquoted
// blank), then the arguments.
std::vector<std::string> splitCommandLine(std::string_view commandLine);
// Arguments only: blanks separate, quotes group, 2n backslashes before a quote give n and
// the quote toggles, 2n+1 give n and a literal quote, "" inside quotes is a literal quote.
std::vector<std::string> splitArguments(std::string_view parameters);

// --- starting programs ---

// Native path (UTF-8) of the program a Windows or native name (ANSI) stands for; empty when
// there is none. An existing program at the named path comes first, then the editor folder,
// then the named folder, where names match without regard to case and ".exe" is optional;
// a name without a folder is looked for in the current folder and on PATH.
std::string resolveProgram(std::string_view name);

// Starts a native program with its arguments (UTF-8; the program is not one of them). A
// hidden program gets /dev/null for its standard streams. Returns the process id, 0 on
// failure. Returns once the program runs under its own name.
int startProcess(const std::string& nativeProgram, const std::vector<std::string>& arguments, WindowMode mode);
// Starts a native program hidden, its standard input /dev/null and its standard output and
// error on a pipe whose read end (close-on-exec) goes into *outputFd. The program leads a
// process group of its own. Returns the process id, 0 on failure.
int startProcessWithOutput(const std::string& nativeProgram, const std::vector<std::string>& arguments, int* outputFd);
// The batch runner ("batchrun" in the editor folder or on PATH); empty when missing.
std::string batchRunner();
// The native path of a batch file (.BAT, .CMD, ANSI name) that exists; empty for any other.
std::string batchFileToRun(std::string_view file);
// Starts a command line (ANSI) as the Windows process start reads it: an unquoted program name
// that holds blanks is tried from its shortest prefix on. Returns the process id or 0.
int startCommandLine(std::string_view commandLine, WindowMode mode);
// The shell's "open" (ANSI texts): a program is started with the parameters; a document, folder or URL
// is handed to xdg-open (hidden, not waited for); a batch file runs in the batch runner.
// Returns the process id or 0.
int shellOpen(std::string_view file, std::string_view parameters, WindowMode mode);
// A URL: a scheme of two or more characters and ":" (so "C:\x" is not one).
bool isUrl(std::string_view text);

// --- our children ---

// True when the process was started here and has not been reaped yet.
bool isRunningChild(int pid);
// Waits for a child started here to end (no limit without a timeout). The wait status as
// waitpid gives it once the child is reaped; nullopt on timeout or for a process that is not
// our child.
std::optional<int> waitForChild(int pid, std::optional<std::chrono::milliseconds> timeout = std::nullopt);

// Lets the host's window messages through while a program is waited for (Qt: processEvents).
void setMessagePump(std::function<void()> pump);
bool hasMessagePump();
void pumpMessages();

// --- any process ---

struct ProcessEntry {
    int pid = 0;
    int parentPid = 0;
    std::string nativeName;  // what was started: the program or the script (UTF-8)
    std::string imageName;   // the executable image: the interpreter for a script (UTF-8)
    std::string windowsName; // the name the Windows process list shows: nativeName + ".exe" (ANSI)
};

// Every process in /proc that has not ended; zombies are left out.
std::vector<ProcessEntry> runningProcesses();
// True when a running process has that executable name: the native or image name, or the
// name with ".exe" removed, compared after Windows ANSI lower-casing. No folders.
bool programRunning(std::string_view ansiName);
// The process exists and has not ended (a zombie has ended).
bool processRunning(int pid);
// When the running process began, in clock ticks since the system started: with the pid it
// tells the process from a later one given the same pid. nullopt when it is not running.
std::optional<unsigned long long> processStartTime(int pid);
// The process exists and we may signal it.
bool processAccessible(int pid);
// Asks a process to end (SIGTERM) / ends it by force (SIGKILL).
bool requestProcessEnd(int pid);
bool killProcess(int pid);
// Waits until the process has ended; a negative timeout waits without limit. A child of
// ours counts as ended once it is reaped.
bool waitForProcessEnd(int pid, int timeoutMs);

} // namespace orvane::platform
