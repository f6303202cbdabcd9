/*
 * Shows a component's update settings without interpreting them: DlgCompMoreData fills the widgets
 * and reads them back. OK marks the project changed at once.
 */
#include "editor/ui/contents/DlgCompMoreDataAdv.h"

#include "ui_DlgCompMoreDataAdv.h"

#include "editor/contents/Components.h"
#include "editor/ui/contents/DialogBase.h"

namespace ov::ui {

DlgCompMoreDataAdv::DlgCompMoreDataAdv(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<::Ui::DlgCompMoreDataAdv>())
{
    m_ui->setupUi(this);
    cOnlyUpdate = m_ui->cOnlyUpdate;
    tUpdateReferenceFile = m_ui->tUpdateReferenceFile;
    tUpdateInfoBoxTitle = m_ui->tUpdateInfoBoxTitle;
    tUpdateInfoBoxText = m_ui->tUpdateInfoBoxText;
    OKButton = m_ui->OKButton;
    CancelButton = m_ui->CancelButton;
    // Set before the boxes are filled, since a QLineEdit cuts longer text to its limit.
    tUpdateReferenceFile->setMaxLength(ov::Components::RefFileLength);
    tUpdateInfoBoxTitle->setMaxLength(ov::Components::InfoBoxTitleLength);
    tUpdateInfoBoxText->setMaxLength(ov::Components::InfoBoxTextLength);
    loadFixedDialog(*this);
    // The connections keep a reference to OKPressed, so it must live as long as the dialog.
    connectOkCancel(*this, OKButton, CancelButton, OKPressed);
}

DlgCompMoreDataAdv::~DlgCompMoreDataAdv() = default;

} // namespace ov::ui
