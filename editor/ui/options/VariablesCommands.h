#pragma once
// The commands of the variables, the version information, the language file and the .NET
// assembly registration (144 Variables, 145 Version information, 139 Language, 166 Register
// .NET assembly).

#include <QWidget>

namespace ov::ui {

class MainForm;

// 144: the variables window for information; double clicks pick nothing.
void OpenVariablesDialogBox(QWidget* owner);

// The four commands.
void installVariablesCommands(MainForm& window);

} // namespace ov::ui
