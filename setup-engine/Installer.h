#pragma once
// One run of the setup: reads OVSETUP.INF and FILELIST.INF of the package folder and installs
// every listed file into its destination folder, then applies the project's registry lines, INI
// entries and shortcuts and keeps a record of the run below the prefix (/UNINSTALL:<target> takes
// it back); with a display it shows the run (screen, dialog boxes, gauge) through the screen
// module. A test run shows the same run but copies nothing: it reports where each of the author's
// files would go below a test target, also to OVTEST.LOG beside OVSETUP.INF. A preview only shows
// or prints the setup screen design. Messages are English, UTF-8, one line each.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ovsetup {

// What the uninstall asks before it starts.
struct UninstallQuestion {
    std::string project;          // the project's name (ANSI)
    std::filesystem::path target; // the folder it was installed into
};

struct Options {
    bool test = false;                           // /TEST: show the run and report what would go where
    bool preview = false;                        // /PREVIEW: check and print the setup screen design
    std::optional<std::filesystem::path> target; // /TARGET:<folder>; a test run's default is TARGET beside OVSETUP.INF
    std::optional<std::string> password;         // /PASSWORD:<text>, ANSI
    std::vector<std::filesystem::path> packageFolders; // where OVSETUP.INF is looked for, in order
    bool quiet = false;                                // /QUIET: no window even with a display, the answers defaulted
    std::optional<std::filesystem::path> uninstall;    // /UNINSTALL:<target>: take back the run recorded for it

    // Asked before an uninstall takes anything back; false keeps everything. Unset: the
    // uninstall goes ahead without asking (an unattended run).
    std::function<bool(const UninstallQuestion&)> confirmUninstall;
};

// Parses the command line (switches are whole arguments, matched without regard to case; a
// quoted value loses its quotes). Nothing, with error set, for an argument it does not know.
std::optional<Options> parseArguments(const std::vector<std::string>& args, std::string& error);

// 0 when everything was done; 1 after the first error, which goes to err.
int run(const Options& options, std::ostream& out, std::ostream& err);

} // namespace ovsetup
