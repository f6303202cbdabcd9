#pragma once
// Whether one user option is selected when the setup's dialog box opens.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgUserOptions_Options;
}

namespace ov::ui {

class DlgUserOptions_Options : public QDialog {
    Q_OBJECT
public:
    explicit DlgUserOptions_Options(QWidget* parent = nullptr);
    ~DlgUserOptions_Options() override;

    bool OKPressed = false;
    static constexpr int HelpContextID = 216;
    void setDefault(bool selected);
    bool isDefault() const;

private:
    std::unique_ptr<Ui::DlgUserOptions_Options> ui;
};

} // namespace ov::ui
