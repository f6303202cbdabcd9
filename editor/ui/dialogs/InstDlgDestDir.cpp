/*
 * Builds the preview of the destination folder box, places its controls for the selected style and
 * lets the caller show or hide the disk space parts.
 */
#include "editor/ui/dialogs/InstDlgDestDir.h"

#include "ui_InstDlgDestDir.h"

namespace ov::ui {

InstDlgDestDir::InstDlgDestDir(QWidget* parent) : InstDlgBase(parent), ui(std::make_unique<Ui::InstDlgDestDir>())
{
    // Creates the controls that the lines below use, so it comes first.
    ui->setupUi(this);
    loadLayout(DialogBoxes::Preview::DestDir);
    setOwnBackgroundControls({ui->frSizeInfo});
    setFocusButton(QStringLiteral("-"));
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgDestDir::~InstDlgDestDir() = default;

void InstDlgDestDir::showSizeInfo(bool frame, bool button)
{
    ui->frSizeInfo->setVisible(frame);
    ui->cmdSizeInfo->setVisible(button);
}

} // namespace ov::ui
