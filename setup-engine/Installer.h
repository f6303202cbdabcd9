#pragma once
// One run of the setup: reads OVSETUP.INF and FILELIST.INF of the package folder and installs
// every listed file into its destination folder, or, for a test run or a preview, only checks
// and reports. Messages are English, UTF-8, one line each.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ovsetup {

struct Options {
    bool test = false;                          // /TEST: check and list, copy nothing
    bool preview = false;                       // /PREVIEW: check and print the setup screen design
    std::optional<std::filesystem::path> target; // /TARGET:<folder>
    std::optional<std::string> password;         // /PASSWORD:<text>, ANSI
    std::vector<std::filesystem::path> packageFolders; // where OVSETUP.INF is looked for, in order
};

// Parses the command line (switches are whole arguments, matched without regard to case; a
// quoted value loses its quotes). Nothing, with error set, for an argument it does not know.
std::optional<Options> parseArguments(const std::vector<std::string>& args, std::string& error);

// 0 when everything was done; 1 after the first error, which goes to err.
int run(const Options& options, std::ostream& out, std::ostream& err);

} // namespace ovsetup
