/*
 * Collects a root key, a sub key and a value name and turns them into the line for the uninstall
 * program. The functions in U do all the text work; this class decides when they run. The sub key
 * is tidied when a root is chosen, when its box loses the focus and again before OK checks it. The
 * caller reads uninstallLine() after the dialog closed with bAddUninstallKey set.
 */
#include "editor/ui/options/DlgUninstallRegKey.h"

#include "ui_DlgUninstallRegKey.h"

#include "editor/ui/project/EditorFontHandling.h"

#include <QEvent>

namespace ov::ui {

namespace U = ::ov::DlgUninstallRegKey;

DlgUninstallRegKey::DlgUninstallRegKey(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgUninstallRegKey>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    m_ui->ComboHKEY->addItems(U::RootNames());
    m_ui->ComboHKEY->setCurrentIndex(0);
    m_ui->tSubKey->clear();
    // activated reports only choices made by the user, and also reports the same root chosen
    // again.
    connect(m_ui->ComboHKEY, &QComboBox::activated, this, &DlgUninstallRegKey::ComboHKEY_Click);
    m_ui->tSubKey->installEventFilter(this);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgUninstallRegKey::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgUninstallRegKey::reject);
}

DlgUninstallRegKey::~DlgUninstallRegKey() = default;

QString DlgUninstallRegKey::uninstallLine() const
{
    return U::UninstallLine(m_ui->ComboHKEY->currentText(), m_ui->tSubKey->text(), m_ui->tValue->text());
}

void DlgUninstallRegKey::ComboHKEY_Click()
{
    m_ui->tSubKey->setText(U::SubKeyAfterRootChosen(m_ui->ComboHKEY->currentText(), m_ui->tSubKey->text()));
}

void DlgUninstallRegKey::tSubKey_LostFocus() { m_ui->tSubKey->setText(U::SubKeyAfterLeaving(m_ui->tSubKey->text())); }

void DlgUninstallRegKey::cmdOK_Click()
{
    // The box may still have the focus: it is left first, as a click on OK leaves it.
    tSubKey_LostFocus();
    QString subKey = m_ui->tSubKey->text();
    const auto refusal = U::CheckOK(subKey);
    // The check may alter subKey, so the text is written back even on a refusal and the box shows
    // what was judged.
    m_ui->tSubKey->setText(subKey);
    if (refusal) {
        showNotice(*refusal);
        m_ui->tSubKey->setFocus();
        // A refused key leaves the dialog open for correction, with bAddUninstallKey untouched.
        return;
    }
    bAddUninstallKey = true;
    accept();
}

void DlgUninstallRegKey::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_ui->tSubKey->setFocus();
}

bool DlgUninstallRegKey::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->tSubKey && event->type() == QEvent::FocusOut) tSubKey_LostFocus();
    // The event is passed on, because the box must still handle its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

void DlgUninstallRegKey::reject()
{
    bAddUninstallKey = false;
    QDialog::reject();
}

} // namespace ov::ui
