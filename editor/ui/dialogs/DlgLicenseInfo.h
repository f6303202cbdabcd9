#pragma once
// The editor of the licence agreement typed into the project: title, text and footer.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgLicenseInfo;
}

namespace ov::ui {

class DlgLicenseInfo final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgLicenseInfo)
public:
    explicit DlgLicenseInfo(QWidget* parent = nullptr);
    ~DlgLicenseInfo() override;

    bool OKPressed = false;
    // The fields as the model holds them (CR LF).
    void setFields(const QString& title, const QString& licenseText, const QString& footText);
    QString title() const;
    QString licenseText() const;
    QString footText() const;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdTest_Click();

private:
    std::unique_ptr<Ui::DlgLicenseInfo> m_ui;
};

} // namespace ov::ui
