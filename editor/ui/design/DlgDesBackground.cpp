#include "editor/ui/design/DlgDesBackground.h"

#include "ui_DlgDesBackground.h"

#include "editor/design/DesignDialogRules.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesBackground::DlgDesBackground(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DlgDesBackground>())
{
    ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    bIsLoading = true;
    connect(ui->ComboBlendDirection, &QComboBox::currentIndexChanged, this, &DlgDesBackground::depthRule);
    ui->ComboBlendDirection->addItems(ov::DlgDesBackground::BlendDirectionNames());
    ui->ComboBlendDirection->setCurrentIndex(4);
    connect(ui->cmdBackColor, &QPushButton::clicked, this, [this] { chooseColor(ui->srBackColor1); });
    connect(ui->cmdBackColor2, &QPushButton::clicked, this, [this] { chooseColor(ui->srBackColor2); });
    connect(ui->cmdSelectPicture, &QPushButton::clicked, this, &DlgDesBackground::cmdSelectPicture_Click);
    connect(ui->cmdReset, &QPushButton::clicked, this, [this] { ui->sPictureFileName->clear(); });
    connect(ui->cmdOK, &QPushButton::clicked, this, &DlgDesBackground::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &DlgDesBackground::reject);
}

DlgDesBackground::~DlgDesBackground() = default;

void DlgDesBackground::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    bIsLoading = false;
}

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
    if (!bIsLoading) projectData().bProjectChanged = true;
    const auto state =
        ov::DlgDesBackground::DepthRule(ui->ComboBlendDirection->currentIndex(), ui->tBlendDepth->text());
    ui->labBlendDepth->setEnabled(state.enabled);
    ui->tBlendDepth->setEnabled(state.enabled);
    if (state.text != ui->tBlendDepth->text()) ui->tBlendDepth->setText(state.text);
}

void DlgDesBackground::chooseColor(QWidget* swatch)
{
    qint32 color = DesignDialogParts::swatchColor(*swatch);
    if (!DesignDialogParts::pickColor(pickers(), color)) return;
    DesignDialogParts::setSwatch(*swatch, color);
    ui->oColor->setChecked(true);
}

void DlgDesBackground::cmdSelectPicture_Click()
{
    EditorSettings& s = editorSettings();
    const QString file =
        DesignDialogParts::pickFile(pickers(), QString::fromLatin1(ov::DlgDesBackground::PictureTitle),
                                    QString::fromLatin1(ov::DlgDesBackground::PictureFilter), s.sLastPictureDir);
    if (file.isEmpty()) return;
    ui->sPictureFileName->setText(file);
    s.sLastPictureDir = General::GetFolderPart(file);
    ui->oPicture->setChecked(true);
}

void DlgDesBackground::cmdOK_Click()
{
    if (ui->oColor->isChecked()) ui->sPictureFileName->clear();
    projectData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgDesBackground::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
