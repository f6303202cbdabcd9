#pragma once
// What the editor dialogs of the dialog boxes share: a fixed frame with the editor font, the
// OK and Cancel that set OKPressed, and F1 that opens the editor's help file at the dialog's topic.

#include <QDialog>

class QPushButton;

namespace ov::ui::EditorHelp {

// The fixed dialog frame at the form's size, without minimise and maximise, in the editor font;
// F1 opens the help topic when there is one.
void setUpFixedDialog(QDialog& dialog, int helpTopic = 0);
// OK sets OKPressed (and, when asked, the project-changed flag) and closes; Cancel clears it and
// closes.
void connectOkCancel(QDialog& dialog, QPushButton* ok, QPushButton* cancel, bool& OKPressed, bool marksChanged);

} // namespace ov::ui::EditorHelp
