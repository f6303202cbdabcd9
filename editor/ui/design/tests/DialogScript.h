#pragma once
// The design dialog tests' script: each modal window is answered by its object name, and
// controls are found, clicked and typed into by object name.

#include "editor/project/MainFormCore.h"
#include "editor/ui/project/DialogSeam.h"
#include "testsupport/UiTestApp.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace designtest {

namespace seam = ov::ui::DialogSeam;

// Answers each modal window by its object name; unknown windows are left (a Cancel).
class Script {
public:
    using Step = std::function<void(QDialog&)>;
    Script()
    {
        uitest::app();
        ov::MainForm::ResetProjectToDefaults();
        m_previous = seam::setModalHandler([this](QDialog& dialog) {
            const std::string name = dialog.objectName().toStdString();
            shown.push_back(name);
            if (auto it = steps.find(name); it != steps.end()) it->second(dialog);
        });
    }
    ~Script() { seam::setModalHandler(m_previous); }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    std::map<std::string, Step> steps;
    std::vector<std::string> shown;

private:
    seam::ModalHandler m_previous;
};

template <typename W> W* child(QDialog& dialog, const char* name)
{
    W* w = dialog.findChild<W*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << "no " << name;
    return w;
}
inline void click(QDialog& dialog, const char* name) { child<QAbstractButton>(dialog, name)->click(); }
inline void type(QDialog& dialog, const char* name, const char* text)
{
    QLineEdit* edit = child<QLineEdit>(dialog, name);
    edit->setText(QString::fromUtf8(text));
    emit edit->editingFinished();
}

} // namespace designtest
