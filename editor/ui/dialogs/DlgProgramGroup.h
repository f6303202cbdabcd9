#pragma once
// The program group / menu: its name, the submenu, the users it is made for.

#include "editor/options/ProgramGroupAndKeys.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgProgramGroup;
}

class QAbstractButton;
class QLineEdit;

namespace ov::ui {

// The boxes both program group dialogs show: the name and the three user choices.
struct ProgramGroupBoxes {
    QLineEdit& tProgramGroupName;
    QAbstractButton& oCurrentUser;
    QAbstractButton& oAllUsers;
    QAbstractButton& oUserChoice;
    void load(const ::ov::DlgProgramGroup::Values& v) const;
    void store(::ov::DlgProgramGroup::Values& v) const;
};

class DlgProgramGroup final : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool OKPressed MEMBER OKPressed)
    Q_PROPERTY(QString sSubMenu MEMBER sSubMenu)
    Q_DISABLE_COPY_MOVE(DlgProgramGroup)
public:
    explicit DlgProgramGroup(QWidget* parent = nullptr);
    ~DlgProgramGroup() override;

    bool OKPressed = false;
    QString sSubMenu;

    // The group name, the submenu and the users from `v`, and back after OK.
    void load(const ::ov::DlgProgramGroup::Values& v);
    void store(::ov::DlgProgramGroup::Values& v) const;

    void OKButton_Click();
    void CmdSubMenu_Click();

private:
    ProgramGroupBoxes boxes() const;

    std::unique_ptr<Ui::DlgProgramGroup> m_ui;
};

} // namespace ov::ui
