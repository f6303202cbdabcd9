#pragma once
// The edit buttons of the dialog boxes that ask the end user and the main folder suggestions of
// the file list tab. Each fills its editor from the project, shows it through the modal seam and copies back on OK.

#include <QLineEdit>
#include <QWidget>

namespace ov::ui {

class MainForm;

namespace AskDialogsCommands {

// The edit buttons; true when the editor was closed with OK.
bool EditPassword(QWidget* owner);
bool EditNameCompany(QWidget* owner);
bool EditUserOptions(QWidget* owner);
bool EditDestDir(QWidget* owner);
bool EditDestDrive(QWidget* owner);
// CmdMainFolderSuggestions: a chosen variable replaces the main folder in the model and in
// `box`, which then takes the focus with the caret at its end.
void MainFolderSuggestions(QWidget* owner, QLineEdit* box);

} // namespace AskDialogsCommands

// The buttons of the dialog boxes tab and of the file list tab, found by their names.
void installAskDialogs(MainForm& form);

} // namespace ov::ui
