#pragma once
// What the import dialogs share: their open dialogs, the destination folder question and hiding
// the dialog while the import runs. The shortcut editor after an import is the file list's
// OpenIconDialogBox.

#include <QString>

#include <optional>

class QDialog;
class QWidget;

namespace ov::ui {

class CommonDialogs;

namespace ImportDialogs {

// An open dialog for an existing file, 256 characters; false after Cancel, else the path is in
// dialogs.FileName.
bool pickFile(CommonDialogs& dialogs, qint32 flags, const QString& initDir, const QString& pattern,
              const QString& filter, const QString& title);

// The destination folder dialog preset to "%DESTDIR" and the user's folder; nothing after Cancel.
std::optional<QString> chooseDestination(QWidget* owner, const QString& caption);

// Hides the dialog and lets the window below repaint before the import runs.
void hideWhileImporting(QDialog& dialog);

} // namespace ImportDialogs

} // namespace ov::ui
