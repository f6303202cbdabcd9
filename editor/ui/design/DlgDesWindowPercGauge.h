#pragma once
// The setup window's size as a percentage of the screen: a slider and a picture of the window on
// the screen. "More..." sets the minimum width straight in the project.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgDesWindowPercGauge;
}

namespace ov::ui {

class DlgDesWindowPercGauge : public QDialog {
    Q_OBJECT
public:
    explicit DlgDesWindowPercGauge(QWidget* parent = nullptr);
    ~DlgDesWindowPercGauge() override;

    std::unique_ptr<Ui::DlgDesWindowPercGauge> ui;
    bool OKPressed = false;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void drawWindowPicture();
    void CmdMore_Click();
    void cmdOK_Click();

    bool m_activated = false; // no picture is drawn while the dialog is preset
};

} // namespace ov::ui
