#pragma once
// The editor of the licence agreement in an RTF file: the file, the title and the footer.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgLicenseInfoRtf;
}

namespace ov::ui {

class DlgLicenseInfoRtf final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgLicenseInfoRtf)
public:
    explicit DlgLicenseInfoRtf(QWidget* parent = nullptr);
    ~DlgLicenseInfoRtf() override;

    bool OKPressed = false;
    void setFields(const QString& title, const QString& footText, const QString& rtfFilename);
    QString title() const;
    QString footText() const;
    QString rtfFilename() const;

    void CmdSelectRtfFile_Click();
    void CmdOpenRtfFile_Click();
    void CmdDel_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdTest_Click();

private:
    std::unique_ptr<Ui::DlgLicenseInfoRtf> m_ui;
};

} // namespace ov::ui
