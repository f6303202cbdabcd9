/*
 * Collects the paths and options for a Visual Basic 6.0 import and passes them to the import core
 * as a plain Form, so the core works on values and not on widgets. form() takes a snapshot, the
 * core changes it, and setForm() writes part of it back. Choosing a project file makes this round
 * trip to preselect options; the Import button makes it again, with callbacks for the cursor, the
 * hiding of the window and the follow-up dialogs. Both file pickers share one CommonDialogs object
 * and read the chosen path from its FileName.
 */
#include "editor/ui/import/DlgImportVB6Project.h"

#include "ui_DlgImportVB6Project.h"

#include "controls/glowkey/VIDoziza.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/ui/contents/CurrentRowCommands.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/import/DlgMDADetails.h"
#include "editor/ui/import/ImportDialogs.h"
#include "editor/ui/project/CommonDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace ov::ui {

namespace core = ::ov::DlgImportVB6Project;

namespace {

qint16 stateOf(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return core::Ticked;
    case Qt::PartiallyChecked:
        return core::Grey;
    default:
        return core::Unticked;
    }
}

// Setting PartiallyChecked also makes Qt turn on the box's tristate mode, which is why the
// constructor's click handler has to turn it off again. A value other than Ticked or Grey clears
// the box.
void setState(QCheckBox* box, qint16 state)
{
    box->setCheckState(state == core::Ticked ? Qt::Checked
                                             : (state == core::Grey ? Qt::PartiallyChecked : Qt::Unchecked));
}

// The open dialog of both pickers: existing file, no read-only box, long names, 256 characters.
bool pickFile(CommonDialogs& dialogs, const QString& initDir, const QString& pattern, const QString& filter,
              const QString& title)
{
    return ImportDialogs::pickFile(dialogs,
                                   CommonDialogs::cdlOFNFileMustExist | CommonDialogs::cdlOFNPathMustExist |
                                       CommonDialogs::cdlOFNHideReadOnly | CommonDialogs::cdlOFNLongNames,
                                   initDir, pattern, filter, title);
}

} // namespace

DlgImportVB6Project::DlgImportVB6Project(QWidget* parent, CommonDialogs* dialogs)
    : QDialog(parent), m_ui(std::make_unique<::Ui::DlgImportVB6Project>())
{
    // The public widget pointers have no initial value, so they must be filled from m_ui before
    // anything below uses them.
    m_ui->setupUi(this);
    cmdSelectVBP = m_ui->cmdSelectVBP;
    sVBPfile = m_ui->sVBPfile;
    cmdSelectEXE = m_ui->cmdSelectEXE;
    sEXEfile = m_ui->sEXEfile;
    cImportActiveXSysFiles = m_ui->cImportActiveXSysFiles;
    cUseDepFile = m_ui->cUseDepFile;
    cAddIcon = m_ui->cAddIcon;
    cImportDAO35 = m_ui->cImportDAO35;
    cImportDAO36 = m_ui->cImportDAO36;
    cImportADO = m_ui->cImportADO;
    cImportRDO = m_ui->cImportRDO;
    cInstallMDA = m_ui->cInstallMDA;
    cmdMDADetails = m_ui->cmdMDADetails;
    tVBDirectory = m_ui->tVBDirectory;
    cmdImport = m_ui->cmdImport;
    cmdClose = m_ui->cmdClose;
    // m_dialogs does not own its target: a control passed in must outlive this window, while the
    // fallback is kept alive by m_ownDialogs.
    if (!dialogs) {
        m_ownDialogs = std::make_unique<CommonDialogs>(this);
        dialogs = m_ownDialogs.get();
    }
    m_dialogs = dialogs;

    loadFixedDialog(*this);
    sVBPfile->clear();
    sEXEfile->clear();
    cAddIcon->setChecked(true);
    cUseDepFile->setChecked(true);
    tVBDirectory->setText(core::DefaultVBDirectory());

    // The grey state is the import's own: a click leaves it for ticked or unticked.
    for (QCheckBox* box : {cImportADO, cImportRDO})
        connect(box, &QCheckBox::clicked, this, [box] { box->setTristate(false); });
    connect(cmdSelectVBP, &VIDoziza::Click, this, &DlgImportVB6Project::cmdSelectVBP_Click);
    connect(cmdSelectEXE, &VIDoziza::Click, this, &DlgImportVB6Project::cmdSelectEXE_Click);
    connect(cmdImport, &VIDoziza::Click, this, &DlgImportVB6Project::cmdImport_Click);
    connect(cmdClose, &VIDoziza::Click, this, &QDialog::reject);
    connect(cmdMDADetails, &VIDoziza::Click, this, &DlgImportVB6Project::cmdMDADetails_Click);
}

