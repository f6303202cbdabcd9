#pragma once
// The comment of the current file-list row.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgComments;
}

class QLineEdit;
class QPushButton;

namespace ov::ui {

class DlgComments final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgComments)
public:
    explicit DlgComments(QWidget* parent = nullptr);
    ~DlgComments() override;

    QLineEdit* tComment;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    bool OKPressed = false;

    // OK refuses a comment the project file cannot store back, and the dialog stays open.
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<::Ui::DlgComments> m_ui;
};

} // namespace ov::ui
