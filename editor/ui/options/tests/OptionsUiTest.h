#pragma once
// Shared by the options window tests: a fresh project, recorded messages, answers for the
// modal windows by object name, and small stand-ins for the forms of other areas.

#include "editor/project/ProjectData.h"
#include "editor/ui/options/OtherAreaForms.h"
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
#include <QVBoxLayout>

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

// A form of another area as the commands see it: named controls and public fields as properties.
struct StandInControl {
    const char* name;
    enum Kind { Line, Text, Check, Option } kind;
};
inline std::unique_ptr<QDialog> makeStandIn(const char* form, const std::vector<StandInControl>& controls,
                                            QWidget* owner)
{
    auto dialog = std::make_unique<QDialog>(owner);
    dialog->setObjectName(q(form));
    auto* layout = new QVBoxLayout(dialog.get());
    for (const StandInControl& c : controls) {
        QWidget* w = nullptr;
        switch (c.kind) {
        case StandInControl::Line:
            w = new QLineEdit;
            break;
        case StandInControl::Text:
            w = new QPlainTextEdit;
            break;
        case StandInControl::Check:
            w = new QCheckBox;
            break;
        case StandInControl::Option:
            w = new QRadioButton;
            break;
        }
        w->setObjectName(q(c.name));
        layout->addWidget(w);
    }
    return dialog;
}

// Registers a maker for the form while the test runs.
class StandInForm {
public:
    StandInForm(const char* form, std::initializer_list<StandInControl> controls) : m_form(q(form))
    {
        std::vector<StandInControl> list(controls);
        m_before = ov::ui::OtherAreaForms::setMaker(
            m_form, [form, list](QWidget* owner) { return makeStandIn(form, list, owner); });
    }
    ~StandInForm() { ov::ui::OtherAreaForms::setMaker(m_form, m_before); }
    StandInForm(const StandInForm&) = delete;
    StandInForm& operator=(const StandInForm&) = delete;

private:
    QString m_form;
    ov::ui::OtherAreaForms::Maker m_before;
};

// OK of a stand-in: its OKPressed field set and the dialog hidden.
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
        ov::projectData().bProjectChanged = false;
    }
    uitest::ScriptedMessages messages;
    ModalAnswers modal;
};

} // namespace optionstest
