#pragma once
// The preview of the drive dialog box: the drive list (network drives as the editor's box said
// when the preview was asked for), the chosen drive's folder and the disk-space parts.

#include "setup-engine/dialogs/InstDlgBase.h"

#include <memory>

namespace Ui {
class InstDlgDestDrive;
}

namespace ov::ui {

class InstDlgDestDrive final : public InstDlgBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstDlgDestDrive)
public:
    // Takes bPreviewNetworkDrives while it loads.
    explicit InstDlgDestDrive(DialogBoxes::DialogLook look, QWidget* parent = nullptr);
    ~InstDlgDestDrive() override;

    bool bShowNetworkDrives = false;

    void showSizeInfo(bool frame, bool button);
    bool setPicture(const QString& path) { return loadPicture(path); }
    void setFolder(const QString& folder);
    QString folder() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::InstDlgDestDrive> m_ui;
};

} // namespace ov::ui
