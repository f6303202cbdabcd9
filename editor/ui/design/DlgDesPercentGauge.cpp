#include "editor/ui/design/DlgDesPercentGauge.h"

#include "ui_DlgDesPercentGauge.h"

#include "editor/project/ProjectData.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesPercentGauge::DlgDesPercentGauge(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgDesPercentGauge>())
{
    ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    connect(ui->cmdOK, &QPushButton::clicked, this, &DlgDesPercentGauge::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &DlgDesPercentGauge::reject);
}

DlgDesPercentGauge::~DlgDesPercentGauge() = default;

void DlgDesPercentGauge::cmdOK_Click()
{
    projectData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgDesPercentGauge::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
