#include "setup-engine/dialogs/InstDlgUserOptions_RB.h"

#include "ui_InstDlgUserOptions_RB.h"

#include <QRadioButton>

namespace ov::ui {

InstDlgUserOptions_RB::InstDlgUserOptions_RB(QWidget* parent)
    : InstDlgBase(parent), m_ui(std::make_unique<Ui::InstDlgUserOptions_RB>())
{
    m_ui->setupUi(this);
    loadLayout(DialogBoxes::Preview::UserOptions);
    QList<QWidget*> options;
    for (int n = 1; n <= 9; ++n)
        options << findChild<QRadioButton*>(QStringLiteral("cOption%1").arg(n));
    setOwnBackgroundControls(options);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgUserOptions_RB::~InstDlgUserOptions_RB() = default;

void InstDlgUserOptions_RB::fill(const QString& caption, const QString& text,
                                 const std::array<::ov::DlgUserOptions::PreviewOption, 10>& options)
{
    setWindowTitle(caption);
    m_ui->sText->setText(text);
    for (int n = 1; n <= 9; ++n) {
        auto* option = findChild<QRadioButton*>(QStringLiteral("cOption%1").arg(n));
        const ::ov::DlgUserOptions::PreviewOption& o = options[std::size_t(n)];
        option->setText(o.caption);
        option->setVisible(o.visible);
        if (o.selected) option->setChecked(true);
    }
}

} // namespace ov::ui
