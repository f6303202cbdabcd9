#pragma once
// Every area's pages and commands put into the main window, in the order their commands may
// replace one another's.

namespace ov::ui {
class MainForm;
}

namespace ov::app {

void installEditorAreas(ov::ui::MainForm& window);

} // namespace ov::app
