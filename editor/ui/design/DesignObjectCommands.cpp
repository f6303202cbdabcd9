/*
 * Runs the dialogs for the objects on the design canvas and the preview of the setup screen. Most
 * dialog functions follow one path: load the project's data into a dialog, show it through the
 * seam, store on OK, and have the view draw the object again. The RTF box also reads and writes a
 * file, and its values reach the project only once that file is saved. The preview copies the
 * engine, writes the setup file and starts the engine in that order, then may minimise the window
 * and poll with a timer until the engine has ended.
 */
#include "editor/ui/design/DesignObjectCommands.h"

#include "editor/builder/BuildJob.h"
#include "editor/builder/CreateSetupFile.h"
#include "editor/builder/DesignGeometry.h"
#include "editor/design/DesignObjectRules.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/design/DesignView.h"
#include "editor/ui/design/DlgDesOverview.h"
#include "editor/ui/design/DlgDesPictures.h"
#include "editor/ui/design/DlgDesPicturesAnim.h"
#include "editor/ui/design/DlgDesRTFbox.h"
#include "editor/ui/design/DlgDesTextbox.h"
#include "editor/ui/design/DlgDesTitle.h"
#include "editor/ui/design/DlgUnderline.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/RtfText.h"
#include "editor/ui/shell/MainForm.h"
#include "platform/Messages.h"
#include "platform/Process.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextDocument>

#include <filesystem>

namespace ov::ui {

namespace {

// The canvas's current size in (fractional) pixels.
std::pair<double, double> canvasPixels()
{
    // The twips are converted to double before the division, so the fraction survives: 1000 twips
    // at 15 per pixel give 66.67, where whole numbers would give 66.
    const DesignCanvas& c = designCanvas();
    const TwipsPerPixel tpp = screenTwipsPerPixel();
    return {double(c.width) / tpp.x, double(c.height) / tpp.y};
}

} // namespace

void OpenDesTitleDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectDesignData& d = designData();
    {
        DlgDesTitle dlg(owner);
        dlg.commonDialogs = pickers;
        // The default goes into the project itself, before the load, so it remains there after
        // Cancel too.
        if (d.sTitleCharInterSpace.isEmpty()) d.sTitleCharInterSpace = QStringLiteral("0");
        dlg.load(d);
        DialogSeam::showModal(dlg);
        if (dlg.OKPressed) dlg.store(d);
    }
    // Reached after OK and Cancel alike, and with the dialog already destroyed, because its scope
    // has closed.
    if (!view) return;
    view->DrawDesBackground();
    view->DrawDesTitle();
    if (d.bShowTextBox) {
        // Lets the waiting paint events run before the text box is drawn over the title. User
        // input is held back, so no click or key can start another command in between.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        view->DrawDesTextBox();
    }
}

void OpenUnderlineDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectDesignData& d = designData();
    {
        DlgUnderline dlg(owner);
        dlg.commonDialogs = pickers;
        // The height is adjusted in the project before the load, so the adjusted value stays even
        // when the dialog is cancelled.
        d.iUnderlineHeight = ov::DlgUnderline::OpeningHeight(d.iUnderlineHeight);
        dlg.load(d);
        DialogSeam::showModal(dlg);
        // This dialog reports through `stored`, and no store call follows here: the background is
        // drawn again only when that flag is set.
        if (dlg.stored && view) view->DrawDesBackground();
    }
    if (view && d.bShowTextBox) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        view->DrawDesTextBox();
    }
}

void OpenDesTextboxDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectDesignData& d = designData();
    {
        DlgDesTextbox dlg(owner);
        dlg.commonDialogs = pickers;
        std::tie(dlg.canvasWidthPixels, dlg.canvasHeightPixels) = canvasPixels();
        dlg.load(d);
        DialogSeam::showModal(dlg);
        if (dlg.OKPressed) dlg.store(d);
    }
    // Drawn after Cancel as well; the project data is then unchanged by store.
    if (view) view->DrawDesTextBox();
}

namespace {

enum class RtfSave { Saved, BadName };

// Writes the box's content whole or not at all: a name no file can bear, or a missing folder,
// is refused before anything is written.
RtfSave saveRtf(const QString& folder, const QString& name, const QTextDocument& document)
{
    // An empty folder is refused because the joined path would be the bare name, which means the
    // current directory.
    if (!ov::DlgDesRTFbox::IsUsableFileName(name) || folder.isEmpty()) return RtfSave::BadName;
    // Folder and name are joined with nothing between them, so the folder must come with its
    // trailing separator.
    const std::filesystem::path native(text::nativeOf(folder + name));
    std::error_code ec;
    if (!std::filesystem::is_directory(native.parent_path(), ec)) return RtfSave::BadName;
    // QSaveFile writes to a temporary file and puts it in place of the target in commit(). A
    // failed write makes commit() return false and leaves an earlier file untouched, which is why
    // the result of write() needs no check of its own.
    QSaveFile file(QString::fromStdString(native.string()));
    if (!file.open(QIODevice::WriteOnly)) return RtfSave::BadName;
    file.write(RtfText::write(document));
    return file.commit() ? RtfSave::Saved : RtfSave::BadName;
}

} // namespace

void OpenDesRTFboxDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectDesignData& d = designData();
    {
        DlgDesRTFbox dlg(owner);
        dlg.commonDialogs = pickers;
        std::tie(dlg.canvasWidthPixels, dlg.canvasHeightPixels) = canvasPixels();
        const bool existing = !d.sRTFfilename.isEmpty();
        if (!existing) d.sRTFfilename = ov::DlgDesRTFbox::SuggestedName(stateData().sProjectFilePath);
        const QString folder = ov::MainForm::GetPathToRTFboxFolder();
        // Stays without a value for a new box and for a file that could not be opened, so load can
        // tell these cases from a file that is empty.
        std::optional<QByteArray> rtf;
        if (existing) {
            QFile file(QString::fromStdString(text::nativeOf(folder + d.sRTFfilename)));
            if (!file.open(QIODevice::ReadOnly)) {
                orvane::platform::showMessage(text::ansi(ov::DlgDesRTFbox::NotFoundText(d.sRTFfilename)), "Error",
                                              orvane::platform::MbOk | orvane::platform::MbIconCritical);
                // Cleared before the load, so the dialog does not start with the name of a file
                // that could not be opened.
                d.sRTFfilename.clear();
            } else {
                rtf = file.readAll();
            }
        }
        dlg.load(d, rtf);
        // The same dialog object is shown again after a refused save, so the user returns to it
        // instead of to one freshly loaded from the project.
        for (;;) {
            DialogSeam::showModal(dlg);
            if (!dlg.OKPressed) break;
            // The project takes the dialog's values only with a text that could be saved: a
            // refused name followed by Cancel leaves the project as it was.
            QString name = dlg.fileName();
            // An empty name skips the save altogether and is stored as it is.
            if (!name.isEmpty()) {
                name = ov::DlgDesRTFbox::WithRtfExtension(name);
                if (saveRtf(folder, name, dlg.document()) != RtfSave::Saved) {
                    orvane::platform::showMessage(ov::DlgDesRTFbox::BadFilenameText, "Error",
                                                  orvane::platform::MbOk | orvane::platform::MbIconCritical);
                    // Without this reset, Cancel in the next round could still be taken for the
                    // earlier OK.
                    dlg.OKPressed = false;
                    continue;
                }
            }
            dlg.store(d);
            // Set after store, so the project ends up with the name that was really written,
            // extension included: a name typed without it would otherwise not match the file.
            d.sRTFfilename = name;
            break;
        }
    }
    if (view) view->DrawDesRTFbox();
}

void OpenDesPicturesDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectDesignData& d = designData();
    DlgDesPictures dlg(owner);
    dlg.commonDialogs = pickers;
    dlg.load(d);
    DialogSeam::showModal(dlg);
    // Cancel leaves before both the store and the redraw, so the three pictures are not loaded
    // again for nothing.
    if (!dlg.OKPressed) return;
    dlg.store(d);
    if (view) view->DrawDesPictures();
}

void OpenDesPicturesAnimDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectDesignData& d = designData();
    {
        DlgDesPicturesAnim dlg(owner);
        dlg.commonDialogs = pickers;
        dlg.load(d);
        DialogSeam::showModal(dlg);
        if (dlg.OKPressed) dlg.store(d);
    }
    if (view) view->DrawDesPicturesAnim();
}

void OpenDesOverviewDialogBox(QWidget* owner)
{
    DlgDesOverview dlg(owner);
    DialogSeam::showModal(dlg);
}

// The timer is connected once here, so repeated previews only restart it and do not add further
// calls per tick. The object is a child of the main window and is deleted with it.
SetupScreenPreview::SetupScreenPreview(QWidget& mainWindow)
    : QObject(&mainWindow), m_window(mainWindow), m_savedState(ov::PreviewSetupScreen::NoStateKept)
{
    connect(&TimerPreview, &QTimer::timeout, this, &SetupScreenPreview::TimerPreview_Timer);
}

namespace {

int windowStateNumber(Qt::WindowStates s)
{
    // Minimised is tested first because Qt can report both flags together: a maximised window that
    // has been minimised gives 1, not 2.
    if (s & Qt::WindowMinimized) return 1;
    if (s & Qt::WindowMaximized) return 2;
    return 0;
}

void tellFailure(const char* step)
{
    orvane::platform::showMessage(std::string("The setup screen can not be previewed: ") + step,
                                  ov::PreviewSetupScreen::Title,
                                  orvane::platform::MbOk | orvane::platform::MbIconInformation);
}

// Uses the overloads that report through an error code, so a missing source or a locked target
// gives false and throws nothing.
bool copyReplacing(const QString& source, const QString& target, bool executable)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path from(text::nativeOf(source)), to(text::nativeOf(target));
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) return false;
    // The execute bits are added to those the copy already has. A failure here is left in `ec` and
    // turns the result into false, although the file itself was copied.
    if (executable)
        fs::permissions(to, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, ec);
    return !ec;
}

} // namespace

