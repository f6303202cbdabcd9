/*
 * Builds a preview that several dialog boxes can share: the caller supplies the title and text
 * through setTexts and chooses the visible buttons and their captions through setButtons.
 */
#include "editor/ui/dialogs/InstDlgGeneral.h"

#include "ui_InstDlgGeneral.h"

namespace ov::ui {

InstDlgGeneral::InstDlgGeneral(QWidget* parent) : InstDlgBase(parent), ui(std::make_unique<Ui::InstDlgGeneral>())
{
    ui->setupUi(this);
    loadLayout(DialogBoxes::Preview::General);
    setOwnBackgroundControls({ui->cShowDocAfter});
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgGeneral::~InstDlgGeneral() = default;

void InstDlgGeneral::setTexts(const QString& title, const QString& text)
{
    setWindowTitle(title);
    ui->sText->setText(text);
}

void InstDlgGeneral::setButtons(const DialogBoxes::PreviewButtons& b)
{
    ui->cmdPrev->setVisible(b.prevVisible);
    ui->cmdNext->setVisible(b.nextVisible);
    ui->cmdNext->setText(b.nextCaption);
    ui->cmdClose->setText(b.closeCaption);
    ui->cShowDocAfter->setVisible(b.showDocVisible);
    // The caption is set only for a visible checkbox; a hidden one keeps its old text.
    if (b.showDocVisible) ui->cShowDocAfter->setText(b.showDocCaption);
}

} // namespace ov::ui
