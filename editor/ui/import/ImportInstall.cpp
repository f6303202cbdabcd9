/*
 * Ties the Visual Basic 6.0 import command to a dialog built on the stack for each call.
 */
#include "editor/ui/import/ImportInstall.h"

#include "editor/ui/import/DlgImportVB6Project.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/shell/MainForm.h"

namespace ov::ui {

void OpenImportVB6ProjectDialogBox(MainForm& window)
{
    DlgImportVB6Project dialog(&window, &window.commonDialogs());
    DialogSeam::showModal(dialog);
}

void installVB6Import(MainForm& window)
{
    // The handler holds window by reference, so it must not run after the window is gone.
    window.commands().setHandler(shell::CommandId::ImportVB6Project,
                                 [&window] { OpenImportVB6ProjectDialogBox(window); });
}

} // namespace ov::ui
