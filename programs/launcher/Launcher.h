#pragma once
// Launcher: starts the command line it is given and, when that cannot be started, says so in a
// message box whose text is the first line of LAUNCHER.MSG beside it. It ends with 0 always
// and does not wait for what it started.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Launcher {

// The text when there is no message file.
inline constexpr std::string_view DefaultMessage = "Can't start application!";

// One line of at most iMax - 1 bytes, without its line end (LF or CR LF) and cut at a NUL;
// false at the end of the file, when nothing was read.
bool ReadFirstLine(std::string& line, int iMax, std::FILE* file);
// The message (ANSI): the first line of LAUNCHER.MSG in `folder`, or the default text.
std::string LoadStartFailureMessage(const std::filesystem::path& folder);
// The command line (ANSI) whose Windows splitting gives back `arguments` (UTF-8): the program
// name quoted when it holds a blank, each argument quoted and escaped as the C run time reads it.
std::string CommandLineOf(const std::vector<std::string>& arguments);

// The whole program; returns the exit code.
int run(const std::vector<std::string>& arguments);

} // namespace Launcher
