/*
 * Runs the project commands behind the main window with no user present: saving, loading, closing,
 * the new-project choices and the Documents folders set up at start. The commands work on shared
 * state (project data, main form fields, editor settings and paths), so the fixture resets it
 * first and a test then sets what its case needs. Message boxes are answered from a script and
 * recorded, the file dialog is replaced by Chooser, and a hook notes project paths for the recent
 * list. Results are read from those records, the shared state and the files on disk.
 */
#include "editor/project/ProjectCommands.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MyDocFolders.h"
#include "editor/project/ProjectData.h"
#include "editor/project/ProjectDefaultSettings.h"
#include "editor/project/Text.h"
#include "platform/Messages.h"
#include "platform/Prefix.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace P = orvane::platform;
using ov::text::nativeOf;
using ov::text::windowsPathOf;

QString q(const char* s) { return QString::fromUtf8(s); }

// A chooser that records what it was asked and answers from a queue ("" = Cancel).
struct Chooser {
    // Filled together, one entry per question: saves[i] tells whether asked[i] was a Save dialog.
    std::vector<ov::ProjectFileDialog> asked;
    std::vector<bool> saves;
    std::vector<QString> answers;
    // The returned function works on this object, so the Chooser has to outlive it. Answers are
    // taken from the front, and once they run out the reply is Cancel, so a test that expects
    // Cancel sets nothing.
    ov::ProjectFileChooser fn()
    {
        return [this](const ov::ProjectFileDialog& d, bool save) {
            asked.push_back(d);
            saves.push_back(save);
            if (answers.empty()) return QString();
            const QString a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
    }
};

class ProjectCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ov::editorSettings() = ov::EditorSettings{};
        ov::MainForm::setEditorIniFilePaths();
        ov::MainForm::ResetProjectToDefaults();
        // Set last, so that neither the path setup nor the reset above can replace the test's own
        // folder.
        ov::editorPaths().sDefaultProjectDir = folder("Projects");
        // setHooks hands back the hooks it replaces, which TearDown needs. The first hook notes
        // the project path as it is at the moment of the call.
        m_hooks =
            ov::RecentLists::setHooks({[this] { recorded.push_back(ov::projectData().sProjectFilePath); }, {}, {}});
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must not stay installed after the test.
        ov::RecentLists::setHooks(m_hooks);
        ov::editorSettings() = ov::EditorSettings{};
    }

    // A folder below the test folder, created, in Windows form.
    static QString folder(const char* name)
    {
        fs::create_directories(orvane::test::testDir() / name);
        return windowsPathOf(orvane::test::testDir() / name);
    }
    // Saves the current project as `path` and opens it again, so it is a real project file.
    static QString savedProject(const QString& path, const char* projectName)
    {
        // The reset drops the project that was open, so edits a test wants to keep come after this
        // call. The path of the written file stays the current one; loading it is a separate step
        // for the test.
        ov::MainForm::ResetProjectToDefaults();
        ov::mainForm().tProjectName = q(projectName);
        ov::projectData().sProjectFilePath = path;
        EXPECT_TRUE(ov::LoadSaveProjects::WriteProjectFile());
        return path;
    }
    static void useProfile(const char* profile)
    {
        orvane::test::writeFile(P::platformIniPath(), std::string("[System]\r\nProfile = ") + profile + "\r\n");
    }

    uitest::ScriptedMessages box;
    std::vector<QString> recorded;

private:
    ov::RecentLists::Hooks m_hooks;
};