DlgImportVB6Project::~DlgImportVB6Project() = default;

core::Form DlgImportVB6Project::form() const
{
    core::Form f;
    f.sVBPfile = sVBPfile->text();
    f.sEXEfile = sEXEfile->text();
    f.tVBDirectory = tVBDirectory->text();
    f.cImportActiveXSysFiles = stateOf(cImportActiveXSysFiles);
    f.cUseDepFile = stateOf(cUseDepFile);
    f.cAddIcon = stateOf(cAddIcon);
    f.cImportDAO35 = stateOf(cImportDAO35);
    f.cImportDAO36 = stateOf(cImportDAO36);
    f.cImportADO = stateOf(cImportADO);
    f.cImportRDO = stateOf(cImportRDO);
    f.cInstallMDA = stateOf(cInstallMDA);
    f.bMDA_Added = bMDA_Added;
    return f;
}

// Restores just the four boxes and the flag below. Changes the core makes to the paths, the
// folder, the DAO boxes, cUseDepFile or cAddIcon in its copy do not reach the window.
void DlgImportVB6Project::setForm(const core::Form& f)
{
    setState(cImportActiveXSysFiles, f.cImportActiveXSysFiles);
    setState(cImportADO, f.cImportADO);
    setState(cImportRDO, f.cImportRDO);
    setState(cInstallMDA, f.cInstallMDA);
    bMDA_Added = f.bMDA_Added;
}

void DlgImportVB6Project::cmdSelectVBP_Click()
{
    EditorSettings& settings = editorSettings();
    if (!pickFile(*m_dialogs, settings.sLastVB6ProjDir, QStringLiteral("*.vbp"),
                  QStringLiteral("Visual Basic projects (*.vbp)|*.vbp"), QStringLiteral("Select Visual Basic project")))
        return;
    // The label must be set before form() runs, since the snapshot takes the project path from it;
    // otherwise the preselection would work with the previous file. A cancelled picker has already
    // returned, leaving path, folder and options as they were.
    sVBPfile->setText(m_dialogs->FileName);
    settings.sLastVB6ProjDir = General::GetFolderPart(m_dialogs->FileName);
    core::Form f = form();
    core::PreselectOptionsFromVbp(f);
    setForm(f);
}

void DlgImportVB6Project::cmdSelectEXE_Click()
{
    // Unlike the project picker, this one passes an empty start folder and does not store the
    // chosen one.
    if (!pickFile(*m_dialogs, QString(), QStringLiteral("*.exe"), QStringLiteral("Program files (*.exe)|*.exe"),
                  QStringLiteral("Select program file")))
        return;
    sEXEfile->setText(m_dialogs->FileName);
}

void DlgImportVB6Project::cmdImport_Click()
{
    // The later dialogs belong to the parent window, because this one may already be hidden when
    // they open.
    QWidget* owner = parentWidget();
    core::Windows windows;
    // Qt stacks override cursors, so each call with true needs a matching call with false, or the
    // wait cursor stays.
    windows.setBusy = [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    windows.hide = [this] { ImportDialogs::hideWhileImporting(*this); };
    windows.chooseDestination = [owner](const QString& caption) {
        return ImportDialogs::chooseDestination(owner, caption);
    };
    windows.openIconDialog = [owner](const QString& caption) { OpenIconDialogBox(owner, caption); };

    // bMDA_Added travels into the core and back with the form, so a second import from the same
    // window starts with the value the first one left.
    core::Form f = form();
    core::Import(f, windows);
    setForm(f);
}

void DlgImportVB6Project::cmdMDADetails_Click() { OpenMDADetailsDialogBox(this); }

} // namespace ov::ui
