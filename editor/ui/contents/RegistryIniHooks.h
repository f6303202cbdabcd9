#pragma once
// What the registry and INI windows take from areas above them, set when the editor starts:
// the variable picker (DlgVariables, double-click choosing), the "At uninstall..." command
// (DlgUninstallRegKey adding its "UNINSTALL=" line to the model), and the help call. Tests
// answer them here; nothing waits for a window.

#include <QString>
#include <QWidget>

#include <functional>

namespace ov::ui::RegistryIniHooks {

// Shows the variable picker over the owner; the chosen variable's name, "" when closed without
// a choice.
using VariablePicker = std::function<QString(QWidget* owner)>;
VariablePicker setVariablePicker(VariablePicker picker); // returns the one before
// "" when no picker is installed.
QString pickVariable(QWidget* owner);

// Runs "At uninstall...": the dialog, and on its OK the line at the end of
// mainForm().editRegistryList.
using UninstallKeyCommand = std::function<void(QWidget* owner)>;
UninstallKeyCommand setUninstallKeyCommand(UninstallKeyCommand command);
void addUninstallKey(QWidget* owner);

// Opens a topic of the editor's help file OV.CHM; by default the editor's help call.
using HelpOpener = std::function<void(QWidget* owner, int topic)>;
HelpOpener setHelpOpener(HelpOpener opener);
void openHelp(QWidget* owner, int topic);

} // namespace ov::ui::RegistryIniHooks
