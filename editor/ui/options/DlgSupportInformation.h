#pragma once
// "Support Information": what the setup stores in the uninstall entry of Windows. Its OK sets
// the project's changed flag; the caller copies the values into the project.

#include "editor/options/SupportAndMemory.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgSupportInformation;
}

namespace ov::ui {

class DlgSupportInformation final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgSupportInformation)
public:
    explicit DlgSupportInformation(QWidget* parent = nullptr);
    ~DlgSupportInformation() override;

    bool OKPressed = false;

    ::ov::DlgSupportInformation::Values values() const;
    void setValues(const ::ov::DlgSupportInformation::Values& v);

    void cmdOK_Click();
    void cmdCancel_Click();
    void CmdSelectIcon_Click();

protected:
    void reject() override;

private:
    std::unique_ptr<Ui::DlgSupportInformation> m_ui;
};

} // namespace ov::ui
