/*
 * Lets the user choose how the setup window appears and keeps the choice in the controls until the
 * caller takes it. A caller runs load(), shows the dialog and calls store() when OKPressed is
 * true; OK itself just marks the project as changed. The percentage and the absolute size live in
 * public fields, because the size options merely show them as captions and two sub-dialogs edit
 * them. The position takes another path: activate() reads it from the project on show, and store()
 * returns the list index.
 */
#include "editor/ui/design/DlgDesWindow.h"

#include "ui_DlgDesWindow.h"

#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/design/DlgDesWindowAbsSize.h"
#include "editor/ui/design/DlgDesWindowPercGauge.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesWindow::DlgDesWindow(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgDesWindow>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    m_ui->CmdSetSizePercent->setEnabled(false);
    m_ui->CmdSetSizeAbsolute->setEnabled(false);
    m_ui->cbPosition->addItems(screenPositionNames());

    for (QRadioButton* option : {m_ui->oMaximized, m_ui->oNoSetupScreen, m_ui->oUserSize}) {
        connect(option, &QRadioButton::clicked, this, &DlgDesWindow::updateRules);
    }
    // Picking half the screen also fixes the size at 50 and the mode at percent. setChecked()
    // emits no clicked signal, so the rules have to be run here by hand.
    connect(m_ui->oSetupScreen50Percent, &QRadioButton::clicked, this, [this] {
        iCurrentPercentSizeValue = 50;
        m_ui->oSetSizePercent->setChecked(true);
        refreshCaptions();
        updateRules();
    });
    connect(m_ui->oSetSizePercent, &QRadioButton::clicked, this, &DlgDesWindow::updateRules);
    connect(m_ui->oSetSizeAbsolute, &QRadioButton::clicked, this, &DlgDesWindow::updateRules);
    connect(m_ui->CmdSetSizePercent, &QPushButton::clicked, this, &DlgDesWindow::CmdSetSizePercent_Click);
    connect(m_ui->CmdSetSizeAbsolute, &QPushButton::clicked, this, &DlgDesWindow::CmdSetSizeAbsolute_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgDesWindow::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgDesWindow::reject);
}

DlgDesWindow::~DlgDesWindow() = default;

void DlgDesWindow::load(const SetupWindowChoice& stored)
{
    // Clicking Maximized first gives a known start: a stored type of None clicks nothing and so
    // ends up as Maximized.
    selectType(SetupWindowType::Maximized);
    if (stored.type != SetupWindowType::Maximized) selectType(stored.type);
    // The 50 % option's handler sets its own size; the stored values come after it.
    m_ui->oSetSizePercent->setChecked(stored.sizeMode == SetupWindowSizeMode::Percent);
    m_ui->oSetSizeAbsolute->setChecked(stored.sizeMode == SetupWindowSizeMode::Absolute);
    // A stored Percent50 with 70 first becomes 50 through the click and ends as 70 here. Captions
    // and enabled states are not redone at this point; activate() does that when the dialog is
    // shown.
    iCurrentPercentSizeValue = stored.iCurrentPercentSizeValue;
    sCurrentAbsWidth = stored.sCurrentAbsWidth;
    sCurrentAbsHeight = stored.sCurrentAbsHeight;
    m_ui->cShowCaption->setChecked(stored.showCaption);
    m_ui->tCaption->setText(stored.caption);
}

void DlgDesWindow::store(SetupWindowChoice& choice) const
{
    choice.type = selectedType();
    choice.sizeMode = selectedSizeMode();
    choice.iCurrentPercentSizeValue = iCurrentPercentSizeValue;
    choice.sCurrentAbsWidth = sCurrentAbsWidth;
    choice.sCurrentAbsHeight = sCurrentAbsHeight;
    choice.showCaption = m_ui->cShowCaption->isChecked();
    choice.caption = m_ui->tCaption->text();
    choice.position = m_ui->cbPosition->currentIndex();
}

SetupWindowType DlgDesWindow::selectedType() const
{
    if (m_ui->oMaximized->isChecked()) return SetupWindowType::Maximized;
    if (m_ui->oSetupScreen50Percent->isChecked()) return SetupWindowType::Percent50;
    if (m_ui->oUserSize->isChecked()) return SetupWindowType::UserSize;
    if (m_ui->oNoSetupScreen->isChecked()) return SetupWindowType::NoScreen;
    return SetupWindowType::None;
}

