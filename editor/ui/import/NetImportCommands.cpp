/*
 * Connects three menu commands to the .NET import dialogs. installNetImports registers one handler
 * per command id; each calls its named opener, and the openers share a template that builds the
 * dialog and runs it modally.
 */
#include "editor/ui/import/NetImportCommands.h"

#include "editor/ui/import/DlgImportCSharpNetProject.h"
#include "editor/ui/import/DlgImportVBNetProject.h"
#include "editor/ui/import/DlgImportVBNetProject2.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/shell/MainForm.h"

namespace ov::ui {

namespace {

// Dialog must be constructible from a parent and a CommonDialogs pointer. It is a local, so each
// command starts with a newly loaded dialog and no earlier choices.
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
    // The 2005 command belongs to the class with the suffix 2, the 2002 command to the one
    // without.
    window.commands().setHandler(shell::CommandId::ImportVBNet2005Project,
                                 [&window] { OpenImportVBNetProject2DialogBox(window); });
    window.commands().setHandler(shell::CommandId::ImportVBNet2002Project,
                                 [&window] { OpenImportVBNetProjectDialogBox(window); });
    window.commands().setHandler(shell::CommandId::ImportCSharpProject,
                                 [&window] { OpenImportCSharpNetProjectDialogBox(window); });
}

} // namespace ov::ui
