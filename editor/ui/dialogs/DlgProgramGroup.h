#pragma once
// The program group / menu: its name, the submenu, the users it is made for.

#include <QDialog>

#include <memory>

namespace Ui {
class DlgProgramGroup;
}

namespace ov::ui {

class DlgProgramGroup : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool OKPressed MEMBER OKPressed)
    Q_PROPERTY(QString sSubMenu MEMBER sSubMenu)
public:
    explicit DlgProgramGroup(QWidget* parent = nullptr);
    ~DlgProgramGroup() override;

    bool OKPressed = false;
    QString sSubMenu;

    void OKButton_Click();
    void CmdSubMenu_Click();

private:
    std::unique_ptr<Ui::DlgProgramGroup> ui;
};

} // namespace ov::ui
