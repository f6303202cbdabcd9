#pragma once
// The percent gauge's place: left, centre or right and top, centre or bottom.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesPercentGauge;
}

namespace ov::ui {

class DlgDesPercentGauge : public QDialog {
    Q_OBJECT
public:
    explicit DlgDesPercentGauge(QWidget* parent = nullptr);
    ~DlgDesPercentGauge() override;

    std::unique_ptr<Ui::DlgDesPercentGauge> ui;
    // Set by OK, cleared by Cancel; both only hide the dialog.
    bool OKPressed = false;

protected:
    // Escape and the close box are Cancel.
    void reject() override;

private:
    void cmdOK_Click();
};

} // namespace ov::ui
