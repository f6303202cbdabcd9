#pragma once
// The editor's services on the main window: the help commands and F1, the user's guide, the web
// pages and the example projects, the About box, the editor options, the visual theme at
// start-up and the Twitter message.

namespace ov::ui {

class MainForm;

// Registers the commands 146, 153, 155-158, 162-165, 167 and 302 and applies the visual theme
// and button look when the window is first shown.
void installEditorServices(MainForm& window);

// Command 157: the Open dialog in the editor's Examples folder.
void OpenExampleProject(MainForm& window);

} // namespace ov::ui
