#include "editor/ui/import/NetImportCommands.h"

#include "editor/ui/import/DlgImportCSharpNetProject.h"
#include "editor/ui/import/DlgImportVBNetProject.h"
#include "editor/ui/import/DlgImportVBNetProject2.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/shell/MainForm.h"

namespace ov::ui {

namespace {

constexpr int CommandImportVBNetProject2 = 201;
constexpr int CommandImportVBNetProject = 203;
constexpr int CommandImportCSharpNetProject = 204;

template <class Dialog> void openImport(MainForm& window)
{
    Dialog dialog(&window, &window.commonDialogs());
    DialogSeam::showModal(dialog);
}

} // namespace

void OpenImportVBNetProject2DialogBox(MainForm& window) { openImport<DlgImportVBNetProject2>(window); }
void OpenImportVBNetProjectDialogBox(MainForm& window) { openImport<DlgImportVBNetProject>(window); }
void OpenImportCSharpNetProjectDialogBox(MainForm& window) { openImport<DlgImportCSharpNetProject>(window); }

void installNetImports(MainForm& window)
{
    window.commands().setHandler(CommandImportVBNetProject2, [&window] { OpenImportVBNetProject2DialogBox(window); });
    window.commands().setHandler(CommandImportVBNetProject, [&window] { OpenImportVBNetProjectDialogBox(window); });
    window.commands().setHandler(CommandImportCSharpNetProject,
                                 [&window] { OpenImportCSharpNetProjectDialogBox(window); });
}

} // namespace ov::ui
