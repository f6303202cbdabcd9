#pragma once
// Helpers for tests: the current test's own folder and small file fixtures.

#include <filesystem>
#include <string>
#include <string_view>

namespace orvane::test {

// The folder of the running test (its prefix, home and temporary folder are inside).
const std::filesystem::path& testDir();
void setTestDir(const std::filesystem::path& dir);
// Writes bytes to a file (below testDir() when relative) and returns its path.
std::filesystem::path writeFile(const std::filesystem::path& file, std::string_view bytes);
std::string readFile(const std::filesystem::path& file);
// Runs a shell command and returns what it printed on standard output.
std::string runCommand(const std::string& command);
// Folder of the built programs (build/bin).
std::filesystem::path binDir();

} // namespace orvane::test
