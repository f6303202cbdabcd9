#include "editor/ui/dialogs/DlgProgramGroup.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/dialogs/DlgProgramGroupSubLevel.h"
#include "editor/ui/dialogs/EditorHelp.h"

#include "ui_DlgProgramGroup.h"

namespace ov::ui {

DlgProgramGroup::DlgProgramGroup(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DlgProgramGroup>())
{
    ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this);
    connect(ui->OKButton, &QPushButton::clicked, this, &DlgProgramGroup::OKButton_Click);
    connect(ui->CancelButton, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
    connect(ui->CmdSubMenu, &QPushButton::clicked, this, &DlgProgramGroup::CmdSubMenu_Click);
}

DlgProgramGroup::~DlgProgramGroup() = default;

void DlgProgramGroup::OKButton_Click()
{
    projectData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgProgramGroup::CmdSubMenu_Click() { sSubMenu = EditSubMenu(this, sSubMenu); }

} // namespace ov::ui
