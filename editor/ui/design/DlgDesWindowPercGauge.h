#pragma once
// The setup window's size as a percentage of the screen: a slider and a picture of the window on
// the screen. "More..." sets the minimum width straight in the project.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesWindowPercGauge;
}

namespace ov::ui {

class DlgDesWindowPercGauge final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDesWindowPercGauge)
public:
    explicit DlgDesWindowPercGauge(QWidget* parent = nullptr);
    ~DlgDesWindowPercGauge() override;

    bool OKPressed = false;
    // The slider's percentage, set before the dialog is shown and read after OK.
    void setPercent(int value);
    int percent() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void drawWindowPicture();
    void CmdMore_Click();
    void cmdOK_Click();

    bool m_activated = false; // no picture is drawn while the dialog is preset
    std::unique_ptr<Ui::DlgDesWindowPercGauge> m_ui;
};

} // namespace ov::ui
