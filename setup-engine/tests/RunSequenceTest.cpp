// The walk through the setup's dialog boxes: which boxes a package enables and in which order,
// and Back, Next and Cancel from each of them.
#include "setup-engine/RunSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace ovsetup;

namespace {

// Wraps the given sections in the [ID] header and the -(EOF)- line, so a case writes only what it
// is about. A text that does not parse fails the test with the parser's own message. The default
// SetupOptions is then returned, because an empty result must not be dereferenced.
SetupOptions options(const std::string& sections)
{
    std::string error;
    auto setup =
        SetupOptions::parse("[ID]\r\nApp = Orvane\r\nFileType = Options\r\n\r\n" + sections + "\r\n-(EOF)-\r\n", error);
    EXPECT_TRUE(setup) << error;
    return setup ? *setup : SetupOptions();
}

// Every box the editor can enable, all of them on.
const char* const AllBoxes = "[DialogBoxes]\r\nWelcomeDlg = 1\r\nGeneralInfoDlg = 1\r\nGeneralInfoDlg2 = 1\r\n"
                             "LicenseInfoDlg = 1\r\nLicenseInfoRtfDlg = 1\r\nPasswordDlg = 1\r\nNameCompanyDlg = 1\r\n"
                             "DestinationDlg = 1\r\nDestinationDriveDlg = 1\r\nProgramGroupDlg = 1\r\n"
                             "UserOptionsDlg = 1\r\nStartInstallDlg = 1\r\nInstallCompletedDlg = 1\r\n\r\n"
                             "[WinUserDirs]\r\nUD_WinUserDirs_ActivateFunction = 1\r\n\r\n";

// A scripted end user: each box shown takes the next step (and, for the password box, the next
// typed password).
struct Script {
    // One step for each showing of a box, so a box shown twice uses up two steps.
    std::vector<Step> steps;
    // One password for each showing of the password box, whichever step is taken there. Once they
    // run out, the password is left as the walk passed it in.
    std::vector<std::string> passwords;
    std::vector<std::string> notices;
    std::size_t next = 0, nextPassword = 0;
    // The returned function holds a pointer to this Script and advances its counters. The Script
    // must therefore stay alive and in place until the walk is over, and its notices and counters
    // can be checked afterwards.
    ShowBox show()
    {
        return [this](Box box, const std::string& notice, Answers& answers, std::string& password) {
            notices.push_back(notice);
            if (box == Box::Password && nextPassword < passwords.size()) password = passwords[nextPassword++];
            // Set on each showing of the box, before the step is known, so the folder is changed
            // even when the step is Back or Cancel.
            if (box == Box::Destination) answers.targetFolder = "D:\\Chosen";
            // Cancel after the last scripted step makes a walk that shows too many boxes end
            // instead of asking forever.
            return next < steps.size() ? steps[next++] : Step::Cancel;
        };
    }
};

} // namespace

