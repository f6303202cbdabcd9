#pragma once
// The new component number of the selected rows: a digit of a component in use, or empty.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgChCompNr;
}

class QLineEdit;
class QPushButton;

namespace ov::ui {

class DlgChCompNr final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgChCompNr)
public:
    explicit DlgChCompNr(QWidget* parent = nullptr);
    ~DlgChCompNr() override;

    QLineEdit* tInputData;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    bool OKPressed = false;

    // The box's check when it loses the focus: emptied unless it names a component in use.
    void tInputData_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<::Ui::DlgChCompNr> m_ui;
};

} // namespace ov::ui
