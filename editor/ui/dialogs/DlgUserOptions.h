#pragma once
// The user options dialog box's editor: title, text, nine options with their settings, its own
// picture, check boxes or radio buttons, and a preview.

#include "editor/dialogs/AskDialogs.h"

#include <QDialog>

#include <memory>

class QTimer;

namespace Ui {
class DlgUserOptions;
}

namespace ov::ui {

class DlgUserOptions final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgUserOptions)
public:
    explicit DlgUserOptions(QWidget* parent = nullptr);
    ~DlgUserOptions() override;

    bool OKPressed = false;
    static constexpr int HelpContextID = 215;

    void setBoxes(const ::ov::DlgUserOptions::Boxes& b, const QString& bitmap);
    ::ov::DlgUserOptions::Boxes boxes() const;
    QString bitmap() const;

    void UpdateOptionButtons();
    void ShowCheckBoxPreview();
    void ShowRadioButtonPreview();
    void cmdOptionData_Click(int n);
    void cmdSettings_Click();
    void cmdOK_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    template <typename Preview> void showPreview();
    std::unique_ptr<Ui::DlgUserOptions> m_ui;
    QTimer* TimerButtonEnabler = nullptr;
};

} // namespace ov::ui
