#pragma once
// The choice of what replaces the uninstall dialog box's picture: the installation's standard
// picture or the uninstall program's classic one.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgUninstall_RemovePicture;
}

namespace ov::ui {

class DlgUninstall_RemovePicture final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgUninstall_RemovePicture)
public:
    explicit DlgUninstall_RemovePicture(QWidget* parent = nullptr);
    ~DlgUninstall_RemovePicture() override;

    bool OKPressed = false;
    // Presets and reads the choice: true for the classic picture.
    void setClassicSelected(bool classic);
    bool classicSelected() const;

private:
    std::unique_ptr<Ui::DlgUninstall_RemovePicture> m_ui;
};

} // namespace ov::ui
