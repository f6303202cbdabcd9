#include "editor/ui/project/DialogSeam.h"

#include <utility>

namespace ov::ui::DialogSeam {

namespace {
FolderHandler g_folder;
InputHandler g_input;
} // namespace

FolderHandler setFolderHandler(FolderHandler handler) { return std::exchange(g_folder, std::move(handler)); }

InputHandler setInputHandler(InputHandler handler) { return std::exchange(g_input, std::move(handler)); }

const FolderHandler& folderHandler() { return g_folder; }

const InputHandler& inputHandler() { return g_input; }

} // namespace ov::ui::DialogSeam
