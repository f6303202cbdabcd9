/*
 * Shows the user options as nine check boxes, found by object name instead of through form
 * members. The constructor hands them to the base as controls with their own background, and fill
 * gives each its caption, visibility and check.
 */
#include "setup-engine/dialogs/InstDlgUserOptions.h"

#include "ui_InstDlgUserOptions.h"

#include <QCheckBox>

namespace ov::ui {

InstDlgUserOptions::InstDlgUserOptions(QWidget* parent)
    : InstDlgBase(parent), m_ui(std::make_unique<Ui::InstDlgUserOptions>())
{
    m_ui->setupUi(this);
    loadLayout(DialogBoxes::Preview::UserOptions);
    QList<QWidget*> options;
    for (int n = 1; n <= 9; ++n)
        options << findChild<QCheckBox*>(QStringLiteral("cOption%1").arg(n));
    setOwnBackgroundControls(options);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgUserOptions::~InstDlgUserOptions() = default;

void InstDlgUserOptions::fill(const QString& caption, const QString& text,
                              const std::array<::ov::DlgUserOptions::PreviewOption, 10>& options)
{
    setWindowTitle(caption);
    m_ui->sText->setText(text);
    for (int n = 1; n <= 9; ++n) {
        // The form has to keep the names cOption1 to cOption9: findChild returns null for a
        // missing name, and the pointer is used without a test.
        auto* option = findChild<QCheckBox*>(QStringLiteral("cOption%1").arg(n));
        const ::ov::DlgUserOptions::PreviewOption& o = options[std::size_t(n)];
        option->setText(o.caption);
        option->setVisible(o.visible);
        if (o.selected) option->setChecked(true);
    }
}

} // namespace ov::ui
