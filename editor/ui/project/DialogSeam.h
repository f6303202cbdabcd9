#pragma once
// The input box and the folder picker go through one seam, as message boxes do: their Qt
// windows in the editor, or a handler that answers in their place (tests set answers in
// advance; nothing then waits for a window).

#include <QDialog>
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

// Every modal window of the editor is shown through showModal: dialog.exec() normally; with a
// handler installed, the handler gets the dialog (already shown, not blocking), acts on it by object
// names (clicks, typing) and returns; showModal then returns dialog.result() (a handler that did not
// close it counts as rejected, and the dialog is hidden).
using ModalHandler = std::function<void(QDialog& dialog)>;
ModalHandler setModalHandler(ModalHandler handler); // returns the one before; empty = real windows
int showModal(QDialog& dialog);

} // namespace ov::ui::DialogSeam
