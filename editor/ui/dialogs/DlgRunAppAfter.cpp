#include "editor/ui/dialogs/DlgRunAppAfter.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/dialogs/AskDialogs.h"
#include "editor/options/AfterInstallation.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "platform/Messages.h"

#include "ui_DlgRunAppAfter.h"

#include <QKeyEvent>

namespace ov::ui {

DlgRunAppAfter::DlgRunAppAfter(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DlgRunAppAfter>())
{
    ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this, HelpContextID);
    for (QLineEdit* box : {ui->tProgramName1, ui->tProgramName2}) {
        connect(box, &QLineEdit::textEdited, this, [this, box] { programNameEdited(*box); });
        box->installEventFilter(this);
    }
    connect(ui->cmdOK, &QPushButton::clicked, this, &DlgRunAppAfter::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &DlgRunAppAfter::cmdCancel_Click);
}

DlgRunAppAfter::~DlgRunAppAfter() = default;

void DlgRunAppAfter::load(const ::ov::DlgRunAppAfter::Values& v)
{
    ui->tProgramName1->setText(v.tProgramName1);
    ui->tParameters1->setText(v.tParameters1);
    ui->tProgramName2->setText(v.tProgramName2);
    ui->tParameters2->setText(v.tParameters2);
    ui->cDoNotRunIfInUse->setChecked(v.cDoNotRunIfInUse);
    ui->cShowCheckBox->setChecked(v.cShowCheckBox);
    ui->tCheckBoxText->setText(v.tCheckBoxText);
}

void DlgRunAppAfter::store(::ov::DlgRunAppAfter::Values& v) const
{
    v = {ui->tProgramName1->text(), ui->tParameters1->text(),          ui->tProgramName2->text(),
         ui->tParameters2->text(),  ui->cDoNotRunIfInUse->isChecked(), ui->cShowCheckBox->isChecked(),
         ui->tCheckBoxText->text()};
}

void DlgRunAppAfter::programNameEdited(QLineEdit& box)
{
    namespace S = ::ov::DlgShowDocAfter;
    const QString typed = box.text();
    const QString completed = S::CompleteVariablePrefix(typed);
    if (completed != typed) box.setText(completed);
    if (S::MovesCaretToEnd(typed)) box.setCursorPosition(int(box.text().size()));
}

void DlgRunAppAfter::programNameLeft(QLineEdit& box)
{
    namespace S = ::ov::DlgShowDocAfter;
    const QString tidy = S::TidyPath(box.text());
    if (tidy != box.text()) box.setText(tidy);
    // The warning only informs; the text stays as typed.
    if (const auto notice = S::CheckVariableCase(tidy)) showNotice(*notice);
}

bool DlgRunAppAfter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == ui->tProgramName1) programNameLeft(*ui->tProgramName1);
        if (watched == ui->tProgramName2) programNameLeft(*ui->tProgramName2);
    }
    return QDialog::eventFilter(watched, event);
}

void DlgRunAppAfter::cmdOK_Click()
{
    namespace R = ::ov::DlgRunAppAfter;
    namespace P = orvane::platform;
    if (R::AsksSameProgram(ui->tProgramName1->text(), ui->tParameters1->text(), ui->tProgramName2->text(),
                           ui->tParameters2->text()) &&
        P::showMessage(R::SameProgramQuestion, "Question", P::MbYesNo | MbIconQuestion) != P::IdYes)
        return;
    if (!R::KeepsShowCheckBox(ui->tProgramName1->text(), ui->tProgramName2->text(), ui->cShowCheckBox->isChecked()))
        ui->cShowCheckBox->setChecked(false);
    projectData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgRunAppAfter::cmdCancel_Click()
{
    OKPressed = false;
    reject();
}

} // namespace ov::ui
