#include "editor/ui/design/DlgDesSubTitle.h"

#include "ui_DlgDesSubTitle.h"

#include "editor/project/ProjectData.h"
#include "editor/ui/options/DlgVariables.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesSubTitle::DlgDesSubTitle(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DlgDesSubTitle>())
{
    ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    connect(ui->cmdVariables, &QPushButton::clicked, this, &DlgDesSubTitle::cmdVariables_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] {
        projectData().bProjectChanged = true;
        OKPressed = true;
        accept();
    });
    connect(ui->cmdCancel, &QPushButton::clicked, this, &DlgDesSubTitle::reject);
}

DlgDesSubTitle::~DlgDesSubTitle() = default;

void DlgDesSubTitle::cmdVariables_Click()
{
    const QString chosen = PickVariable(this);
    if (chosen.isEmpty()) return;
    // Always after the existing text, wherever the caret is.
    ui->tSubtitle->setText(ui->tSubtitle->text() + chosen);
    ui->tSubtitle->setFocus();
}

void DlgDesSubTitle::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
