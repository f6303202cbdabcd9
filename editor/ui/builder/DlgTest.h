#pragma once
// The test installation dialog: one button starts a simulated installation, the other closes.

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class DlgTest;
}

namespace ov::ui {

class DlgTest final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgTest)
public:
    explicit DlgTest(QWidget* parent = nullptr);
    ~DlgTest() override;

    QLabel* lblInfo;
    QPushButton* cmdStartTest;
    QPushButton* cmdCancel;

private:
    std::unique_ptr<Ui::DlgTest> m_ui;
    void cmdStartTest_Click();
    void cmdCancel_Click();
};

// The test command: shows the dialog modally with the owner as parent until either button
// hides it.
void OpenTestDialogBox(QWidget* owner);

} // namespace ov::ui
