/*
 * Edits the document name and display options for S::Values. The caller fills the form with
 * setValues() and reads values() after OK. The file name is tidied and checked whenever its field
 * loses the focus, while the rules that tie the options together are applied once, in the OK
 * handler, and written back to the form so that values() returns the corrected state.
 */
#include "editor/ui/options/DlgShowDocAfter.h"

#include "ui_DlgShowDocAfter.h"

#include "editor/project/ProjectStateData.h"
#include "editor/ui/project/AbbreviationTyping.h"
#include "editor/ui/project/EditorFontHandling.h"

#include <QEvent>

namespace ov::ui {

namespace S = ::ov::DlgShowDocAfter;

DlgShowDocAfter::DlgShowDocAfter(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgShowDocAfter>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    typeAbbreviations(*m_ui->tDocumentFileName, &S::CompleteVariablePrefix);
    // A line edit has no signal for a plain loss of focus that also covers unchanged text, hence
    // the event filter.
    m_ui->tDocumentFileName->installEventFilter(this);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgShowDocAfter::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgShowDocAfter::reject);
}

DlgShowDocAfter::~DlgShowDocAfter() = default;

// The order follows the fields of Values, since they are filled by position.
S::Values DlgShowDocAfter::values() const
{
    return {m_ui->tDocumentFileName->text(), m_ui->cShowCheckBox->isChecked(), m_ui->tCheckBoxText->text(),
            m_ui->cUseInternalRTFBox->isChecked(), m_ui->tInternalRTFBoxDlgTitle->text()};
}

void DlgShowDocAfter::setValues(const S::Values& v)
{
    m_ui->tDocumentFileName->setText(v.tDocumentFileName);
    m_ui->cShowCheckBox->setChecked(v.cShowCheckBox);
    m_ui->tCheckBoxText->setText(v.tCheckBoxText);
    m_ui->cUseInternalRTFBox->setChecked(v.cUseInternalRTFBox);
    m_ui->tInternalRTFBoxDlgTitle->setText(v.tInternalRTFBoxDlgTitle);
}

void DlgShowDocAfter::tDocumentFileName_LostFocus()
{
    // The notice below runs while this handler is still active and can cause further focus
    // changes; the flag makes a nested call return at once instead of showing a second notice.
    if (m_tidying) return;
    m_tidying = true;
    // The tidied text is put into the field first, so the check and the user both see the final
    // form.
    m_ui->tDocumentFileName->setText(S::TidyPath(m_ui->tDocumentFileName->text()));
    if (const auto warning = S::CheckVariableCase(m_ui->tDocumentFileName->text())) showNotice(*warning);
    m_tidying = false;
}

bool DlgShowDocAfter::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on after the tidying, because the line edit still has to handle its own
    // loss of focus.
    if (watched == m_ui->tDocumentFileName && event->type() == QEvent::FocusOut) tDocumentFileName_LostFocus();
    return QDialog::eventFilter(watched, event);
}

void DlgShowDocAfter::cmdOK_Click()
{
    // The rules work on a copy. Only the two check boxes are copied back, so a rule that changed
    // one of the texts would have no effect on the form without another line here.
    S::Values v = values();
    S::ApplyOkRules(v);
    m_ui->cUseInternalRTFBox->setChecked(v.cUseInternalRTFBox);
    m_ui->cShowCheckBox->setChecked(v.cShowCheckBox);
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

// The flag is reset here so that a dialog shown again after an earlier OK does not report that OK
// when cancelled.
void DlgShowDocAfter::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
