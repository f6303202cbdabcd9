#pragma once
// The setup window of a new project: full screen, or a percentage of the screen at a place.

#include <QDialog>

#include <memory>

class QTimer;

namespace Ui {
class DlgNewProjectSettings;
}

namespace ov {
struct EditorSettings;
}

namespace ov::ui {

class DlgNewProjectSettings final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgNewProjectSettings)
public:
    explicit DlgNewProjectSettings(QWidget* parent = nullptr);
    ~DlgNewProjectSettings() override;

    bool OKPressed = false;
    qint16 iCurrentSetupWinUserValue = 50;
    qint16 iScreenPosition = 0;
    QTimer* TimerX = nullptr;

    // The new-project choice of setup screen from the editor's settings, and back after OK.
    void load(const EditorSettings& s);
    void store(EditorSettings& s) const;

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
    std::unique_ptr<Ui::DlgNewProjectSettings> m_ui;
};

} // namespace ov::ui
