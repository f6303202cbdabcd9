#pragma once
// "Microsoft .NET Framework - Check if installed": whether the setup checks for .NET, the
// minimum version and what happens when it is missing. The project importers fill it and read
// it back; "Options..." opens the download-page dialog.

#include "editor/options/NetFramework.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgTestNETFramework;
}

namespace ov::ui {

class DlgTestNETFramework final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgTestNETFramework)
public:
    explicit DlgTestNETFramework(QWidget* parent = nullptr);
    ~DlgTestNETFramework() override;

    bool OKPressed = false;

    ::ov::DlgTestNETFramework::Controls controls() const;
    // The importers' calling order: check box, each set version's row in turn, the actions.
    void setControls(const ::ov::DlgTestNETFramework::Controls& c);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void UpdateNETControls();
    void ApplyNETVersionRule();
    void apply(const ::ov::DlgTestNETFramework::Enabling& e);
    void cbNETVersion_Click();
    void CmdNETOptions_Click();

    std::unique_ptr<Ui::DlgTestNETFramework> m_ui;
    bool m_loading = true;
};

// The importers' use: the project's requirement into the dialog and back on OK.
void EditNetRequirement(QWidget* owner);

} // namespace ov::ui
