#pragma once
// What the dialog window tests share: modal windows answered by a handler per window name,
// file pickers answered in advance, bitmaps written into the test's folder.

#include "../../../dialogs/tests/DialogsCoreTestSupport.h"
#include "editor/project/Text.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/DialogSeam.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace dialogstest {

// Each modal window is handed to the handler registered under its object name (the form's
// name); a window without one is left alone, which counts as closed without OK.
class ModalScript {
public:
    ModalScript()
    {
        m_before = ov::ui::DialogSeam::setModalHandler([this](QDialog& dialog) {
            shown.push_back(dialog.objectName().toStdString());
            auto it = handlers.find(dialog.objectName().toStdString());
            if (it != handlers.end()) it->second(dialog);
        });
    }
    ~ModalScript() { ov::ui::DialogSeam::setModalHandler(m_before); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    std::map<std::string, std::function<void(QDialog&)>> handlers;
    std::vector<std::string> shown;

private:
    ov::ui::DialogSeam::ModalHandler m_before;
};

// The file pickers answer with `path` ("" = Cancel) and note the title they were shown with.
class PickerScript {
public:
    PickerScript()
    {
        m_before =
            ov::ui::CommonDialogSeam::setHandler([this](ov::ui::CommonDialogSeam::Kind, ov::ui::CommonDialogs& d) {
                titles.push_back(d.DialogTitle.toStdString());
                filters.push_back(d.Filter.toStdString());
                if (path.isEmpty()) return false;
                d.FileName = path;
                return true;
            });
    }
    ~PickerScript() { ov::ui::CommonDialogSeam::setHandler(m_before); }
    PickerScript(const PickerScript&) = delete;
    PickerScript& operator=(const PickerScript&) = delete;

    QString path;
    std::vector<std::string> titles, filters;

private:
    ov::ui::CommonDialogSeam::Handler m_before;
};

template <typename W> W& child(QObject& parent, const char* name)
{
    W* w = parent.findChild<W*>(QString::fromUtf8(name));
    if (!w) throw std::runtime_error(std::string("no control ") + name);
    return *w;
}

inline void click(QDialog& dialog, const char* button) { child<QPushButton>(dialog, button).click(); }

} // namespace dialogstest
