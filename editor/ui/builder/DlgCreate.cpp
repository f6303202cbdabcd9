/*
 * Lets the user choose the medium, Windows versions and destination folder, then builds the setup
 * package from them. fillCreateDialog() loads the project's values into the dialog and
 * copyBackFromCreateDialog() returns them once it has closed or a batch build has ended. A build
 * works on a copy of the settings and runs inside CreateSetup(), while its lines travel through
 * lineFromJob() and syncStatusFromJob() into the list model. During that time m_job points to the
 * running job, and closing, rejecting and starting a second build all test it.
 */
#include "editor/ui/builder/DlgCreate.h"

#include "editor/builder/BatchBuild.h"
#include "editor/builder/CodeSign.h"
#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/builder/BuildStatusList.h"
#include "editor/ui/builder/DlgCompressOptions.h"
#include "editor/ui/builder/MediaPictures.h"
#include "editor/ui/options/OptionsCommands.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/project/SelectDir.h"

#include "ui_DlgCreate.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

namespace ov::ui {

namespace D = ::ov::DlgCreate;

namespace {

// Positions and sizes are given in twips and converted here one by one.
void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

// All four values have to be filled in. The same test governs both the FTP frame and the target
// text, so the two agree.
bool ftpSettingsComplete()
{
    const ProjectData& p = projectData();
    return !p.sFTPTransferServer.isEmpty() && !p.sFTPTransferServerPath.isEmpty() &&
           !p.sFTPTransferUsername.isEmpty() && !p.sFTPTransferPassword.isEmpty();
}

// Returns the address of the project's own field, so callers can both read and replace the
// remembered folder. A code that is none of the four media, such as 0 for no selection, gives
// null.
QString* lastFolderOf(qint16 media)
{
    ProjectData& p = projectData();
    switch (media) {
    case D::MediaCdCompressed:
        return &p.sLastDir_Create_CdCompress;
    case D::MediaCdTree:
        return &p.sLastDir_Create_CdTree;
    case D::MediaInternet:
        return &p.sLastDir_Create_Internet;
    case D::MediaUsb:
        return &p.sLastDir_Create_USB;
    default:
        return nullptr;
    }
}

// The form's width and its frames' left edge and width, in twips, as the form lays them out.
constexpr int FormWidth = 6975;
constexpr int FrameLeft = 120;
constexpr int FrameWidth = 6615;

} // namespace

DlgCreate::DlgCreate(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgCreate>())
{
    // Creates the widgets, so it has to run before the members below are pointed at them.
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Ui::DlgCreate& ui = *m_ui;
    FrameType = ui.FrameType;
    PictureCD = ui.PictureCD;
    PictureCD2 = ui.PictureCD2;
    PictureInternet = ui.PictureInternet;
    PictureUSB = ui.PictureUSB;
    Shape1 = ui.Shape1;
    Shape2 = ui.Shape2;
    Shape3 = ui.Shape3;
    Shape4 = ui.Shape4;
    oCD_Compress = ui.oCD_Compress;
    oCD_NoCompress = ui.oCD_NoCompress;
    oInternet = ui.oInternet;
    oUSB = ui.oUSB;
    lblOS = ui.lblOS;
    cbOS = ui.cbOS;
    FrameDest = ui.FrameDest;
    lblFolder = ui.lblFolder;
    tDestinationDir = ui.tDestinationDir;
    CmdSelectDirectory = ui.CmdSelectDirectory;
    FrameFTP = ui.FrameFTP;
    cDoFTPTransfer = ui.cDoFTPTransfer;
    lblFTPTo = ui.lblFTPTo;
    tFTPpath = ui.tFTPpath;
    FrameStatus = ui.FrameStatus;
    lbStatus = ui.lbStatus;
    cmdCreate = ui.cmdCreate;
    cmdOptions = ui.cmdOptions;
    cmdCompressOptions = ui.cmdCompressOptions;
    cmdClose = ui.cmdClose;

    // The media pictures, left to right; hovering one shows its frame, clicking one selects it.
    QLabel* const pictures[] = {PictureCD, PictureCD2, PictureInternet, PictureUSB};
    for (int i = 0; i < 4; ++i) {
        pictures[i]->setPixmap(mediaPicture(i));
        // Labels have no click signal, so their hovering and clicking are picked up in
        // eventFilter().
        pictures[i]->installEventFilter(this);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(FrameType), static_cast<QWidget*>(oCD_Compress), static_cast<QWidget*>(oCD_NoCompress),
          static_cast<QWidget*>(oInternet), static_cast<QWidget*>(oUSB), static_cast<QWidget*>(tDestinationDir),
          static_cast<QWidget*>(CmdSelectDirectory)})
        w->installEventFilter(this);
    // Changing the medium toggles two buttons, one off and one on. Only the one going on is acted
    // on, so the change is handled once.
    connect(oCD_Compress, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optionSelected(D::MediaCdCompressed);
    });
    connect(oCD_NoCompress, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optionSelected(D::MediaCdTree);
    });
    connect(oInternet, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optionSelected(D::MediaInternet);
    });
    connect(oUSB, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optionSelected(D::MediaUsb);
    });
    // This also fires when code sets the text, which is why fillCreateDialog() has to put the
    // changed mark back.
    connect(tDestinationDir, &QLineEdit::textChanged, this, [] { projectData().bProjectChanged = true; });
    connect(CmdSelectDirectory, &QPushButton::clicked, this, &DlgCreate::CmdSelectDirectory_Click);

    // One line a row of the same height: the view places rows without measuring each.
    m_status = new BuildStatusList(lbStatus);
    lbStatus->setModel(m_status);

    connect(cmdCreate, &QPushButton::clicked, this, [this] { CreateSetup(); });
    connect(cmdOptions, &QPushButton::clicked, this, &DlgCreate::cmdOptions_Click);
    connect(cmdCompressOptions, &QPushButton::clicked, this, &DlgCreate::cmdCompressOptions_Click);
    connect(cmdClose, &QPushButton::clicked, this, &DlgCreate::cmdClose_Click);

    ArrangeForFtpFrame();
    EditorFontHandling::ApplyEditorFont(*this);
}

