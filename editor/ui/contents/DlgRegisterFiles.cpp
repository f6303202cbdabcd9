/*
 * Edits the project's list of files to register as free text. The first show starts a short timer,
 * whose handler sets up the editor and loads the stored list. The two Get buttons extend the text
 * in the editor, and OK and Cancel only set flags. OpenRegisterFilesDialogBox is what writes the
 * text back to the project options.
 */
#include "editor/ui/contents/DlgRegisterFiles.h"

#include "editor/project/MainFormState.h"
#include "ui_DlgRegisterFiles.h"

#include "editor/contents/RegisterFilesList.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/contents/SyntaxEditor.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/HelpTopic.h"

namespace ov::ui {

namespace RegisterFiles = ::ov::DlgRegisterFiles;

DlgRegisterFiles::DlgRegisterFiles(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgRegisterFiles>())
{
    m_ui->setupUi(this);
    tRegFileList = m_ui->tRegFileList;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    cmdGetRFiles = m_ui->cmdGetRFiles;
    cmdGetDllFiles = m_ui->cmdGetDllFiles;
    cmdHelp = m_ui->cmdHelp;
    loadFixedDialog(*this);

    // The single 10 ms shot puts the editor's setup after the show event has returned to the event
    // loop.
    TimerInitSyntaxEdit.setInterval(10);
    TimerInitSyntaxEdit.setSingleShot(true);
    connect(&TimerInitSyntaxEdit, &QTimer::timeout, this, &DlgRegisterFiles::TimerInitSyntaxEdit_Timer);
    tRegFileList->setKeyDownHook([this](int keyCode, int shift) { return tRegFileList_KeyDown(keyCode, shift); });
    connect(cmdGetRFiles, &QPushButton::clicked, this, &DlgRegisterFiles::cmdGetRFiles_Click);
    connect(cmdGetDllFiles, &QPushButton::clicked, this, &DlgRegisterFiles::cmdGetDllFiles_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { showHelpTopic(this, 162); });
    connect(cmdOK, &QPushButton::clicked, this, &DlgRegisterFiles::cmdOK_Click);
    // Connecting to the override sends the button the same way as Escape, which QDialog also turns
    // into reject(), so both clear OKPressed.
    connect(cmdCancel, &QPushButton::clicked, this, &DlgRegisterFiles::reject);
}

DlgRegisterFiles::~DlgRegisterFiles() = default;

void DlgRegisterFiles::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once the editor is set up, a later show leaves it alone and keeps the text typed so far.
    if (bSyntaxEditIsInitialized) return;
    tRegFileList->setFocus();
    TimerInitSyntaxEdit.start();
}

void DlgRegisterFiles::TimerInitSyntaxEdit_Timer()
{
    // Stopping the timer matters when this is called directly: a shot still pending would load the
    // stored list again over newer text.
    TimerInitSyntaxEdit.stop();
    tRegFileList->setUp(QStringLiteral(".regf"));
    bSyntaxEditIsInitialized = true;
    tRegFileList->setFocus();
    tRegFileList->setText(QString());
    tRegFileList->setText(optionsData().sRegisterFileList);
}

void DlgRegisterFiles::cmdGetRFiles_Click()
{
    // The files are added to a copy of what the editor holds now, including edits not yet
    // accepted, and followText hands the result back. The stored list is not touched.
    QString text = tRegFileList->text();
    RegisterFiles::AppendRegisterMarkedFiles(text, mainForm().ListViewFiles);
    tRegFileList->followText(text);
}

void DlgRegisterFiles::cmdGetDllFiles_Click()
{
    QString text = tRegFileList->text();
    RegisterFiles::AppendDllFiles(text, mainForm().ListViewFiles);
    tRegFileList->followText(text);
}

void DlgRegisterFiles::cmdOK_Click()
{
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgRegisterFiles::reject()
{
    OKPressed = false;
    QDialog::reject();
}

// Returns true for a key it has acted on and false for the rest. The shift state is compared as a
// whole, so Ctrl+Shift+Y is not taken for Ctrl+Y.
bool DlgRegisterFiles::tRegFileList_KeyDown(int keyCode, int shift)
{
    constexpr int Shift = 1, Ctrl = 2, Insert = 45;
    // Ctrl+Z, C, X and V are the editor's own keys and run once there; Ctrl+Y is not one of them.
    if (shift == Ctrl && keyCode == 'Y') {
        tRegFileList->redo();
        return true;
    }
    if (shift == Ctrl && keyCode == Insert) {
        tRegFileList->copy();
        return true;
    }
    if (shift == Shift && keyCode == Insert) {
        tRegFileList->paste();
        return true;
    }
    return false;
}

void OpenRegisterFilesDialogBox(QWidget* owner)
{
    DlgRegisterFiles dialog(owner);
    DialogSeam::showModal(dialog);
    // The text is read while the dialog still exists, as its editor goes with it at the end of
    // this function.
    if (dialog.OKPressed) optionsData().sRegisterFileList = dialog.tRegFileList->text();
}

} // namespace ov::ui
