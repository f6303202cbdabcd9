#include "editor/project/StatusBar.h"

#include "editor/project/MainFormState.h"

#include <QCoreApplication>

namespace ov::CreateStatusBar {

namespace {

std::function<void(const QString&)>& listener()
{
    static std::function<void(const QString&)> pane;
    return pane;
}

bool& paintsHeld()
{
    static bool held = false;
    return held;
}

} // namespace

void SetStatusBarText(const QString& text)
{
    mainForm().statusBarText = text;
    if (listener()) listener()(text);
    // Paint the new text now, while the caller goes on with its long work on this thread.
    if (QCoreApplication::instance() && !paintsHeld())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void setStatusTextListener(std::function<void(const QString&)> pane) { listener() = std::move(pane); }

void holdPaints(bool held) { paintsHeld() = held; }

} // namespace ov::CreateStatusBar
