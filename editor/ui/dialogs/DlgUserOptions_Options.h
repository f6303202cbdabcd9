#pragma once
// Whether one user option is selected when the setup's dialog box opens.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgUserOptions_Options;
}

namespace ov::ui {

class DlgUserOptions_Options final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgUserOptions_Options)
public:
    explicit DlgUserOptions_Options(QWidget* parent = nullptr);
    ~DlgUserOptions_Options() override;

    bool OKPressed = false;
    static constexpr int HelpContextID = 216;
    void setDefault(bool selected);
    bool isDefault() const;

private:
    std::unique_ptr<Ui::DlgUserOptions_Options> m_ui;
};

} // namespace ov::ui