TEST_F(ProjectCommandsTest, SaveQuestionAnswers)
{
    const QString target = folder("Saved") + q("\\Saved.ovp");
    // The folder is never created, so a write to this path fails.
    const QString missing = folder("Saved") + q("\\NoSuchFolder\\Lost.ovp");
    struct Case {
        const char* name;
        bool changed;
        QString path;
        int answer;     // the question's answer
        QString chosen; // the Save dialog's answer when it is asked
        int expected;   // 1 go on, 2 abort
        bool stillChanged;
    };
    // Answer 0 means that no question is expected. A cancelled Save dialog and a failed write
    // abort like Cancel although the user said Yes, because going on would lose the changes. After
    // No the project stays marked as changed, as nothing was saved.
    const Case cases[] = {
        {"unchanged asks nothing", false, target, 0, {}, 1, false},
        {"No goes on without saving", true, target, P::IdNo, {}, 1, true},
        {"Cancel aborts", true, target, P::IdCancel, {}, 2, true},
        {"Yes saves to the current path", true, target, P::IdYes, {}, 1, false},
        {"Yes on noname with the Save dialog cancelled aborts", true, q("noname"), P::IdYes, {}, 2, true},
        {"Yes on noname saves where the Save dialog says", true, q("noname"), P::IdYes, target, 1, false},
        {"Yes with a failed write aborts", true, missing, P::IdYes, {}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset goes before the two settings so that it can not undo them.
        ov::MainForm::ResetProjectToDefaults();
        ov::projectData().sProjectFilePath = c.path;
        ov::projectData().bProjectChanged = c.changed;
        // A file left by an earlier case would make the exists check below true without a save.
        fs::remove(nativeOf(target));
        box.messages.clear();
        if (c.answer) box.answers = {c.answer};
        Chooser chooser;
        if (!c.chosen.isEmpty()) chooser.answers = {c.chosen};
        EXPECT_EQ(ov::MainForm::AskToSaveChanges(chooser.fn()), c.expected);
        EXPECT_EQ(ov::projectData().bProjectChanged, c.stillChanged);
        if (!c.changed) {
            EXPECT_TRUE(box.messages.empty());
            continue;
        }
        ASSERT_FALSE(box.messages.empty());
        // Only the first message is the question; a failed write adds its own after it.
        EXPECT_EQ(box.messages[0].text, "Some settings have been changed. Do you want to save them?");
        EXPECT_EQ(box.messages[0].title, "Tarnwick Orvane");
        EXPECT_EQ(box.messages[0].flags, unsigned(P::MbYesNoCancel | 0x20));
        const bool saved = c.expected == 1 && c.answer == P::IdYes;
        EXPECT_EQ(fs::exists(nativeOf(target)), saved);
        if (saved) {
            // recorded is not cleared between cases, so the latest entry is the one to compare.
            EXPECT_EQ(recorded.back(), target);
        }
    }
}

TEST_F(ProjectCommandsTest, RefusedFileChangesNothing)
{
    const QString good = savedProject(folder("P") + q("\\Good.ovp"), "Good one");
    ASSERT_EQ(ov::MainForm::LoadProjectFile(good), ov::MainForm::LoadResult::Loaded);
    // These edits make the open project differ from its file and from the defaults, so a load that
    // reset or filled anything before refusing would show in the dumps.
    ov::FileListRow kept;
    kept.text = q("kept.txt");
    ov::mainForm().ListViewFiles.rows.append(kept);
    ov::mainForm().tProjectName = q("Edited");
    ov::projectData().bProjectChanged = true;
    recorded.clear();
    const QString projectBefore = ov::dumpProjectData();
    const QString windowBefore = ov::dumpMainFormState();

    // A project file by its extension, but with another program named in [ID].
    const QString foreign = windowsPathOf(orvane::test::writeFile("P/Foreign.ovp", "[ID]\r\nApp = Other\r\n"));
    const QString missing = folder("P") + q("\\Missing.ovp");
    for (const QString& path : {foreign, missing}) {
        SCOPED_TRACE(path.toStdString());
        box.messages.clear();
        EXPECT_EQ(ov::MainForm::LoadProjectFile(path), ov::MainForm::LoadResult::Refused);
        ASSERT_EQ(box.messages.size(), 1u) << "the reader's own message";
        EXPECT_EQ(ov::dumpProjectData(), projectBefore);
        EXPECT_EQ(ov::dumpMainFormState(), windowBefore);
        EXPECT_TRUE(recorded.empty());
    }
}

TEST_F(ProjectCommandsTest, FileReadInPartIsTakenAsTheCurrentProject)
{
    const QString good = savedProject(folder("P") + q("\\Cut.ovp"), "Cut short");
    std::string bytes = orvane::test::readFile(nativeOf(good));
    // Cut where the text blocks begin: the keys before are read, the rest is missing.
    const std::size_t at = bytes.find("[RunScriptBefore]");
    ASSERT_NE(at, std::string::npos);
    orvane::test::writeFile(nativeOf(good), bytes.substr(0, at));
    ov::MainForm::ResetProjectToDefaults();
    // Set so that the load has something to clear: a file read in part still counts as freshly
    // opened and unchanged.
    ov::projectData().bProjectChanged = true;
    EXPECT_EQ(ov::MainForm::LoadProjectFile(good), ov::MainForm::LoadResult::LoadedInPart);
    EXPECT_EQ(ov::projectData().sProjectFilePath, good);
    EXPECT_EQ(ov::mainForm().caption, q("Tarnwick Orvane - [Cut.ovp]"));
    EXPECT_EQ(ov::mainForm().tProjectName, q("Cut short"));
    EXPECT_FALSE(ov::projectData().bProjectChanged);
    // One entry, from the load. savedProject wrote the file through WriteProjectFile with the hook
    // already installed, and that call left no entry.
    EXPECT_EQ(recorded, std::vector<QString>{good});
}

TEST_F(ProjectCommandsTest, FailedWriteIsNotTakenAsSaved)
{
    const QString lost = folder("P") + q("\\NoSuchFolder\\Lost.ovp");
    ov::projectData().sProjectFilePath = lost;
    ov::projectData().bProjectChanged = true;
    // A failed save must leave things as they were: still marked as changed and not in the recent
    // list.
    EXPECT_FALSE(ov::MainForm::SaveCurrentProject());
    EXPECT_TRUE(ov::projectData().bProjectChanged);
    EXPECT_TRUE(recorded.empty());
    ASSERT_FALSE(box.messages.empty());
    EXPECT_EQ(box.messages.back().title, "Error") << "the writer's message";

    Chooser chooser;
    EXPECT_FALSE(ov::MainForm::SaveProject(chooser.fn()));
    // Here the failing path comes from the dialog instead of the current project.
    chooser.answers = {lost};
    EXPECT_FALSE(ov::MainForm::SaveProjectAs(chooser.fn()));

    // Closing: Yes with a failing save keeps the window open.
    box.answers = {P::IdYes};
    EXPECT_TRUE(ov::MainForm::QueryUnloadCancel(chooser.fn()));
    EXPECT_TRUE(ov::projectData().bProjectChanged);
}

TEST_F(ProjectCommandsTest, CloseQuestion)
{
    const QString target = folder("C") + q("\\Close.ovp");
    // cancel is what QueryUnloadCancel returns, true for keeping the window open. The rows are
    // those of SaveQuestionAnswers without the failed write, which FailedWriteIsNotTakenAsSaved
    // covers.
    struct Case {
        const char* name;
        bool changed;
        QString path;
        int answer;
        QString chosen;
        bool cancel;
    };
    const Case cases[] = {
        {"unchanged closes", false, target, 0, {}, false},
        {"No closes without saving", true, target, P::IdNo, {}, false},
        {"Cancel keeps the window", true, target, P::IdCancel, {}, true},
        {"Yes saves and closes", true, target, P::IdYes, {}, false},
        {"Yes on noname, Save dialog cancelled, keeps the window", true, q("noname"), P::IdYes, {}, true},
        {"Yes on noname, saved, closes", true, q("noname"), P::IdYes, target, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(nativeOf(target));
        ov::projectData().sProjectFilePath = c.path;
        ov::projectData().bProjectChanged = c.changed;
        box.messages.clear();
        if (c.answer) box.answers = {c.answer};
        Chooser chooser;
        if (!c.chosen.isEmpty()) chooser.answers = {c.chosen};
        EXPECT_EQ(ov::MainForm::QueryUnloadCancel(chooser.fn()), c.cancel);
        // No write fails in these rows, so the question is the only message.
        EXPECT_EQ(box.messages.size(), c.changed ? 1u : 0u);
        EXPECT_EQ(fs::exists(nativeOf(target)), c.answer == P::IdYes && !c.cancel);
        // After No the window closes with the mark still set; only a completed save clears it.
        EXPECT_EQ(ov::projectData().bProjectChanged, c.changed && (c.cancel || c.answer == P::IdNo));
    }
}

TEST_F(ProjectCommandsTest, ExampleProjectSaveGoesToTheDefaultProjectFolder)
{
    const QString editor = windowsPathOf(P::editorDir());
    const QString projects = ov::editorPaths().sDefaultProjectDir;
    const QString ownFile = projects + q("\\Hello.ovp");
    struct Case {
        const char* name;
        QString path;
        bool ownFileThere;
        QString chosen;
        QString savedAs; // "" = nothing saved
    };
    const Case cases[] = {
        {"into the default folder", editor + q("\\Examples\\Hello.ovp"), false, {}, ownFile},
        {"the folder compared in capitals", editor + q("\\EXAMPLES\\Hello.ovp"), false, {}, ownFile},
        {"an own file of that name: Save as, cancelled", editor + q("\\Examples\\Hello.ovp"), true, {}, {}},
        {"an own file of that name: Save as, another name", editor + q("\\Examples\\Hello.ovp"), true,
         projects + q("\\Hello2.ovp"), projects + q("\\Hello2.ovp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, because a Hello.ovp saved by the row before would count as the
        // user's own file in the next.
        fs::remove_all(nativeOf(projects));
        fs::create_directories(nativeOf(projects));
        if (c.ownFileThere) orvane::test::writeFile(nativeOf(ownFile), "own");
        ov::MainForm::ResetProjectToDefaults();
        // No example is opened: the path alone tells SaveProject that this is one, so it is enough
        // to set it together with the caption.
        ov::projectData().sProjectFilePath = c.path;
        ov::MainForm::SetProjectCaption(c.path);
        Chooser chooser;
        if (!c.chosen.isEmpty()) chooser.answers = {c.chosen};
        EXPECT_EQ(ov::MainForm::SaveProject(chooser.fn()), !c.savedAs.isEmpty());
        // With the name taken, the save turns into Save as, and the dialog starts in the default
        // project folder, not in that of the example.
        if (c.ownFileThere) {
            ASSERT_EQ(chooser.asked.size(), 1u);
            EXPECT_TRUE(chooser.saves[0]);
            EXPECT_EQ(chooser.asked[0].initDir, projects);
            EXPECT_EQ(chooser.asked[0].dialogTitle, q("Save project"));
            EXPECT_EQ(orvane::test::readFile(nativeOf(ownFile)), "own") << "never replaced silently";
        } else {
            EXPECT_TRUE(chooser.asked.empty());
        }
        // A cancelled Save as leaves the example's path in place.
        EXPECT_EQ(ov::projectData().sProjectFilePath, c.savedAs.isEmpty() ? c.path : c.savedAs);
        if (!c.savedAs.isEmpty()) {
            EXPECT_TRUE(fs::exists(nativeOf(c.savedAs)));
        }
        EXPECT_EQ(ov::mainForm().caption, QStringLiteral("Tarnwick Orvane - [") +
                                              (c.savedAs.isEmpty() ? c.path : c.savedAs).section(u'\\', -1) + u']');
    }
}

TEST_F(ProjectCommandsTest, ProjectFileDialogStartFolder)
{
    const QString own = folder("Own");
    // Only the folder is made. Proj.ovp itself does not exist, and its folder is used all the
    // same.
    const QString saved = folder("Saved") + q("\\Proj.ovp");
    struct Case {
        const char* name;
        QString path;
        QString userDir;
        QString expected;
    };
    // The folder of a saved project comes first, then the user's own folder if it exists, then the
    // default one. own\Gone is never created, so the third row falls through to the default.
    const Case cases[] = {
        {"noname, no own folder", q("noname"), {}, ov::editorPaths().sDefaultProjectDir},
        {"noname, own folder exists", q("noname"), own, own},
        {"noname, own folder missing", q("noname"), own + q("\\Gone"), ov::editorPaths().sDefaultProjectDir},
        {"a saved project's folder wins", saved, own, folder("Saved")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ov::projectData().sProjectFilePath = c.path;
        ov::editorSettings().sDefaultUserProjectDir = c.userDir;
        const ov::ProjectFileDialog d = ov::MainForm::PrepareProjectFileDialog();
        EXPECT_EQ(d.initDir, c.expected);
        EXPECT_EQ(d.filter, q("Project files (*.ovp)|*.ovp"));
        EXPECT_EQ(d.defaultExt, q(".ovp"));
        EXPECT_EQ(d.filterIndex, 1);
        EXPECT_EQ(d.fileName, QString());
        EXPECT_EQ(d.flags & 0x2, 0) << "no overwrite question";
        EXPECT_EQ(d.flags & 0x1000, 0x1000);
    }
}

TEST_F(ProjectCommandsTest, NewProjectPresetAndChoices)
{
    struct Preset {
        bool ownDefaults;
        qint16 defaultStyle;
        qint16 storedWindowsInstaller;
        bool expected;
    };
    // Without own defaults the style is passed over: the first row is false although its style is
    // 1. With them the style decides against the stored value, so style 0 with 1 stored gives
    // false. A style need not be 1 to count as yes, as 7 shows.
    const Preset presets[] = {{false, 1, 0, false}, {true, 1, 0, true}, {true, 0, 1, false}, {true, 7, 1, true}};
    for (const Preset& p : presets) {
        SCOPED_TRACE(p.defaultStyle);
        ov::editorSettings().bUserWantToUseOwnDefaultsForNewProjects = p.ownDefaults;
        ov::editorSettings().iNewProject_UseWindowsInstallerDialogBoxes = p.storedWindowsInstaller;
        ov::projectDefaults().iDefaultDlgStyle = p.defaultStyle;
        EXPECT_EQ(ov::MainForm::NewProjectPreset().useWindowsInstallerDialogBoxes, p.expected);
    }
    // SetUp does not assign the project defaults, so the changed style is taken back here, before
    // the resets below.
    ov::projectDefaults() = ov::ProjectDefaults{};

    struct Choice {
        ov::NewProjectChoices choices;
        qint16 userScreen;
        qint16 media;
        bool noScreen;
        qint16 gaugeH, gaugeV;
    };
    // Whether the user's own screen is used comes from the editor setting, not from the choices,
    // so it has a column of its own.
    const Choice cases[] = {
        {{4, true, true}, 1, 4, false, 2, 2},
        {{5, false, false}, 0, 5, true, 1, 3},
        {{0, true, false}, 0, 2, false, 1, 3}, // no option selected: the reset's media stays
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.media);
        // Without the reset the last row would keep the 5 of the row before instead of the default
        // 2.
        ov::MainForm::ResetProjectToDefaults();
        ov::editorSettings().iNewProject_UseSetupScreen_User = c.userScreen;
        ov::MainForm::ApplyNewProjectChoices(c.choices);
        const ov::ProjectData& d = ov::projectData();
        EXPECT_EQ(d.iTargetMedia, c.media);
        EXPECT_EQ(d.bNoScreen, c.noScreen);
        EXPECT_EQ(d.bScreenUserScreen, c.userScreen == 1);
        EXPECT_EQ(d.iGaugeAlignmentH, c.gaugeH);
        EXPECT_EQ(d.iGaugeAlignmentV, c.gaugeV);
        EXPECT_EQ(ov::mainForm().oDlgStyleWindowsInstaller, c.choices.useWindowsInstallerDialogBoxes);
        // Two option fields for one choice, so exactly one of them may be set.
        EXPECT_NE(ov::mainForm().oDlgStyleOrvane, ov::mainForm().oDlgStyleWindowsInstaller);
        // The media in force is remembered, 2 in the last row, not the 0 that was passed.
        EXPECT_EQ(ov::editorSettings().iNewProject_TargetMedia, c.media);
        EXPECT_EQ(ov::editorSettings().iNewProject_UseSetupScreen, c.choices.useSetupScreen ? 1 : 0);
    }
}

TEST_F(ProjectCommandsTest, MissingProjectIsNamed)
{
    // Only presence is asked, so a file that is no project will do.
    const QString there = windowsPathOf(orvane::test::writeFile("There.ovp", "x"));
    EXPECT_TRUE(ov::MainForm::CheckProjectFileExists(there));
    EXPECT_TRUE(box.messages.empty());
    const QString gone = folder("G") + q("\\Gone.ovp");
    EXPECT_FALSE(ov::MainForm::CheckProjectFileExists(gone));
    ASSERT_EQ(box.messages.size(), 1u);
    // The recorded text holds ANSI bytes, so the path is converted before it is joined.
    EXPECT_EQ(box.messages[0].text, "Can not open '" + ov::text::ansi(gone) + "'!");
    EXPECT_EQ(box.messages[0].title, "Error");
    EXPECT_EQ(box.messages[0].flags, unsigned(P::MbOk | 0x30));
}

// The Documents folders on an XP and a Windows 10 profile.
TEST_F(ProjectCommandsTest, DocumentsFolders)
{
    struct Case {
        const char* profile;
        bool languageFolder;
    };
    for (const Case& c : {Case{"WindowsXP", false}, Case{"Windows10", true}}) {
        SCOPED_TRACE(c.profile);
        // Set before the Documents folder is asked for, so that the paths below belong to this
        // profile.
        useProfile(c.profile);
        const QString docs = ov::KORB2000::GetMyDocumentsDir();
        const QString base = docs + q("\\Orvane");
        fs::remove_all(nativeOf(base));
        // A path that no step here produces, so it shows whether the start changed it: with the XP
        // profile it must still stand afterwards.
        ov::editorPaths().sLanguageFilesDir = q("C:\\Editor\\Language");
        EXPECT_FALSE(ov::CheckFoldersAtMyDoc::MyDocFoldersExist());

        int offers = 0;
        ov::editorSettings().bMyDocFolderAutoCreateDone = false;
        // The callback stands in for the dialog: it counts the offer and makes the folders at
        // once, so that they are there when the rest of the start goes on.
        ov::MainForm::StartupDocumentFolders([&] {
            ++offers;
            ov::DlgCreateFoldersAtMyDoc::CreateOVDocFolders();
        });
        EXPECT_EQ(offers, 1);
        EXPECT_TRUE(fs::is_directory(nativeOf(base + q("\\My Projects"))));
        EXPECT_EQ(fs::is_directory(nativeOf(base + q("\\Language Files"))), c.languageFolder);
        EXPECT_EQ(ov::editorPaths().sDefaultProjectDir, base + q("\\My Projects"));
        EXPECT_EQ(ov::editorPaths().sLanguageFilesDir,
                  c.languageFolder ? base + q("\\Language Files") : q("C:\\Editor\\Language"));
        EXPECT_TRUE(ov::CheckFoldersAtMyDoc::MyDocFoldersExist());

        // The folders there: no offer, nothing on disk changes.
        orvane::test::writeFile(nativeOf(base + q("\\My Projects\\Mine.ovp")), "mine");
        // This callback only counts. With the folders there it must not run, so offers stays at 1.
        ov::MainForm::StartupDocumentFolders([&] { ++offers; });
        EXPECT_EQ(offers, 1);
        EXPECT_EQ(orvane::test::readFile(nativeOf(base + q("\\My Projects\\Mine.ovp"))), "mine");

        // On Windows 10 the language folder is part of the set.
        if (c.languageFolder) {
            // My Projects remains, but one missing folder is enough for the set to count as
            // absent.
            fs::remove_all(nativeOf(base + q("\\Language Files")));
            EXPECT_FALSE(ov::CheckFoldersAtMyDoc::MyDocFoldersExist());
        }
    }
}

TEST_F(ProjectCommandsTest, DocumentsFolderThatCanNotBeMade)
{
    const QString docs = ov::KORB2000::GetMyDocumentsDir();
    // A file where the base folder would go.
    orvane::test::writeFile(nativeOf(docs + q("\\Orvane")), "in the way");
    ov::editorSettings().bMyDocFolderAutoCreateDone = false;
    // Two stages are checked. Inside the callback the failed creation has left Projects below the
    // editor as the default project folder; when the whole call has returned, it is the Documents
    // folder itself.
    ov::MainForm::StartupDocumentFolders([] {
        ov::editorSettings().bMyDocFolderAutoCreateDone = true;
        ov::DlgCreateFoldersAtMyDoc::CreateOVDocFolders();
        EXPECT_EQ(ov::editorPaths().sDefaultProjectDir, windowsPathOf(P::editorDir()) + q("\\Projects"));
    });
    EXPECT_EQ(ov::editorPaths().sDefaultProjectDir, docs);
    EXPECT_TRUE(ov::editorSettings().bMyDocFolderAutoCreateDone);
}

TEST_F(ProjectCommandsTest, StandardLanguageFilesAreCopiedEveryStart)
{
    const QString source = folder("Language");
    orvane::test::writeFile(nativeOf(source + q("\\ENGLISH.LNG")), "english");
    orvane::test::writeFile(nativeOf(source + q("\\GERMAN.LNG")), "german");
    const QString base = ov::KORB2000::GetMyDocumentsDir() + q("\\Orvane");
    const QString target = base + q("\\Language Files");

    // Without Documents\Orvane nothing happens.
    ov::editorPaths().sLanguageFilesDir = source;
    ov::MainForm::StartupLanguageFiles(source);
    EXPECT_EQ(ov::editorPaths().sLanguageFilesDir, source);
    EXPECT_FALSE(fs::exists(nativeOf(target)));

    // Only Documents\Orvane is made here; creating the language folder below it is left to the
    // call.
    fs::create_directories(nativeOf(base));
    ov::MainForm::StartupLanguageFiles(source);
    EXPECT_EQ(ov::editorPaths().sLanguageFilesDir, target);
    // One standard file is changed and one of the user's own is added. The next start must bring
    // back the first and leave the second, so the copy overwrites file by file and does not
    // replace the folder.
    orvane::test::writeFile(nativeOf(target + q("\\ENGLISH.LNG")), "edited");
    orvane::test::writeFile(nativeOf(target + q("\\SWEDISH.LNG")), "own");
    ov::MainForm::StartupLanguageFiles(source);
    EXPECT_EQ(orvane::test::readFile(nativeOf(target + q("\\ENGLISH.LNG"))), "english");
    EXPECT_EQ(orvane::test::readFile(nativeOf(target + q("\\GERMAN.LNG"))), "german");
    EXPECT_EQ(orvane::test::readFile(nativeOf(target + q("\\SWEDISH.LNG"))), "own");

    useProfile("WindowsXP");
    fs::remove_all(nativeOf(target));
    // With the XP profile the language folder is not made again, in line with DocumentsFolders,
    // where that profile has none.
    ov::MainForm::StartupLanguageFiles(source);
    EXPECT_FALSE(fs::exists(nativeOf(target)));
}

} // namespace
