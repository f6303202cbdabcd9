#pragma once
// What the file list's popup menu and dialogs take from areas above this one, set when the
// editor starts: the document and the program to show or run after installation and the
// database-components settings. Tests answer them here.

#include "editor/contents/FileListPopup.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace ov::ui::FileListHooks {

// "Show this document after installation" for the current row; nothing when none is set.
using Action = std::function<void(QWidget* owner)>;
Action setShowDocument(Action action); // returns the one before
void showDocument(QWidget* owner);

// "Run this program after installation": shows the program dialog filled with `start`; its
// values after OK, nothing after Cancel or when no form is set.
using RunAfterForm =
    std::function<std::optional<FileListPopup::RunAfter>(QWidget* owner, const FileListPopup::RunAfter& start)>;
RunAfterForm setRunAfterForm(RunAfterForm form);
std::optional<FileListPopup::RunAfter> editRunAfter(QWidget* owner, const FileListPopup::RunAfter& start);

// The database-components settings of MDAC_TYP.ZIP (bMDAHiddenInstall, bMDAAskUser) in their
// dialog; nothing when none is set.
Action setMdaDetails(Action action);
void editMdaDetails(QWidget* owner);

} // namespace ov::ui::FileListHooks
