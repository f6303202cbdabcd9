#include "editor/ui/design/DlgDesTitle.h"

#include "ui_DlgDesTitle.h"

#include "editor/design/DesignObjectRules.h"
#include "editor/project/General.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/design/DlgDesSubTitle.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

#include "ui_DlgDesSubTitle.h"

namespace ov::ui {

DlgDesTitle::DlgDesTitle(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DlgDesTitle>())
{
    ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    showFontDescription();
    setInterSpaceRange(0);
    connect(ui->cmdTitleColor, &QPushButton::clicked, this, [this] {
        qint32 c = DesignDialogParts::swatchColor(*ui->srTitleForeColor);
        if (DesignDialogParts::pickColor(pickers(), c)) DesignDialogParts::setSwatch(*ui->srTitleForeColor, c);
    });
    connect(ui->cmdTitleFont, &QPushButton::clicked, this, &DlgDesTitle::cmdTitleFont_Click);
    connect(ui->tTitleCharInterSpace, &QLineEdit::editingFinished, this, &DlgDesTitle::interSpaceCheck);
    connect(ui->UpDownArr, &QScrollBar::valueChanged, this,
            [this](int v) { ui->tTitleCharInterSpace->setText(QString::number(v)); });
    connect(ui->CmdSubTitle, &QPushButton::clicked, this, [this] {
        DlgDesSubTitle sub(this);
        sub.ui->tSubtitle->setText(SubTitle);
        DialogSeam::showModal(sub);
        if (sub.OKPressed) SubTitle = sub.ui->tSubtitle->text();
    });
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] {
        interSpaceCheck();
        projectData().bProjectChanged = true;
        OKPressed = true;
        accept();
    });
    connect(ui->cmdCancel, &QPushButton::clicked, this, &DlgDesTitle::reject);
    ui->tTitleText->setFocus();
}

DlgDesTitle::~DlgDesTitle() = default;

CommonDialogs& DlgDesTitle::pickers()
{
    if (commonDialogs) return *commonDialogs;
    if (!m_own) m_own = std::make_unique<CommonDialogs>(this);
    return *m_own;
}

void DlgDesTitle::setInterSpaceRange(int value)
{
    const QSignalBlocker block(ui->UpDownArr);
    ui->UpDownArr->setRange(ov::DlgDesTitle::MinInterSpace, ov::DlgDesTitle::MaxInterSpace);
    ui->UpDownArr->setValue(value);
}

void DlgDesTitle::interSpaceCheck()
{
    const RuledValue r = ov::DlgDesTitle::InterSpaceRule(ui->tTitleCharInterSpace->text());
    if (r.text != ui->tTitleCharInterSpace->text()) ui->tTitleCharInterSpace->setText(r.text);
    setInterSpaceRange(r.arrows);
}

void DlgDesTitle::showFontDescription()
{
    const ProjectData& d = projectData();
    ui->sTitleFont->setText(
        General::GetFontDescription(d.sTitleFontName, d.iTitleFontSize, d.bTitleFontBold, d.bTitleFontItalic));
}

void DlgDesTitle::cmdTitleFont_Click()
{
    ProjectData& d = projectData();
    CommonDialogs& cd = pickers();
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

void DlgDesTitle::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
