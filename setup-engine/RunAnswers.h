#pragma once
// The end user's answers the installation acts on: the defaults an unattended run takes, and
// what the setup's dialog boxes of a shown run leave in them.

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace ovsetup {

struct Answers {
    std::optional<std::filesystem::path> target; // /TARGET:, else the destination folders themselves
    std::string targetFolder;                    // the main destination folder, Windows form (ANSI)
    std::string programGroup;                    // the program group's name (ANSI)
    bool allUsers = false;                       // the program group of all users, not the user's own
    bool extraShortcuts = true;                  // the extra shortcuts (desktop, Start menu) a row asks about
    bool runAfter = false;                       // the program to run after installation is ticked
    std::string name;                            // the end user's name (ANSI)
    std::string company;                         // and company (ANSI)
    std::array<bool, 10> options{};              // the user options 1 to 9 chosen
};

} // namespace ovsetup
