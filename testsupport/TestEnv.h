#pragma once
// Helpers for tests: the current test's own folder and small file fixtures.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::test {

// The folder of the running test (its prefix, home and temporary folder are inside).
const std::filesystem::path& testDir();
void setTestDir(const std::filesystem::path& dir);
// Writes bytes to a file (below testDir() when relative) and returns its path.
std::filesystem::path writeFile(const std::filesystem::path& file, std::string_view bytes);
std::string readFile(const std::filesystem::path& file);
// The names in a folder (below testDir() when relative), sorted: to see what a write left.
std::vector<std::string> namesIn(const std::filesystem::path& folder);
// Runs a shell command and returns what it printed on standard output.
std::string runCommand(const std::string& command);
// A shell command's exit code and what it printed, standard output and error together.
struct CommandResult {
    int exitCode = -1;
    std::string output;
};
CommandResult runForResult(const std::string& command);
// The regular files below a folder, relative, "/" between parts: to see what a run left.
std::set<std::string> filesBelow(const std::filesystem::path& folder);
// A path (or any text) in single quotes for the shell, quotes inside escaped.
std::string shellQuoted(const std::filesystem::path& path);
// n reproducible bytes of every value, from the seed.
std::string randomBytes(std::size_t n, unsigned seed);
// Folder of the built programs (build/bin).
std::filesystem::path binDir();
// The repository's source folder: fixtures are in <module>/tests/data, the examples in examples/.
std::filesystem::path sourceDir();

// Asks `done` until it answers true or `limit` has passed; its last answer. For what another
// process does, which sends no signal the test could wait on.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// Sets the process's time zone (TZ) for one test; the zone before comes back when it ends.
class TimeZoneOverride {
public:
    TimeZoneOverride();
    ~TimeZoneOverride();
    TimeZoneOverride(const TimeZoneOverride&) = delete;
    TimeZoneOverride& operator=(const TimeZoneOverride&) = delete;
    void use(const char* zone);

private:
    std::optional<std::string> m_saved;
};

} // namespace orvane::test
