#pragma once
// The drive dialog box's options: disk space and network drives; a preview.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDestDriveDlg;
}

namespace ov::ui {

class DlgDestDriveDlg : public QDialog {
    Q_OBJECT
public:
    explicit DlgDestDriveDlg(QWidget* parent = nullptr);
    ~DlgDestDriveDlg() override;

    bool OKPressed = false;

    void cmdTest_Click();

private:
    std::unique_ptr<Ui::DlgDestDriveDlg> ui;
};

} // namespace ov::ui
