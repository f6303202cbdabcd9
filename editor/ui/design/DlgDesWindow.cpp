#include "editor/ui/design/DlgDesWindow.h"

#include "ui_DlgDesWindow.h"
#include "ui_DlgDesWindowAbsSize.h"
#include "ui_DlgDesWindowPercGauge.h"

#include "editor/project/ProjectData.h"
#include "editor/ui/design/DlgDesWindowAbsSize.h"
#include "editor/ui/design/DlgDesWindowPercGauge.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesWindow::DlgDesWindow(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DlgDesWindow>())
{
    ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    ui->CmdSetSizePercent->setEnabled(false);
    ui->CmdSetSizeAbsolute->setEnabled(false);
    ui->cbPosition->addItems(screenPositionNames());

    for (QRadioButton* option : {ui->oMaximized, ui->oNoSetupScreen, ui->oUserSize}) {
        connect(option, &QRadioButton::clicked, this, &DlgDesWindow::updateRules);
    }
    connect(ui->oSetupScreen50Percent, &QRadioButton::clicked, this, [this] {
        iCurrentPercentSizeValue = 50;
        ui->oSetSizePercent->setChecked(true);
        refreshCaptions();
        updateRules();
    });
    connect(ui->oSetSizePercent, &QRadioButton::clicked, this, &DlgDesWindow::updateRules);
    connect(ui->oSetSizeAbsolute, &QRadioButton::clicked, this, &DlgDesWindow::updateRules);
    connect(ui->CmdSetSizePercent, &QPushButton::clicked, this, &DlgDesWindow::CmdSetSizePercent_Click);
    connect(ui->CmdSetSizeAbsolute, &QPushButton::clicked, this, &DlgDesWindow::CmdSetSizeAbsolute_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &DlgDesWindow::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &DlgDesWindow::reject);
}

DlgDesWindow::~DlgDesWindow() = default;

SetupWindowType DlgDesWindow::selectedType() const
{
    if (ui->oMaximized->isChecked()) return SetupWindowType::Maximized;
    if (ui->oSetupScreen50Percent->isChecked()) return SetupWindowType::Percent50;
    if (ui->oUserSize->isChecked()) return SetupWindowType::UserSize;
    if (ui->oNoSetupScreen->isChecked()) return SetupWindowType::NoScreen;
    return SetupWindowType::None;
}

SetupWindowSizeMode DlgDesWindow::selectedSizeMode() const
{
    if (ui->oSetSizePercent->isChecked()) return SetupWindowSizeMode::Percent;
    if (ui->oSetSizeAbsolute->isChecked()) return SetupWindowSizeMode::Absolute;
    return SetupWindowSizeMode::None;
}

void DlgDesWindow::selectType(SetupWindowType type)
{
    switch (type) {
    case SetupWindowType::Maximized:
        ui->oMaximized->click();
        break;
    case SetupWindowType::Percent50:
        ui->oSetupScreen50Percent->click();
        break;
    case SetupWindowType::UserSize:
        ui->oUserSize->click();
        break;
    case SetupWindowType::NoScreen:
        ui->oNoSetupScreen->click();
        break;
    case SetupWindowType::None:
        break;
    }
}

void DlgDesWindow::updateRules()
{
    const SetupWindowEnabled e = ov::DlgDesWindow::EnabledControls(selectedType(), selectedSizeMode());
    ui->frameSize->setEnabled(e.sizeFrame);
    ui->oSetSizePercent->setEnabled(e.sizeFrame);
    ui->oSetSizeAbsolute->setEnabled(e.sizeFrame);
    ui->cShowCaption->setEnabled(e.cShowCaption);
    ui->CmdSetSizePercent->setEnabled(e.CmdSetSizePercent);
    ui->CmdSetSizeAbsolute->setEnabled(e.CmdSetSizeAbsolute);
    ui->framePosition->setEnabled(e.position);
    ui->labPosition->setEnabled(e.position);
    ui->cbPosition->setEnabled(e.position);
}

void DlgDesWindow::refreshCaptions()
{
    ui->oSetSizePercent->setText(ov::DlgDesWindow::PercentCaption(iCurrentPercentSizeValue));
    ui->oSetSizeAbsolute->setText(ov::DlgDesWindow::AbsoluteCaption(sCurrentAbsWidth, sCurrentAbsHeight));
}

void DlgDesWindow::activate()
{
    refreshCaptions();
    updateRules();
    ProjectData& d = projectData();
    if (d.iUser_ScreenPosition < 0) d.iUser_ScreenPosition = 0;
    ui->cbPosition->setCurrentIndex(d.iUser_ScreenPosition < ui->cbPosition->count() ? d.iUser_ScreenPosition : -1);
}

void DlgDesWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activate();
}

void DlgDesWindow::CmdSetSizePercent_Click()
{
    DlgDesWindowPercGauge gauge(this);
    gauge.ui->SliderX->setValue(iCurrentPercentSizeValue);
    DialogSeam::showModal(gauge);
    if (gauge.OKPressed) {
        iCurrentPercentSizeValue = qint16(gauge.ui->SliderX->value());
        refreshCaptions();
    }
    activate(); // this window is active again
}

void DlgDesWindow::CmdSetSizeAbsolute_Click()
{
    DlgDesWindowAbsSize size(this);
    size.ui->tWidth->setText(sCurrentAbsWidth);
    size.ui->tHeight->setText(sCurrentAbsHeight);
    DialogSeam::showModal(size);
    if (size.OKPressed) {
        sCurrentAbsWidth = size.ui->tWidth->text().trimmed();
        sCurrentAbsHeight = size.ui->tHeight->text().trimmed();
        refreshCaptions();
    }
    activate();
}

void DlgDesWindow::cmdOK_Click()
{
    projectData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgDesWindow::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
