/*
 * Turns the package's options into the boxes of a shown run and leads the end user through them.
 * The options decide the list of boxes and the starting answers; the walk then hands those answers
 * by reference to the caller's show function, so what one box changes the next one sees. Nothing
 * is kept here between calls.
 */
#include "setup-engine/RunSequence.h"

#include "setup-engine/SetupInfKeys.h"

#include <array>
#include <utility>

namespace ovsetup {

namespace {

// Exactly "1" is on. A missing key reads as "0", and an empty value or "01" is off too.
bool on(const SetupOptions& setup, const char* section, const char* key)
{
    return setup.valueOr(section, key, "0") == "1";
}

} // namespace

std::vector<Box> enabledBoxes(const SetupOptions& setup)
{
    using namespace inf;
    static constexpr std::array<std::pair<const char*, Box>, 12> Order{{
        {DialogBoxes::WelcomeDlg, Box::Welcome},
        {DialogBoxes::GeneralInfoDlg, Box::Information},
        {DialogBoxes::GeneralInfoDlg2, Box::Information2},
        {DialogBoxes::LicenseInfoDlg, Box::License},
        {DialogBoxes::LicenseInfoRtfDlg, Box::LicenseRtf},
        {DialogBoxes::PasswordDlg, Box::Password},
        {DialogBoxes::NameCompanyDlg, Box::NameCompany},
        {DialogBoxes::UserOptionsDlg, Box::UserOptions},
        {DialogBoxes::DestinationDlg, Box::Destination},
        {DialogBoxes::DestinationDriveDlg, Box::DestinationDrive},
        {DialogBoxes::ProgramGroupDlg, Box::ProgramGroup},
        {DialogBoxes::StartInstallDlg, Box::StartInstall},
    }};
    std::vector<Box> boxes;
    for (const auto& [key, box] : Order) {
        // UserFolders has its switch in another section, so it is tied to StartInstall's turn: it
        // goes in just before that box, even when StartInstall itself is off.
        if (box == Box::StartInstall && on(setup, section::WinUserDirs, WinUserDirs::UD_WinUserDirs_ActivateFunction))
            boxes.push_back(Box::UserFolders);
        if (on(setup, section::DialogBoxes, key)) boxes.push_back(box);
    }
    return boxes;
}

bool showsCompletedBox(const SetupOptions& setup)
{
    return on(setup, inf::section::DialogBoxes, inf::DialogBoxes::InstallCompletedDlg);
}

Answers defaultAnswers(const SetupOptions& setup, std::optional<std::filesystem::path> target,
                       const std::string& mainFolder)
{
    using namespace inf;
    Answers a;
    a.target = std::move(target);
    a.targetFolder = mainFolder;
    a.programGroup = setup.valueOr(section::ProgramGroup, ProgramGroup::ProgramGroup, "");
    // The current-user setting wins when both are "1".
    a.allUsers = on(setup, section::ProgramGroup, ProgramGroup::ProgramGroup_AllUsers) &&
                 !on(setup, section::ProgramGroup, ProgramGroup::ProgramGroup_CurrentUser);
    a.runAfter = !setup.valueOr(section::RunAppAfter, RunAppAfter::AppFileName + std::string("1"), "").empty();
    a.name = setup.valueOr(section::LicenseData, LicenseData::UserName, "");
    a.company = setup.valueOr(section::LicenseData, LicenseData::UserCompany, "");
    // Options count from 1 like their keys, so options[0] is left untouched.
    for (int n = 1; n <= 9; ++n)
        a.options[std::size_t(n)] = on(setup, section::DialogBoxData_UserOptionsDlg,
                                       (DialogBoxData_UserOptionsDlg::OptionChecked + std::to_string(n)).c_str());
    return a;
}

WalkResult walkBoxes(const std::vector<Box>& boxes, const std::optional<std::string>& correctPassword, Answers& answers,
                     const ShowBox& show)
{
    WalkResult result;
    std::string notice;
    std::string& password = result.password;
    std::size_t i = 0;
    while (i < boxes.size()) {
        const Box box = boxes[i];
        // Recorded at each showing: a wrong password and then the right one lists Password twice.
        result.shown.push_back(box);
        const Step step = show(box, notice, answers, password);
        // Cleared once shown, so a refusal is not repeated in the next box.
        notice.clear();
        if (step == Step::Cancel) return result;
        if (step == Step::Back) {
            if (i > 0) --i;
            continue;
        }
        // Reached on Next only, so Back and Cancel work without the password.
        if (box == Box::Password && correctPassword && password != *correctPassword) {
            notice = "Wrong password.";
            continue;
        }
        ++i;
    }
    result.completed = true;
    return result;
}

} // namespace ovsetup
