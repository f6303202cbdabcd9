#pragma once
// The drive dialog box's options: disk space and network drives; a preview.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDestDriveDlg;
}

namespace ov::ui {

class DlgDestDriveDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDestDriveDlg)
public:
    explicit DlgDestDriveDlg(QWidget* parent = nullptr);
    ~DlgDestDriveDlg() override;

    bool OKPressed = false;

    void cmdTest_Click();

private:
    std::unique_ptr<Ui::DlgDestDriveDlg> m_ui;
};

} // namespace ov::ui
