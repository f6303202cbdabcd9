/*
 * Modal editor for a registry root, subkey and value name plus one check box. It writes nothing to
 * the project itself: the caller fills it with setFields, shows it, and reads the getters if
 * OKPressed is set.
 */
#include "editor/ui/dialogs/DlgDestDirAdvUpdate.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/options/ProgramGroupAndKeys.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/ui/dialogs/EditorHelp.h"

#include "ui_DlgDestDirAdvUpdate.h"

namespace ov::ui {

DlgDestDirAdvUpdate::DlgDestDirAdvUpdate(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgDestDirAdvUpdate>())
{
    m_ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this);
    m_ui->PanelInfo->setAutoFillBackground(true);
    m_ui->ComboHKEY->clear();
    m_ui->ComboHKEY->addItems(::ov::DlgUninstallRegKey::RootNames());
    // The combo box must already hold its root names here, because an index set on an empty list
    // has no effect. The empty texts are starting values that a caller replaces through setFields.
    setFields(dialogsData().iAdvUpdateRegHKEYIndex, QString(), QString(), false);
    EditorHelp::connectOkCancel(*this, m_ui->cmdOK, m_ui->cmdCancel, OKPressed, true);
}

DlgDestDirAdvUpdate::~DlgDestDirAdvUpdate() = default;

void DlgDestDirAdvUpdate::setFields(qint16 rootIndex, const QString& subKey, const QString& valueName, bool always)
{
    m_ui->ComboHKEY->setCurrentIndex(::ov::DlgDestDirAdvUpdate::RootSelection(rootIndex));
    m_ui->tSubKey->setText(subKey);
    m_ui->tValueName->setText(valueName);
    m_ui->cAlwaysUseUserDefKey->setChecked(always);
}

// Gives -1 when no root is selected, so the caller has to handle that before storing it.
int DlgDestDirAdvUpdate::rootIndex() const { return m_ui->ComboHKEY->currentIndex(); }
QString DlgDestDirAdvUpdate::subKey() const { return m_ui->tSubKey->text(); }
QString DlgDestDirAdvUpdate::valueName() const { return m_ui->tValueName->text(); }
bool DlgDestDirAdvUpdate::alwaysUseUserDefKey() const { return m_ui->cAlwaysUseUserDefKey->isChecked(); }

} // namespace ov::ui
