#pragma once
// The shell's "open" for the main window's links: a web address, a "mailto:" link or a file
// beside the editor goes to the desktop's handler. Tests install a handler that records.

#include <QString>

#include <functional>

namespace ov::ui {

using ShellOpenHandler = std::function<void(const QString& target)>;
// Returns the handler before; an empty one restores the desktop's handler.
ShellOpenHandler setShellOpenHandler(ShellOpenHandler handler);
// The result is not examined: a target that cannot be opened shows nothing of the editor's own.
void shellOpen(const QString& target);
// The same, for a caller that reports a failure: false when the target could not be handed over
// (a recording handler always takes it).
bool shellOpenReported(const QString& target);

} // namespace ov::ui
