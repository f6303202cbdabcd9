#include "editor/ui/design/DlgNewProjectSettings.h"

#include "ui_DlgDesWindowPercGauge.h"
#include "ui_DlgNewProjectSettings.h"

#include "editor/design/DesignDialogRules.h"
#include "editor/ui/design/DlgDesWindowPercGauge.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

#include <QTimer>

namespace ov::ui {

DlgNewProjectSettings::DlgNewProjectSettings(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgNewProjectSettings>())
{
    ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    iCurrentSetupWinUserValue = 50;
    ui->CmdChange->setEnabled(false);
    ui->cbPosition->addItems(screenPositionNames());
    TimerX = new QTimer(this);
    TimerX->setObjectName(QStringLiteral("TimerX"));
    TimerX->setInterval(100);
    connect(TimerX, &QTimer::timeout, this, &DlgNewProjectSettings::changeRule);
    TimerX->start();
    connect(ui->oMaximized, &QRadioButton::clicked, this, &DlgNewProjectSettings::positionRule);
    connect(ui->oSetupScreenUserValue, &QRadioButton::clicked, this, [this] {
        changeRule();
        positionRule();
    });
    connect(ui->CmdChange, &QPushButton::clicked, this, &DlgNewProjectSettings::CmdChange_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &DlgNewProjectSettings::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &DlgNewProjectSettings::reject);
}

DlgNewProjectSettings::~DlgNewProjectSettings() = default;

void DlgNewProjectSettings::changeRule() { ui->CmdChange->setEnabled(ui->oSetupScreenUserValue->isChecked()); }

void DlgNewProjectSettings::positionRule()
{
    const bool on = ui->oSetupScreenUserValue->isChecked();
    ui->framePosition->setEnabled(on);
    ui->labPosition->setEnabled(on);
    ui->cbPosition->setEnabled(on);
}

void DlgNewProjectSettings::activate()
{
    ui->oSetupScreenUserValue->setText(ov::DlgNewProjectSettings::UserValueCaption(iCurrentSetupWinUserValue));
    if (iScreenPosition < 0) iScreenPosition = 0;
    ui->cbPosition->setCurrentIndex(iScreenPosition < ui->cbPosition->count() ? iScreenPosition : -1);
}

void DlgNewProjectSettings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activate();
}

void DlgNewProjectSettings::CmdChange_Click()
{
    DlgDesWindowPercGauge gauge(this);
    gauge.ui->SliderX->setValue(iCurrentSetupWinUserValue);
    DialogSeam::showModal(gauge);
    if (gauge.OKPressed) iCurrentSetupWinUserValue = qint16(gauge.ui->SliderX->value());
    activate();
}

void DlgNewProjectSettings::cmdOK_Click()
{
    iScreenPosition = qint16(ui->cbPosition->currentIndex());
    OKPressed = true;
    accept();
}

void DlgNewProjectSettings::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
