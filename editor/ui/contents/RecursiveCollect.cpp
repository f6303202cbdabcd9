/*
 * Runs a folder collection from a dialog and shows its progress. The caller sets the start folder,
 * variable name and component number and then calls Load; cmdStart_Click copies them with the
 * chosen options into a job and runs it inside the click, with a pump that keeps events flowing.
 * While it runs, m_job points to it, and closing the window by any route only cancels the job; the
 * window goes once run() has returned. After a complete run it stays open with the final count and
 * status.
 */
#include "editor/ui/contents/RecursiveCollect.h"

#include "ui_RecursiveCollect.h"

#include "editor/project/EditorSettings.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/contents/RecursiveCollectAdvanced.h"
#include "editor/ui/project/DialogSeam.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>

namespace ov::ui {

namespace C = ::ov::RecursiveCollect;

RecursiveCollect::RecursiveCollect(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::RecursiveCollect>())
{
    m_ui->setupUi(this);
    labInfo = m_ui->labInfo;
    sSearchStatus = m_ui->sSearchStatus;
    sStartDirect = m_ui->sStartDirect;
    labNumberFilesFieldName = m_ui->labNumberFilesFieldName;
    sNumberFiles = m_ui->sNumberFiles;
    oReplaceLevel1InTree = m_ui->oReplaceLevel1InTree;
    oConcatTree = m_ui->oConcatTree;
    cmdStart = m_ui->cmdStart;
    CmdAdvancedOptions = m_ui->CmdAdvancedOptions;
    cmdClose = m_ui->cmdClose;
    loadFixedDialog(*this);
    connect(cmdStart, &QPushButton::clicked, this, &RecursiveCollect::cmdStart_Click);
    connect(CmdAdvancedOptions, &QPushButton::clicked, this, &RecursiveCollect::CmdAdvancedOptions_Click);
    connect(cmdClose, &QPushButton::clicked, this, &RecursiveCollect::cmdClose_Click);
}

RecursiveCollect::~RecursiveCollect() = default;

void RecursiveCollect::Load()
{
    bOnlyFolders = false;
    sSearchStatus->clear();
    sStartDirect->setText(sStartDir);
    sNumberFiles->setText(QStringLiteral("0"));
    oReplaceLevel1InTree->setChecked(true);
    // With the variable %DESTDIR the captions end in '%DESTDIR' and in '%DESTDIR'
    // (%DESTDIR+tree).
    oReplaceLevel1InTree->setText(QStringLiteral("&Replace root level in tree with '") + sDirVariableName +
                                  QLatin1Char('\''));
    oConcatTree->setText(QStringLiteral("&Add tree to '") + sDirVariableName + QStringLiteral("'  (") +
                         sDirVariableName + QStringLiteral("+tree)"));
    ShowFileTexts();
}

// Changes captions only. The mode itself is bOnlyFolders, so whoever changes that has to call the
// matching method.
void RecursiveCollect::ShowFileTexts()
{
    setWindowTitle(QStringLiteral("Collect files from folders and sub folders"));
    labInfo->setText(QStringLiteral("Below you can choose how the files will be added to the file list. Choose one of "
                                    "the options below and press the 'Add files' button."));
    labNumberFilesFieldName->setText(QStringLiteral("No. files:"));
    cmdStart->setText(QStringLiteral("Add &files"));
}

void RecursiveCollect::ShowFolderTexts()
{
    setWindowTitle(QStringLiteral("Collect folders from folders and sub folders"));
    labInfo->setText(QStringLiteral("Below you can choose how the folders will be added to the file list. Choose one "
                                    "of the options below and press the 'Add folders' button."));
    labNumberFilesFieldName->setText(QStringLiteral("No. folders:"));
    cmdStart->setText(QStringLiteral("Add &folders"));
}

void RecursiveCollect::CmdAdvancedOptions_Click()
{
    RecursiveCollectAdvanced more(this);
    // The two options live in different places: the case option in the editor settings, which
    // outlast this window, and the folder option in this dialog, where Load clears it.
    more.cKeepCase->setChecked(editorSettings().bRecursiveCollectKeepCase);
    more.cOnlyFolders->setChecked(bOnlyFolders);
    DialogSeam::showModal(more);
    if (more.OKPressed) {
        editorSettings().bRecursiveCollectKeepCase = more.cKeepCase->isChecked();
        bOnlyFolders = more.cOnlyFolders->isChecked();
    }
    if (bOnlyFolders)
        ShowFolderTexts();
    else
        ShowFileTexts();
}

void RecursiveCollect::cmdStart_Click()
{
    // The pump handles events while run() is still on the stack, so this method can be entered
    // again; a second job must not start then.
    if (m_job) return;
    cmdStart->setEnabled(false); // one collection per opening of the window
    CmdAdvancedOptions->setEnabled(false);
    C::Settings settings;
    settings.sStartDir = sStartDir;
    settings.sDirVariableName = sDirVariableName;
    settings.sComponentNr = sComponentNr;
    settings.option = oConcatTree->isChecked() ? C::TreeOption::ConcatTree : C::TreeOption::ReplaceLevel1InTree;
    settings.bOnlyFolders = bOnlyFolders;
    settings.bKeepCase = editorSettings().bRecursiveCollectKeepCase;
    C::Job job(settings);
    job.progress = [this](int count, const QString& status) {
        sNumberFiles->setText(QString::number(count));
        sSearchStatus->setText(status);
    };
    // Close and Esc must reach the window while it walks: they cancel.
    job.pump = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); };
    // Points to a local object, so it has to be null again before this method returns;
    // cmdClose_Click and closeEvent decide by it.
    m_job = &job;
    job.run();
    m_job = nullptr;
    sNumberFiles->setText(QString::number(job.count()));
    sSearchStatus->setText(job.status());
    if (job.cancelled()) {
        m_cancelled = true;
        // The close asked for during the walk is carried out here, when the job no longer runs.
        QDialog::reject();
        return;
    }
    AddDataToFileListView::ReportBulk(job.bulk());
    CmdAdvancedOptions->setEnabled(true);
}

void RecursiveCollect::cmdClose_Click()
{
    // Reached from inside run() through the pump. Closing is left to cmdStart_Click, which still
    // needs the window.
    if (m_job) {
        m_job->cancel();
        return;
    }
    // The base class is named because reject() is overridden to call this method; a plain call
    // would recurse without end.
    QDialog::reject();
}

void RecursiveCollect::reject() { cmdClose_Click(); }

void RecursiveCollect::closeEvent(QCloseEvent* event)
{
    if (m_job) {
        m_job->cancel();
        // Ignoring the event keeps the window open until the job has returned.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace ov::ui
