#pragma once
// Wires the Registry and INI files pages into the main window: tab 3 and tab 4, menu command
// 107 (import an INI file) and 122 (register files).

namespace ov::ui {

class MainForm;

void installRegistryAndIniTabs(MainForm& form);

} // namespace ov::ui
