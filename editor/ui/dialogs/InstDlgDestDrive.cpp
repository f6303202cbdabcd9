/*
 * Builds the preview of the drive box, in which choosing a drive rewrites the folder shown below
 * it.
 */
#include "editor/ui/dialogs/InstDlgDestDrive.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/dialogs/DialogSelection.h"

#include "ui_InstDlgDestDrive.h"

namespace ov::ui {

InstDlgDestDrive::InstDlgDestDrive(QWidget* parent) : InstDlgBase(parent), ui(std::make_unique<Ui::InstDlgDestDrive>())
{
    ui->setupUi(this);
    loadLayout(DialogBoxes::Preview::DestDrive);
    setOwnBackgroundControls({ui->frSizeInfo});
    setFocusButton(QStringLiteral("-"));
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the list is filled, so that selecting the first drive already sets the
    // folder. The index is -1 when the list is cleared or empty, and the folder text is then left
    // alone.
    connect(ui->ComboDrives, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) ui->tDestDir->setText(::ov::InstDlgDestDrive::FolderOf(ui->ComboDrives->itemText(index)));
    });
    bShowNetworkDrives = DialogBoxes::bPreviewNetworkDrives;
    ui->ComboDrives->clear();
    ui->ComboDrives->addItems(::ov::InstDlgDestDrive::DriveList(bShowNetworkDrives));
    // With no drives found, -1 keeps the box without a selection.
    ui->ComboDrives->setCurrentIndex(ui->ComboDrives->count() > 0 ? 0 : -1);
}

InstDlgDestDrive::~InstDlgDestDrive() = default;

void InstDlgDestDrive::showEvent(QShowEvent* event)
{
    // The base class goes first, so the folder box gets its own style last.
    InstDlgBase::showEvent(event);
    // The greyed folder box paints itself through its style sheet.
    if (DialogBoxes::isWhiteBackground())
        ui->tDestDir->setStyleSheet(
            QStringLiteral("QLineEdit { background-color: rgb(250, 250, 250); color: palette(mid); }"));
}

void InstDlgDestDrive::showSizeInfo(bool frame, bool button)
{
    ui->frSizeInfo->setVisible(frame);
    ui->cmdSizeInfo->setVisible(button);
}

} // namespace ov::ui
