#pragma once
// The registration dialog box's editor: which details the setup asks for, whether name and
// company come from Windows, its own picture, and a preview.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgNameCompany;
}

namespace ov::ui {

class DlgNameCompany final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgNameCompany)
public:
    explicit DlgNameCompany(QWidget* parent = nullptr);
    ~DlgNameCompany() override;

    bool OKPressed = false;
    static constexpr int HelpContextID = 140;

    void setFields(bool extended, bool regionAndZip, bool fromRegistry, const QString& bitmap);
    bool extendedInfo() const;
    bool askRegionAndZip() const;
    bool fromRegistry() const;
    QString bitmap() const;

    void UpdateRegionAndZipOption();
    void cmdSelectBitmap_Click();
    void cmdStdBitmap_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdTest_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::DlgNameCompany> m_ui;
};

} // namespace ov::ui
