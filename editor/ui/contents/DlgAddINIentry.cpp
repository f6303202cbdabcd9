/*
 * Collects a name and a value and leaves them in the two text boxes for the caller to read. OK
 * closes the dialog only when CheckOK returns no refusal, and the variable picker can fill the
 * value box.
 */
#include "editor/ui/contents/DlgAddINIentry.h"

#include "ui_DlgAddINIentry.h"

#include "editor/contents/IniEntries.h"
#include "editor/contents/Say.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/options/DlgVariables.h"

namespace ov::ui {

DlgAddINIentry::DlgAddINIentry(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgAddINIentry>())
{
    m_ui->setupUi(this);
    tName = m_ui->tName;
    tValue = m_ui->tValue;
    cmdVariables = m_ui->cmdVariables;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    loadFixedDialog(*this);
    connect(cmdVariables, &QPushButton::clicked, this, &DlgAddINIentry::cmdVariables_Click);
    connect(cmdOK, &QPushButton::clicked, this, &DlgAddINIentry::cmdOK_Click);
    // Goes to the override, as Escape and the window's close button do, so those ways out empty
    // the boxes too.
    connect(cmdCancel, &QPushButton::clicked, this, &DlgAddINIentry::reject);
}

DlgAddINIentry::~DlgAddINIentry() = default;

void DlgAddINIentry::cmdVariables_Click()
{
    const QString variable = PickVariable(this);
    if (variable.isEmpty()) return;
    // Replaces the whole value instead of inserting at the cursor; an empty pick has already
    // returned and left the box as it was.
    tValue->setText(variable);
    tValue->setFocus();
}

void DlgAddINIentry::cmdOK_Click()
{
    if (const auto refusal = ::ov::DlgAddINIentry::CheckOK(tName->text(), tValue->text())) {
        contents::say(refusal->text, refusal->title, refusal->icon);
        tName->setFocus();
        return;
    }
    accept();
}

void DlgAddINIentry::reject()
{
    tName->clear();
    tValue->clear();
    QDialog::reject();
}

} // namespace ov::ui
