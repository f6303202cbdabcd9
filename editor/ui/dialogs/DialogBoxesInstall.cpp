#include "editor/ui/dialogs/DialogBoxesInstall.h"

#include "editor/ui/dialogs/DialogBoxesPage.h"
#include "editor/ui/shell/MainForm.h"

namespace ov::ui {

void installDialogBoxesTab(MainForm& form)
{
    // The tab takes the page's widget, which is the page itself, so the window keeps it alive.
    form.setPageMaker(2, [&form] { return new DialogBoxesPage(&form); });
}

} // namespace ov::ui
