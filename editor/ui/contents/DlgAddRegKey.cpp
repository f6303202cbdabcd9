/*
 * Collects a registry root, subkey, value name, data and type, and hands them out as one Fields
 * struct. Choosing a type decides the text and state of the name box. OK runs the fields through
 * CheckOK, which may rewrite them, and sets bAddKey when there is no refusal.
 */
#include "editor/ui/contents/DlgAddRegKey.h"

#include "ui_DlgAddRegKey.h"

#include "editor/contents/Say.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/contents/RegistryKeyBoxes.h"
#include "editor/ui/options/DlgVariables.h"

namespace ov::ui {

namespace A = ::ov::DlgAddRegKey;
namespace L = ::ov::RegistryLines;

DlgAddRegKey::DlgAddRegKey(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgAddRegKey>())
{
    m_ui->setupUi(this);
    ComboHKEY = m_ui->ComboHKEY;
    tSubKey = m_ui->tSubKey;
    Frame1 = m_ui->Frame1;
    tName = m_ui->tName;
    tValue = m_ui->tValue;
    ComboType = m_ui->ComboType;
    cmdVariables = m_ui->cmdVariables;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    loadFixedDialog(*this);

    RegistryKeyBoxes::attach(*ComboHKEY, *tSubKey);
    ComboType->addItems(A::TypeNames());
    // Connected after the types are added, so the index change caused by filling the box does not
    // run ComboType_Click.
    connect(ComboType, &QComboBox::currentIndexChanged, this, &DlgAddRegKey::ComboType_Click);
    connect(cmdVariables, &QPushButton::clicked, this, &DlgAddRegKey::cmdVariables_Click);
    connect(cmdOK, &QPushButton::clicked, this, &DlgAddRegKey::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DlgAddRegKey::reject);
}

DlgAddRegKey::~DlgAddRegKey() = default;

A::Fields DlgAddRegKey::fields() const
{
    // With nothing selected the index is -1, which qMax turns into 0, the first type. The index is
    // cast straight to DataType, so the order of TypeNames must match the enum values.
    return {ComboHKEY->currentText(), tSubKey->text(), tName->text(), tValue->text(),
            A::DataType(qMax(0, ComboType->currentIndex()))};
}

void DlgAddRegKey::ComboType_Click()
{
    const A::NameBox box = A::NameAfterTypeChosen(A::DataType(qMax(0, ComboType->currentIndex())), tName->text());
    tName->setText(box.text);
    tName->setEnabled(box.enabled);
}

void DlgAddRegKey::cmdVariables_Click()
{
    const QString variable = PickVariable(this);
    if (variable.isEmpty()) return;
    tValue->setText(variable);
    tValue->setFocus();
}

void DlgAddRegKey::cmdOK_Click()
{
    A::Fields f = fields();
    const std::optional<L::Refusal> refusal = A::CheckOK(f);
    // Written back before the refusal is looked at, so the boxes show the subkey, and for Binary
    // the data, as CheckOK left them even when the dialog stays open.
    tSubKey->setText(f.subKey);
    if (f.type == A::DataType::Binary) tValue->setText(f.data);
    if (refusal) {
        contents::say(refusal->text, refusal->title, refusal->icon);
        if (refusal->focusValue) tValue->setFocus();
        return;
    }
    bAddKey = true;
    accept();
}

void DlgAddRegKey::reject()
{
    bAddKey = false;
    QDialog::reject();
}

void DlgAddRegKey::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the flag limits the focus move to the first time.
    if (DlgBoxActivated) return;
    DlgBoxActivated = true;
    tSubKey->setFocus();
}

} // namespace ov::ui