// Defined here, where the generated form class is complete, as the unique_ptr needs that to delete
// it.
DlgCreate::~DlgCreate() = default;

// Returns 0 when no button is ticked, which happens when the project holds an unknown media code.
qint16 DlgCreate::selectedMedia() const
{
    if (oCD_Compress->isChecked()) return D::MediaCdCompressed;
    if (oCD_NoCompress->isChecked()) return D::MediaCdTree;
    if (oInternet->isChecked()) return D::MediaInternet;
    if (oUSB->isChecked()) return D::MediaUsb;
    return 0;
}

D::BuildSettings DlgCreate::currentSettings() const
{
    BuildSettings s;
    s.iSelectedMedia = selectedMedia();
    s.iOSListIndex = qint16(cbOS->currentIndex());
    s.tDestinationDir = tDestinationDir->text();
    s.cDoFTPTransfer = cDoFTPTransfer->isChecked();
    // The two compression values come from members, not from widgets, because they are edited in a
    // dialog of their own.
    s.iUseCompression = iUseCompression;
    s.iKeepCompressedFilesOneAndOne = iKeepCompressedFilesOneAndOne;
    return s;
}

void DlgCreate::AddStrToStatusWin(const QString& sText)
{
    m_status->append({sText});
    showLastLine();
}

const QStringList& DlgCreate::statusLines() const { return m_status->lines(); }

// The last line selected, which brings it into view.
void DlgCreate::showLastLine()
{
    const int n = m_status->rowCount();
    if (n == 0) return;
    const QModelIndex last = m_status->index(n - 1);
    lbStatus->setCurrentIndex(last);
    lbStatus->scrollTo(last);
}

void DlgCreate::ShowStatus(const QStringList& lines, const QString& caption)
{
    FrameStatus->setTitle(caption);
    m_status->reset(lines);
    showLastLine();
}

// A build gives many lines in a short time: they are shown together, at most about once a frame,
// and the window is repainted then.
void DlgCreate::lineFromJob(const QString& sLine)
{
    // Stored before the time check, so a line that is not shown yet is still counted at the next
    // update.
    m_pendingLines.append(sLine);
    if (m_sinceShown.isValid() && m_sinceShown.elapsed() < 16) return;
    syncStatusFromJob();
    // Lets the list repaint while the build holds this thread. User input stays queued, so no
    // click can reach the dialog in the middle of a build.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Started after the repaint, so a slow repaint does not use up the pause before the next one.
    m_sinceShown.start();
}

// The job's list is the truth: it only takes lines at its end and drops its oldest when full or
// cleared, so the list follows it by what came and went since it was last shown.
void DlgCreate::syncStatusFromJob()
{
    if (FrameStatus->title() != m_job->statusCaption()) FrameStatus->setTitle(m_job->statusCaption());
    m_status->follow(m_job->statusLines(), m_pendingLines);
    showLastLine();
}

