#pragma once
// The minimum Windows version of the selected rows.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgOSVer;
}

class QComboBox;
class QPushButton;

namespace ov::ui {

class DlgOSVer final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgOSVer)
public:
    // The load fills cbOS and selects OSIndex, so set OSIndex first (constructor argument).
    explicit DlgOSVer(int osIndex = 0, QWidget* parent = nullptr);
    ~DlgOSVer() override;

    QComboBox* cbOS;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    bool OKPressed = false;
    int OSIndex = 0;

private:
    std::unique_ptr<::Ui::DlgOSVer> m_ui;
};

} // namespace ov::ui
