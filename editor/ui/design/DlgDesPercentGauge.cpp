/*
 * Maps two separate numbers, the horizontal and the vertical alignment, to two sets of three
 * buttons and back. load fills the buttons, store copies the choice after OK, and the alignments
 * in the design data stay untouched until then.
 */
#include "editor/ui/design/DlgDesPercentGauge.h"

#include "ui_DlgDesPercentGauge.h"

#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesPercentGauge::DlgDesPercentGauge(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgDesPercentGauge>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgDesPercentGauge::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgDesPercentGauge::reject);
}

DlgDesPercentGauge::~DlgDesPercentGauge() = default;

void DlgDesPercentGauge::load(const ProjectDesignData& d)
{
    // 1 is left or top, 2 centre, 3 right or bottom: H 3 with V 1 checks oRight and oTop.
    m_ui->oLeft->setChecked(d.iGaugeAlignmentH == 1);
    m_ui->oHCenter->setChecked(d.iGaugeAlignmentH == 2);
    m_ui->oRight->setChecked(d.iGaugeAlignmentH == 3);
    m_ui->oTop->setChecked(d.iGaugeAlignmentV == 1);
    m_ui->oVCenter->setChecked(d.iGaugeAlignmentV == 2);
    m_ui->oBottom->setChecked(d.iGaugeAlignmentV == 3);
}

void DlgDesPercentGauge::store(ProjectDesignData& d) const
{
    // An axis with no button checked keeps the value already in d.
    if (m_ui->oLeft->isChecked()) d.iGaugeAlignmentH = 1;
    if (m_ui->oHCenter->isChecked()) d.iGaugeAlignmentH = 2;
    if (m_ui->oRight->isChecked()) d.iGaugeAlignmentH = 3;
    if (m_ui->oTop->isChecked()) d.iGaugeAlignmentV = 1;
    if (m_ui->oVCenter->isChecked()) d.iGaugeAlignmentV = 2;
    if (m_ui->oBottom->isChecked()) d.iGaugeAlignmentV = 3;
}

void DlgDesPercentGauge::cmdOK_Click()
{
    // OK marks the project as changed even when the same place was chosen again.
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgDesPercentGauge::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
