#pragma once
// Separate main folders for the current user and for all users: the special dialog box's
// switch, option texts, folders, information texts and default choice; a preview.

#include "editor/dialogs/AskDialogs.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDestDirDlgUsers;
}

namespace ov::ui {

class DlgDestDirDlgUsers final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDestDirDlgUsers)
public:
    explicit DlgDestDirDlgUsers(QWidget* parent = nullptr);
    ~DlgDestDirDlgUsers() override;

    bool OKPressed = false;

    void setBoxes(const ::ov::DlgDestDirDlgUsers::Boxes& b);
    ::ov::DlgDestDirDlgUsers::Boxes boxes() const;

    void UpdateEnabled();
    void cmdOK_Click();
    void cmdTest_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::DlgDestDirDlgUsers> m_ui;
};

// "User &Folders..." of the destination folder editor: filled from the project (default option
// texts put in first), written back at its OK.
void EditUserFolders(QWidget* owner);

} // namespace ov::ui
