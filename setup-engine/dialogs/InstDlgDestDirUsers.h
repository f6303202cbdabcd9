#pragma once
// The preview of the per-user main folders dialog box: two options with their folders and
// information texts; fixed folders are restored as typed into, and lock after a few tries.

#include "setup-engine/dialogs/InstDlgBase.h"

#include "setup-engine/dialogs/PreviewData.h"

#include <memory>

class QLineEdit;

namespace Ui {
class InstDlgDestDirUsers;
}

namespace ov::ui {

class InstDlgDestDirUsers final : public InstDlgBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstDlgDestDirUsers)
public:
    explicit InstDlgDestDirUsers(DialogBoxes::DialogLook look, QWidget* parent = nullptr);
    ~InstDlgDestDirUsers() override;

    QString sDirPath1;
    QString sDirPath2;
    bool bLockedTextControls = false;

    // The text, the two options, folders and information texts, and the default option.
    void fill(const QString& text, const ::ov::DlgDestDirDlgUsers::Boxes& b);
    // The folder boxes' background and, in the standard colour, whether they are read-only.
    void setFolderBoxes(bool white, bool changeable);
    bool setPicture(const QString& path) { return loadPicture(path); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void folderChanged(QLineEdit& box, int& counter, const QString& stored);
    std::unique_ptr<Ui::InstDlgDestDirUsers> m_ui;
    int m_changes1 = 0;
    int m_changes2 = 0;
    bool m_restoring = false;
};

} // namespace ov::ui
