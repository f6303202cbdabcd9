/*
 * Holds the title's settings in three places until they reach the record. Most sit in the controls
 * between load and store, the subtitle waits in the SubTitle member, and the font goes straight to
 * designData() once its picker closes. Letter spacing has two controls kept in step: the scroll
 * bar writes its value into the text box, and the checked text moves the scroll bar with its
 * signals blocked, so the change does not echo back.
 */
#include "editor/ui/design/DlgDesTitle.h"

#include "ui_DlgDesTitle.h"

#include "editor/design/DesignObjectRules.h"
#include "editor/project/General.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/design/DlgDesSubTitle.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesTitle::DlgDesTitle(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgDesTitle>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    showFontDescription();
    setInterSpaceRange(0);
    connect(m_ui->cmdTitleColor, &QPushButton::clicked, this, [this] {
        qint32 c = DesignDialogParts::swatchColor(*m_ui->srTitleForeColor);
        if (DesignDialogParts::pickColor(pickers(), c)) DesignDialogParts::setSwatch(*m_ui->srTitleForeColor, c);
    });
    connect(m_ui->cmdTitleFont, &QPushButton::clicked, this, &DlgDesTitle::cmdTitleFont_Click);
    connect(m_ui->tTitleCharInterSpace, &QLineEdit::editingFinished, this, &DlgDesTitle::interSpaceCheck);
    connect(m_ui->UpDownArr, &QScrollBar::valueChanged, this,
            [this](int v) { m_ui->tTitleCharInterSpace->setText(QString::number(v)); });
    connect(m_ui->CmdSubTitle, &QPushButton::clicked, this, [this] {
        DlgDesSubTitle sub(this);
        // The nested dialog works on the SubTitle member, so the record gets the new text only if
        // store runs for this dialog.
        sub.setSubtitle(SubTitle);
        DialogSeam::showModal(sub);
        if (sub.OKPressed) SubTitle = sub.subtitle();
    });
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] {
        // Checks spacing text that has not been through editingFinished, such as a value put there
        // by load.
        interSpaceCheck();
        stateData().bProjectChanged = true;
        OKPressed = true;
        accept();
    });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgDesTitle::reject);
    m_ui->tTitleText->setFocus();
}

DlgDesTitle::~DlgDesTitle() = default;

void DlgDesTitle::load(const ProjectDesignData& d)
{
    m_ui->tTitleText->setText(d.sTitleText);
    DesignDialogParts::setSwatch(*m_ui->srTitleForeColor, d.lTitleForeColor);
    m_ui->oTitleLeft->setChecked(d.iTitleAlignment == 1);
    m_ui->oTitleCenter->setChecked(d.iTitleAlignment == 2);
    m_ui->oTitleRight->setChecked(d.iTitleAlignment == 3);
    m_ui->cTitleShadow->setChecked(d.bTitleShadow);
    m_ui->tTitleCharInterSpace->setText(d.sTitleCharInterSpace);
    // Clamping in 64 bits comes before the cast, so a huge number cannot wrap into the range. The
    // text box still shows the stored text, and text that is no whole number leaves the scroll bar
    // where it was.
    if (const auto v = wholeNumber(d.sTitleCharInterSpace))
        setInterSpaceRange(int(std::clamp<qint64>(*v, ov::DlgDesTitle::MinInterSpace, ov::DlgDesTitle::MaxInterSpace)));
    SubTitle = d.sSubTitleText;
}

void DlgDesTitle::store(ProjectDesignData& d) const
{
    d.sTitleText = m_ui->tTitleText->text();
    d.lTitleForeColor = DesignDialogParts::swatchColor(*m_ui->srTitleForeColor);
    // With no alignment ticked, the record keeps the one it had.
    if (m_ui->oTitleLeft->isChecked()) d.iTitleAlignment = 1;
    if (m_ui->oTitleCenter->isChecked()) d.iTitleAlignment = 2;
    if (m_ui->oTitleRight->isChecked()) d.iTitleAlignment = 3;
    d.bTitleShadow = m_ui->cTitleShadow->isChecked();
    d.sTitleCharInterSpace = m_ui->tTitleCharInterSpace->text();
    d.sSubTitleText = SubTitle;
}

CommonDialogs& DlgDesTitle::pickers()
{
    if (commonDialogs) return *commonDialogs;
    if (!m_own) m_own = std::make_unique<CommonDialogs>(this);
    return *m_own;
}

void DlgDesTitle::setInterSpaceRange(int value)
{
    // Unblocked, setRange or setValue could emit valueChanged and overwrite the text box with the
    // scroll bar's number.
    const QSignalBlocker block(m_ui->UpDownArr);
    m_ui->UpDownArr->setRange(ov::DlgDesTitle::MinInterSpace, ov::DlgDesTitle::MaxInterSpace);
    m_ui->UpDownArr->setValue(value);
}

void DlgDesTitle::interSpaceCheck()
{
    const RuledValue r = ov::DlgDesTitle::InterSpaceRule(m_ui->tTitleCharInterSpace->text());
    // setText moves the caret to the end and clears the undo history, so it is skipped when the
    // rule changed nothing.
    if (r.text != m_ui->tTitleCharInterSpace->text()) m_ui->tTitleCharInterSpace->setText(r.text);
    setInterSpaceRange(r.arrows);
}

// Takes the font from designData(), so it has to run again after those fields change.
void DlgDesTitle::showFontDescription()
{
    const ProjectDesignData& d = designData();
    m_ui->sTitleFont->setText(
        General::GetFontDescription(d.sTitleFontName, d.iTitleFontSize, d.bTitleFontBold, d.bTitleFontItalic));
}

void DlgDesTitle::cmdTitleFont_Click()
{
    ProjectDesignData& d = designData();
    CommonDialogs& cd = pickers();
    // The picker object is kept between calls or belongs to the caller, so the fields used here
    // are set afresh; ShowFont leaves the choice in the same ones.
    cd.Flags = CommonDialogs::cdlCFScreenFonts;
    cd.FontName = d.sTitleFontName;
    cd.FontSize = d.iTitleFontSize;
    cd.FontBold = d.bTitleFontBold;
    cd.FontItalic = d.bTitleFontItalic;
    cd.ShowFont(); // Cancel leaves the preset, which is stored as it was
    d.sTitleFontName = cd.FontName;
    d.iTitleFontSize = ov::DlgDesTitle::FontSizeRule(cd.FontSize);
    d.bTitleFontBold = cd.FontBold;
    d.bTitleFontItalic = cd.FontItalic;
    showFontDescription();
}

// Cancel, Escape and the close button meet here; a font already chosen stays in the record.
void DlgDesTitle::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
