#pragma once
// A setup run as the end user sees it: the setup screen from start to end, the dialog boxes over
// it one at a time (the windows the editor previews), the gauge while the files are handled and
// the error window of a failed run. The engine drives it through OvScreenRun (ScreenHost.h).

#include "setup-engine/ScreenHost.h"
#include "setup-engine/dialogs/DialogLook.h"
#include "setup-engine/screen/ScreenPainter.h"
#include "setup-engine/screen/SetupScreen.h"

#include <QApplication>
#include <QElapsedTimer>

#include <memory>
#include <optional>

namespace ov::ui {
class InstDlgBase;
}

namespace ovscreen {

class RunView {
public:
    RunView(const OvScreenHost& host, int argc, char** argv);
    ~RunView();
    RunView(const RunView&) = delete;
    RunView& operator=(const RunView&) = delete;

    // Shows a box (OvBox) until it is left: OvStepNext, OvStepBack or OvStepCancel.
    int showBox(int box, const char* notice);
    // The gauge; true once the end user asked to cancel (Escape or the screen's close box).
    bool progress(int percent, const char* line);
    void failed(const char* message);

    // The C table over this view.
    OvScreenRun* table() { return &m_table; }

private:
    std::optional<QString> value(const char* section, const char* key) const;
    QString text(const char* section, const char* key) const;
    // The picture a box shows: its own, or the common one.
    void setPicture(ov::ui::InstDlgBase& box, const char* ownKey);
    std::unique_ptr<ov::ui::InstDlgBase> makeBox(int box);
    void keepAnswers(int box, ov::ui::InstDlgBase& dialog);

    const OvScreenHost& m_host;
    OvAnswers* m_answers;
    // The boxes' style, colour and texts: the package's.
    ov::DialogBoxes::DialogLook m_look;
    std::unique_ptr<QApplication> m_app;
    QElapsedTimer m_clock;
    std::unique_ptr<ScreenPainter> m_painter;
    std::unique_ptr<SetupScreen> m_screen;
    bool m_cancelAsked = false;
    int m_percent = -1;
    OvScreenRun m_table{};
};

// Opens a run over the setup screen (the module's entry, OvRunEntry); null when it cannot.
OvScreenRun* openRunView(const OvScreenHost* host, int argc, char** argv);

} // namespace ovscreen
