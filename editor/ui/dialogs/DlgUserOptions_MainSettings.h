#pragma once
// Whether the user options are check boxes or radio buttons.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgUserOptions_MainSettings;
}

namespace ov::ui {

class DlgUserOptions_MainSettings final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgUserOptions_MainSettings)
public:
    explicit DlgUserOptions_MainSettings(QWidget* parent = nullptr);
    ~DlgUserOptions_MainSettings() override;

    bool OKPressed = false;
    static constexpr int HelpContextID = 219;
    void setRadioButtons(bool radio);
    bool radioButtons() const;

private:
    std::unique_ptr<Ui::DlgUserOptions_MainSettings> m_ui;
};

} // namespace ov::ui
