#pragma once
// The root list and sub-key box that the registry line dialogs share (add, delete, and the
// installation options' remove-at-uninstall): the six roots with the first selected; choosing a
// root proposes "\SOFTWARE\" or takes it back; leaving the sub key box puts a "\" in front.

class QComboBox;
class QLineEdit;

namespace ov::ui::RegistryKeyBoxes {

void attach(QComboBox& hkey, QLineEdit& subKey);

} // namespace ov::ui::RegistryKeyBoxes
