#pragma once
// Every area's pages and commands put into the main window; each command id gets one handler.

namespace ov::ui {
class MainForm;
}

namespace ov::app {

void installEditorAreas(ov::ui::MainForm& window);

} // namespace ov::app
