/*
 * Lists the drives and keeps a folder box in step with the chosen one. The look supplies the list,
 * and a change to a valid index writes a folder made from that item's text. A folder given to
 * setFolder stands until the next change of drive.
 */
#include "setup-engine/dialogs/InstDlgDestDrive.h"

#include "setup-engine/dialogs/DialogLook.h"
#include "setup-engine/dialogs/PreviewData.h"

#include "ui_InstDlgDestDrive.h"

#include <utility>

namespace ov::ui {

InstDlgDestDrive::InstDlgDestDrive(DialogBoxes::DialogLook look, QWidget* parent)
    : InstDlgBase(std::move(look), parent), m_ui(std::make_unique<Ui::InstDlgDestDrive>())
{
    m_ui->setupUi(this);
    takeForm(*m_ui);
    loadLayout(DialogBoxes::Preview::DestDrive);
    setOwnBackgroundControls({m_ui->frSizeInfo});
    setFocusButton(QStringLiteral("-"));
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the list is filled, so selecting the first drive already fills the folder
    // box; an empty list leaves index -1, which the handler ignores.
    connect(m_ui->ComboDrives, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) m_ui->tDestDir->setText(::ov::InstDlgDestDrive::FolderOf(m_ui->ComboDrives->itemText(index)));
    });
    bShowNetworkDrives = DialogBoxes::bPreviewNetworkDrives;
    m_ui->ComboDrives->clear();
    // The parameter look hides the accessor and has been moved from, hence this->. The list is
    // read once here; changing bShowNetworkDrives later does not refill it.
    m_ui->ComboDrives->addItems(this->look().driveList(bShowNetworkDrives));
    m_ui->ComboDrives->setCurrentIndex(m_ui->ComboDrives->count() > 0 ? 0 : -1);
}

InstDlgDestDrive::~InstDlgDestDrive() = default;

void InstDlgDestDrive::showEvent(QShowEvent* event)
{
    InstDlgBase::showEvent(event);
    // The greyed folder box paints itself through its style sheet.
    if (look().whiteBackground)
        m_ui->tDestDir->setStyleSheet(
            QStringLiteral("QLineEdit { background-color: rgb(250, 250, 250); color: palette(mid); }"));
}

void InstDlgDestDrive::setFolder(const QString& folder) { m_ui->tDestDir->setText(folder); }
QString InstDlgDestDrive::folder() const { return m_ui->tDestDir->text(); }

void InstDlgDestDrive::showSizeInfo(bool frame, bool button)
{
    m_ui->frSizeInfo->setVisible(frame);
    m_ui->cmdSizeInfo->setVisible(button);
}

} // namespace ov::ui
