#include "editor/ui/dialogs/DialogBoxesInstall.h"

#include "editor/ui/dialogs/DialogBoxesPage.h"
#include "editor/ui/shell/MainForm.h"

namespace ov::ui {

DialogBoxesPage& installDialogBoxesTab(MainForm& form)
{
    // The tab takes the page's widget, which is the page itself, so the window keeps it alive.
    auto* page = new DialogBoxesPage(&form);
    form.setPage(2, page);
    return *page;
}

} // namespace ov::ui
