/*
 * Shows the user options as nine radio buttons and reads the choice back. fill and chosen both
 * reach the buttons through options_, so the option number is the index throughout. Entry 0 of
 * each array is unused.
 */
#include "setup-engine/dialogs/InstDlgUserOptions_RB.h"

#include "ui_InstDlgUserOptions_RB.h"

#include <QRadioButton>

#include <utility>

namespace ov::ui {

InstDlgUserOptions_RB::InstDlgUserOptions_RB(DialogBoxes::DialogLook look, QWidget* parent)
    : InstDlgBase(std::move(look), parent), m_ui(std::make_unique<Ui::InstDlgUserOptions_RB>())
{
    m_ui->setupUi(this);
    takeForm(*m_ui);
    loadLayout(DialogBoxes::Preview::UserOptions);
    setOwnBackgroundControls({m_ui->cOption1, m_ui->cOption2, m_ui->cOption3, m_ui->cOption4, m_ui->cOption5,
                              m_ui->cOption6, m_ui->cOption7, m_ui->cOption8, m_ui->cOption9});
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgUserOptions_RB::~InstDlgUserOptions_RB() = default;

void InstDlgUserOptions_RB::fill(const QString& caption, const QString& text,
                                 const std::array<::ov::DlgUserOptions::PreviewOption, 10>& options)
{
    setWindowTitle(caption);
    m_ui->sText->setText(text);
    for (int n = 1; n <= 9; ++n) {
        QRadioButton* option = options_()[std::size_t(n)];
        const ::ov::DlgUserOptions::PreviewOption& o = options[std::size_t(n)];
        option->setText(o.caption);
        option->setVisible(o.visible);
        // An entry that is not selected leaves the button's state alone.
        if (o.selected) option->setChecked(true);
    }
}

std::array<QRadioButton*, 10> InstDlgUserOptions_RB::options_() const
{
    // The null in front makes the index equal the option number, so [3] is cOption3. Callers have
    // to start at 1.
    return {nullptr,        m_ui->cOption1, m_ui->cOption2, m_ui->cOption3, m_ui->cOption4,
            m_ui->cOption5, m_ui->cOption6, m_ui->cOption7, m_ui->cOption8, m_ui->cOption9};
}

std::array<bool, 10> InstDlgUserOptions_RB::chosen() const
{
    // The braces set every entry to false, and entry 0 stays so. Hidden options are read like
    // visible ones.
    std::array<bool, 10> chosen{};
    const auto options = options_();
    for (std::size_t n = 1; n <= 9; ++n)
        chosen[n] = options[n]->isChecked();
    return chosen;
}

} // namespace ov::ui
