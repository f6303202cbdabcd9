#pragma once
// The File menu's .NET imports (commands 201, 203 and 204): each loads its dialog, shows it
// modally with the main window as owner and unloads it; the import fills the file list.

namespace ov::ui {

class MainForm;

void OpenImportVBNetProject2DialogBox(MainForm& window);
void OpenImportVBNetProjectDialogBox(MainForm& window);
void OpenImportCSharpNetProjectDialogBox(MainForm& window);

// Registers the three handlers for their command ids.
void installNetImports(MainForm& window);

} // namespace ov::ui
