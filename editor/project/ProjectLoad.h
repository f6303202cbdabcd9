#pragma once
// Opening the project file named by sProjectFilePath, for the editor's open commands and the
// batch build alike.

#include <functional>

namespace ov::MainForm {

// Runs after every project file that was read (the builder's offer of a newer signing tool);
// returns the one before.
std::function<void()> setAfterProjectLoaded(std::function<void()> hook);

// Nothing when sProjectFilePath is empty. Otherwise: status text "Opening project...", the file
// list emptied, the project file read, the project marked unchanged. False when the reader
// refused the file (it has said why); what it read before stopping stays.
bool LoadCurrentProject();

} // namespace ov::MainForm
