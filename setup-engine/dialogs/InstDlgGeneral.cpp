/*
 * Shows a titled text whose buttons, captions and optional tick box the caller sets after
 * construction, replacing captions the base class gave.
 */
#include "setup-engine/dialogs/InstDlgGeneral.h"

#include "ui_InstDlgGeneral.h"

#include <utility>

namespace ov::ui {

InstDlgGeneral::InstDlgGeneral(DialogBoxes::DialogLook look, QWidget* parent)
    : InstDlgBase(std::move(look), parent), m_ui(std::make_unique<Ui::InstDlgGeneral>())
{
    m_ui->setupUi(this);
    takeForm(*m_ui);
    loadLayout(DialogBoxes::Preview::General);
    setOwnBackgroundControls({m_ui->cShowDocAfter});
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgGeneral::~InstDlgGeneral() = default;

void InstDlgGeneral::setTexts(const QString& title, const QString& text)
{
    // A new title also reaches a banner title the base class added, through changeEvent.
    setWindowTitle(title);
    m_ui->sText->setText(text);
}

void InstDlgGeneral::setButtons(const DialogBoxes::PreviewButtons& b)
{
    m_ui->cmdPrev->setVisible(b.prevVisible);
    m_ui->cmdNext->setVisible(b.nextVisible);
    m_ui->cmdNext->setText(b.nextCaption);
    m_ui->cmdClose->setText(b.closeCaption);
    m_ui->cShowDocAfter->setVisible(b.showDocVisible);
    if (b.showDocVisible) m_ui->cShowDocAfter->setText(b.showDocCaption);
}

void InstDlgGeneral::setTicked(bool ticked) { m_ui->cShowDocAfter->setChecked(ticked); }

std::optional<bool> InstDlgGeneral::ticked() const
{
    // isHidden tells whether the tick box itself was hidden, so the tick can still be read after
    // the dialog has closed; isVisible would be false by then.
    if (m_ui->cShowDocAfter->isHidden()) return std::nullopt;
    return m_ui->cShowDocAfter->isChecked();
}

} // namespace ov::ui