SetupWindowSizeMode DlgDesWindow::selectedSizeMode() const
{
    if (m_ui->oSetSizePercent->isChecked()) return SetupWindowSizeMode::Percent;
    if (m_ui->oSetSizeAbsolute->isChecked()) return SetupWindowSizeMode::Absolute;
    return SetupWindowSizeMode::None;
}

// click() runs the connected handler even on an option that is already checked, which setChecked()
// would not do. A disabled button ignores it.
void DlgDesWindow::selectType(SetupWindowType type)
{
    switch (type) {
    case SetupWindowType::Maximized:
        m_ui->oMaximized->click();
        break;
    case SetupWindowType::Percent50:
        m_ui->oSetupScreen50Percent->click();
        break;
    case SetupWindowType::UserSize:
        m_ui->oUserSize->click();
        break;
    case SetupWindowType::NoScreen:
        m_ui->oNoSetupScreen->click();
        break;
    case SetupWindowType::None:
        break;
    }
}

void DlgDesWindow::updateRules()
{
    // The ov:: prefix is needed: inside ov::ui the plain name means this dialog, not the rules.
    // Type and mode are read from the buttons anew, so a handler has to change the buttons before
    // it calls this.
    const SetupWindowEnabled e = ov::DlgDesWindow::EnabledControls(selectedType(), selectedSizeMode());
    m_ui->frameSize->setEnabled(e.sizeFrame);
    m_ui->oSetSizePercent->setEnabled(e.sizeFrame);
    m_ui->oSetSizeAbsolute->setEnabled(e.sizeFrame);
    m_ui->cShowCaption->setEnabled(e.cShowCaption);
    m_ui->CmdSetSizePercent->setEnabled(e.CmdSetSizePercent);
    m_ui->CmdSetSizeAbsolute->setEnabled(e.CmdSetSizeAbsolute);
    m_ui->framePosition->setEnabled(e.position);
    m_ui->labPosition->setEnabled(e.position);
    m_ui->cbPosition->setEnabled(e.position);
}

void DlgDesWindow::refreshCaptions()
{
    m_ui->oSetSizePercent->setText(ov::DlgDesWindow::PercentCaption(iCurrentPercentSizeValue));
    m_ui->oSetSizeAbsolute->setText(ov::DlgDesWindow::AbsoluteCaption(sCurrentAbsWidth, sCurrentAbsHeight));
}

void DlgDesWindow::activate()
{
    refreshCaptions();
    updateRules();
    ProjectDesignData& d = designData();
    // A negative position is set to 0 in the project itself, so it stays 0 after Cancel. An index
    // past the end of the list selects nothing: with n entries, n - 1 selects the last one and n
    // gives -1.
    if (d.iUser_ScreenPosition < 0) d.iUser_ScreenPosition = 0;
    m_ui->cbPosition->setCurrentIndex(d.iUser_ScreenPosition < m_ui->cbPosition->count() ? d.iUser_ScreenPosition : -1);
}

void DlgDesWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activate();
}

void DlgDesWindow::CmdSetSizePercent_Click()
{
    DlgDesWindowPercGauge gauge(this);
    gauge.setPercent(iCurrentPercentSizeValue);
    DialogSeam::showModal(gauge);
    if (gauge.OKPressed) {
        iCurrentPercentSizeValue = qint16(gauge.percent());
        refreshCaptions();
    }
    activate(); // this window is active again
}

void DlgDesWindow::CmdSetSizeAbsolute_Click()
{
    DlgDesWindowAbsSize size(this);
    size.setSize(sCurrentAbsWidth, sCurrentAbsHeight);
    DialogSeam::showModal(size);
    if (size.OKPressed) {
        // The sizes stay text, so an empty box can be kept as it is.
        sCurrentAbsWidth = size.widthText().trimmed();
        sCurrentAbsHeight = size.heightText().trimmed();
        refreshCaptions();
    }
    activate();
}

void DlgDesWindow::cmdOK_Click()
{
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgDesWindow::reject()
{
    // Clears an earlier OK, so a caller that shows the same object again does not store after a
    // Cancel.
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
