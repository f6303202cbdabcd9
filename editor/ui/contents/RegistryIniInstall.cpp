#include "editor/ui/contents/RegistryIniInstall.h"

#include "editor/ui/contents/DlgRegisterFiles.h"
#include "editor/ui/contents/IniFilesPage.h"
#include "editor/ui/contents/RegistryPage.h"
#include "editor/ui/shell/MainForm.h"

namespace ov::ui {

void installRegistryAndIniTabs(MainForm& form)
{
    // Each page is its own widget, which the window keeps; each is made when first shown.
    form.setPageMaker(3, [] { return new RegistryPage; });
    form.setPageMaker(4, [] { return new IniFilesPage; });
    form.commands().setHandler(shell::CommandId::ImportIniFile, [&form] {
        ImportIniFile(form.commonDialogs(), dynamic_cast<IniFilesPage*>(form.page(4)));
    });
    form.commands().setHandler(shell::CommandId::RegisterFiles, [&form] { OpenRegisterFilesDialogBox(&form); });
}

} // namespace ov::ui
