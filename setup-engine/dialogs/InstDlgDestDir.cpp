#include "setup-engine/dialogs/InstDlgDestDir.h"

#include "ui_InstDlgDestDir.h"

namespace ov::ui {

InstDlgDestDir::InstDlgDestDir(QWidget* parent) : InstDlgBase(parent), m_ui(std::make_unique<Ui::InstDlgDestDir>())
{
    m_ui->setupUi(this);
    loadLayout(DialogBoxes::Preview::DestDir);
    setOwnBackgroundControls({m_ui->frSizeInfo});
    setFocusButton(QStringLiteral("-"));
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgDestDir::~InstDlgDestDir() = default;

void InstDlgDestDir::showSizeInfo(bool frame, bool button)
{
    m_ui->frSizeInfo->setVisible(frame);
    m_ui->cmdSizeInfo->setVisible(button);
}

} // namespace ov::ui
