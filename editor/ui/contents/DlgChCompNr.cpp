/*
 * Lets the user type a component number, which CheckComponentNumber filters when editing of the
 * box finishes and once more on OK. The accepted number stays in the box.
 */
#include "editor/ui/contents/DlgChCompNr.h"

#include "ui_DlgChCompNr.h"

#include "editor/contents/Components.h"
#include "editor/ui/contents/DialogBase.h"

namespace ov::ui {

DlgChCompNr::DlgChCompNr(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgChCompNr>())
{
    m_ui->setupUi(this);
    tInputData = m_ui->tInputData;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    loadFixedDialog(*this);
    connect(tInputData, &QLineEdit::editingFinished, this, &DlgChCompNr::tInputData_LostFocus);
    connect(cmdOK, &QPushButton::clicked, this, &DlgChCompNr::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DlgChCompNr::cmdCancel_Click);
}

DlgChCompNr::~DlgChCompNr() = default;

void DlgChCompNr::tInputData_LostFocus()
{
    const QString checked = ov::Components::CheckComponentNumber(tInputData->text());
    // Written back only when the check changed something, because setText would move the cursor
    // and drop the selection.
    if (checked != tInputData->text()) tInputData->setText(checked);
}

void DlgChCompNr::cmdOK_Click()
{
    // The box may still hold the focus (Enter, a click that takes no focus): check it first.
    tInputData_LostFocus();
    OKPressed = true;
    accept();
}

void DlgChCompNr::cmdCancel_Click()
{
    // Emptied as well, so that reading the box after Cancel gives no number.
    tInputData->clear();
    OKPressed = false;
    reject();
}

} // namespace ov::ui
