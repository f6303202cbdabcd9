#pragma once
// The destination folder dialog box's options: disk space, folder handling, and the way to the
// update settings and the per-user main folders; a preview.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDestDirDlg;
}

namespace ov::ui {

class DlgDestDirDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDestDirDlg)
public:
    explicit DlgDestDirDlg(QWidget* parent = nullptr);
    ~DlgDestDirDlg() override;

    bool OKPressed = false;

    void cmdUpdates_Click();
    void cmdUsers_Click();
    void cmdTest_Click();

private:
    std::unique_ptr<Ui::DlgDestDirDlg> m_ui;
};

} // namespace ov::ui
