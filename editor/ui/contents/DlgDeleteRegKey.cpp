/*
 * Collects a root key, a subkey and an optional value name and turns them into the line that
 * deletes them. OK runs the check and closes the dialog only if nothing is refused; the caller
 * then looks at bAddDeleteKey and takes deleteLine(), which reads the boxes as they stand.
 */
#include "editor/ui/contents/DlgDeleteRegKey.h"

#include "ui_DlgDeleteRegKey.h"

#include "editor/contents/RegistryLines.h"
#include "editor/contents/Say.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/contents/RegistryKeyBoxes.h"

namespace ov::ui {

namespace L = ::ov::RegistryLines;

DlgDeleteRegKey::DlgDeleteRegKey(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgDeleteRegKey>())
{
    m_ui->setupUi(this);
    ComboHKEY = m_ui->ComboHKEY;
    tSubKey = m_ui->tSubKey;
    tValue = m_ui->tValue;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    loadFixedDialog(*this);

    RegistryKeyBoxes::attach(*ComboHKEY, *tSubKey);
    connect(cmdOK, &QPushButton::clicked, this, &DlgDeleteRegKey::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DlgDeleteRegKey::reject);
}

DlgDeleteRegKey::~DlgDeleteRegKey() = default;

QString DlgDeleteRegKey::deleteLine() const
{
    return ::ov::DlgDeleteRegKey::DeleteLine(ComboHKEY->currentText(), tSubKey->text(), tValue->text());
}

void DlgDeleteRegKey::cmdOK_Click()
{
    QString subKey = tSubKey->text();
    // The check works on a local copy that is written back before the refusal is looked at, so the
    // box shows the checked text either way.
    const std::optional<L::Refusal> refusal = ::ov::DlgDeleteRegKey::CheckOK(subKey);
    tSubKey->setText(subKey);
    if (refusal) {
        contents::say(refusal->text, refusal->title, refusal->icon);
        return;
    }
    bAddDeleteKey = true;
    accept();
}

void DlgDeleteRegKey::reject()
{
    // Escape and closing the window also end in reject(), so the flag is reset here and not in a
    // handler of the Cancel button.
    bAddDeleteKey = false;
    QDialog::reject();
}

void DlgDeleteRegKey::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    tSubKey->setFocus();
}

} // namespace ov::ui
