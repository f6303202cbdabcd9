#pragma once
// The editor of the uninstall dialog box: its texts come from the language file (shown, not
// edited); the author chooses the picture and previews the box.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgUninstall;
}

namespace ov::ui {

class DlgUninstall final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgUninstall)
public:
    explicit DlgUninstall(QWidget* parent = nullptr);
    ~DlgUninstall() override;

    bool OKPressed = false;
    static constexpr int HelpContextID = 220;

    void setBitmap(const QString& path);
    QString bitmap() const;

    void cmdStandardBitmap_Click();
    void cmdSelectBitmap_Click();
    void cmdRemoveBitmap_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdTest_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::DlgUninstall> m_ui;
    bool m_activated = false;
};

} // namespace ov::ui
