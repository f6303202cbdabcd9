#pragma once
// The file list's commands as the main window dispatches them: each shows its dialogs through
// the seam, changes the model and tells the list view. Wiring one is a single handler call:
// fileListCommands() gives every menu command with its id.

#include "editor/shell/CommandId.h"
#include "editor/ui/project/CommonDialogs.h"

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace ov::ui {

void AddFiles(QWidget* owner, CommonDialogs& dialogs);           // 205
void AddFolderTree(QWidget* owner);                              // 206
void AddEmptyFolder(QWidget* owner);                             // 207
void AddFilesViaDepFile(QWidget* owner, CommonDialogs& dialogs); // 208
void AddAllFilesInFolder(QWidget* owner);                        // 212
void OpenCopyOptionsDialogBox(QWidget* owner);                   // 117
void ChangeDestinationFolder(QWidget* owner);                    // 120
void OpenShowDestDirectoriesDialogBox(QWidget* owner);           // 121
void RefreshFileList(QWidget* owner);                            // 124
void ReplaceDestinationFolders(QWidget* owner);                  // 209
void ReplaceSourceFolders(QWidget* owner);                       // 210
void ReplaceCopyOptions(QWidget* owner);                         // 211
// Popup items of the file list.
void OpenOSVerDialogBox(QWidget* owner);                                 // "&Operating system..."
void RunAsAdministrator(QWidget* owner);                                 // mPopupRunAsAdmin
void ChangeSourcePath(QWidget* owner);                                   // mPopupSrcFile
void AddMoreFilesFromSameFolder(QWidget* owner, CommonDialogs& dialogs); // mPopupMoreFilesFromSameDir

// The menu commands above by id, each taking the owner window and its common dialog.
using FileListCommand = std::function<void(QWidget* owner, CommonDialogs& dialogs)>;
std::vector<std::pair<shell::CommandId, FileListCommand>> fileListCommands();

} // namespace ov::ui
