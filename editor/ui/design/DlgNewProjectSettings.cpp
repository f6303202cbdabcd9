/*
 * Chooses between a full-screen setup window and one sized by percentage for new projects. The
 * choice travels in two parts: load() and store() carry the two option flags from and to the
 * editor settings, while the percentage and the position are public fields, set before the dialog
 * is shown and read after OK. activate() puts those fields on screen, on show and again after the
 * percentage dialog has closed.
 */
#include "editor/ui/design/DlgNewProjectSettings.h"

#include "ui_DlgNewProjectSettings.h"

#include "editor/design/DesignDialogRules.h"
#include "editor/project/EditorSettings.h"
#include "editor/ui/design/DlgDesWindowPercGauge.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

#include <QTimer>

namespace ov::ui {

DlgNewProjectSettings::DlgNewProjectSettings(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgNewProjectSettings>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    iCurrentSetupWinUserValue = 50;
    m_ui->CmdChange->setEnabled(false);
    m_ui->cbPosition->addItems(screenPositionNames());
    TimerX = new QTimer(this);
    TimerX->setObjectName(QStringLiteral("TimerX"));
    // Ten times a second the button is matched to the option again, so it follows changes that
    // raise no clicked signal. The dialog owns the timer as its parent.
    TimerX->setInterval(100);
    connect(TimerX, &QTimer::timeout, this, &DlgNewProjectSettings::changeRule);
    TimerX->start();
    connect(m_ui->oMaximized, &QRadioButton::clicked, this, &DlgNewProjectSettings::positionRule);
    connect(m_ui->oSetupScreenUserValue, &QRadioButton::clicked, this, [this] {
        changeRule();
        positionRule();
    });
    connect(m_ui->CmdChange, &QPushButton::clicked, this, &DlgNewProjectSettings::CmdChange_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgNewProjectSettings::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgNewProjectSettings::reject);
}

DlgNewProjectSettings::~DlgNewProjectSettings() = default;

void DlgNewProjectSettings::load(const EditorSettings& s)
{
    // Both options off first, so the click below is what selects one.
    m_ui->oMaximized->setAutoExclusive(false);
    // Qt refuses to uncheck the checked button of an exclusive group, hence the switch off and on
    // again. It must be on before the clicks, so that one option releases the other.
    m_ui->oSetupScreenUserValue->setAutoExclusive(false);
    m_ui->oMaximized->setChecked(false);
    m_ui->oSetupScreenUserValue->setChecked(false);
    m_ui->oMaximized->setAutoExclusive(true);
    m_ui->oSetupScreenUserValue->setAutoExclusive(true);
    // click() also runs the position rule. With both flags at 1 the second click wins; with
    // neither, both options stay off.
    if (s.iNewProject_UseSetupScreen_Full == 1) m_ui->oMaximized->click();
    if (s.iNewProject_UseSetupScreen_User == 1) m_ui->oSetupScreenUserValue->click();
}

void DlgNewProjectSettings::store(EditorSettings& s) const
{
    s.iNewProject_UseSetupScreen_Full = m_ui->oMaximized->isChecked() ? 1 : 0;
    s.iNewProject_UseSetupScreen_User = m_ui->oSetupScreenUserValue->isChecked() ? 1 : 0;
}

void DlgNewProjectSettings::changeRule() { m_ui->CmdChange->setEnabled(m_ui->oSetupScreenUserValue->isChecked()); }

void DlgNewProjectSettings::positionRule()
{
    const bool on = m_ui->oSetupScreenUserValue->isChecked();
    m_ui->framePosition->setEnabled(on);
    m_ui->labPosition->setEnabled(on);
    m_ui->cbPosition->setEnabled(on);
}

void DlgNewProjectSettings::activate()
{
    m_ui->oSetupScreenUserValue->setText(ov::DlgNewProjectSettings::UserValueCaption(iCurrentSetupWinUserValue));
    // The -1 that cmdOK_Click() reads from an empty selection becomes 0 here, the first entry; an
    // index past the end selects nothing.
    if (iScreenPosition < 0) iScreenPosition = 0;
    m_ui->cbPosition->setCurrentIndex(iScreenPosition < m_ui->cbPosition->count() ? iScreenPosition : -1);
}

void DlgNewProjectSettings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activate();
}

void DlgNewProjectSettings::CmdChange_Click()
{
    DlgDesWindowPercGauge gauge(this);
    gauge.setPercent(iCurrentSetupWinUserValue);
    DialogSeam::showModal(gauge);
    if (gauge.OKPressed) iCurrentSetupWinUserValue = qint16(gauge.percent());
    activate();
}

void DlgNewProjectSettings::cmdOK_Click()
{
    iScreenPosition = qint16(m_ui->cbPosition->currentIndex());
    OKPressed = true;
    accept();
}

void DlgNewProjectSettings::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
