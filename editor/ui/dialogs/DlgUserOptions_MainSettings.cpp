/*
 * Asks whether the options appear as check boxes or radio buttons; it keeps the answer in its
 * buttons only, and the caller stores it after OK.
 */
#include "editor/ui/dialogs/DlgUserOptions_MainSettings.h"

#include "editor/ui/dialogs/EditorHelp.h"

#include "ui_DlgUserOptions_MainSettings.h"

namespace ov::ui {

DlgUserOptions_MainSettings::DlgUserOptions_MainSettings(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgUserOptions_MainSettings>())
{
    m_ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this, HelpContextID);
    EditorHelp::connectOkCancel(*this, m_ui->OKButton, m_ui->CancelButton, OKPressed, false);
}

DlgUserOptions_MainSettings::~DlgUserOptions_MainSettings() = default;

// Checks one button and leaves it to the pair to clear the other; radioButtons then needs to look
// at only one.
void DlgUserOptions_MainSettings::setRadioButtons(bool radio)
{
    (radio ? m_ui->oUseRadiobuttons : m_ui->oUseCheckboxes)->setChecked(true);
}
bool DlgUserOptions_MainSettings::radioButtons() const { return m_ui->oUseRadiobuttons->isChecked(); }

} // namespace ov::ui
