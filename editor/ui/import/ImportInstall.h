#pragma once
// The File menu's Visual Basic 6.0 import in the main window.

namespace ov::ui {
class MainForm;

// MainForm.OpenImportVB6ProjectDialogBox: loads the dialog, shows it with the main window as
// owner and unloads it; the import fills the file list itself.
void OpenImportVB6ProjectDialogBox(MainForm& window);
// Registers it for command 202.
void installVB6Import(MainForm& window);

} // namespace ov::ui
