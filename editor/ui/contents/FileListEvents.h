#pragma once
// The file list's mouse and keyboard: the status text of a selection, the keypad's plus (Add
// files) and Delete, a double click (file information), a header click (sort), and the popup
// menu menuPopupFileList with its items shown by the type of the row under the last click.

#include "editor/ui/project/CommonDialogs.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;

namespace ov::ui {

class ListViewFiles;

class FileListEvents : public QObject {
    Q_OBJECT
public:
    // raiseCommand runs a command of the main window by id; dialogs is its common dialog.
    FileListEvents(ListViewFiles& view, std::function<void(int id)> raiseCommand, CommonDialogs& dialogs);

    QMenu* menuPopupFileList() const { return m_menu; }
    // An item of the popup by its name (mPopupIcon ...).
    QAction* item(const char* name) const;

    // The four visibility rules, each over the current row.
    void UpdatePopupRunOrShowItems();
    void UpdatePopupRunAsAdminItem();
    void UpdatePopupNetAssemblyItem();
    void UpdatePopupRegisterFontItem();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void clicked();
    void headerClicked(int column);

    ListViewFiles& m_view;
    // Kept from the start: while the view is being destroyed it is no scroll area any more.
    QObject* m_viewport;
    std::function<void(int)> m_raise;
    CommonDialogs& m_dialogs;
    QMenu* m_menu = nullptr;
};

} // namespace ov::ui
