#pragma once
// The setup window's minimum width: digits or nothing; OK stores it in the project at once.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesWindowMore;
}

namespace ov::ui {

class DlgDesWindowMore : public QDialog {
    Q_OBJECT
public:
    explicit DlgDesWindowMore(QWidget* parent = nullptr);
    ~DlgDesWindowMore() override;

    std::unique_ptr<Ui::DlgDesWindowMore> ui;
    // Set by OK, cleared by Cancel; both only hide the dialog.
    bool OKPressed = false;

protected:
    // Escape and the close box are Cancel.
    void reject() override;

private:
    void cmdOK_Click();
};

} // namespace ov::ui
