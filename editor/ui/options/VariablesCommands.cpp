#include "editor/ui/options/VariablesCommands.h"

#include "editor/ui/contents/RegistryIniHooks.h"
#include "editor/ui/options/DlgGetNETFramework.h"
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
    dialog.bCanDoubleClick = false;
    DialogSeam::showModal(dialog);
}

void installVariablesPicker()
{
    RegistryIniHooks::setVariablePicker(&PickVariable);
    registerGetNetFrameworkForm();
}

void installVariablesCommands(MainForm& window)
{
    QWidget* owner = &window;
    auto& commands = window.commands();
    commands.setHandler(144, [owner] { OpenVariablesDialogBox(owner); });
    commands.setHandler(145, [owner] { OpenVersionInfoDialogBox(owner); });
    commands.setHandler(139, [owner] { OpenLanguageDialogBox(owner); });
    commands.setHandler(166, [&window] { OpenRegisterNETAssemblyDialogBox(&window, window.ScreenHeightInPixels()); });
    installVariablesPicker();
}

} // namespace ov::ui
