#include "editor/ui/project/DialogSeam.h"

#include <utility>

namespace ov::ui::DialogSeam {

namespace {
FolderHandler g_folder;
InputHandler g_input;
ModalHandler g_modal;
} // namespace

FolderHandler setFolderHandler(FolderHandler handler) { return std::exchange(g_folder, std::move(handler)); }

InputHandler setInputHandler(InputHandler handler) { return std::exchange(g_input, std::move(handler)); }

const FolderHandler& folderHandler() { return g_folder; }

const InputHandler& inputHandler() { return g_input; }

ModalHandler setModalHandler(ModalHandler handler) { return std::exchange(g_modal, std::move(handler)); }

int showModal(QDialog& dialog)
{
    if (!g_modal) return dialog.exec();
    // A copy: the handler may install another one while it works, or open a nested dialog.
    const ModalHandler handler = g_modal;
    // Modal as exec() makes it, so the application sees it as the active modal window.
    const bool wasModal = dialog.testAttribute(Qt::WA_ShowModal);
    dialog.setAttribute(Qt::WA_ShowModal, true);
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    handler(dialog);
    if (dialog.isVisible()) {
        dialog.hide();
        dialog.setResult(QDialog::Rejected);
    }
    dialog.setAttribute(Qt::WA_ShowModal, wasModal);
    return dialog.result();
}

} // namespace ov::ui::DialogSeam
