#pragma once
// Puts the Design page into the main window as tab 1's contents and registers the design
// commands (125, 132-134, 159, the canvas's double clicks) and the new-project wizard's
// setup-window settings.

namespace ov::ui {

class MainForm;
class DesignView;

DesignView& installDesignTab(MainForm& form);

} // namespace ov::ui
