/*
 * Runs the project commands without a user by putting recording and answering functions into the
 * editor's hooks. A test fills windows with an action for each dialog name and picks with file
 * names, calls a command, and then reads what was noted in shown, recorded, tabs and the picker
 * lists. SetUp resets the shared settings and project and keeps the hooks it replaces; TearDown
 * puts those hooks back. The answers in picks are used up in order, so they must match the order
 * in which the command opens its pickers.
 */
#pragma once
// The project windows' tests: an offscreen application, messages and pickers answered through the
// seams, the modal windows handed to the test by their object names, a fresh project.

#include "editor/project/EditorSettings.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/MyDocFolders.h"
#include "editor/project/ProjectCommands.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/ProjectCommandWindows.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QAbstractButton>
#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace projectui {

inline QString q(const char* s) { return QString::fromUtf8(s); }

// A missing button fails the test but returns just from this helper; the caller goes on.
inline void click(QWidget& window, const char* name)
{
    auto* button = window.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

class ProjectUiTest : public ::testing::Test {
protected:
    // The application exists before the first widget member.
    const bool m_application = (uitest::app(), true);

    void SetUp() override
    {
        uitest::app();
        ov::editorSettings() = ov::EditorSettings{};
        // Follows the reset of the settings, because the ini path is stored in them and would be
        // wiped by it.
        ov::MainForm::setEditorIniFilePaths();
        ov::MainForm::ResetProjectToDefaults();
        ov::editorPaths().sDefaultProjectDir = folder("Projects");
        m_modal = ov::ui::DialogSeam::setModalHandler([this](QDialog& dialog) {
            const std::string name = dialog.objectName().toStdString();
            shown.push_back(name);
            const auto it = windows.find(name);
            // A dialog without an entry is noted and left untouched, so it comes back as rejected.
            if (it != windows.end() && it->second) it->second(dialog);
        });
        m_pickers = ov::ui::CommonDialogSeam::setHandler(
            [this](ov::ui::CommonDialogSeam::Kind kind, ov::ui::CommonDialogs& dialog) {
                pickerTitles.push_back(dialog.DialogTitle.toStdString());
                pickerKinds.push_back(kind);
                pickerStartFolders.push_back(dialog.InitDir);
                // An empty list and an empty name both mean Cancel, but just the name is used up.
                // Further pickers after the last answer are cancelled too.
                if (picks.empty() || picks.front().isEmpty()) {
                    if (!picks.empty()) picks.pop_front();
                    return false;
                }
                dialog.FileName = picks.front();
                picks.pop_front();
                return true;
            });
        m_recent = ov::RecentLists::setHooks({[this] { recorded.push_back(ov::stateData().sProjectFilePath); },
                                              [](int index) {
                                                  auto& files = ov::editorSettings().aRecentFiles;
                                                  // Takes out a place counted from 1 and moves the
                                                  // later ones up: for index 2 the loop starts at 1,
                                                  // files[1] gets files[2] and so on, and the last
                                                  // place is cleared.
                                                  for (std::size_t i = static_cast<std::size_t>(index) - 1;
                                                       i + 1 < files.size(); ++i)
                                                      files[i] = files[i + 1];
                                                  files.back().clear();
                                              },
                                              {}});
        // Counts announcements of the whole model; the comparison adds 1 for ModelPart::All and 0
        // for a single part.
        m_reads = QObject::connect(&ov::ModelChanges::instance(), &ov::ModelChanges::changed,
                                   [this](ov::ModelPart part) { modelReads += part == ov::ModelPart::All; });
        m_hooks = ov::MainForm::setProjectWindowHooks(
            {{}, [this](int tab) { tabs.push_back(tab); }, [this] { ++opened; }, [this] { ++helps; }});
    }
    void TearDown() override
    {
        // The installed functions hold this fixture's address, so they must be gone before it is
        // destroyed.
        ov::ui::DialogSeam::setModalHandler(m_modal);
        ov::ui::CommonDialogSeam::setHandler(m_pickers);
        ov::RecentLists::setHooks(m_recent);
        ov::MainForm::setProjectWindowHooks(m_hooks);
        // The connection was made without a receiver object, so Qt does not end it when the
        // fixture goes.
        QObject::disconnect(m_reads);
        ov::editorSettings() = ov::EditorSettings{};
    }

    static QString folder(const char* name)
    {
        std::filesystem::create_directories(orvane::test::testDir() / name);
        return ov::text::windowsPathOf(orvane::test::testDir() / name);
    }
    // A saved project file with this project name.
    static QString projectFile(const char* relative, const char* projectName, qint16 media = 2)
    {
        const std::filesystem::path path = orvane::test::testDir() / relative;
        std::filesystem::create_directories(path.parent_path());
        ov::MainForm::ResetProjectToDefaults();
        ov::mainForm().tProjectName = q(projectName);
        ov::stateData().iTargetMedia = media;
        ov::stateData().sProjectFilePath = ov::text::windowsPathOf(path);
        // Writes to the sProjectFilePath set just above, so the path has to be in place by now.
        EXPECT_TRUE(ov::LoadSaveProjects::WriteProjectFile());
        ov::MainForm::ResetProjectToDefaults();
        return ov::text::windowsPathOf(path);
    }

    uitest::ScriptedMessages box;
    std::map<std::string, std::function<void(QDialog&)>> windows; // by the dialog's object name
    std::vector<std::string> shown;
    std::deque<QString> picks; // the file pickers' answers, "" = Cancel
    std::vector<std::string> pickerTitles;
    std::vector<ov::ui::CommonDialogSeam::Kind> pickerKinds;
    std::vector<QString> pickerStartFolders;
    std::vector<QString> recorded;
    std::vector<int> tabs;
    int modelReads = 0, opened = 0, helps = 0;
    QWidget owner;

private:
    ov::ui::DialogSeam::ModalHandler m_modal;
    ov::ui::CommonDialogSeam::Handler m_pickers;
    ov::RecentLists::Hooks m_recent;
    ov::MainForm::ProjectWindowHooks m_hooks;
    QMetaObject::Connection m_reads;
};

} // namespace projectui
