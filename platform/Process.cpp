/*
 * Starts native programs for Windows-style names and command lines, follows them until they end,
 * and answers questions about other processes from /proc. Text is split into a name and arguments,
 * the name is resolved to a native path, and spawnProgram starts it. Each started child is entered
 * in one shared table guarded by a mutex. A detached thread per child collects its wait status and
 * wakes waiters through a condition variable; a child whose thread could not start is polled
 * instead. Names and command lines arrive in ANSI and are converted to UTF-8 before anything is
 * started.
 */
#include "Process.h"

#include "Ansi.h"
#include "IniFile.h"
#include "Prefix.h"
#include "WinPath.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

// Passed on as it stands to posix_spawn, so a started program inherits the whole environment of
// this process.
extern char** environ;

namespace fs = std::filesystem;

namespace orvane::platform {

namespace {

// Only space and tab separate words on a command line; a line break is kept as part of a name or
// argument.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The bare name ".exe" also passes, so a caller that cuts off the last four characters can be left
// with an empty stem and has to cope with it.
bool endsWithExe(std::string_view name)
{
    return name.size() >= 4 && ansi::equalNoCase(name.substr(name.size() - 4), ".exe");
}

// Reads a whole file of /proc (their sizes read as 0, so stat cannot be trusted).
std::string readSmallFile(const std::string& path)
{
    std::string out;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened gives an empty string, which callers take to mean that the
    // process or its data is gone.
    if (fd < 0) return out;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
        // Reading stops once more than 1 MiB has been gathered, so a huge command line cannot grow
        // the string without limit.
        if (out.size() > (1u << 20)) break;
    }
    ::close(fd);
    return out;
}

std::string baseName(std::string_view path)
{
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// --- children: one reaper thread per child ---

struct Child {
    bool watched = false; // a reaper thread waits for it
    // Set once the wait status has been collected or waitpid has nothing left to report. From then
    // on the kernel may give the pid to another process.
    bool reaped = false;
    // The raw value from waitpid, to be taken apart with WIFEXITED and its relatives; meaningful
    // only when reaped is true.
    int status = 0;
};

// The mutex guards the table and every Child in it. Waiters sleep on the condition variable, which
// is shared by all children, so after waking they must look up their own pid again.
struct Children {
    std::mutex mutex;
    std::condition_variable changed;
    std::unordered_map<int, Child> table;
};

// Never destroyed: reaper threads may still run while the process exits.
Children& children()
{
    static Children* c = new Children;
    return *c;
}

// The caller must hold the mutex. A pid that is not in the table is ignored.
void markReaped(Children& c, int pid, int status)
{
    auto it = c.table.find(pid);
    if (it == c.table.end()) return;
    it->second.reaped = true;
    it->second.status = status;
}

void reaper(int pid)
{
    int status = 0;
    pid_t r;
    do {
        // Waits for this one pid rather than for any child, so the exit status of a child started
        // elsewhere in the process is left for its own waiter.
        r = ::waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    Children& c = children();
    {
        std::lock_guard lock(c.mutex);
        // If waitpid fails, the entry is still marked as reaped, with status 0; otherwise a waiter
        // without a timeout would sleep forever.
        markReaped(c, pid, r == pid ? status : 0);
    }
    c.changed.notify_all();
}

// Children whose reaper thread could not be started are reaped here, before each question.
void reapUnwatched()
{
    Children& c = children();
    bool any = false;
    {
        std::lock_guard lock(c.mutex);
        for (auto& [pid, child] : c.table) {
            if (child.watched || child.reaped) continue;
            int status = 0;
            // WNOHANG keeps this from blocking while the mutex is held. ECHILD means there is no
            // such child left to collect, so it counts as ended with status 0.
            pid_t r = ::waitpid(pid, &status, WNOHANG);
            if (r == pid || (r < 0 && errno == ECHILD)) {
                child.reaped = true;
                child.status = r == pid ? status : 0;
                any = true;
            }
        }
    }
    if (any) c.changed.notify_all();
}

void adopt(int pid)
{
    Children& c = children();
    {
        std::lock_guard lock(c.mutex);
        // Ended children are kept for a late waitForChild; old ones make room.
        if (c.table.size() > 256) std::erase_if(c.table, [](const auto& e) { return e.second.reaped; });
        // The entry must exist before the thread starts: a child that ends at once would otherwise
        // find no entry in markReaped, and its end would be lost. Assigning a fresh Child also
        // replaces an ended entry whose pid has been used again.
        c.table[pid] = Child{true, false, 0};
    }
    try {
        std::thread(reaper, pid).detach();
    } catch (...) {
        // std::thread throws when no thread can be created. Clearing the flag hands the child over
        // to reapUnwatched and to the short polling in waitForChild.
        std::lock_guard lock(c.mutex);
        c.table[pid].watched = false;
    }
}

// --- programs ---

// An ELF binary or a script we may execute.
bool isProgramFile(const fs::path& p)
{
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (::access(p.c_str(), X_OK) != 0) return false;
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The first bytes decide, not the name. Reading them needs read permission, so a file that may
    // be executed but not read is refused, as is an executable file with neither an ELF header nor
    // "#!".
    char head[4] = {};
    ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    if (n >= 4 && std::memcmp(head, "\177ELF", 4) == 0) return true;
    return n >= 2 && head[0] == '#' && head[1] == '!';
}

// A program in one folder named `base` or `stem` (ANSI), the exact spelling first, then
// without regard to case.
std::optional<fs::path> findProgramIn(const fs::path& folder, const std::string& base, const std::string& stem)
{
    if (folder.empty()) return std::nullopt;
    for (const std::string* name : {&base, &stem}) {
        // The stem is empty when the name was just ".exe"; without this test the path would be the
        // folder itself.
        if (name->empty()) continue;
        fs::path p = folder / ansi::toUtf8(*name);
        if (isProgramFile(p)) return p;
    }
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    // A folder that cannot be read sets ec, which skips or ends the loop, so the result is simply
    // "not found".
    for (; !ec && it != end; it.increment(ec)) {
        std::string entry = ansi::fromUtf8(it->path().filename().string());
        if ((ansi::equalNoCase(entry, stem) || ansi::equalNoCase(entry, base)) && isProgramFile(it->path()))
            return it->path();
    }
    return std::nullopt;
}

std::string findOnPath(const std::string& base, const std::string& stem)
{
    const char* path = std::getenv("PATH");
    // Without PATH in the environment the usual system folders are searched.
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty element, as in "/bin::/usr/bin", is skipped rather than read as the current
        // folder.
        if (dir.empty()) continue;
        if (auto p = findProgramIn(fs::path(dir), base, stem)) return p->string();
    }
    return std::string();
}

// Falls back to the path as given when the absolute form cannot be worked out, for instance when
// the current folder is gone.
fs::path absoluteOf(const fs::path& p)
{
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return ec ? p : a;
}

// The program name at the front of a command line: quotes toggle, nothing is escaped, an
// unquoted blank ends it. Returns the name and leaves `pos` where the arguments begin.
std::string programToken(std::string_view s, size_t& pos)
{
    std::string name;
    bool quoted = false;
    while (pos < s.size() && (quoted || !isBlank(s[pos]))) {
        if (s[pos] == '"')
            quoted = !quoted;
        else
            name += s[pos];
        ++pos;
    }
    return name;
}

// Takes its list by value and converts it in place, because startProcess expects UTF-8 while the
// split command lines are ANSI.
std::vector<std::string> nativeArguments(std::vector<std::string> ansiArguments)
{
    for (std::string& a : ansiArguments)
        a = ansi::toUtf8(a);
    return ansiArguments;
}

// Windows program files this platform cannot run when no native stand-in exists.
bool hasProgramExtension(std::string_view name)
{
    size_t dot = name.find_last_of('.');
    // A separator after the last dot means that the dot belongs to a folder: "C:\tools.exe\readme"
    // has no extension here.
    if (dot == std::string_view::npos || name.find_first_of("\\/", dot) != std::string_view::npos) return false;
    std::string_view ext = name.substr(dot);
    for (const char* e : {".exe", ".com", ".bat", ".cmd", ".pif", ".scr"})
        if (ansi::equalNoCase(ext, e)) return true;
    return false;
}

// --- /proc ---

struct StatLine {
    std::string comm;
    char state = '?';
    int parentPid = 0;
    bool kernelThread = false;
    unsigned long long startTime = 0;
};

std::optional<StatLine> readStat(int pid)
{
    std::string text = readSmallFile("/proc/" + std::to_string(pid) + "/stat");
    size_t open = text.find('(');
    // The name between the parentheses may itself hold blanks and parentheses, so the first "("
    // and the last ")" mark its ends. Splitting the line at blanks would shift all later fields
    // for such a name.
    size_t close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open || close + 2 >= text.size())
        return std::nullopt;
    StatLine s;
    s.comm = text.substr(open + 1, close - open - 1);
    s.state = text[close + 2];
    // After the state: ppid, pgrp, session, tty, tpgid, flags, eleven counters and the start time.
    const char* p = text.c_str() + close + 3;
    char* next = nullptr;
    unsigned long long fields[19] = {};
    // The 19 numbers run from the parent pid, field 4 of the line, to the start time, field 22. A
    // field of -1, as the terminal's group can be, is accepted by strtoull and wraps, which does
    // no harm because that field is not used.
    for (unsigned long long& f : fields) {
        f = std::strtoull(p, &next, 10);
        if (next == p) return std::nullopt;
        p = next;
    }
    s.parentPid = static_cast<int>(fields[0]);
    s.kernelThread = (fields[5] & 0x00200000u) != 0; // PF_KTHREAD
    s.startTime = fields[18];
    return s;
}

// A zombie (Z) has finished and only waits for its parent to collect it, so it counts as ended
// like the dead states.
bool hasEnded(char state) { return state == 'Z' || state == 'X' || state == 'x'; }

// posix_spawn returns as soon as the child has its new memory; its name and command line
// follow a moment later. Until then the process list would show it under our name, and
// a program asked about right after its start must be found.
void awaitExec(int pid, const std::string& programBase)
{
    using Clock = std::chrono::steady_clock;
    // An upper bound for a program whose name never matches, for example one that renames itself
    // at once; the start then still counts as successful.
    const auto limit = Clock::now() + std::chrono::seconds(2);
    const std::string cmdlinePath = "/proc/" + std::to_string(pid) + "/cmdline";
    for (;;) {
        auto stat = readStat(pid);
        if (!stat || hasEnded(stat->state)) return;
        const std::string& comm = stat->comm;
        // The kernel keeps at most 15 characters of the name. "verstamp" must match in full, while
        // a 20-character name is accepted when the 15 characters kept are its beginning.
        bool named =
            !comm.empty() && programBase.starts_with(comm) && (comm.size() == programBase.size() || comm.size() >= 15);
        if (named && !readSmallFile(cmdlinePath).empty()) return;
        if (Clock::now() > limit) return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

int pidfdOpen(int pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    // Reports the same error as a kernel without the call, which sends waitForProcessEnd to its
    // polling loop.
    errno = ENOSYS;
    return -1;
#endif
}

// --- the host's message pump ---

std::mutex& pumpMutex()
{
    // Allocated once and never destroyed, like the pump below, so both remain usable while static
    // objects are torn down at exit.
    static std::mutex* m = new std::mutex;
    return *m;
}

std::function<void()>& messagePump()
{
    static std::function<void()>* p = new std::function<void()>;
    return *p;
}

} // namespace

// --- command lines ---

std::vector<std::string> splitArguments(std::string_view s)
{
    std::vector<std::string> out;
    size_t i = 0;
    for (;;) {
        while (i < s.size() && isBlank(s[i]))
            ++i;
        if (i >= s.size()) break;
        std::string arg;
        bool quoted = false;
        for (;;) {
            // Backslashes are counted first, since their meaning depends on whether a quote
            // follows. With a\\\"b the count is 3: one backslash is kept and the quote is literal.
            // With two backslashes one is kept and the quote toggles. Without a quote, as in
            // C:\dir, all of them stay.
            size_t slashes = 0;
            while (i < s.size() && s[i] == '\\') {
                ++i;
                ++slashes;
            }
            bool copy = true;
            if (i < s.size() && s[i] == '"') {
                if (slashes % 2 == 0) {
                    if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
                        ++i; // "" inside quotes: one literal quote
                    } else {
                        copy = false;
                        quoted = !quoted;
                    }
                }
                slashes /= 2;
            }
            arg.append(slashes, '\\');
            // Tested after the backslashes are added, so an argument ending in them keeps them. An
            // opening quote that is never closed runs to the end of the text, and a lone pair of
            // quotes yields an empty argument.
            if (i >= s.size() || (!quoted && isBlank(s[i]))) break;
            if (copy) arg += s[i];
            ++i;
        }
        out.push_back(std::move(arg));
    }
    return out;
}

std::vector<std::string> splitCommandLine(std::string_view s)
{
    size_t pos = 0;
    while (pos < s.size() && isBlank(s[pos]))
        ++pos;
    if (pos >= s.size()) return {};
    // The name goes through programToken because backslashes before a quote have no special
    // meaning there; only the rest follows the rules of splitArguments.
    std::vector<std::string> out{programToken(s, pos)};
    std::vector<std::string> rest = splitArguments(s.substr(pos));
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// --- starting programs ---

std::string resolveProgram(std::string_view name)
{
    if (name.empty()) return std::string();
    size_t slash = name.find_last_of("\\/");
    bool hasFolder = slash != std::string_view::npos;
    std::string base(hasFolder ? name.substr(slash + 1) : name);
    // A name that ends in a separator names a folder, not a program.
    if (base.empty()) return std::string();
    // For "Verstamp.exe" the base is the whole name and the stem is "Verstamp", so a native file
    // "verstamp" is found by the search that ignores case.
    std::string stem = endsWithExe(base) ? base.substr(0, base.size() - 4) : base;

    if (hasFolder) {
        std::string exact = toNativePath(name);
        if (!exact.empty() && isProgramFile(exact)) return exact;
    }
    if (auto p = findProgramIn(editorDir(), base, stem)) return p->string();
    if (hasFolder) {
        // For a name directly under the root, such as "\tool", the separator itself is kept;
        // cutting it off would leave an empty folder.
        std::string folder = toNativePath(name.substr(0, slash == 0 ? 1 : slash));
        if (auto p = findProgramIn(folder, base, stem)) return p->string();
        return std::string();
    }
    std::error_code ec;
    // If the current folder cannot be determined the path is empty, which findProgramIn rejects,
    // and the search goes on to PATH.
    if (auto p = findProgramIn(fs::current_path(ec), base, stem)) return p->string();
    return findOnPath(base, stem);
}

namespace {

// outputFd >= 0: hidden, with standard output and error on that descriptor.
int spawnProgram(const std::string& program, const std::vector<std::string>& arguments, WindowMode mode, int outputFd)
{
    // An unresolved program, such as a missing batch runner, arrives here as an empty path and
    // becomes the usual failure value 0.
    if (program.empty()) return 0;
    std::vector<std::string> store;
    store.reserve(arguments.size() + 1);
    store.push_back(program);
    store.insert(store.end(), arguments.begin(), arguments.end());
    // The pointers refer to the strings in store, so store must be complete before this loop and
    // must outlive the call to posix_spawn.
    std::vector<char*> argv;
    for (std::string& a : store)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    if (posix_spawn_file_actions_init(&actions) != 0) return 0;
    if (posix_spawnattr_init(&attr) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return 0;
    }
    if (outputFd >= 0) {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // The copies made by dup2 do not inherit close-on-exec, so the program keeps them although
        // the pipe was opened with O_CLOEXEC.
        posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
        posix_spawn_file_actions_adddup2(&actions, outputFd, 2);
    } else if (mode == WindowMode::Hidden) {
        // No console: nothing to read, nowhere to write, and no pipe of ours held open.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    // File actions run in the order they were added. This one has to come last, since it closes
    // everything from 3 up, including the descriptor the output was copied from.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // A child inherits blocked and ignored signals. The mask is emptied and the handlers go back
    // to their defaults, so a SIGTERM blocked or ignored here still works there. SIGKILL and
    // SIGSTOP are left out because their handling cannot be changed.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    // A started program lives on its own, as on Windows: no signals from our terminal.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0 || pid <= 0) return 0;
    // Done before awaitExec, which may take up to two seconds, so the child is already in the
    // table and has its reaper. The pid is returned even if the program has ended by then.
    adopt(pid);
    awaitExec(pid, baseName(program));
    return pid;
}

bool isBatchFile(std::string_view name)
{
    size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || name.find_first_of("\\/", dot) != std::string_view::npos) return false;
    return ansi::equalNoCase(name.substr(dot), ".bat") || ansi::equalNoCase(name.substr(dot), ".cmd");
}

} // namespace

// With -1 as the descriptor, the mode alone decides the standard streams: Shown leaves the program
// those of this process.
int startProcess(const std::string& program, const std::vector<std::string>& arguments, WindowMode mode)
{
    return spawnProgram(program, arguments, mode, -1);
}

int startProcessWithOutput(const std::string& program, const std::vector<std::string>& arguments, int* outputFd)
{
    if (outputFd == nullptr) return 0;
    *outputFd = -1;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return 0;
    // The write end is closed here right after the start, whatever its outcome. While this process
    // held it open, a reader would never see the end of the output. On success the read end
    // belongs to the caller, who must close it; on failure both ends are closed and *outputFd
    // stays -1.
    const int pid = spawnProgram(program, arguments, WindowMode::Hidden, fds[1]);
    ::close(fds[1]);
    if (pid == 0) {
        ::close(fds[0]);
        return 0;
    }
    *outputFd = fds[0];
    return pid;
}

std::string batchRunner() { return resolveProgram("batchrun"); }

// The extension is tested before the disk is touched, and the file must be a regular one, so a
// folder called "x.bat" gives an empty result.
std::string batchFileToRun(std::string_view file)
{
    if (!isBatchFile(file)) return std::string();
    std::string native = toNativePath(file);
    std::error_code ec;
    if (native.empty() || !fs::is_regular_file(native, ec)) return std::string();
    return absoluteOf(native).string();
}

int startCommandLine(std::string_view s, WindowMode mode)
{
    size_t start = 0;
    while (start < s.size() && isBlank(s[start]))
        ++start;
    if (start >= s.size()) return 0;
    size_t end = start;
    std::string name = programToken(s, end);
    std::string program;
    // A quote anywhere in the first token settles where the name ends, so only that one name is
    // tried.
    if (s.substr(start, end - start).find('"') != std::string_view::npos) {
        program = resolveProgram(name);
    } else {
        // An unquoted name with blanks: the shortest prefix that names a program wins.
        for (size_t k = start;; ++k) {
            // For C:\Program Files\App\app.exe /x the names tried are "C:\Program" and then
            // "C:\Program Files\App\app.exe". The end of the text is tested first, so s[k] is not
            // read past it.
            if (k == s.size() || isBlank(s[k])) {
                program = resolveProgram(s.substr(start, k - start));
                if (!program.empty()) {
                    // The arguments start behind the prefix that matched, not at the first blank
                    // where programToken stopped.
                    end = k;
                    break;
                }
            }
            if (k == s.size()) break;
        }
    }
    if (program.empty()) return 0;
    return startProcess(program, nativeArguments(splitArguments(s.substr(end))), mode);
}

bool isUrl(std::string_view text)
{
    size_t colon = text.find(':');
    // A colon at index 1 is a drive letter, as in "C:\x", and one at index 0 has no scheme before
    // it.
    if (colon == std::string_view::npos || colon < 2) return false;
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

int shellOpen(std::string_view file, std::string_view parameters, WindowMode mode)
{
    if (file.empty()) return 0;
    std::string target;
    std::error_code ec;
    // The order of the tests decides what a name means: URL, folder, batch file, program, and only
    // then document. A URL is kept away from the path conversion.
    const std::string folder = isUrl(file) ? std::string() : toNativePath(file);
    if (isUrl(file)) {
        target = ansi::toUtf8(file);
    } else if (!folder.empty() && fs::is_directory(folder, ec)) {
        target = absoluteOf(folder).string(); // a folder opens, even where a program has its name
    } else {
        // A batch file runs in our batch runner.
        if (std::string batch = batchFileToRun(file); !batch.empty()) return startProcess(batchRunner(), {batch}, mode);
        std::string program = resolveProgram(file);
        if (!program.empty()) return startProcess(program, nativeArguments(splitArguments(parameters)), mode);
        // A Windows program without a native stand-in cannot run here.
        if (hasProgramExtension(file)) return 0;
        std::string native = toNativePath(file);
        if (native.empty() || !fs::exists(native, ec)) return 0;
        target = absoluteOf(native).string();
    }
    // Looked up on PATH alone, so a file called xdg-open in the editor folder or current folder is
    // not used. The pid returned is that of xdg-open, not of the program that shows the document.
    std::string opener = findOnPath("xdg-open", "xdg-open");
    if (opener.empty()) return 0;
    // The document's own program decides what to show; we neither wait nor listen.
    return startProcess(opener, {target}, WindowMode::Hidden);
}

// --- our children ---

bool isRunningChild(int pid)
{
    // Must run before the lock is taken, because it locks the same mutex, which is not recursive.
    reapUnwatched();
    Children& c = children();
    std::lock_guard lock(c.mutex);
    auto it = c.table.find(pid);
    return it != c.table.end() && !it->second.reaped;
}

std::optional<int> waitForChild(int pid, std::optional<std::chrono::milliseconds> timeout)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = timeout ? Clock::now() + *timeout : Clock::time_point::max();
    Children& c = children();
    for (;;) {
        bool watched;
        {
            std::unique_lock lock(c.mutex);
            auto it = c.table.find(pid);
            if (it == c.table.end()) return std::nullopt;
            // Checked before the deadline, so a timeout of zero still delivers the status of a
            // child that has already been reaped.
            if (it->second.reaped) return it->second.status;
            // Copied while the lock is held, because the entry may change or be erased once it is
            // released.
            watched = it->second.watched;
            auto now = Clock::now();
            if (now >= deadline) return std::nullopt;
            // A child without a reaper thread is looked at again every few milliseconds.
            Clock::duration slice = deadline - now;
            if (!watched) slice = std::min<Clock::duration>(slice, std::chrono::milliseconds(10));
            // Waiting without limit needs the plain wait: wait_for adds the slice to the current
            // time, which could overflow when the deadline is the clock's maximum. Any wake-up,
            // including one for another child, goes round the loop and checks again.
            if (deadline == Clock::time_point::max() && watched)
                c.changed.wait(lock);
            else
                c.changed.wait_for(lock, slice);
        }
        // Runs after the lock's scope has ended, since reapUnwatched takes the mutex itself.
        if (!watched) reapUnwatched();
    }
}

void setMessagePump(std::function<void()> pump)
{
    std::lock_guard lock(pumpMutex());
    messagePump() = std::move(pump);
}

bool hasMessagePump()
{
    std::lock_guard lock(pumpMutex());
    return static_cast<bool>(messagePump());
}

void pumpMessages()
{
    std::function<void()> pump;
    {
        std::lock_guard lock(pumpMutex());
        // The function is copied under the lock and called without it, so a pump that sets another
        // pump or pumps again does not deadlock.
        pump = messagePump();
    }
    if (pump) pump();
}

// --- any process ---

std::vector<ProcessEntry> runningProcesses()
{
    reapUnwatched();
    std::vector<ProcessEntry> out;
    std::error_code ec;
    fs::directory_iterator it("/proc", ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string dir = it->path().filename().string();
        if (dir.empty() || dir.find_first_not_of("0123456789") != std::string::npos) continue;
        int pid = std::atoi(dir.c_str());
        auto stat = readStat(pid);
        // Processes can vanish between listing the folder and reading their files; such an entry
        // is skipped, not treated as an error.
        if (!stat || hasEnded(stat->state)) continue;

        const std::string procDir = "/proc/" + dir;
        std::error_code lec;
        // The link cannot be read for kernel threads and, without sufficient rights, for processes
        // of other users. The image then stays empty and the names below fall back.
        std::string image = baseName(fs::read_symlink(procDir + "/exe", lec).string());
        if (lec) image.clear();
        // The kernel adds this to the link when the program's file has been removed or replaced
        // while it runs; it is not part of the name.
        constexpr std::string_view deleted = " (deleted)";
        if (image.size() > deleted.size() && image.ends_with(deleted)) image.resize(image.size() - deleted.size());
        // The kernel's name of a process is the started file's name cut to a few
        // characters: the image, or for a script the script. Find its whole spelling.
        const std::string& comm = stat->comm;
        auto spells = [&](const std::string& full) {
            return !full.empty() && (full == comm || (comm.size() >= 15 && full.starts_with(comm)));
        };
        ProcessEntry e;
        e.pid = pid;
        e.parentPid = stat->parentPid;
        if (spells(image)) e.nativeName = image;
        if (e.nativeName.empty() && !stat->kernelThread) {
            // A script: the interpreter is the image, the script one of the first arguments.
            std::string cmdline = readSmallFile(procDir + "/cmdline");
            // A process without its memory is on its way out, and only its cut name is left.
            if (cmdline.empty() && image.empty()) continue;
            // The command line is a row of texts, each closed by a zero byte. For "/bin/sh
            // /opt/build.sh" the first gives "sh" and the second "build.sh", which is taken if it
            // fits the kernel's name.
            for (size_t p = 0, n = 0; p < cmdline.size() && n < 2 && e.nativeName.empty(); ++n) {
                size_t z = cmdline.find('\0', p);
                if (z == std::string::npos) z = cmdline.size();
                std::string arg = baseName(std::string_view(cmdline).substr(p, z - p));
                if (spells(arg)) e.nativeName = arg;
                p = z + 1;
            }
        }
        // A process that has renamed itself, or a kernel thread, is listed under the kernel's
        // name, possibly cut short.
        if (e.nativeName.empty()) e.nativeName = comm;
        e.imageName = image.empty() ? e.nativeName : image;
        std::string ansiName = ansi::fromUtf8(e.nativeName);
        e.windowsName = endsWithExe(ansiName) ? ansiName : ansiName + ".exe";
        out.push_back(std::move(e));
    }
    return out;
}

bool programRunning(std::string_view ansiName)
{
    if (ansiName.empty()) return false;
    const std::string want = ansi::lower(ansiName);
    // Both forms are compared, so asking for "Verstamp.exe" finds a native "verstamp" as well as a
    // file that really has the ending. A running script is found under its own name and under its
    // interpreter's.
    const std::string stem = endsWithExe(want) ? want.substr(0, want.size() - 4) : want;
    if (stem.empty()) return false;
    for (const ProcessEntry& p : runningProcesses()) {
        for (const std::string* name : {&p.nativeName, &p.imageName}) {
            std::string n = ansi::lower(ansi::fromUtf8(*name));
            if (!n.empty() && (n == want || n == stem)) return true;
        }
    }
    return false;
}

bool processRunning(int pid)
{
    if (pid <= 0) return false;
    reapUnwatched();
    auto stat = readStat(pid);
    return stat && !hasEnded(stat->state);
}

std::optional<unsigned long long> processStartTime(int pid)
{
    if (pid <= 0) return std::nullopt;
    auto stat = readStat(pid);
    if (!stat || hasEnded(stat->state)) return std::nullopt;
    return stat->startTime;
}

// Signal 0 only tests for existence and permission. The pid must be positive here and in the two
// functions below, because kill reads 0 and negative numbers as process groups or as every process
// it may reach.
bool processAccessible(int pid) { return pid > 0 && ::kill(pid, 0) == 0; }

// True means that the signal was sent, not that the process has ended; waitForProcessEnd tells
// that.
bool requestProcessEnd(int pid) { return pid > 0 && ::kill(pid, SIGTERM) == 0; }

bool killProcess(int pid) { return pid > 0 && ::kill(pid, SIGKILL) == 0; }

bool waitForProcessEnd(int pid, int timeoutMs)
{
    if (pid <= 0) return true;
    // A child goes through the table, where its reaper thread reports the end. Other processes
    // cannot be waited for with waitpid and take the way below.
    if (isRunningChild(pid)) {
        std::optional<std::chrono::milliseconds> limit;
        if (timeoutMs >= 0) limit = std::chrono::milliseconds(timeoutMs);
        return waitForChild(pid, limit).has_value();
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    // A process descriptor becomes readable when its process ends, and it stays tied to that
    // process even if the pid is used again.
    int fd = pidfdOpen(pid);
    if (fd < 0) {
        if (errno == ESRCH) return true;
        // No process descriptors on this kernel: look again every few milliseconds.
        while (processRunning(pid)) {
            if (timeoutMs >= 0 && Clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    bool ended = false;
    for (;;) {
        int wait = -1;
        if (timeoutMs >= 0) {
            // The remaining time is worked out anew in each round, so interruptions by signals do
            // not lengthen the wait. Past the deadline it becomes 0, and poll still looks once.
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            wait = left < 0 ? 0 : static_cast<int>(std::min<long long>(left, INT_MAX));
        }
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, wait);
        if (r < 0 && errno == EINTR) continue;
        ended = r > 0;
        break;
    }
    ::close(fd);
    return ended;
}

} // namespace orvane::platform