TEST(RunSequence, ThePackageEnablesItsBoxesInTheSetupsOrder)
{
    struct Case {
        const char* name;
        std::string sections;
        std::vector<Box> boxes;
        // The completed box has a field of its own because it is not part of the list that
        // enabledBoxes returns.
        bool completed;
    } cases[] = {
        {"none", "", {}, false},
        {"the Hello example",
         "[DialogBoxes]\r\nWelcomeDlg = 1\r\nDestinationDlg = 1\r\nProgramGroupDlg = 1\r\nInstallCompletedDlg = 1\r\n",
         {Box::Welcome, Box::Destination, Box::ProgramGroup},
         true},
        {"every box",
         AllBoxes,
         {Box::Welcome, Box::Information, Box::Information2, Box::License, Box::LicenseRtf, Box::Password,
          Box::NameCompany, Box::UserOptions, Box::Destination, Box::DestinationDrive, Box::ProgramGroup,
          Box::UserFolders, Box::StartInstall},
         true},
        {"switched off boxes stay away",
         "[DialogBoxes]\r\nWelcomeDlg = 0\r\nPasswordDlg = 1\r\nStartInstallDlg = 1\r\n\r\n"
         "[WinUserDirs]\r\nUD_WinUserDirs_ActivateFunction = 0\r\n",
         {Box::Password, Box::StartInstall},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SetupOptions setup = options(c.sections);
        // The order must not come from the package text. In AllBoxes, UserOptionsDlg stands after
        // ProgramGroupDlg, yet its box is expected before Destination, and the box switched on by
        // [WinUserDirs] comes between ProgramGroup and StartInstall.
        EXPECT_EQ(enabledBoxes(setup), c.boxes);
        EXPECT_EQ(showsCompletedBox(setup), c.completed);
    }
}

TEST(RunSequence, BackNextAndCancelWalkTheBoxes)
{
    // A fixed list instead of a parsed package, so these cases depend on the walk alone.
    const std::vector<Box> boxes{Box::Welcome, Box::License, Box::Password, Box::Destination, Box::ProgramGroup};
    constexpr Step N = Step::Next, B = Step::Back, C = Step::Cancel;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> passwords;
        // As long as steps, box by box. In "Back returns to the box before", the fourth step is
        // Back on Destination, so the fifth box is Password again and takes the second "Secret".
        std::vector<Box> shown;
        bool completed;
    } cases[] = {
        {"each box once, in order",
         {N, N, N, N, N},
         {"Secret"},
         {Box::Welcome, Box::License, Box::Password, Box::Destination, Box::ProgramGroup},
         true},
        {"Back returns to the box before",
         {N, N, N, B, N, N, N},
         {"Secret", "Secret"},
         {Box::Welcome, Box::License, Box::Password, Box::Destination, Box::Password, Box::Destination,
          Box::ProgramGroup},
         true},
        {"Back on the first box stays there",
         {B, N, N, N, N, N},
         {"Secret"},
         {Box::Welcome, Box::Welcome, Box::License, Box::Password, Box::Destination, Box::ProgramGroup},
         true},
        {"a wrong password keeps the box",
         {N, N, N, N, N, N},
         {"guess", "Secret"},
         {Box::Welcome, Box::License, Box::Password, Box::Password, Box::Destination, Box::ProgramGroup},
         true},
        {"Cancel on the first box", {C}, {}, {Box::Welcome}, false},
        {"declining the licence ends the run", {N, C}, {}, {Box::Welcome, Box::License}, false},
        {"Cancel on the last box",
         {N, N, N, N, C},
         {"Secret"},
         {Box::Welcome, Box::License, Box::Password, Box::Destination, Box::ProgramGroup},
         false},
        {"Cancel after going back",
         {N, N, N, B, B, C},
         {"Secret", "Secret"},
         {Box::Welcome, Box::License, Box::Password, Box::Destination, Box::Password, Box::License},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script script{c.steps, c.passwords, {}};
        Answers answers;
        // Differs from the folder the script enters, so the last check can tell whether the
        // Destination box was shown.
        answers.targetFolder = "C:\\Program Files\\Hello";
        const WalkResult walk = walkBoxes(boxes, std::string("Secret"), answers, script.show());
        EXPECT_EQ(walk.shown, c.shown);
        EXPECT_EQ(walk.completed, c.completed);
        EXPECT_EQ(script.next, c.steps.size()) << "every step taken, none after the end";
        // What a box was left with is kept, also when the end user went back past it.
        const bool passedDestination =
            std::find(walk.shown.begin(), walk.shown.end(), Box::Destination) != walk.shown.end();
        // "Cancel after going back" ends on License but still expects D:\Chosen, while the runs
        // cancelled on Welcome or License before reaching Destination keep the first folder.
        EXPECT_EQ(answers.targetFolder, passedDestination ? "D:\\Chosen" : "C:\\Program Files\\Hello");
    }
}

TEST(RunSequence, AWrongPasswordIsSaidOnTheBoxShownAgain)
{
    // Both steps are Next. The first comes with "guess" and must not leave the box, the second
    // comes with "Secret" and ends the walk.
    Script script{{Step::Next, Step::Next}, {"guess", "Secret"}, {}};
    Answers answers;
    const WalkResult walk = walkBoxes({Box::Password}, std::string("Secret"), answers, script.show());
    EXPECT_TRUE(walk.completed);
    // One notice for each showing: empty the first time, the message when the box returns.
    EXPECT_EQ(script.notices, (std::vector<std::string>{"", "Wrong password."}));
    // The result carries the accepted password, not the first one typed.
    EXPECT_EQ(walk.password, "Secret");
}

TEST(RunSequence, TheDefaultAnswersAreThePackages)
{
    const SetupOptions setup =
        options("[ProgramGroup]\r\nProgramGroup = Hello Tools\r\n\r\n"
                "[RunAppAfter]\r\nAppFileName1 = %DESTDIR\\hello.cmd\r\n\r\n"
                "[LicenseData]\r\nUserName = Ann\r\nUserCompany = Acme\r\n\r\n"
                "[DialogBoxData_UserOptionsDlg]\r\nOptionChecked2 = 1\r\nOptionChecked9 = 1\r\n");
    const Answers a = defaultAnswers(setup, std::nullopt, "C:\\Program Files\\Hello");
    EXPECT_EQ(a.targetFolder, "C:\\Program Files\\Hello");
    EXPECT_EQ(a.programGroup, "Hello Tools");
    EXPECT_TRUE(a.runAfter);
    EXPECT_EQ(a.name, "Ann");
    EXPECT_EQ(a.company, "Acme");
    // The number in the key is the index: OptionChecked2 sets element 2 and OptionChecked9 the
    // last of the ten. The whole array is compared, so an option set by mistake shows too.
    std::array<bool, 10> chosen{};
    chosen[2] = chosen[9] = true;
    EXPECT_EQ(a.options, chosen);
    // The counterpart to the check above: without a [RunAppAfter] section nothing is run
    // afterwards.
    EXPECT_FALSE(defaultAnswers(options(""), std::nullopt, "").runAfter);
}
