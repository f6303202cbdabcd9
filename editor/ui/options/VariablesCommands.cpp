/*
 * Binds four commands of the main window to the functions that open their dialogs. The handlers
 * hold the window's address, so they may run only while the window exists.
 */
#include "editor/ui/options/VariablesCommands.h"

#include "editor/ui/options/DlgLanguage.h"
#include "editor/ui/options/DlgRegisterNETAssembly.h"
#include "editor/ui/options/DlgVariables.h"
#include "editor/ui/options/DlgVersionInfo.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/shell/MainForm.h"

namespace ov::ui {

void OpenVariablesDialogBox(QWidget* owner)
{
    DlgVariables dialog(owner);
    // Set before the modal call, since by the time that returns the user has finished with the
    // window.
    dialog.bCanDoubleClick = false;
    DialogSeam::showModal(dialog);
}

void installVariablesCommands(MainForm& window)
{
    QWidget* owner = &window;
    auto& commands = window.commands();
    commands.setHandler(shell::CommandId::Variables, [owner] { OpenVariablesDialogBox(owner); });
    commands.setHandler(shell::CommandId::VersionInformation, [owner] { OpenVersionInfoDialogBox(owner); });
    commands.setHandler(shell::CommandId::Language, [owner] { OpenLanguageDialogBox(owner); });
    // The height is asked for when the command runs, so a change after installation is taken into
    // account.
    commands.setHandler(shell::CommandId::RegisterNetAssembly,
                        [&window] { OpenRegisterNETAssemblyDialogBox(&window, window.ScreenHeightInPixels()); });
}

} // namespace ov::ui
