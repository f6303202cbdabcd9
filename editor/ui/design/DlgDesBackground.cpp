/*
 * Lets the author edit the background values in the controls: load fills them, the buttons and
 * rules change them, and store writes them back after an OK. The project's change flag and the
 * last picture folder are the exceptions, since they are written to shared state straight away.
 * load belongs before the first show, because showing ends the phase in which a change of
 * direction does not mark the project as changed.
 */
#include "editor/ui/design/DlgDesBackground.h"

#include "ui_DlgDesBackground.h"

#include "editor/design/DesignDialogRules.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesBackground::DlgDesBackground(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgDesBackground>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    // Raised before the connect below, since filling the combo and choosing an index already run
    // depthRule, which would otherwise mark the project as changed.
    bIsLoading = true;
    connect(m_ui->ComboBlendDirection, &QComboBox::currentIndexChanged, this, &DlgDesBackground::depthRule);
    // The ov:: prefix is needed: inside this class the bare name means the dialog, not the rules.
    m_ui->ComboBlendDirection->addItems(ov::DlgDesBackground::BlendDirectionNames());
    m_ui->ComboBlendDirection->setCurrentIndex(4);
    connect(m_ui->cmdBackColor, &QPushButton::clicked, this, [this] { chooseColor(m_ui->srBackColor1); });
    connect(m_ui->cmdBackColor2, &QPushButton::clicked, this, [this] { chooseColor(m_ui->srBackColor2); });
    connect(m_ui->cmdSelectPicture, &QPushButton::clicked, this, &DlgDesBackground::cmdSelectPicture_Click);
    connect(m_ui->cmdReset, &QPushButton::clicked, this, [this] { m_ui->sPictureFileName->clear(); });
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgDesBackground::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgDesBackground::reject);
}

// Defined here, where the full Ui and CommonDialogs types are known, because the unique_ptr
// members need them to delete.
DlgDesBackground::~DlgDesBackground() = default;

void DlgDesBackground::load(const ProjectDesignData& d)
{
    m_ui->oColor->setChecked(d.iDesBackgroundType == 1);
    m_ui->oPicture->setChecked(d.iDesBackgroundType == 2);
    DesignDialogParts::setSwatch(*m_ui->srBackColor1, d.lBackColor1);
    DesignDialogParts::setSwatch(*m_ui->srBackColor2, d.lBackColor2);
    // Set before the direction, whose change makes depthRule read this text.
    m_ui->tBlendDepth->setText(d.sBlendDepth);
    // Six patterns, 0 to 5; anything else, say 7, selects nothing, and store would then write -1.
    m_ui->ComboBlendDirection->setCurrentIndex(d.iBlendDirection >= 0 && d.iBlendDirection <= 5 ? d.iBlendDirection
                                                                                                : -1);
    // Again: choosing the direction may have ruled the depth.
    m_ui->tBlendDepth->setText(d.sBlendDepth);
    m_ui->sPictureFileName->setText(d.sDesBackgroundPictureFilename);
    m_ui->cStretchPictureToScreen->setChecked(d.bDesBackgroundStretchPicture);
}

void DlgDesBackground::store(ProjectDesignData& d) const
{
    // With neither button checked the type keeps the value d came with.
    if (m_ui->oColor->isChecked()) d.iDesBackgroundType = 1;
    if (m_ui->oPicture->isChecked()) d.iDesBackgroundType = 2;
    d.lBackColor1 = DesignDialogParts::swatchColor(*m_ui->srBackColor1);
    d.lBackColor2 = DesignDialogParts::swatchColor(*m_ui->srBackColor2);
    d.iBlendDirection = qint16(m_ui->ComboBlendDirection->currentIndex());
    d.sBlendDepth = m_ui->tBlendDepth->text();
    d.sDesBackgroundPictureFilename = m_ui->sPictureFileName->text();
    d.bDesBackgroundStretchPicture = m_ui->cStretchPictureToScreen->isChecked();
}

void DlgDesBackground::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    bIsLoading = false;
}

// The own picker is made on first need and then kept in commonDialogs too, so later calls return
// it directly; m_ownCommonDialogs keeps the ownership.
CommonDialogs& DlgDesBackground::pickers()
{
    if (!commonDialogs) {
        if (!m_ownCommonDialogs) m_ownCommonDialogs = std::make_unique<CommonDialogs>(this);
        commonDialogs = m_ownCommonDialogs.get();
    }
    return *commonDialogs;
}

void DlgDesBackground::depthRule()
{
    // A change of direction counts at once; a later Cancel does not take it back.
    if (!bIsLoading) stateData().bProjectChanged = true;
    const auto state =
        ov::DlgDesBackground::DepthRule(m_ui->ComboBlendDirection->currentIndex(), m_ui->tBlendDepth->text());
    m_ui->labBlendDepth->setEnabled(state.enabled);
    m_ui->tBlendDepth->setEnabled(state.enabled);
    if (state.text != m_ui->tBlendDepth->text()) m_ui->tBlendDepth->setText(state.text);
}

void DlgDesBackground::chooseColor(QWidget* swatch)
{
    qint32 color = DesignDialogParts::swatchColor(*swatch);
    // A failed pick leaves both the swatch and the choice of colour or picture alone.
    if (!DesignDialogParts::pickColor(pickers(), color)) return;
    DesignDialogParts::setSwatch(*swatch, color);
    m_ui->oColor->setChecked(true);
}

void DlgDesBackground::cmdSelectPicture_Click()
{
    EditorSettings& s = editorSettings();
    const QString file =
        DesignDialogParts::pickFile(pickers(), QString::fromLatin1(ov::DlgDesBackground::PictureTitle),
                                    QString::fromLatin1(ov::DlgDesBackground::PictureFilter), s.sLastPictureDir);
    if (file.isEmpty()) return;
    m_ui->sPictureFileName->setText(file);
    // s refers to the shared settings, so the folder is remembered even if the dialog is then
    // cancelled.
    s.sLastPictureDir = General::GetFolderPart(file);
    m_ui->oPicture->setChecked(true);
}

void DlgDesBackground::cmdOK_Click()
{
    // A colour background carries no file name, so store writes an empty one.
    if (m_ui->oColor->isChecked()) m_ui->sPictureFileName->clear();
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgDesBackground::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
