#pragma once
// The setup window of a new project: full screen, or a percentage of the screen at a place.

#include <QDialog>

#include <memory>

class QTimer;

namespace Ui {
class DlgNewProjectSettings;
}

namespace ov::ui {

class DlgNewProjectSettings : public QDialog {
    Q_OBJECT
public:
    explicit DlgNewProjectSettings(QWidget* parent = nullptr);
    ~DlgNewProjectSettings() override;

    std::unique_ptr<Ui::DlgNewProjectSettings> ui;
    bool OKPressed = false;
    qint16 iCurrentSetupWinUserValue = 50;
    qint16 iScreenPosition = 0;
    QTimer* TimerX = nullptr;

    // The activation handler: the option's caption and the position list.
    void activate();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void changeRule();
    void positionRule();
    void CmdChange_Click();
    void cmdOK_Click();
};

} // namespace ov::ui
