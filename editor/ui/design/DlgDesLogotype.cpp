#include "editor/ui/design/DlgDesLogotype.h"

#include "ui_DlgDesLogotype.h"

#include "editor/design/DesignDialogRules.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesLogotype::DlgDesLogotype(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DlgDesLogotype>())
{
    ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    ui->ComboTransparentColor->addItems(ov::DlgDesLogotype::TransparentColorNames());
    ui->ComboTransparentColor->setCurrentIndex(8);
    connect(ui->tLogotypeWMFWidth, &QLineEdit::editingFinished, this, &DlgDesLogotype::widthRule);
    connect(ui->tLogotypeWMFHeight, &QLineEdit::editingFinished, this, &DlgDesLogotype::heightRule);
    connect(ui->cmdSelectPicture, &QPushButton::clicked, this, &DlgDesLogotype::cmdSelectPicture_Click);
    connect(ui->cmdReset, &QPushButton::clicked, this, &DlgDesLogotype::cmdReset_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &DlgDesLogotype::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &DlgDesLogotype::reject);
}

DlgDesLogotype::~DlgDesLogotype() = default;

void DlgDesLogotype::widthRule()
{
    const QString ruled = ov::DlgDesLogotype::WidthRule(ui->tLogotypeWMFWidth->text());
    if (ruled != ui->tLogotypeWMFWidth->text()) ui->tLogotypeWMFWidth->setText(ruled);
}

void DlgDesLogotype::heightRule()
{
    const QString ruled = ov::DlgDesLogotype::HeightRule(ui->tLogotypeWMFHeight->text());
    if (ruled != ui->tLogotypeWMFHeight->text()) ui->tLogotypeWMFHeight->setText(ruled);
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
    ui->sFilename->setText(file);
    s.sLastPictureDir = General::GetFolderPart(file);
}

void DlgDesLogotype::cmdReset_Click()
{
    ui->sFilename->clear();
    ui->cTransparentBkg->setChecked(false);
}

void DlgDesLogotype::cmdOK_Click()
{
    heightRule();
    widthRule();
    projectData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgDesLogotype::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