D::BuildOutcome DlgCreate::CreateSetup()
{
    // The job lives on the stack of the running call, so a nested call must not replace the
    // pointer to it.
    if (m_job) return D::BuildOutcome::Stopped;
    cmdCreate->setEnabled(false);
    cmdOptions->setEnabled(false);
    cmdClose->setEnabled(false);

    // The list is repainted as lines come; no input reaches the dialog meanwhile.
    D::BuildJob job(currentSettings(), [this](const QString& sLine) { lineFromJob(sLine); });
    // The list is bounded: once it is full the oldest lines drop out, and syncStatusFromJob()
    // allows for that.
    job.setStatusCapacity(statusCapacity);
    m_job = &job;
    // Lines left from an earlier build would upset the comparison in follow(), and an old timer
    // could delay the first line.
    m_pendingLines.clear();
    m_sinceShown.invalidate();
    // This value stays in place if the build throws, so an exception is reported as an error.
    D::BuildOutcome outcome = D::BuildOutcome::Error;
    try {
        outcome = job.CreateSetup();
    } catch (const std::exception&) {
        job.AddStrToStatusWin(QStringLiteral("Can not create!"));
    }
    // The last lines may still be waiting for their 16 ms. They have to be shown before m_job is
    // cleared, because the update reads the job through it.
    syncStatusFromJob();
    m_job = nullptr;
    // The build may have forced compression off.
    iUseCompression = job.settings.iUseCompression;
    iKeepCompressedFilesOneAndOne = job.settings.iKeepCompressedFilesOneAndOne;

    // Usable again after every ending, so a failed build can be retried from the same dialog.
    cmdCreate->setEnabled(true);
    cmdOptions->setEnabled(true);
    cmdClose->setEnabled(true);
    return outcome;
}

// Runs on each window activation and after the two option dialogs, so a change to the FTP settings
// made elsewhere shows as soon as the user is back.
void DlgCreate::Activate()
{
    HideMediaHighlights();
    ArrangeForFtpFrame();
    ShowFtpTarget();
}

void DlgCreate::ArrangeForFtpFrame()
{
    const bool ftp = selectedMedia() == D::MediaInternet && ftpSettingsComplete();
    FrameFTP->setVisible(ftp);
    // With the FTP frame visible, the status frame, the buttons and the bottom edge all move down
    // by the same 1480 twips: 5295 - 3815, 7215 - 5735 and 8235 - 6755. Change them together.
    const int statusTop = ftp ? 5295 : 3815;
    const int buttonsTop = ftp ? 7215 : 5735;
    place(FrameStatus, FrameLeft, statusTop, FrameWidth, 1815);
    const int buttonWidth = 1455;
    // (6615 - 4 * 1455) / 3 is 265, so the fourth button starts at 5280 and ends at 6735, flush
    // with the right edge of the frames.
    const int gap = (FrameWidth - 4 * buttonWidth) / 3;
    QPushButton* buttons[] = {cmdCreate, cmdOptions, cmdCompressOptions, cmdClose};
    for (int i = 0; i < 4; ++i)
        place(buttons[i], FrameLeft + i * (buttonWidth + gap), buttonsTop, buttonWidth, 375);
    setFixedSize(twips(FormWidth), twips(ftp ? 8235 : 6755));
}

void DlgCreate::ShowFtpTarget()
{
    // Cleared first, so no old target stays visible when the medium or the settings no longer call
    // for one.
    tFTPpath->clear();
    if (selectedMedia() == D::MediaInternet && ftpSettingsComplete()) {
        const ProjectData& p = projectData();
        tFTPpath->setText(p.sFTPTransferServer + QStringLiteral("  |  ") + p.sFTPTransferServerPath);
    }
}

void DlgCreate::HideMediaHighlights()
{
    for (QFrame* shape : {Shape1, Shape2, Shape3, Shape4})
        shape->hide();
}

void DlgCreate::showHighlight(QFrame* shape)
{
    // Shows the given frame and hides the other three in one pass, so at most one is visible.
    for (QFrame* s : {Shape1, Shape2, Shape3, Shape4})
        s->setVisible(s == shape);
}

void DlgCreate::StoreLastFolder()
{
    // With no medium selected there is no field to store into, and the text is dropped.
    if (QString* last = lastFolderOf(selectedMedia())) *last = tDestinationDir->text();
}

