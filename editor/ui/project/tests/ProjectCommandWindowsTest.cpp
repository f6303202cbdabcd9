// The project commands as the main window runs them, driven through the seams.
#include "ProjectUiFixture.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"

#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectDefaultSettings.h"
#include "editor/ui/project/DlgNewProject.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <chrono>
#include <filesystem>
#include <optional>

namespace {

using namespace projectui;
namespace P = orvane::platform;
namespace fs = std::filesystem;
using ov::text::nativeOf;

// Compared word for word with the message box text, so a change of wording in the editor has to be
// made here too.
const char* const SaveQuestion = "Some settings have been changed. Do you want to save them?";

class ProjectCommandWindows : public ProjectUiTest {};

TEST_F(ProjectCommandWindows, NewProjectOnInternetIsRememberedAfterExit)
{
    // The fixture looks this entry up by the dialog's object name when the wizard is shown.
    // Choosing oInternet is what makes the target media 4.
    windows["DlgNewProject"] = [](QDialog& d) {
        click(d, "oInternet");
        click(d, "cmdNewProject");
    };
    ov::MainForm::CreateNewProject(&owner);
    EXPECT_EQ(shown, std::vector<std::string>{"DlgNewProject"});
    EXPECT_EQ(ov::projectData().iTargetMedia, 4);
    // A project fresh from the wizard has nothing to save yet, even though the wizard has set
    // values in it.
    EXPECT_FALSE(ov::projectData().bProjectChanged);
    EXPECT_EQ(tabs, std::vector<int>{0});

    // Exit writes the settings file; the next start reads it back and presets the wizard.
    ov::MainForm::WriteDataToIniFile();
    const std::string ini = orvane::test::readFile(nativeOf(ov::editorSettings().sEditorIniFile));
    EXPECT_NE(ini.find("NewProject_TargetMedia = 4"), std::string::npos);
    // Clears the remembered choice in memory, so the 4 that presets the wizard next can come from
    // nowhere but the file.
    ov::resetEditorSettings();
    ov::MainForm::ReadDataFromIniFile();
    bool internetPreset = false;
    // Replaces the first entry: this time the preset is read before anything is clicked, and the
    // wizard is cancelled.
    windows["DlgNewProject"] = [&](QDialog& d) {
        internetPreset = d.findChild<QRadioButton*>(q("oInternet"))->isChecked();
        click(d, "cmdCancel");
    };
    ov::MainForm::CreateNewProject(&owner);
    EXPECT_TRUE(internetPreset);
}

TEST_F(ProjectCommandWindows, CancelledWizardLeavesTheResetProject)
{
    ov::MainForm::ResetProjectToDefaults();
    // A dump of the freshly reset project, taken before the values below are changed, to compare
    // the outcome with.
    const QString reset = ov::dumpProjectData();
    ov::projectData().iTargetMedia = 5;
    ov::mainForm().tProjectName = q("Old project");
    ov::projectData().bProjectChanged = true;
    // The project is marked as changed, so the save question comes before the wizard. No lets the
    // command go on without saving.
    box.answers = {P::IdNo};
    windows["DlgNewProject"] = [](QDialog& d) {
        click(d, "oInternet");
        click(d, "cmdCancel");
    };
    ov::MainForm::CreateNewProject(&owner);
    // The old project is gone although the wizard was cancelled: the reset happens before the
    // wizard's answer counts.
    EXPECT_EQ(ov::dumpProjectData(), reset);
    EXPECT_TRUE(ov::mainForm().tProjectName.isEmpty());
    EXPECT_EQ(ov::editorSettings().iNewProject_TargetMedia, 2) << "a cancelled choice is not remembered";
}

TEST_F(ProjectCommandWindows, WizardSettingsAndSetupScreen)
{
    struct Case {
        const char* name;
        // What the replaced settings dialog returns; nullopt stands for Cancel.
        std::optional<ov::ui::SetupWindowSettings> answer;
        // The expected settings afterwards. In the cancelled row full and user are the values set
        // before the wizard, and percent is not checked.
        qint16 full, user, percent;
    };
    const Case cases[] = {
        {"full screen", ov::ui::SetupWindowSettings{true, false, 60, 1}, 1, 0, 60},
        {"part of the screen", ov::ui::SetupWindowSettings{false, true, 75, 2}, 0, 1, 75},
        {"cancelled", std::nullopt, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each row, because the previous row's answer was stored in these same
        // settings.
        ov::editorSettings().iNewProject_UseSetupScreen_Full = 0;
        ov::editorSettings().iNewProject_UseSetupScreen_User = 1;
        std::optional<ov::ui::SetupWindowSettings> offered;
        // Replaces the setup screen's settings dialog for this row. The lambda refers to locals of
        // the loop body, so it has to be taken out again before they go.
        const auto before =
            ov::ui::DlgNewProject::setSettingsDialog([&](QWidget*, const ov::ui::SetupWindowSettings& preset) {
                offered = preset;
                return c.answer;
            });
        bool settingsEnabledWithoutScreen = true;
        windows["DlgNewProject"] = [&](QDialog& d) {
            auto* screen = d.findChild<QCheckBox*>(q("cUseSetupScreen"));
            auto* settings = d.findChild<QAbstractButton*>(q("CmdSettings"));
            // The box may start in either state. It is first brought to unchecked, to see the
            // button disabled, and then checked so that the button can be used.
            if (screen->isChecked()) screen->click();
            settingsEnabledWithoutScreen = settings->isEnabled();
            screen->click();
            settings->click();
            click(d, "cmdCancel");
        };
        ov::MainForm::CreateNewProject(&owner);
        // Put back before the ASSERT below, which leaves the test at once when it fails.
        ov::ui::DlgNewProject::setSettingsDialog(before);
        EXPECT_FALSE(settingsEnabledWithoutScreen);
        ASSERT_TRUE(offered.has_value());
        // The dialog is offered the stored choice, here the user-sized variant set above.
        EXPECT_TRUE(offered->oSetupScreenUserValue);
        EXPECT_EQ(ov::editorSettings().iNewProject_UseSetupScreen_Full, c.full);
        EXPECT_EQ(ov::editorSettings().iNewProject_UseSetupScreen_User, c.user);
        // The wizard was cancelled: the percent stays in the new project all the same.
        if (c.answer) {
            EXPECT_EQ(ov::projectData().iUser_DesSizeInPercent, c.percent);
        }
    }
}

TEST_F(ProjectCommandWindows, OpenCommands)
{
    // Writing the file leaves the project reset, so it is done before the state for the commands
    // is prepared.
    const QString hello = projectFile("Open/Hello.ovp", "Hello");
    const QString gone = folder("Open") + q("\\Gone.ovp");

    picks = {hello};
    // Set to true so that the check below shows opening a project clears it.
    ov::mainForm().bProjectNameTyped = true;
    ov::MainForm::OpenProject(&owner);
    EXPECT_EQ(pickerTitles, std::vector<std::string>{"Open project"});
    EXPECT_EQ(pickerKinds[0], ov::ui::CommonDialogSeam::Kind::Open);
    EXPECT_EQ(ov::mainForm().tProjectName, q("Hello"));
    EXPECT_EQ(ov::mainForm().caption, q("Tarnwick Orvane - [Hello.ovp]"));
    EXPECT_FALSE(ov::mainForm().bProjectNameTyped);
    EXPECT_EQ(recorded, std::vector<QString>{hello});
    EXPECT_EQ(opened, 1);

    // From a recent folder: the dialog starts there; cancelled, nothing changes.
    ov::editorSettings().aRecentFolders[0] = folder("Open");
    picks = {QString()};
    // Places are counted from 1, so 1 means aRecentFolders[0].
    ov::MainForm::OpenRecentFolder(&owner, 1);
    EXPECT_EQ(pickerStartFolders.back(), folder("Open"));
    EXPECT_EQ(recorded.size(), 1u);

    // A recent entry that no longer exists is named and stays.
    ov::editorSettings().aRecentFiles = {gone, hello};
    // Drops the project opened above, so "noname" below proves that the failed entry loaded
    // nothing.
    ov::MainForm::ResetProjectToDefaults();
    box.messages.clear();
    ov::MainForm::OpenRecentProject(&owner, 1);
    ASSERT_EQ(box.messages.size(), 1u);
    EXPECT_EQ(box.messages[0].text, "Can not open '" + ov::text::ansi(gone) + "'!");
    EXPECT_EQ(box.messages[0].title, "Error");
    EXPECT_EQ(ov::projectData().sProjectFilePath, q("noname"));
    EXPECT_EQ(ov::editorSettings().aRecentFiles[0], gone);

    // The second place is still the second one, as the missing file was not taken out of the list.
    ov::MainForm::OpenRecentProject(&owner, 2);
    EXPECT_EQ(ov::projectData().sProjectFilePath, hello);
    EXPECT_EQ(tabs.back(), 0);
    // An empty place opens nothing.
    const std::size_t before = recorded.size();
    // The list was given two paths, so place 3 has nothing to open.
    ov::MainForm::OpenRecentProject(&owner, 3);
    EXPECT_EQ(recorded.size(), before);
}

TEST_F(ProjectCommandWindows, RefusedFileKeepsTheOpenProject)
{
    const QString hello = projectFile("R/Hello.ovp", "Hello");
    // Has an [ID] section, but its App names another program, so it is refused as a project.
    const QString foreign = ov::text::windowsPathOf(orvane::test::writeFile("R/Foreign.ovp", "[ID]\r\nApp = Else\r\n"));
    picks = {hello};
    ov::MainForm::OpenProject(&owner);
    // Sets unsaved input that the file on disk does not have. A reload or a reset would show up in
    // the dumps.
    ov::mainForm().tNotes = q("typed");
    ov::projectData().bProjectChanged = true;
    const QString project = ov::dumpProjectData();
    const QString window = ov::dumpMainFormState();
    const int reads = modelReads;
    recorded.clear();

    // The save question is answered No, so the command gets as far as reading the file. The
    // changes must survive even after that answer, because the file is refused.
    box.answers = {P::IdNo};
    ov::MainForm::OpenProjectByPath(&owner, foreign);
    EXPECT_EQ(ov::dumpProjectData(), project);
    EXPECT_EQ(ov::dumpMainFormState(), window);
    EXPECT_TRUE(recorded.empty());
    // No whole-model change may be announced when the project stays as it was.
    EXPECT_EQ(modelReads, reads);
}

// The save question before New, Open and closing the window.
TEST_F(ProjectCommandWindows, SaveQuestionBeforeDiscardingChanges)
{
    const QString saved = projectFile("Q/Saved.ovp", "Saved");
    const QString other = projectFile("Q/Other.ovp", "Other");
    enum class Command { New, Open, Close };
    struct Case {
        const char* name;
        Command command;
        QString path;
        int answer;
        // Whether the command carries on. Yes on "noname" needs a file name first, so cancelling
        // the Save dialog stops the command as Cancel does.
        bool proceeds;
        // Whether the file Saved.ovp is written, which happens in the rows with a known path and
        // the answer Yes.
        bool savesFile;
    };
    const Case cases[] = {
        {"New, Yes", Command::New, saved, P::IdYes, true, true},
        {"New, No", Command::New, saved, P::IdNo, true, false},
        {"New, Cancel", Command::New, saved, P::IdCancel, false, false},
        {"Open, Yes", Command::Open, saved, P::IdYes, true, true},
        {"Open, No", Command::Open, saved, P::IdNo, true, false},
        {"Open, Cancel", Command::Open, saved, P::IdCancel, false, false},
        {"Close, Yes", Command::Close, saved, P::IdYes, true, true},
        {"Close, No", Command::Close, saved, P::IdNo, true, false},
        {"Close, Cancel", Command::Close, saved, P::IdCancel, false, false},
        {"New, Yes on noname, Save cancelled", Command::New, q("noname"), P::IdYes, false, false},
        {"Open, Yes on noname, Save cancelled", Command::Open, q("noname"), P::IdYes, false, false},
        {"Close, Yes on noname, Save cancelled", Command::Close, q("noname"), P::IdYes, false, false},
    };
    windows["DlgNewProject"] = [](QDialog& d) { click(d, "cmdNewProject"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ov::MainForm::ResetProjectToDefaults();
        // Just the path is set; the file is not loaded. A save then writes to it without asking
        // for a name.
        ov::projectData().sProjectFilePath = c.path;
        ov::mainForm().tProjectName = q("Changed");
        ov::projectData().bProjectChanged = true;
        // Dated a day back, so that a write shows in the file time even if it follows at once.
        // Repeated for each row, since an earlier one may have written the file.
        const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
        fs::last_write_time(nativeOf(saved), old);
        box.messages.clear();
        box.answers = {c.answer};
        shown.clear();
        picks = {QString(), other}; // the Save dialog (if asked) is cancelled; Open picks the other
        bool stays = false;
        switch (c.command) {
        case Command::New:
            ov::MainForm::CreateNewProject(&owner);
            EXPECT_EQ(!shown.empty(), c.proceeds);
            break;
        case Command::Open:
            // With a known path no Save dialog comes first, so its cancelled answer is removed.
            // Otherwise the Open dialog would take it and be cancelled.
            if (c.path != q("noname")) picks.pop_front();
            ov::MainForm::OpenProject(&owner);
            EXPECT_EQ(ov::projectData().sProjectFilePath == other, c.proceeds);
            break;
        case Command::Close:
            // True means that the window stays open, the reverse of proceeds.
            stays = ov::MainForm::QueryUnload(&owner);
            EXPECT_EQ(stays, !c.proceeds);
            break;
        }
        ASSERT_FALSE(box.messages.empty());
        EXPECT_EQ(box.messages[0].text, SaveQuestion);
        EXPECT_EQ(box.messages[0].title, "Tarnwick Orvane");
        const bool written = fs::last_write_time(nativeOf(saved)) != old;
        EXPECT_EQ(written, c.savesFile);
        if (!c.proceeds) {
            EXPECT_TRUE(ov::projectData().bProjectChanged) << "the editor keeps the changes";
            EXPECT_EQ(ov::mainForm().tProjectName, q("Changed"));
        }
    }
}

TEST_F(ProjectCommandWindows, SaveCommands)
{
    // Given without an extension, to show that saving adds ".ovp".
    const QString target = folder("S") + q("\\Saved");
    ov::mainForm().tProjectName = q("Saved");
    ov::projectData().bProjectChanged = true;
    picks = {target};
    ov::MainForm::SaveProjectCommand(&owner);
    EXPECT_EQ(pickerTitles, std::vector<std::string>{"Save project"});
    EXPECT_EQ(pickerKinds[0], ov::ui::CommonDialogSeam::Kind::Save);
    // The project has no path yet, so the dialog starts in the default project folder. Save as
    // below starts in the folder of the current file.
    EXPECT_EQ(pickerStartFolders[0], ov::editorPaths().sDefaultProjectDir);
    EXPECT_EQ(ov::projectData().sProjectFilePath, target + q(".ovp"));
    EXPECT_TRUE(fs::exists(nativeOf(target + q(".ovp"))));
    EXPECT_FALSE(ov::projectData().bProjectChanged);
    EXPECT_EQ(ov::mainForm().caption, q("Tarnwick Orvane - [Saved.ovp]"));

    // Save as under a new name puts it in front of the old one.
    picks = {folder("S") + q("\\Second.ovp")};
    ov::MainForm::SaveProjectAsCommand(&owner);
    EXPECT_EQ(pickerStartFolders.back(), folder("S"));
    // The hook notes the project's path at the moment it is called, so the new name must already
    // be set by then.
    EXPECT_EQ(recorded, (std::vector<QString>{target + q(".ovp"), folder("S") + q("\\Second.ovp")}));
}

TEST_F(ProjectCommandWindows, DocumentsFolderOffer)
{
    const QString base = ov::KORB2000::GetMyDocumentsDir() + q("\\Orvane");
    // Closed with the title-bar button: nothing made, the offer comes again.
    windows["DlgCreateFoldersAtMyDoc"] = [&](QDialog& d) {
        auto* label = d.findChild<QLabel*>(q("labProjFolder"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), base);
        // Ends the dialog without clicking any of its buttons, as the title bar does.
        d.reject();
    };
    ov::MainForm::StartupDocumentFolders(&owner);
    EXPECT_FALSE(fs::exists(nativeOf(base)));
    EXPECT_FALSE(ov::editorSettings().bMyDocFolderAutoCreateDone);
    // As long as the offer is open, the default is the documents folder itself, not a folder below
    // it.
    EXPECT_EQ(ov::editorPaths().sDefaultProjectDir, ov::KORB2000::GetMyDocumentsDir());

    windows["DlgCreateFoldersAtMyDoc"] = [](QDialog& d) { click(d, "CmdYes"); };
    ov::MainForm::StartupDocumentFolders(&owner);
    EXPECT_TRUE(ov::editorSettings().bMyDocFolderAutoCreateDone);
    EXPECT_TRUE(fs::is_directory(nativeOf(base + q("\\Language Files"))));
    EXPECT_EQ(ov::editorPaths().sDefaultProjectDir, base + q("\\My Projects"));
    // One showing for each start: the first was closed without an answer, so the second start
    // asked again.
    EXPECT_EQ(shown.size(), 2u);
}

} // namespace
