#pragma once
// The file list's commands on its current row: file information (119, double click), the
// shortcut editor (116), font registration (118), Delete (114, Delete key) and the popup's
// "Run this program after installation". The project importers call OpenIconDialogBox and
// ShowFileInformation for the row they selected.

#include "editor/ui/contents/FileListCommands.h"

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace ov::ui {

void ShowFileInformation(QWidget* owner);        // 119
void EditShortcutOfSelectedFile(QWidget* owner); // 116
// The shortcut editor with sCaption as the caption of the ordinary file's dialog.
void OpenIconDialogBox(QWidget* owner, const QString& sCaption);
void OpenRegisterFontDialogBox(QWidget* owner); // 118
void DeleteSelectedFiles(QWidget* owner);       // 114
void RunThisProgramAfterInstallation(QWidget* owner);

// 114, 116, 118 and 119 by id.
std::vector<std::pair<shell::CommandId, FileListCommand>> currentRowCommands();

} // namespace ov::ui