void DlgCreate::optionSelected(qint16 media)
{
    // The pointer is not tested, so media has to be one of the four codes. Whatever stood in the
    // field gives way to the folder remembered for this medium.
    tDestinationDir->setText(*lastFolderOf(media));
    // A remembered folder wins; a drive is searched for only if there is none.
    if (media == D::MediaUsb && tDestinationDir->text().isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Gives the wait cursor and the new selection a chance to appear before the search holds
        // up the thread.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QString root;
        try {
            root = KORB2000X::GetFirstUsbFlashDrive();
        } catch (const std::exception&) {
            // Without the library there is no drive to offer.
        }
        // When the search throws, root is still empty and the field stays empty; the cursor is
        // restored either way.
        tDestinationDir->setText(root);
        QApplication::restoreOverrideCursor();
    }
    BuildSettings s = currentSettings();
    s.iSelectedMedia = media;
    // This job is never run. It only collects the lines and the caption that describe the chosen
    // medium, and ShowStatus() then puts them in place of the old lines.
    D::BuildJob info(s);
    D::ShowMediaInformation(info);
    ShowStatus(info.statusLines(), info.statusCaption());
    ArrangeForFtpFrame();
    projectData().bProjectChanged = true;
    if (media == D::MediaInternet)
        ShowFtpTarget();
    else
        tFTPpath->clear();
}

void DlgCreate::CmdSelectDirectory_Click()
{
    const QString chosen = pickFolder(this,
                                      QStringLiteral("Select a folder in the list below and press then 'OK'. All setup "
                                                     "files will be copied to the selected folder."),
                                      tDestinationDir->text());
    // An empty result counts as no choice and leaves the folder as it was.
    if (!chosen.isEmpty()) tDestinationDir->setText(chosen);
}

void DlgCreate::cmdCompressOptions_Click()
{
    DlgCompressOptions dlg(this);
    dlg.cUseCompression->setChecked(iUseCompression != 0);
    dlg.cKeepCompressedFilesOneAndOne->setChecked(iKeepCompressedFilesOneAndOne != 0);
    // Ticking the other box above may already have locked this one through its signal. The lock is
    // lifted here so that the rules below start from a known state.
    dlg.cUseCompression->setEnabled(true);
    // The uncompressed file tree on CD offers no choice of compression.
    if (oCD_NoCompress->isChecked()) dlg.cUseCompression->setEnabled(false);
    // Separate archives can be chosen only for the compressed CD medium, so the box is locked for
    // all the others.
    dlg.cKeepCompressedFilesOneAndOne->setEnabled(false);
    if (oCD_Compress->isChecked()) dlg.cKeepCompressedFilesOneAndOne->setEnabled(true);
    // Puts back the lock that was lifted above. The stored value counts here whatever the medium,
    // even where its own box is locked.
    if (iKeepCompressedFilesOneAndOne != 0) {
        dlg.cUseCompression->setChecked(false);
        dlg.cUseCompression->setEnabled(false);
    }
    dlg.exec();
    // After Cancel both members keep their values, whatever was ticked in the meantime.
    if (dlg.OKPressed) {
        iUseCompression = dlg.cUseCompression->isChecked() ? 1 : 0;
        iKeepCompressedFilesOneAndOne = dlg.cKeepCompressedFilesOneAndOne->isChecked() ? 1 : 0;
    }
    Activate();
}

void DlgCreate::cmdOptions_Click()
{
    // The install options may alter the FTP settings, so the layout and the target text are worked
    // out again afterwards.
    OpenInstallOptionsDialogBox(this);
    Activate();
}

void DlgCreate::cmdClose_Click()
{
    if (m_job) return;
    // The signing files hold the key-file password; they go with the dialog.
    CodeSign::DeleteSignBatchFile();
    CodeSign::DeleteTempPfxFile();
    hide();
}

