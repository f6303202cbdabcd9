#pragma once
// The test installation dialog: one button starts a simulated installation, the other closes.

#include <QDialog>

class QLabel;
class QPushButton;

namespace ov::ui {

class DlgTest : public QDialog {
    Q_OBJECT
public:
    explicit DlgTest(QWidget* parent = nullptr);

    QLabel* lblInfo;
    QPushButton* cmdStartTest;
    QPushButton* cmdCancel;

private:
    void cmdStartTest_Click();
    void cmdCancel_Click();
};

// The test command: shows the dialog modally with the owner as parent until either button
// hides it.
void OpenTestDialogBox(QWidget* owner);

} // namespace ov::ui
