#pragma once
// What the end user answered in the setup's dialog boxes (or the defaults an unattended run
// takes): the install reads them.

#include <array>
#include <string>

namespace ovsetup {

struct RunAnswers {
    std::string targetFolder;       // the main destination folder, Windows form (ANSI)
    std::string programGroup;       // the program group's name (ANSI)
    bool runAfter = false;          // the program to run after installation is ticked
    std::string name;               // the end user's name (ANSI)
    std::string company;            // and company (ANSI)
    std::array<bool, 10> options{}; // the user options 1 to 9 chosen
};

} // namespace ovsetup