bool DlgCreate::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Leaving the folder field or its button files the current text under the selected medium,
    // where optionSelected() finds it the next time that medium is chosen.
    if (type == QEvent::FocusOut && (watched == tDestinationDir || watched == CmdSelectDirectory)) {
        StoreLastFolder();
    } else if (type == QEvent::MouseMove || type == QEvent::Enter) {
        if (watched == PictureCD)
            showHighlight(Shape2);
        else if (watched == PictureCD2)
            showHighlight(Shape3);
        else if (watched == PictureInternet)
            showHighlight(Shape4);
        else if (watched == PictureUSB)
            showHighlight(Shape1);
        else if (watched == FrameType || watched == oCD_Compress || watched == oCD_NoCompress || watched == oInternet ||
                 watched == oUSB)
            HideMediaHighlights();
    } else if (type == QEvent::MouseButtonPress) {
        // A press on a picture ticks its radio button, whose toggled signal then does the same
        // work as a click on the button itself.
        QRadioButton* option = watched == PictureCD         ? oCD_Compress
                               : watched == PictureCD2      ? oCD_NoCompress
                               : watched == PictureInternet ? oInternet
                               : watched == PictureUSB      ? oUSB
                                                            : nullptr;
        if (option) {
            option->setChecked(true);
            option->setFocus();
            // The press is used up here and does not reach the label.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool DlgCreate::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) Activate();
    // A move that arrives at the dialog itself is not over a picture, so no frame should stay lit.
    if (event->type() == QEvent::MouseMove) HideMediaHighlights();
    return QDialog::event(event);
}

void DlgCreate::closeEvent(QCloseEvent* event)
{
    // The job is still running on the stack below, so a close request has to be refused until it
    // has ended.
    if (m_job) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void DlgCreate::reject()
{
    // Escape comes in here without a close event, so it needs the same test.
    if (m_job) return;
    QDialog::reject();
}

void fillCreateDialog(DlgCreate& dlg)
{
    ProjectData& p = projectData();
    MainFormState& m = mainForm();
    // Filling the fields sets the changed mark through their signals. The old state is kept here
    // and put back at the end, so that merely opening the dialog does not mark the project.
    const bool changed = p.bProjectChanged;
    m.cUninstallation = p.bUninstallSupport ? 1 : 0;

    dlg.cbOS->clear();
    dlg.cbOS->addItem(QStringLiteral("All Windows versions (since Windows 98)"));
    dlg.cbOS->addItem(QStringLiteral("Windows 2000, XP, Vista, 7-11, or newer"));
    // -1 is replaced by the first entry, in the project too, because as a list index it would
    // leave the box without a selection.
    if (p.iTargetOperatingSystem == -1) p.iTargetOperatingSystem = 0;
    dlg.cbOS->setCurrentIndex(p.iTargetOperatingSystem);

    // Set before a medium is ticked, because that tick at once builds the media description from
    // the current settings.
    dlg.iUseCompression = p.bCompressFiles ? 1 : 0;
    dlg.iKeepCompressedFilesOneAndOne = p.iCompressionKeepCompressedFilesOneAndOne;

    // None selected when the stored code is none of the four.
    const qint16 media = p.iTargetMedia;
    QButtonGroup* group = dlg.oCD_Compress->group();
    // An exclusive group does not let its ticked button be unticked. With the rule lifted, all
    // four can be cleared, and ticking the same medium again still sends its signal.
    group->setExclusive(false);
    for (QRadioButton* o : {dlg.oCD_Compress, dlg.oCD_NoCompress, dlg.oInternet, dlg.oUSB})
        o->setChecked(false);
    group->setExclusive(true);
    if (media == D::MediaCdCompressed) dlg.oCD_Compress->setChecked(true);
    if (media == D::MediaCdTree) dlg.oCD_NoCompress->setChecked(true);
    if (media == D::MediaInternet) dlg.oInternet->setChecked(true);
    if (media == D::MediaUsb) dlg.oUSB->setChecked(true);

    // Has to come after the medium: ticking a button puts that medium's remembered folder into the
    // field, and the project's own destination replaces it here.
    dlg.tDestinationDir->setText(p.sCreatationDestDir);
    p.bProjectChanged = changed;
}

void copyBackFromCreateDialog(const DlgCreate& dlg) { D::copySettingsToProject(dlg.currentSettings()); }

void CreateSetupPackage(DlgCreate& dlg)
{
    // A batch build takes folder and media from the command line and builds at once; the
    // dialog is never shown.
    const bool batch = bBatchBuildMode;
    // Has to run before the dialog is filled, so that the values from the command line are the
    // ones loaded.
    if (batch) BatchBuild::TakeBuildSettingsFromCommandLine();
    fillCreateDialog(dlg);
    if (batch)
        dlg.CreateSetup();
    else
        DialogSeam::showModal(dlg);
    // Done however the dialog was closed, so the choices are kept without a build as well. After a
    // build this also carries back compression that the build switched off.
    copyBackFromCreateDialog(dlg);
}

// The dialog lives for this one call; what should last has to be in the project by the time it
// returns.
void CreateSetupPackage(QWidget* owner)
{
    DlgCreate dlg(owner);
    CreateSetupPackage(dlg);
}

} // namespace ov::ui
