#pragma once
// The setup's dialog boxes as the end user meets them: which boxes the package enables, in the
// setup's order, and the walk through them with Back, Next and Cancel. No display here: the
// boxes are shown through a function, so the walk is the same for the screen module and tests.

#include "setup-engine/RunAnswers.h"
#include "setup-engine/SetupFiles.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ovsetup {

// The boxes before the files are handled, in the setup's order; the numbers are the screen
// module's (ScreenHost.h, OvBox).
enum class Box {
    Welcome = 1,
    Information = 2,
    Information2 = 3,
    License = 4,
    LicenseRtf = 5,
    Password = 6,
    NameCompany = 7,
    UserOptions = 8,
    Destination = 9,
    DestinationDrive = 10,
    ProgramGroup = 11,
    UserFolders = 12,
    StartInstall = 13,
    InstallCompleted = 14,
    Uninstall = 15,
};
enum class Step { Next = 0, Back = 1, Cancel = 2 };

// The boxes OVSETUP.INF enables before the files are handled, in order.
std::vector<Box> enabledBoxes(const SetupOptions& setup);
// Whether the closing box (installation completed) is enabled.
bool showsCompletedBox(const SetupOptions& setup);
// The package's defaults, which a shown run's boxes start from; the closing box's tick is set
// when there is a program to run after installation.
Answers defaultAnswers(const SetupOptions& setup, std::optional<std::filesystem::path> target,
                       const std::string& mainFolder);

// Shows one box with the answers so far and lets the end user change them; `notice`, when not
// empty, is said first (a refused answer).
using ShowBox = std::function<Step(Box box, const std::string& notice, Answers& answers, std::string& password)>;

struct WalkResult {
    bool completed = false; // false: cancelled
    std::vector<Box> shown; // every box as shown, in turn
    std::string password;   // as typed into the password box (ANSI)
};
// Walks the boxes: Next goes on, Back returns to the box before (the first stays), Cancel ends.
// The password box goes on only with `correctPassword` (when given); the licence boxes' Next is
// the acceptance.
WalkResult walkBoxes(const std::vector<Box>& boxes, const std::optional<std::string>& correctPassword, Answers& answers,
                     const ShowBox& show);

} // namespace ovsetup
