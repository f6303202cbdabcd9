#pragma once

#include <QString>

#include <functional>

// The main window's first status-bar pane. The model holds the text; the window listens.
namespace ov::CreateStatusBar {

// Sets mainForm().statusBarText, tells the listener and lets pending window messages through
// (user input excluded) when an application exists.
void SetStatusBarText(const QString& text);
// The window's pane; an empty listener detaches it.
void setStatusTextListener(std::function<void(const QString&)> listener);
// While held, SetStatusBarText only sets the text: the window's start-up paints once, at its
// end, not after every status line of its steps.
void holdPaints(bool held);

} // namespace ov::CreateStatusBar
