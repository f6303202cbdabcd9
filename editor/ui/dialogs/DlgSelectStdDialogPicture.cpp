/*
 * Lets the user pick a standard picture from a list and shows a preview of the selected row. Each
 * change of row loads the picture and fits the preview to it. The caller reads the row from the
 * combo box after OKPressed is set.
 */
#include "editor/ui/dialogs/DlgSelectStdDialogPicture.h"

#include "editor/dialogs/DialogPictures.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "setup-engine/screen/ScreenPicture.h"

#include "ui_DlgSelectStdDialogPicture.h"

#include <QKeyEvent>
#include <QPixmap>

namespace ov::ui {

DlgSelectStdDialogPicture::DlgSelectStdDialogPicture(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgSelectStdDialogPicture>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    connect(m_ui->ComboPicture, &QComboBox::currentIndexChanged, this, &DlgSelectStdDialogPicture::ComboPicture_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgSelectStdDialogPicture::cmdOK_Click);
}

DlgSelectStdDialogPicture::~DlgSelectStdDialogPicture() = default;

// ComboPicture_Click passes the row number straight to GalleryPicturePath, so the rows must keep
// the order of the pictures.
QComboBox& DlgSelectStdDialogPicture::ComboPicture() { return *m_ui->ComboPicture; }

void DlgSelectStdDialogPicture::ComboPicture_Click(int index)
{
    // The index is -1 when the box loses its selection, for instance on being cleared.
    if (index < 0) return;
    // A picture missing from the Res folder shows an empty preview.
    const QImage image =
        ovscreen::readLimited(QString::fromStdString(text::nativeOf(DialogBoxes::GalleryPicturePath(index))));
    m_ui->PictureDlgBitmap->setPixmap(QPixmap::fromImage(image));
    // A null image has the size 0 by 0 and would shrink the preview to nothing.
    if (!image.isNull()) m_ui->PictureDlgBitmap->resize(image.size());
}

void DlgSelectStdDialogPicture::cmdOK_Click()
{
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgSelectStdDialogPicture::keyPressEvent(QKeyEvent* event)
{
    // QDialog would also reject on Escape, but would leave OKPressed as it was.
    if (event->key() == Qt::Key_Escape) {
        OKPressed = false;
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ov::ui
