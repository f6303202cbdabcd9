/*
 * Each test starts from reset global state and drives real windows, whose questions end up in
 * members of the fixture instead of on the screen. SetUp resets the settings and the project, then
 * installs the handlers and keeps the ones they replace; TearDown puts those back. A test sets its
 * answers before it triggers a window, because the handlers read them at the moment of the call.
 * The row helpers return the main form's own list, so test and windows work on the same data.
 */
#pragma once
// The window tests' fixture: a fresh project, the seams answered by the test (messages,
// modal windows, pickers, folder and input boxes) and files named by their Windows paths.

#include "editor/project/EditorSettings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/Text.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/DialogSeam.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"
#include "testsupport/WindowsFiles.h"

#include <QAbstractButton>
#include <QDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

// Stands in the global namespace, where QString lives, because GoogleTest finds it by
// argument-dependent lookup. Failed comparisons then show readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace contentsui {

namespace fs = std::filesystem;
namespace seam = ov::ui::DialogSeam;
using Kind = ov::ui::CommonDialogSeam::Kind;

// Finds the button by object name. A missing one fails the test, but the ASSERT leaves just this
// function, so the caller carries on.
inline void click(QWidget& window, const char* name)
{
    auto* button = window.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

class ContentsUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::app();
        // The settings go first, since the project reset consults them, for example for the signed
        // column.
        ov::resetEditorSettings();
        ov::MainForm::ResetProjectToDefaults();
        ov::mainForm().ListViewFiles.sortOrder = 0;
        ov::mainForm().selectedTab = 0;
        // The name is recorded before onModal runs, so shown also lists windows that no test code
        // answers. Without onModal the window returns unanswered.
        m_modal = seam::setModalHandler([this](QDialog& d) {
            shown.push_back(d.objectName().toStdString());
            if (onModal) onModal(d);
        });
        // With no onPicker set, a picker reports false, as if cancelled.
        m_pickers = ov::ui::CommonDialogSeam::setHandler(
            [this](Kind kind, ov::ui::CommonDialogs& d) { return onPicker ? onPicker(kind, d) : false; });
        m_folders = seam::setFolderHandler([this](QWidget*, const QString&, const QString&) { return folderAnswer; });
        m_inputs = seam::setInputHandler(
            [this](QWidget*, const QString&, const QString&, const QString&) { return inputAnswer; });
    }
    // The handlers capture this, so they must be gone before the fixture is destroyed.
    void TearDown() override
    {
        seam::setModalHandler(m_modal);
        ov::ui::CommonDialogSeam::setHandler(m_pickers);
        seam::setFolderHandler(m_folders);
        seam::setInputHandler(m_inputs);
    }

    static QString file(const std::string& relative, const std::string& bytes = "x")
    {
        return orvane::test::windowsFile(relative, bytes);
    }
    static QString folder(const std::string& relative) { return orvane::test::windowsFolder(relative); }
    static fs::path native(const QString& windowsPath) { return orvane::test::nativeOf(windowsPath); }
    // Returned by reference, so a test can assign a whole new list.
    static QList<ov::FileListRow>& rows() { return ov::mainForm().ListViewFiles.rows; }
    static ov::FileListView& list() { return ov::mainForm().ListViewFiles; }
    static QStringList names()
    {
        QStringList out;
        for (const auto& r : rows())
            out << r.text;
        return out;
    }

    std::function<void(QDialog&)> onModal;
    std::function<bool(Kind, ov::ui::CommonDialogs&)> onPicker;
    QString folderAnswer;
    std::optional<QString> inputAnswer;
    std::vector<std::string> shown; // object names of the modal windows, in order
    uitest::ScriptedMessages messages;

private:
    seam::ModalHandler m_modal;
    ov::ui::CommonDialogSeam::Handler m_pickers;
    seam::FolderHandler m_folders;
    seam::InputHandler m_inputs;
};

} // namespace contentsui
