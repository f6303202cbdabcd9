/*
 * Asks for a single yes or no through one checkbox: the caller presets it with setDefault and
 * reads it with isDefault, while OKPressed tells whether the answer was confirmed.
 */
#include "editor/ui/dialogs/DlgUserOptions_Options.h"

#include "editor/ui/dialogs/EditorHelp.h"

#include "ui_DlgUserOptions_Options.h"

namespace ov::ui {

DlgUserOptions_Options::DlgUserOptions_Options(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgUserOptions_Options>())
{
    m_ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this, HelpContextID);
    // The closing false means OK here leaves bProjectChanged as it is.
    EditorHelp::connectOkCancel(*this, m_ui->OKButton, m_ui->CancelButton, OKPressed, false);
}

DlgUserOptions_Options::~DlgUserOptions_Options() = default;

void DlgUserOptions_Options::setDefault(bool selected) { m_ui->cOptionDefault->setChecked(selected); }
bool DlgUserOptions_Options::isDefault() const { return m_ui->cOptionDefault->isChecked(); }

} // namespace ov::ui
