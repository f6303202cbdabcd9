#pragma once
// The commands of the installation options that the main window dispatches, as free functions
// over the open project: Setup options (138), Run program after installation (140), Show
// document after installation (141), Execute script commands (142),
// Program group / menu (123), and the two uses of this area's dialogs by the contents tabs.

#include "editor/shell/CommandDispatch.h"

#include <QWidget>

#include <functional>

namespace ov::ui {

// 138, and the build dialog's "&Options...": the installation options into the Setup options
// dialog and back on OK; the project-changed flag is kept when the dialog is cancelled.
void EditInstallOptions(QWidget* owner);
void OpenInstallOptionsDialogBox(QWidget* owner);
void OpenRunAppAfterDialogBox(QWidget* owner);  // 140
void OpenShowDocAfterDialogBox(QWidget* owner); // 141
void OpenRunScriptDialogBox(QWidget* owner);    // 142
void OpenProgramGroupDialogBox(QWidget* owner); // 123
// The registry tab's "At uninstall...": a confirmed key becomes an "UNINSTALL=" line at the end
// of the registry text.
void AddUninstallRegistryKey(QWidget* owner);
// The file list's "Show this document after installation": the selected row as the document.
void ShowSelectedDocumentAfterInstallation(QWidget* owner);

// Registers the five commands; `owner` gives the window they open over.
void installOptionsCommands(shell::CommandRegistry& commands, std::function<QWidget*()> owner);

} // namespace ov::ui
