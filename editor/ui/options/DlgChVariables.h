#pragma once
// "Change contents for variables": the version, licence and user-variable values the setup
// variables take from the project. Its OK stores them; region and zip have their own dialog,
// whose OK stores at once.

#include "editor/options/SetupVariables.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgChVariables;
}

namespace ov::ui {

class DlgChVariables final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgChVariables)
public:
    explicit DlgChVariables(QWidget* parent = nullptr);
    ~DlgChVariables() override;

    bool OKPressed = false;

    ::ov::DlgChVariables::Values values() const;
    void setValues(const ::ov::DlgChVariables::Values& v);

protected:
    void reject() override;

private:
    void cmdOK_Click();
    void CmdSelFile_Click();
    void CmdRegionAndZip_Click();

    std::unique_ptr<Ui::DlgChVariables> m_ui;
};

} // namespace ov::ui
