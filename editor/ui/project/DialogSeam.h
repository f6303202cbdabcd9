#pragma once
// The input box and the folder picker go through one seam, as message boxes do: their Qt
// windows in the editor, or a handler that answers in their place (tests set answers in
// advance; nothing then waits for a window).

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace ov::ui::DialogSeam {

// Answers a folder request: the chosen folder, "" for Cancel.
using FolderHandler = std::function<QString(QWidget* owner, const QString& prompt, const QString& preset)>;
// Answers an input request: the text entered, nothing for Cancel.
using InputHandler = std::function<std::optional<QString>(QWidget* owner, const QString& caption, const QString& prompt,
                                                          const QString& start)>;

// Install a handler (an empty one brings the windows back); the handler before comes back.
FolderHandler setFolderHandler(FolderHandler handler);
InputHandler setInputHandler(InputHandler handler);
const FolderHandler& folderHandler();
const InputHandler& inputHandler();

} // namespace ov::ui::DialogSeam
