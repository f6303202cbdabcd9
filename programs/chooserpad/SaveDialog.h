#pragma once
// The save dialog of the common dialog control, behind a seam: the Qt file dialog in the
// program, or a handler that answers in its place (tests set the answer; nothing waits).

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace chooserpad {

struct SaveRequest {
    QString title;       // "Create"
    QString startFolder; // Windows path
    QString fileName;    // proposed name
    QString defaultExt;  // without the dot
    QString filter;      // "Description|*.ext" as the control takes it
};

// The chosen file as a Windows path; nothing for Cancel.
using SaveHandler = std::function<std::optional<QString>(QWidget* owner, const SaveRequest& request)>;

// Installs a handler (an empty one brings the Qt dialog back); the handler before comes back.
SaveHandler setSaveHandler(SaveHandler handler);
std::optional<QString> askSaveFile(QWidget* owner, const SaveRequest& request);

} // namespace chooserpad
