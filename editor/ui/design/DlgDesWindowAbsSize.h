#pragma once
// The setup window's absolute size in pixels; either box may stay empty.

#include <QDialog>

#include <memory>

class QLineEdit;

namespace Ui {
class DlgDesWindowAbsSize;
}

namespace ov::ui {

class DlgDesWindowAbsSize : public QDialog {
    Q_OBJECT
public:
    explicit DlgDesWindowAbsSize(QWidget* parent = nullptr);
    ~DlgDesWindowAbsSize() override;

    std::unique_ptr<Ui::DlgDesWindowAbsSize> ui;
    // Set by OK, cleared by Cancel; both only hide the dialog.
    bool OKPressed = false;

protected:
    // Escape and the close box are Cancel.
    void reject() override;

private:
    void cmdOK_Click();
    void sizeRule(QLineEdit* box);
};

} // namespace ov::ui
