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

} // namespace ov::ui
