#pragma once
// Implemented in ProjectNameFields.cpp. The rules of the main window's project name and main
// destination folder while the author edits them: the short forms, the check of the main folder
// and the offer to rename the program group.

#include <QList>
#include <QString>

#include <optional>

namespace ov::MainForm {

// "%PR" -> "%PROGRAMFILES\", "%MY" -> "%MYDOCUMENTS\" (exactly these three capitals); nothing
// for any other text: the box's typing abbreviations.
std::optional<QString> MainFolderShortForm(const QString& sText);

struct FieldMessage {
    QString text;
    QString title;
};

// The main folder after the check and the warnings it draws (each with the exclamation icon).
struct MainFolderCheck {
    QString text;
    QList<FieldMessage> messages;
};
MainFolderCheck CheckMainFolder(const QString& sText);

// Change handler of tDestinationDirectory: marks the project changed.
void tDestinationDirectory_Change();
// LostFocus handler: runs the check on mainForm().tDestinationDirectory, shows its messages and
// stores the checked text; returns it.
QString tDestinationDirectory_LostFocus();

// KeyDown handler of tProjectName.
void tProjectName_KeyDown(bool bStartupDone);
// LostFocus handler: only when start-up is done and the focus stayed in the main window. True
// when the focus must go back to the project name (it holds a backslash).
bool tProjectName_LostFocus(bool bStartupDone, bool focusInMainForm);

} // namespace ov::MainForm
