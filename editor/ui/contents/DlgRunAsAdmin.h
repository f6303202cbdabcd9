#pragma once
// Whether the program of the focused row runs as administrator.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgRunAsAdmin;
}

class QCheckBox;
class QPushButton;

namespace ov::ui {

class DlgRunAsAdmin final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgRunAsAdmin)
public:
    explicit DlgRunAsAdmin(QWidget* parent = nullptr);
    ~DlgRunAsAdmin() override;

    QCheckBox* cRunAsAdmin;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    bool OKPressed = false;

private:
    std::unique_ptr<::Ui::DlgRunAsAdmin> m_ui;
};

} // namespace ov::ui
