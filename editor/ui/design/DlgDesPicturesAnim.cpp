/*
 * Keeps the pictures in the list widget itself: load fills it, Add appends, Remove takes out the
 * selected row, and store reads the rows back from top to bottom. Sizes and the interval are text,
 * put through their rules after an edit and again on OK. The design record changes only in store,
 * which the caller runs when OKPressed is true; OK itself just sets the project's changed flag.
 */
#include "editor/ui/design/DlgDesPicturesAnim.h"

#include "ui_DlgDesPicturesAnim.h"

#include "editor/design/DesignObjectRules.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "platform/Messages.h"

namespace ov::ui {

DlgDesPicturesAnim::DlgDesPicturesAnim(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgDesPicturesAnim>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    connect(m_ui->cmdAddPicture, &QPushButton::clicked, this, &DlgDesPicturesAnim::cmdAddPicture_Click);
    connect(m_ui->cmdRemovePicture, &QPushButton::clicked, this, [this] {
        const int row = m_ui->lbPictureList->currentRow();
        // The current row can exist without being selected, and then nothing is removed. takeItem
        // hands ownership of the item to the caller, hence the delete.
        if (row >= 0 && m_ui->lbPictureList->currentItem()->isSelected()) delete m_ui->lbPictureList->takeItem(row);
    });
    for (QLineEdit* edit : {m_ui->tWidth, m_ui->tHeight})
        connect(edit, &QLineEdit::editingFinished, this,
                [edit] { edit->setText(ov::DlgDesPicturesAnim::SizeRule(edit->text())); });
    connect(m_ui->tIntervalSeconds, &QLineEdit::editingFinished, this, [this] {
        m_ui->tIntervalSeconds->setText(ov::DlgDesPicturesAnim::IntervalRule(m_ui->tIntervalSeconds->text()));
    });
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] {
        // Filling a box from load does not emit editingFinished, so the rules run here for values
        // the user left alone.
        m_ui->tHeight->setText(ov::DlgDesPicturesAnim::SizeRule(m_ui->tHeight->text()));
        m_ui->tWidth->setText(ov::DlgDesPicturesAnim::SizeRule(m_ui->tWidth->text()));
        m_ui->tIntervalSeconds->setText(ov::DlgDesPicturesAnim::IntervalRule(m_ui->tIntervalSeconds->text()));
        OKPressed = true;
        stateData().bProjectChanged = true;
        accept();
    });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgDesPicturesAnim::reject);
}

DlgDesPicturesAnim::~DlgDesPicturesAnim() = default;

void DlgDesPicturesAnim::load(const ProjectDesignData& d)
{
    // addItems appends, so load expects an empty list; a second call would show the pictures
    // twice.
    m_ui->lbPictureList->addItems(ov::DlgDesPicturesAnim::StoredList(d));
    m_ui->cStretchPicture->setChecked(d.bDesPicturesAnimStretchPicture);
    m_ui->tWidth->setText(QString::number(d.iDesPicturesAnimPictureWidth));
    m_ui->tHeight->setText(QString::number(d.iDesPicturesAnimPictureHeight));
    m_ui->tIntervalSeconds->setText(QString::number(d.iIntervalSeconds));
}

void DlgDesPicturesAnim::store(ProjectDesignData& d) const
{
    QStringList list;
    for (int i = 0; i < m_ui->lbPictureList->count(); ++i)
        list << m_ui->lbPictureList->item(i)->text();
    ov::DlgDesPicturesAnim::StoreList(d, list);
    d.bDesPicturesAnimStretchPicture = m_ui->cStretchPicture->isChecked();
    d.iDesPicturesAnimPictureWidth = qint16(m_ui->tWidth->text().toInt());
    d.iDesPicturesAnimPictureHeight = qint16(m_ui->tHeight->text().toInt());
    // Text that wholeNumber rejects counts as 1, and the clamp comes before the cast: 0 becomes 1
    // and 40000 becomes 32767. The record therefore gets an interval of at least 1.
    d.iIntervalSeconds =
        qint16(std::clamp<qint64>(wholeNumber(m_ui->tIntervalSeconds->text()).value_or(1), 1, INT16_MAX));
}

CommonDialogs& DlgDesPicturesAnim::pickers()
{
    if (commonDialogs) return *commonDialogs;
    // Reached when the caller set no commonDialogs; the object is then reused for later picks.
    if (!m_own) m_own = std::make_unique<CommonDialogs>(this);
    return *m_own;
}

void DlgDesPicturesAnim::cmdAddPicture_Click()
{
    // The limit is tested before the file dialog opens, so the user does not pick a file that
    // would then be refused.
    if (m_ui->lbPictureList->count() >= ov::DlgDesPicturesAnim::MaxPictures) {
        orvane::platform::showMessage(ov::DlgDesPicturesAnim::TooManyText, "Information",
                                      orvane::platform::MbOk | orvane::platform::MbIconInformation);
        return;
    }
    EditorSettings& s = editorSettings();
    const QString file =
        DesignDialogParts::pickFile(pickers(), QString::fromLatin1(ov::DlgDesPicturesAnim::PictureTitle),
                                    QString::fromLatin1(ov::DlgDesPicturesAnim::PictureFilter), s.sLastPictureDir);
    if (file.isEmpty()) return;
    m_ui->lbPictureList->addItem(file);
    s.sLastPictureDir = General::GetFolderPart(file);
}

// QDialog sends Escape and the close button here too, so they count as Cancel.
void DlgDesPicturesAnim::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
