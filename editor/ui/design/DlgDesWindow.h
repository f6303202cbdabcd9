#pragma once
// The setup window: full screen, half the screen, a given size or none, its place and its title
// bar text. The size is edited in two sub-dialogs.

#include "editor/design/DesignDialogRules.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DlgDesWindow;
}

namespace ov::ui {

class DlgDesWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDesWindow)
public:
    explicit DlgDesWindow(QWidget* parent = nullptr);
    ~DlgDesWindow() override;

    bool OKPressed = false;
    qint16 iCurrentPercentSizeValue = 50;
    QString sCurrentAbsWidth;
    QString sCurrentAbsHeight;

    // The stored choice into the controls (the type as a click selects it), and back after OK.
    void load(const SetupWindowChoice& stored);
    void store(SetupWindowChoice& choice) const;

    // The option buttons as the core's values.
    SetupWindowType selectedType() const;
    SetupWindowSizeMode selectedSizeMode() const;
    // Selects a type option the way a click does (its handler runs).
    void selectType(SetupWindowType type);
    // The activation handler: size captions, frame rule, the stored position.
    void activate();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void updateRules();
    void refreshCaptions();
    void CmdSetSizePercent_Click();
    void CmdSetSizeAbsolute_Click();
    void cmdOK_Click();
    std::unique_ptr<Ui::DlgDesWindow> m_ui;
};

} // namespace ov::ui