bool SetupScreenPreview::PreviewSetupScreen()
{
    ProjectDesignData& d = designData();
    // Tested before any folder is created or file copied, so a refusal leaves nothing behind.
    if (ov::PreviewSetupScreen::IsTooSmall(d)) {
        orvane::platform::showMessage(ov::PreviewSetupScreen::TooSmallText, ov::PreviewSetupScreen::Title,
                                      orvane::platform::MbOk | orvane::platform::MbIconInformation);
        return false;
    }
    const bool vista = KORB2000::IsWindowsVista() != 0;
    const bool xp = KORB2000::IsWindowsXP() != 0 || KORB2000::IsWindowsServer2003() != 0;
    const auto plan =
        ov::PreviewSetupScreen::MakePlan(vista, xp, buildEnvironment().sEditorFolder, KORB2000::GetTemporaryDir());
    if (plan.createFolder) KORB2000::DirCreate(plan.folder);
    // A step that fails stops the preview and says which: an old OVSETUP.INF or engine must
    // never be previewed in place of this one.
    // The manifest is a hint for Windows only: a failed copy of it is skipped.
    for (const auto& copy : plan.copies) {
        // The engine is recognised by its target path; it is the one copy that gets execute
        // permission.
        const bool engine = copy.target == plan.engine;
        if (!copyReplacing(copy.source, copy.target, engine) && engine) {
            tellFailure("the setup engine could not be copied.");
            return false;
        }
    }
    // Any result but 0 counts as a failure. The file has to be complete before the engine starts
    // below.
    if (CreateSetupFile::WriteSetupInfFile(plan.setupFile, true, true) != 0) {
        tellFailure("OVSETUP.INF could not be written.");
        return false;
    }
    const std::string engine = text::ansi(plan.engine);
    const int pid = plan.throughShell
                        ? orvane::platform::shellOpen(engine, "/PREVIEW", orvane::platform::WindowMode::Shown)
                        : orvane::platform::startCommandLine(engine + " /PREVIEW", orvane::platform::WindowMode::Shown);
    // Both ways of starting are taken to give 0 when no process came up. The window is minimised
    // only after this test, so a failed start leaves it as it was.
    if (pid == 0) {
        tellFailure("the setup engine could not be started.");
        return false;
    }
    if (d.bScreenUserScreen) {
        // Must be kept before the next line minimises the window; afterwards the answer would be 1
        // whatever the state had been.
        m_savedState = windowStateNumber(m_window.windowState());
        m_window.setWindowState((m_window.windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        // The first tick waits two seconds so that the engine has time to appear. A check made at
        // once could find no engine running and bring the editor straight back.
        TimerPreview.setInterval(2000);
        TimerPreview.start();
    }
    return true;
}

void SetupScreenPreview::TimerPreview_Timer()
{
    // From the first tick on the check runs every 50 ms, so the window comes back soon after the
    // engine ends.
    TimerPreview.setInterval(50);
    if (KORB2000::IsExeFileRunning(QString::fromLatin1(ov::PreviewSetupScreen::EngineName)) != 0) return;
    TimerPreview.stop();
    const int state = ov::PreviewSetupScreen::RestoredWindowState(m_savedState);
    // The kept state is used up here, so it cannot be applied a second time.
    m_savedState = ov::PreviewSetupScreen::NoStateKept;
    // 2 gives maximised, 1 minimised and any other number a normal window, matching the numbers of
    // windowStateNumber.
    m_window.setWindowState(state == 2 ? Qt::WindowMaximized : state == 1 ? Qt::WindowMinimized : Qt::WindowNoState);
    m_window.show();
    m_window.raise();
    m_window.activateWindow();
}

// The handlers hold plain pointers to the form and the view, so both must live for as long as
// these commands can be raised.
void installDesignObjectCommands(MainForm& form, DesignView& view)
{
    auto& c = form.commands();
    MainForm* f = &form;
    DesignView* v = &view;
    c.setHandler(shell::CommandId::Title, [f, v] { OpenDesTitleDialogBox(f, &f->commonDialogs(), v); });
    c.setHandler(shell::CommandId::UnderlineForTitle, [f, v] { OpenUnderlineDialogBox(f, &f->commonDialogs(), v); });
    c.setHandler(shell::CommandId::TextBox, [f, v] { OpenDesTextboxDialogBox(f, &f->commonDialogs(), v); });
    c.setHandler(shell::CommandId::RtfBox, [f, v] { OpenDesRTFboxDialogBox(f, &f->commonDialogs(), v); });
    c.setHandler(shell::CommandId::Pictures, [f, v] { OpenDesPicturesDialogBox(f, &f->commonDialogs(), v); });
    c.setHandler(shell::CommandId::SwitchablePictures,
                 [f, v] { OpenDesPicturesAnimDialogBox(f, &f->commonDialogs(), v); });
    c.setHandler(shell::CommandId::Overview, [f] { OpenDesOverviewDialogBox(f); });
    // Nothing deletes this here: the constructor makes it a child of the form, which owns it from
    // then on.
    auto* preview = new SetupScreenPreview(form);
    c.setHandler(shell::CommandId::PreviewSetupScreen, [preview] { preview->PreviewSetupScreen(); });
}

} // namespace ov::ui
