/*
 * Edits the registration choices of one row in the main form's file list.
 * OpenRegisterNETAssemblyDialogBox() checks the row, parses its InstallFlags text into Choices,
 * shows the dialog and, after OK, merges the new choices back into the same text. The dialog
 * itself only maps Choices to controls and back and marks the project as changed; the row is
 * written by the function after the dialog has closed.
 */
#include "editor/ui/options/DlgRegisterNETAssembly.h"

#include "editor/project/MainFormState.h"
#include "ui_DlgRegisterNETAssembly.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/options/InstallOptions.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

namespace R = ::ov::NetAssemblyRegistration;

DlgRegisterNETAssembly::DlgRegisterNETAssembly(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgRegisterNETAssembly>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    // Starts from a default Choices so that each pair of option buttons has one checked even if
    // the caller sets nothing.
    setChoices({});
    // clicked comes from the user only, not from setChecked(), so filling the form does not update
    // the enabling; showEvent() catches up on that.
    connect(m_ui->cRegisterNETAssembly, &QCheckBox::clicked, this,
            [this] { EnableRegistrationOptions(m_ui->cRegisterNETAssembly->isChecked()); });
    connect(m_ui->cmdOK, &VIDoziza::Click, this, [this] {
        stateData().bProjectChanged = true;
        OKPressed = true;
        accept();
    });
    connect(m_ui->cmdCancel, &VIDoziza::Click, this, &DlgRegisterNETAssembly::reject);
}

DlgRegisterNETAssembly::~DlgRegisterNETAssembly() = default;

// The values are listed by position and must keep the field order of Choices.
R::Choices DlgRegisterNETAssembly::choices() const
{
    return {m_ui->cRegisterNETAssembly->isChecked(), m_ui->oVersion4->isChecked(),
            m_ui->oBoth32and64bit->isChecked(),      m_ui->cCodebase->isChecked(),
            m_ui->cRegistered->isChecked(),          m_ui->cTLB->isChecked()};
}

// Each option pair is driven by one flag: false checks the other button of the pair explicitly
// instead of just clearing the first.
void DlgRegisterNETAssembly::setChoices(const R::Choices& c)
{
    m_ui->cRegisterNETAssembly->setChecked(c.cRegisterNETAssembly);
    (c.oVersion4 ? m_ui->oVersion4 : m_ui->oVersion2and3)->setChecked(true);
    (c.oBoth32and64bit ? m_ui->oBoth32and64bit : m_ui->oSameAsSetupProject)->setChecked(true);
    m_ui->cCodebase->setChecked(c.cCodebase);
    m_ui->cRegistered->setChecked(c.cRegistered);
    m_ui->cTLB->setChecked(c.cTLB);
}

// The controls inside the frames are switched one by one as well as the frames. A widget disabled
// on its own stays disabled when its parent is enabled, so both directions need the full list.
void DlgRegisterNETAssembly::EnableRegistrationOptions(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_ui->FrameNetVersion, m_ui->FrameBitness, m_ui->FrameParameters, m_ui->oVersion2and3, m_ui->oVersion4,
             m_ui->oSameAsSetupProject, m_ui->oBoth32and64bit, m_ui->cCodebase, m_ui->cRegistered, m_ui->cTLB})
        w->setEnabled(enabled);
}

void DlgRegisterNETAssembly::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    EnableRegistrationOptions(m_ui->cRegisterNETAssembly->isChecked());
}

void DlgRegisterNETAssembly::reject()
{
    OKPressed = false;
    QDialog::reject();
}

void OpenRegisterNETAssemblyDialogBox(QWidget* owner, int screenHeightInPixels)
{
    FileListView& list = mainForm().ListViewFiles;
    if (list.rows.empty()) {
        showNotice({QStringLiteral("There are no files in the file list. Before you can use this command you must add "
                                   "files to the file list and select one file in the list."),
                    QStringLiteral("Information"), MbIconInformation});
        return;
    }
    // With no valid selected row the command ends silently; the check also protects the index
    // below.
    if (list.selectedRow < 0 || list.selectedRow >= int(list.rows.size())) return;
    FileListRow& row = list.rows[list.selectedRow];
    if (row.at(FileColumn::SourcePath).trimmed().isEmpty()) return;
    // The part after the last dot counts, in lower case: "Lib.Core.DLL" gives "dll". Without a dot
    // section() returns the whole text, so a file named just "dll" would pass if the dot were not
    // tested separately.
    const QString extension = row.text.section(u'.', -1).toLower();
    if (!row.text.contains(u'.') || (extension != QLatin1String("dll") && extension != QLatin1String("exe"))) {
        showNotice(
            {QStringLiteral("This file can not be registered!"), QStringLiteral("Information"), MbIconInformation});
        return;
    }
    // This refers to the cell inside the list and is used again after the dialog, so the rows must
    // not be added, removed or moved while it is open.
    QString& inst = row.at(FileColumn::InstallFlags);
    DlgRegisterNETAssembly dialog(owner);
    dialog.setChoices(R::ReadChoices(inst));
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    const R::Choices c = dialog.choices();
    inst = R::ApplyChoices(inst, c);
    // The column is resized only when registration is switched on and the screen is at least 768
    // pixels high; switching it off keeps the present width.
    if (c.cRegisterNETAssembly && screenHeightInPixels > 767) list.columnWidth[7] = R::InstColumnWidth(c);
}

} // namespace ov::ui
