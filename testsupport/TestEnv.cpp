/*
 * Gives tests a working folder, file and shell helpers, a time zone switch and a polling wait. The
 * folder is one process-wide path, which setTestDir must fill before writeFile or namesIn get a
 * relative path; readFile and filesBelow resolve relative paths against the current directory
 * instead. runForResult builds on runCommand, which passes its string to the shell as it is, so
 * paths go through shellQuoted first.
 */
#include "TestEnv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace orvane::test {

namespace {
fs::path g_dir;
}

const fs::path& testDir() { return g_dir; }

std::string shellQuoted(const fs::path& path)
{
    std::string quoted = "'";
    // A single quote closes the string, adds an escaped quote and reopens it: a'b becomes
    // 'a'\''b'.
    for (char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string randomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}
void setTestDir(const fs::path& dir) { g_dir = dir; }

fs::path writeFile(const fs::path& file, std::string_view bytes)
{
    fs::path p = file.is_absolute() ? file : g_dir / file;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder.is_absolute() ? folder : g_dir / folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string runCommand(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    pclose(pipe);
    return out;
}

CommandResult runForResult(const std::string& command)
{
    // The braces put the whole command's error output into the pipe and keep $? for the echo. They
    // open no subshell, so a command that calls exit ends the shell before the mark and leaves
    // exitCode at -1.
    const std::string out = runCommand("{ " + command + "; } 2>&1; echo \"exit=$?\"");
    CommandResult r;
    // The last mark counts, as the command may print "exit=" itself: "a\nexit=3\n" gives code 3
    // and output "a\n".
    const std::size_t mark = out.rfind("exit=");
    if (mark == std::string::npos) return r;
    r.exitCode = std::stoi(out.substr(mark + 5));
    r.output = out.substr(0, mark);
    return r;
}

std::set<std::string> filesBelow(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) names.insert(fs::relative(it->path(), folder).generic_string());
    return names;
}

fs::path binDir()
{
    if (const char* d = std::getenv("ORVANE_BIN_DIR"); d && *d) return d;
    return fs::path(ORVANE_DEFAULT_BIN_DIR);
}

fs::path sourceDir() { return fs::path(ORVANE_SOURCE_DIR); }

TimeZoneOverride::TimeZoneOverride()
{
    // Stays unset when TZ was absent, so the destructor can tell that from an empty TZ.
    if (const char* tz = std::getenv("TZ")) m_saved = tz;
}

TimeZoneOverride::~TimeZoneOverride()
{
    if (m_saved)
        setenv("TZ", m_saved->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

void TimeZoneOverride::use(const char* zone)
{
    setenv("TZ", zone, 1);
    tzset();
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // Asks once more, as the condition may have come true since the last check.
        if (std::chrono::steady_clock::now() >= deadline) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace orvane::test
