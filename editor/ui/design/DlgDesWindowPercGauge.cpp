/*
 * Sets a percentage with a slider and draws the matching window shape. The caller runs
 * setPercent(), shows the dialog and reads percent() if OKPressed is true; the slider itself holds
 * the value in between. From the first show on, each change of the slider redraws the picture.
 */
#include "editor/ui/design/DlgDesWindowPercGauge.h"

#include "ui_DlgDesWindowPercGauge.h"

#include "editor/design/DesignDialogRules.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/ui/design/DlgDesWindowMore.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesWindowPercGauge::DlgDesWindowPercGauge(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgDesWindowPercGauge>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    m_activated = false;
    connect(m_ui->SliderX, &QSlider::valueChanged, this, [this] {
        if (m_activated) drawWindowPicture();
    });
    connect(m_ui->CmdMore, &QPushButton::clicked, this, &DlgDesWindowPercGauge::CmdMore_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgDesWindowPercGauge::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgDesWindowPercGauge::reject);
}

DlgDesWindowPercGauge::~DlgDesWindowPercGauge() = default;

// The slider clamps to its own range, so percent() can differ from the value given here.
void DlgDesWindowPercGauge::setPercent(int value) { m_ui->SliderX->setValue(value); }

int DlgDesWindowPercGauge::percent() const { return m_ui->SliderX->value(); }

void DlgDesWindowPercGauge::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Until now setPercent() could move the slider without a picture, so the first one is drawn
    // here.
    m_activated = true;
    drawWindowPicture();
}

void DlgDesWindowPercGauge::drawWindowPicture()
{
    const DialogRect r = ov::DlgDesWindowPercGauge::SetupWinShape(m_ui->SliderX->value());
    // Twips to pixels at 15 to one, rounded to the nearest for positive values: 997 gives 1004 /
    // 15 = 66, 998 gives 1005 / 15 = 67.
    const auto px = [](qint32 twips) { return (twips + 7) / 15; };
    m_ui->ShapeSetupWin->setGeometry(px(r.left), px(r.top), px(r.width), px(r.height));
}

void DlgDesWindowPercGauge::CmdMore_Click()
{
    ProjectDesignData& d = designData();
    DlgDesWindowMore more(this);
    more.setMinWidth(d.sUser_DesMinWidth);
    DialogSeam::showModal(more);
    // Straight into the project: it stays when this dialog is cancelled.
    if (more.OKPressed) d.sUser_DesMinWidth = more.minWidth();
}

void DlgDesWindowPercGauge::cmdOK_Click()
{
    OKPressed = true;
    accept();
}

void DlgDesWindowPercGauge::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
