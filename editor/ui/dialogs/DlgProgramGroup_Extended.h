#pragma once
// The program group / menu: its name, the submenu, the users it is made for and the main
// program among the programs with shortcuts.

#include "editor/ui/dialogs/DlgProgramGroup.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgProgramGroup_Extended;
}

namespace ov::ui {

class DlgProgramGroup_Extended final : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool OKPressed MEMBER OKPressed)
    Q_PROPERTY(QString sSubMenu MEMBER sSubMenu)
    Q_PROPERTY(QString sMainProgram MEMBER sMainProgram)
    Q_PROPERTY(int nNumberOfExeFilesWithIcons MEMBER nNumberOfExeFilesWithIcons)
    Q_PROPERTY(bool bExeFileNotRelevant MEMBER bExeFileNotRelevant)
    Q_DISABLE_COPY_MOVE(DlgProgramGroup_Extended)
public:
    explicit DlgProgramGroup_Extended(QWidget* parent = nullptr);
    ~DlgProgramGroup_Extended() override;

    bool OKPressed = false;
    QString sSubMenu;
    QString sMainProgram;
    int nNumberOfExeFilesWithIcons = 0;
    bool bExeFileNotRelevant = false;
    // As DlgProgramGroup's, with the main program and the number of programs with shortcuts.
    void load(const ::ov::DlgProgramGroup::Values& v);
    void store(::ov::DlgProgramGroup::Values& v) const;

    void OKButton_Click();
    void CmdSubMenu_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProgramGroupBoxes boxes() const;

    std::unique_ptr<Ui::DlgProgramGroup_Extended> m_ui;
    bool m_listFilled = false;
};

} // namespace ov::ui
