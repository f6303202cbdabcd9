#pragma once
// The import windows' fixture: a main window that has started, the modal, picker and shortcut
// editor seams recorded and answered, and the file list and messages read as the core's import
// tests read them.

#include "editor/project/MainFormCore.h"
#include "editor/ui/import/ImportDialogs.h"
#include "tests/ImportFixture.h"

#include "controls/glowkey/VIDoziza.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/shell/MainForm.h"
#include "testsupport/UiTestApp.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace importwindows {

using importtest::q;
namespace seam = ov::ui::DialogSeam;
using Kind = ov::ui::CommonDialogSeam::Kind;

template <typename T> T* find(QWidget& w, const char* name)
{
    T* child = w.findChild<T*>(q(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

inline void press(QWidget& w, const char* name)
{
    if (auto* b = w.findChild<VIDoziza*>(q(name))) {
        b->DoClick();
        return;
    }
    if (auto* b = find<QAbstractButton>(w, name)) b->click();
}

inline const std::string Ready = "The import is ready! If you use functions in third-party libraries you must add "
                                 "these DLL files manually to the file list.";

class ImportWindowFixture : public ::testing::Test, public importtest::ImportResults {
protected:
    // A fresh project and settings, the seams, and the main window once its start-up is done.
    void SetUp() override
    {
        uitest::app();
        ov::resetEditorSettings();
        ov::MainForm::ResetProjectToDefaults();
        ov::stateData().bProjectChanged = false;
        m_modal = seam::setModalHandler([this](QDialog& d) {
            shown.push_back(d.objectName().toStdString());
            const auto it = onModal.find(d.objectName().toStdString());
            if (it != onModal.end()) it->second(d);
        });
        m_pickers = ov::ui::CommonDialogSeam::setHandler([this](Kind, ov::ui::CommonDialogs& d) {
            pickers.push_back(d);
            if (pickerAnswers.empty()) return false;
            d.FileName = pickerAnswers.front();
            pickerAnswers.erase(pickerAnswers.begin());
            return true;
        });
        // The shortcut editor after an import: the description typed and OK; without one, Cancel.
        onModal["DlgIcon"] = [this](QDialog& d) {
            iconCaptions.push_back(d.windowTitle().toStdString());
            d.findChild<QLineEdit*>(q("tDescription"))->setText(description);
            const char* close = description.isEmpty() ? "cmdCancel" : "cmdOK";
            d.findChild<QAbstractButton*>(QString::fromLatin1(close))->click();
        };
        window = std::make_unique<ov::ui::MainForm>();
        // The start-up timers reset the project: they run before the test does.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->startupComplete(); }, 5000));
    }
    void TearDown() override
    {
        window.reset();
        seam::setModalHandler(m_modal);
        ov::ui::CommonDialogSeam::setHandler(m_pickers);
    }

    // The destination dialog answers with OK (keeping its preset) or Cancel.
    void answerDestination(bool ok)
    {
        onModal["DlgDestinationDirectory"] = [this, ok](QDialog& d) {
            destinationCaption = d.windowTitle().toStdString();
            destinationFrame = find<QGroupBox>(d, "FrameX")->title().toStdString();
            destinationText = find<QComboBox>(d, "ctDirectory")->currentText().toStdString();
            press(d, ok ? "cmdOK" : "cmdCancel");
        };
    }

    std::unique_ptr<ov::ui::MainForm> window;
    std::map<std::string, std::function<void(QDialog&)>> onModal;
    std::vector<std::string> shown;
    std::vector<ov::ui::CommonDialogs> pickers;
    std::vector<QString> pickerAnswers;
    std::vector<std::string> iconCaptions;
    QString description = q("Hello program");
    std::string destinationCaption, destinationFrame, destinationText;

private:
    seam::ModalHandler m_modal;
    ov::ui::CommonDialogSeam::Handler m_pickers;
};

} // namespace importwindows
