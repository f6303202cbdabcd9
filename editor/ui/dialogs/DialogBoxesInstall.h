#pragma once
// Puts the dialog boxes page into the main window as tab 2's contents, made when first shown;
// the page reads the model after every reset and load through the window's page hooks.

namespace ov::ui {

class MainForm;

void installDialogBoxesTab(MainForm& form);

} // namespace ov::ui
