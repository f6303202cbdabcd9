// batchrun <file>: runs a .BAT/.CMD file the way the shell's "open" of one does here. Each
// line is one program with its arguments (Windows splitting, "%%" read as "%"); there are no
// variables, redirections, pipes or "&". Nothing is echoed. PAUSE waits only on a terminal.
// Every line runs; the exit code is that of the first line that failed (9009 when a program
// cannot start), else 0. Programs of our own folder get their arguments through a pipe named
// by ORVANE_ARGUMENTS_FD, so none of them shows in the process list.
#include "platform/Ansi.h"
#include "platform/CommandLine.h"
#include "platform/Prefix.h"
#include "platform/Process.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr char Usage[] =
    "usage: batchrun <file>\n"
    "Runs a batch file (.BAT, .CMD) as the shell's \"open\" of one does here: each line one program\n"
    "with its arguments, split by Windows rules, \"%%\" read as \"%\"; PAUSE waits only on a terminal.\n"
    "Exit code: that of the first line that failed (9009 when a program cannot start), else 0.\n"
    "       batchrun --help | -h | /? | --version\n";

namespace pf = orvane::platform;

constexpr int NotRecognized = 9009;

std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string cur;
    for (char c : bytes) {
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

std::string trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string percentsRead(const std::string& line)
{
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        out += line[i];
        if (line[i] == '%' && i + 1 < line.size() && line[i + 1] == '%') ++i;
    }
    return out;
}

void pauseLine()
{
    if (::isatty(STDIN_FILENO) == 0) return; // nobody could press a key
    std::fputs("Press any key to continue . . . ", stdout);
    std::fflush(stdout);
    std::getchar();
}

// The line's program in our own process group, so ending the runner's group ends it too.
int runLine(const std::string& line)
{
    std::vector<std::string> words = pf::splitCommandLine(line);
    if (words.empty()) return 0;
    const std::string program = pf::resolveProgram(words.front());
    if (program.empty()) {
        std::fprintf(stderr, "'%s' is not recognized as an internal or external command,\n",
                     orvane::ansi::toUtf8(words.front()).c_str());
        return NotRecognized;
    }
    std::vector<std::string> args{program};
    for (size_t i = 1; i < words.size(); ++i)
        args.push_back(orvane::ansi::toUtf8(words[i]));
    // Our own programs (the editor folder's) get their arguments through a pipe: the process
    // list, which every user can read, shows only their names.
    const bool ours = std::filesystem::path(program).parent_path() == pf::editorDir();
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "ORVANE_ARGUMENTS_FD=", 20) != 0) env.emplace_back(*e);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int fds[2] = {-1, -1};
    if (ours && ::pipe2(fds, O_CLOEXEC) == 0) {
        std::string packed;
        for (size_t i = 1; i < args.size(); ++i)
            packed += args[i] + '\0';
        // Far below the pipe's buffer: the write does not wait for the reader.
        if (::write(fds[1], packed.data(), packed.size()) == static_cast<ssize_t>(packed.size())) {
            env.push_back("ORVANE_ARGUMENTS_FD=" + std::to_string(fds[0]));
            posix_spawn_file_actions_adddup2(&actions, fds[0], fds[0]);
            args.resize(1);
        }
        ::close(fds[1]);
    }
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (fds[0] >= 0) ::close(fds[0]);
    if (rc != 0) return NotRecognized;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return 1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char** argv)
{
    // Only as the sole argument: any other single argument is the batch file.
    if (orvane::platform::answerStandardOption(argc, argv, "batchrun", Usage, orvane::platform::OptionPlace::Sole))
        return 0;
    if (argc != 2) {
        std::fputs("usage: batchrun <file>\n", stderr);
        return 1;
    }
    FILE* in = std::fopen(argv[1], "rb");
    if (in == nullptr) {
        std::fprintf(stderr, "The system cannot find the file %s.\n", argv[1]);
        return 1;
    }
    std::string bytes;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        bytes.append(buffer, n);
    std::fclose(in);

    int result = 0;
    for (const std::string& raw : linesOf(bytes)) {
        const std::string line = trimmed(raw);
        if (line.empty()) continue;
        int code = 0;
        if (orvane::ansi::equalNoCase(line, "PAUSE")) {
            pauseLine();
        } else {
            code = runLine(percentsRead(line));
        }
        if (code != 0 && result == 0) result = code;
    }
    // An exit status has eight bits: a failure must not read as success.
    if (result != 0 && (result & 0xFF) == 0) return 1;
    return result & 0xFF;
}
