/*
 * Edits the logotype's values in controls of its own: load fills them, store reads them back after
 * OK, and the project's design data stays untouched in between. The two size fields also pass
 * through rules from the design core, run when a field is left and once more on OK, so that store
 * finds ruled texts.
 */
#include "editor/ui/design/DlgDesLogotype.h"

#include "ui_DlgDesLogotype.h"

#include "editor/design/DesignDialogRules.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesLogotype::DlgDesLogotype(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgDesLogotype>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    m_ui->ComboTransparentColor->addItems(ov::DlgDesLogotype::TransparentColorNames());
    m_ui->ComboTransparentColor->setCurrentIndex(8);
    // editingFinished comes on Enter or on leaving the field, not from setText, so neither load
    // nor a rule's own correction sets off a rule.
    connect(m_ui->tLogotypeWMFWidth, &QLineEdit::editingFinished, this, &DlgDesLogotype::widthRule);
    connect(m_ui->tLogotypeWMFHeight, &QLineEdit::editingFinished, this, &DlgDesLogotype::heightRule);
    connect(m_ui->cmdSelectPicture, &QPushButton::clicked, this, &DlgDesLogotype::cmdSelectPicture_Click);
    connect(m_ui->cmdReset, &QPushButton::clicked, this, &DlgDesLogotype::cmdReset_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgDesLogotype::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgDesLogotype::reject);
}

DlgDesLogotype::~DlgDesLogotype() = default;

void DlgDesLogotype::load(const ProjectDesignData& d)
{
    m_ui->sFilename->setText(d.sLogotypeFilename);
    m_ui->cTransparentBkg->setChecked(d.bDesLogotypeUseTransparentBkg);
    // The colour numbers run from 0 to 11; a number outside, such as 12, leaves nothing selected,
    // which store writes back as -1.
    m_ui->ComboTransparentColor->setCurrentIndex(d.iDesLogotypeTransparentColorNr >= 0 &&
                                                         d.iDesLogotypeTransparentColorNr <= 11
                                                     ? d.iDesLogotypeTransparentColorNr
                                                     : -1);
    m_ui->oLeft->setChecked(d.iLogotypeAlignment == 1);
    m_ui->oRight->setChecked(d.iLogotypeAlignment == 3);
    m_ui->tLogotypeWMFWidth->setText(QString::number(d.iLogotypeWMFWidth));
    m_ui->tLogotypeWMFHeight->setText(QString::number(d.iLogotypeWMFHeight));
}

void DlgDesLogotype::store(ProjectDesignData& d) const
{
    d.sLogotypeFilename = m_ui->sFilename->text();
    d.bDesLogotypeUseTransparentBkg = m_ui->cTransparentBkg->isChecked();
    d.iDesLogotypeTransparentColorNr = qint16(m_ui->ComboTransparentColor->currentIndex());
    // Only sides 1 and 3 have a button; with neither checked d keeps its alignment.
    if (m_ui->oLeft->isChecked()) d.iLogotypeAlignment = 1;
    if (m_ui->oRight->isChecked()) d.iLogotypeAlignment = 3;
    // Text that is no whole number counts as 0: "120 " gives 120, "12a" gives 0. The cast keeps 16
    // bits, so the sizes must lie within -32768 to 32767.
    d.iLogotypeWMFWidth = qint16(m_ui->tLogotypeWMFWidth->text().trimmed().toInt());
    d.iLogotypeWMFHeight = qint16(m_ui->tLogotypeWMFHeight->text().trimmed().toInt());
}

void DlgDesLogotype::widthRule()
{
    const QString ruled = ov::DlgDesLogotype::WidthRule(m_ui->tLogotypeWMFWidth->text());
    if (ruled != m_ui->tLogotypeWMFWidth->text()) m_ui->tLogotypeWMFWidth->setText(ruled);
}

void DlgDesLogotype::heightRule()
{
    const QString ruled = ov::DlgDesLogotype::HeightRule(m_ui->tLogotypeWMFHeight->text());
    if (ruled != m_ui->tLogotypeWMFHeight->text()) m_ui->tLogotypeWMFHeight->setText(ruled);
}

void DlgDesLogotype::cmdSelectPicture_Click()
{
    if (!commonDialogs) {
        if (!m_ownCommonDialogs) m_ownCommonDialogs = std::make_unique<CommonDialogs>(this);
        commonDialogs = m_ownCommonDialogs.get();
    }
    EditorSettings& s = editorSettings();
    const QString file =
        DesignDialogParts::pickFile(*commonDialogs, QString::fromLatin1(ov::DlgDesLogotype::PictureTitle),
                                    QString::fromLatin1(ov::DlgDesLogotype::PictureFilter), s.sLastPictureDir);
    if (file.isEmpty()) return;
    m_ui->sFilename->setText(file);
    s.sLastPictureDir = General::GetFolderPart(file);
}

// Side, transparent colour and size keep their values; only the file and the use of transparency
// are dropped.
void DlgDesLogotype::cmdReset_Click()
{
    m_ui->sFilename->clear();
    m_ui->cTransparentBkg->setChecked(false);
}

void DlgDesLogotype::cmdOK_Click()
{
    // Run again here because sizes that came from load and were never edited have not passed the
    // rules yet.
    heightRule();
    widthRule();
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgDesLogotype::reject()
{
    // Escape and the close box arrive here as well, so an OK from an earlier showing cannot
    // linger.
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
