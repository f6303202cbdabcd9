#pragma once
// "If .NET Framework is missing": where the setup gets a missing .NET Framework from, a
// download page (built-in or the author's own) or an installer on the setup medium. Its OK
// writes the address, the parameters and the page language into the project itself.

#include "editor/options/NetFramework.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgGetNETFramework;
}

namespace ov::ui {

class DlgGetNETFramework final : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int nNETVersion MEMBER nNETVersion)
    Q_DISABLE_COPY_MOVE(DlgGetNETFramework)
public:
    explicit DlgGetNETFramework(QWidget* parent = nullptr);
    ~DlgGetNETFramework() override;

    int nNETVersion = 0; // the version code the calling dialog's list shows

protected:
    void showEvent(QShowEvent* event) override;

private:
    ::ov::DlgGetNETFramework::Controls controls() const;
    void show(const ::ov::DlgGetNETFramework::Controls& c);
    void act(void (*handler)(::ov::DlgGetNETFramework::Controls&, int));
    void CmdOK_Click();

    std::unique_ptr<Ui::DlgGetNETFramework> m_ui;
    bool m_loading = true;
};

} // namespace ov::ui
