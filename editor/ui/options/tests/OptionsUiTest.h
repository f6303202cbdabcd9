#pragma once
// Shared by the options window tests: a fresh project, recorded messages, answers for the
// modal windows by object name.

#include "editor/project/MainFormCore.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/project/DialogSeam.h"

#include "testsupport/ScriptedMessages.h"
#include "testsupport/UiTestApp.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace optionstest {

inline QString q(const char* utf8) { return QString::fromUtf8(utf8); }

template <typename T> T* find(QWidget& w, const char* name)
{
    T* child = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

inline void click(QWidget& w, const char* name)
{
    if (auto* b = find<QAbstractButton>(w, name)) b->click();
}

// Answers every modal window through the seam: the handler registered for its object name
// acts on it; a window without one is left open (and so counts as cancelled).
class ModalAnswers {
public:
    ModalAnswers()
    {
        m_before = ov::ui::DialogSeam::setModalHandler([this](QDialog& dialog) {
            shown.push_back(dialog.objectName());
            const auto it = handlers.find(dialog.objectName());
            if (it != handlers.end()) it->second(dialog);
        });
    }
    ~ModalAnswers() { ov::ui::DialogSeam::setModalHandler(m_before); }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    void on(const char* form, std::function<void(QDialog&)> handler) { handlers[q(form)] = std::move(handler); }

    std::map<QString, std::function<void(QDialog&)>> handlers;
    std::vector<QString> shown;

private:
    ov::ui::DialogSeam::ModalHandler m_before;
};

// OK without the form's own checks: its OKPressed field set and the dialog hidden.
inline void pressOk(QDialog& dialog)
{
    dialog.setProperty("OKPressed", true);
    dialog.accept();
}

class OptionsUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::app();
        ov::MainForm::ResetProjectToDefaults();
        ov::stateData().bProjectChanged = false;
    }
    uitest::ScriptedMessages messages;
    ModalAnswers modal;
};

} // namespace optionstest
