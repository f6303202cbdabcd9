#include "editor/ui/design/DlgDesPicturesAnim.h"

#include "ui_DlgDesPicturesAnim.h"

#include "editor/design/DesignObjectRules.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "platform/Messages.h"

namespace ov::ui {

DlgDesPicturesAnim::DlgDesPicturesAnim(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgDesPicturesAnim>())
{
    ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    connect(ui->cmdAddPicture, &QPushButton::clicked, this, &DlgDesPicturesAnim::cmdAddPicture_Click);
    connect(ui->cmdRemovePicture, &QPushButton::clicked, this, [this] {
        const int row = ui->lbPictureList->currentRow();
        if (row >= 0 && ui->lbPictureList->currentItem()->isSelected()) delete ui->lbPictureList->takeItem(row);
    });
    for (QLineEdit* edit : {ui->tWidth, ui->tHeight})
        connect(edit, &QLineEdit::editingFinished, this,
                [edit] { edit->setText(ov::DlgDesPicturesAnim::SizeRule(edit->text())); });
    connect(ui->tIntervalSeconds, &QLineEdit::editingFinished, this, [this] {
        ui->tIntervalSeconds->setText(ov::DlgDesPicturesAnim::IntervalRule(ui->tIntervalSeconds->text()));
    });
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] {
        ui->tHeight->setText(ov::DlgDesPicturesAnim::SizeRule(ui->tHeight->text()));
        ui->tWidth->setText(ov::DlgDesPicturesAnim::SizeRule(ui->tWidth->text()));
        ui->tIntervalSeconds->setText(ov::DlgDesPicturesAnim::IntervalRule(ui->tIntervalSeconds->text()));
        OKPressed = true;
        projectData().bProjectChanged = true;
        accept();
    });
    connect(ui->cmdCancel, &QPushButton::clicked, this, &DlgDesPicturesAnim::reject);
}

DlgDesPicturesAnim::~DlgDesPicturesAnim() = default;

CommonDialogs& DlgDesPicturesAnim::pickers()
{
    if (commonDialogs) return *commonDialogs;
    if (!m_own) m_own = std::make_unique<CommonDialogs>(this);
    return *m_own;
}

void DlgDesPicturesAnim::cmdAddPicture_Click()
{
    if (ui->lbPictureList->count() >= ov::DlgDesPicturesAnim::MaxPictures) {
        orvane::platform::showMessage(ov::DlgDesPicturesAnim::TooManyText, "Information",
                                      orvane::platform::MbOk | orvane::platform::MbIconInformation);
        return;
    }
    EditorSettings& s = editorSettings();
    const QString file =
        DesignDialogParts::pickFile(pickers(), QString::fromLatin1(ov::DlgDesPicturesAnim::PictureTitle),
                                    QString::fromLatin1(ov::DlgDesPicturesAnim::PictureFilter), s.sLastPictureDir);
    if (file.isEmpty()) return;
    ui->lbPictureList->addItem(file);
    s.sLastPictureDir = General::GetFolderPart(file);
}

void DlgDesPicturesAnim::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
