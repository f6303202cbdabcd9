#include "editor/ui/contents/RegistryIniInstall.h"

#include "editor/ui/contents/DlgRegisterFiles.h"
#include "editor/ui/contents/IniFilesPage.h"
#include "editor/ui/contents/RegistryPage.h"
#include "editor/ui/shell/MainForm.h"

namespace ov::ui {

void installRegistryAndIniTabs(MainForm& form)
{
    // Each page is its own widget, which the window keeps.
    form.setPage(3, new RegistryPage);
    auto* ini = new IniFilesPage;
    form.setPage(4, ini);
    form.commands().setHandler(shell::CommandId::ImportIniFile,
                               [&form, ini] { ImportIniFile(form.commonDialogs(), ini); });
    form.commands().setHandler(shell::CommandId::RegisterFiles, [&form] { OpenRegisterFilesDialogBox(&form); });
}

} // namespace ov::ui
