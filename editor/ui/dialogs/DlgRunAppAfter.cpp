/*
 * Edits two programs with their parameters and the check box settings that go with them. load
 * fills the boxes and store reads them back. In between, an event filter on both program boxes
 * tidies a path as soon as the focus leaves it. OK may first ask about two equal entries, then
 * settles the check box, marks the project as changed and closes.
 */
#include "editor/ui/dialogs/DlgRunAppAfter.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/dialogs/AskDialogs.h"
#include "editor/options/AfterInstallation.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/project/AbbreviationTyping.h"
#include "platform/Messages.h"

#include "ui_DlgRunAppAfter.h"

#include <QKeyEvent>

namespace ov::ui {

DlgRunAppAfter::DlgRunAppAfter(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgRunAppAfter>())
{
    m_ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this, HelpContextID);
    for (QLineEdit* box : {m_ui->tProgramName1, m_ui->tProgramName2}) {
        typeAbbreviations(*box, &::ov::DlgShowDocAfter::CompleteVariablePrefix);
        // The focus events go to the boxes, not to the dialog; without the filter, programNameLeft
        // would not be called.
        box->installEventFilter(this);
    }
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgRunAppAfter::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgRunAppAfter::cmdCancel_Click);
}

DlgRunAppAfter::~DlgRunAppAfter() = default;

void DlgRunAppAfter::load(const ::ov::DlgRunAppAfter::Values& v)
{
    m_ui->tProgramName1->setText(v.tProgramName1);
    m_ui->tParameters1->setText(v.tParameters1);
    m_ui->tProgramName2->setText(v.tProgramName2);
    m_ui->tParameters2->setText(v.tParameters2);
    m_ui->cDoNotRunIfInUse->setChecked(v.cDoNotRunIfInUse);
    m_ui->cShowCheckBox->setChecked(v.cShowCheckBox);
    m_ui->tCheckBoxText->setText(v.tCheckBoxText);
}

void DlgRunAppAfter::store(::ov::DlgRunAppAfter::Values& v) const
{
    // The values are assigned by position, so this order must follow the fields of Values.
    v = {m_ui->tProgramName1->text(), m_ui->tParameters1->text(),          m_ui->tProgramName2->text(),
         m_ui->tParameters2->text(),  m_ui->cDoNotRunIfInUse->isChecked(), m_ui->cShowCheckBox->isChecked(),
         m_ui->tCheckBoxText->text()};
}

void DlgRunAppAfter::programNameLeft(QLineEdit& box)
{
    namespace S = ::ov::DlgShowDocAfter;
    const QString tidy = S::TidyPath(box.text());
    // Set only on a real difference, because setText moves the cursor to the end and clears the
    // undo history.
    if (tidy != box.text()) box.setText(tidy);
    // The warning only informs; the text stays as typed.
    if (const auto notice = S::CheckVariableCase(tidy)) showNotice(*notice);
}

bool DlgRunAppAfter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_ui->tProgramName1) programNameLeft(*m_ui->tProgramName1);
        if (watched == m_ui->tProgramName2) programNameLeft(*m_ui->tProgramName2);
    }
    // The event is passed on and not swallowed, as the box needs its own FocusOut handling too.
    return QDialog::eventFilter(watched, event);
}

void DlgRunAppAfter::cmdOK_Click()
{
    namespace R = ::ov::DlgRunAppAfter;
    namespace P = orvane::platform;
    // The question appears only if AsksSameProgram says so. An answer other than Yes leaves the
    // dialog open with the boxes and the project untouched.
    if (R::AsksSameProgram(m_ui->tProgramName1->text(), m_ui->tParameters1->text(), m_ui->tProgramName2->text(),
                           m_ui->tParameters2->text()) &&
        P::showMessage(R::SameProgramQuestion, "Question", P::MbYesNo | MbIconQuestion) != P::IdYes)
        return;
    // Cleared in the box itself and before accept, so that a later store reads the corrected
    // state.
    if (!R::KeepsShowCheckBox(m_ui->tProgramName1->text(), m_ui->tProgramName2->text(),
                              m_ui->cShowCheckBox->isChecked()))
        m_ui->cShowCheckBox->setChecked(false);
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgRunAppAfter::cmdCancel_Click()
{
    OKPressed = false;
    reject();
}

} // namespace ov::ui
