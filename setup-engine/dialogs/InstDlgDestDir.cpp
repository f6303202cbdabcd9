/*
 * Fills the destination folder form through the base class's steps, and lets the caller reword the
 * same form into a question for the program group.
 */
#include "setup-engine/dialogs/InstDlgDestDir.h"

#include "ui_InstDlgDestDir.h"

#include <utility>

namespace ov::ui {

InstDlgDestDir::InstDlgDestDir(DialogBoxes::DialogLook look, QWidget* parent)
    : InstDlgBase(std::move(look), parent), m_ui(std::make_unique<Ui::InstDlgDestDir>())
{
    m_ui->setupUi(this);
    takeForm(*m_ui);
    loadLayout(DialogBoxes::Preview::DestDir);
    setOwnBackgroundControls({m_ui->frSizeInfo});
    // Form controls are named by C++ identifiers, so no button matches "-" and the base class sets
    // no focus.
    setFocusButton(QStringLiteral("-"));
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgDestDir::~InstDlgDestDir() = default;

void InstDlgDestDir::showSizeInfo(bool frame, bool button)
{
    m_ui->frSizeInfo->setVisible(frame);
    m_ui->cmdSizeInfo->setVisible(button);
}

void InstDlgDestDir::setFolder(const QString& folder) { m_ui->tDestDir->setText(folder); }
QString InstDlgDestDir::folder() const { return m_ui->tDestDir->text(); }

void InstDlgDestDir::askForProgramGroup(const DialogBoxes::RunTexts& texts)
{
    setWindowTitle(texts.programGroupTitle);
    m_ui->sText->setText(texts.programGroupText);
    m_ui->sFieldTitle->setText(texts.programGroup);
    // The label still has the size set for the folder caption; a longer title would be cut off.
    m_ui->sFieldTitle->adjustSize();
    m_ui->cmdBrowse->hide();
}

} // namespace ov::ui
