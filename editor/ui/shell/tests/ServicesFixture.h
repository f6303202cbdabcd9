/*
 * Builds a test fixture that swaps the program's exit, modal, help and shell-open handlers for
 * recording ones and puts the earlier handlers back afterwards. SetUp installs them and writes a
 * platform ini, but creates no window; a test calls start() for that. Whatever must affect
 * startup, such as another setPlatform call or an onModal entry, therefore has to come before
 * start().
 */
#pragma once
// The main window with the editor's services installed, driven offscreen: every modal window
// goes to the handler the test sets for its class, help and shell opens are recorded.

#include "editor/builder/BatchBuild.h"
#include "editor/project/EditorSettings.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/shell/EditorServices.h"
#include "editor/ui/shell/MainForm.h"
#include "editor/ui/shell/ShellOpen.h"
#include "platform/HtmlHelp.h"
#include "platform/Prefix.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/UiTestApp.h"

#include <QHash>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace servicestest {

inline QString S(const char* utf8) { return QString::fromUtf8(utf8); }

struct HelpCall {
    std::string file;
    unsigned command = 0;
    unsigned topic = 0;
};

class ServicesTest : public testing::Test {
protected:
    void SetUp() override
    {
        uitest::app();
        setPlatform(96, "Windows10");
        ov::BatchBuild::setCommandLine({});
        m_previousExit = ov::ui::MainForm::setExitHandler([](int) {});
        m_previousModal = ov::ui::DialogSeam::setModalHandler([this](QDialog& dialog) {
            const std::string name = dialog.metaObject()->className();
            modals.push_back(name);
            // A matched callback has to finish the dialog itself, because reject() runs only for
            // classes without an entry.
            if (const auto it = onModal.find(name); it != onModal.end())
                it->second(dialog);
            else
                dialog.reject();
        });
        m_previousHelp = orvane::platform::setHtmlHelpHandler(
            [this](std::uintptr_t, std::string_view file, unsigned command, unsigned topic) {
                // The view is copied into a string because it need not outlive the call.
                help.push_back({std::string(file), command, topic});
            });
        m_previousOpen = ov::ui::setShellOpenHandler([this](const QString& target) { opened.push_back(target); });
    }
    void TearDown() override
    {
        // The window goes first, while the handlers capturing this fixture are still installed, so
        // anything its destruction triggers is still intercepted.
        window.reset();
        ov::ui::MainForm::setExitHandler(m_previousExit);
        ov::ui::DialogSeam::setModalHandler(m_previousModal);
        orvane::platform::setHtmlHelpHandler(m_previousHelp);
        ov::ui::setShellOpenHandler(m_previousOpen);
    }

    static void setPlatform(int dpi, const char* profile)
    {
        std::filesystem::create_directories(orvane::platform::platformIniPath().parent_path());
        // Opening the stream truncates the file, so each call replaces all settings; the temporary
        // closes at the end of the statement, leaving the text on disk.
        std::ofstream(orvane::platform::platformIniPath())
            << "[Display]\nWidth = 1920\nHeight = 1080\nDpi = " << dpi << "\nCaptionHeight = 22\n"
            << "[System]\nProfile = " << profile << "\n";
    }

    ov::ui::MainForm& start()
    {
        window = std::make_unique<ov::ui::MainForm>();
        ov::ui::installEditorServices(*window);
        EXPECT_TRUE(QTest::qWaitFor([this] { return window->startupComplete(); }, 5000));
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        // Drops dialogs recorded during startup, so tests see only later ones; help and opened are
        // not cleared.
        modals.clear();
        return *window;
    }

    std::unique_ptr<ov::ui::MainForm> window;
    std::vector<std::string> modals;
    // Keyed by the meta-object class name, which includes any namespace.
    std::map<std::string, std::function<void(QDialog&)>> onModal;
    std::vector<HelpCall> help;
    std::vector<QString> opened;
    uitest::ScriptedMessages messages;

private:
    ov::ui::MainForm::ExitHandler m_previousExit;
    ov::ui::DialogSeam::ModalHandler m_previousModal;
    orvane::platform::HtmlHelpHandler m_previousHelp;
    ov::ui::ShellOpenHandler m_previousOpen;
};

template <typename T> T* child(QWidget& parent, const char* name)
{
    T* w = parent.findChild<T*>(QString::fromLatin1(name));
    // A non-fatal check: the test continues and the caller receives null.
    EXPECT_NE(w, nullptr) << name;
    return w;
}

} // namespace servicestest
