/*
 * Drives the build dialog against a small test project: settings are written to the project data,
 * fillCreateDialog moves them into the controls, the test clicks or types, and
 * copyBackFromCreateDialog or the project data itself shows what came out. Several tests run real
 * builds and read the status list and the package folder afterwards. Modal dialogs block the call
 * that opens them, so their answers are queued with a zero timer or given by a replaced folder
 * handler before the click. The project data and main form are shared state, so each test sets the
 * values it depends on before filling the dialog.
 */
#include "editor/ui/builder/DlgCreate.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"

#include "editor/builder/CodeSign.h"
#include "editor/builder/tests/BuildFixture.h"
#include "editor/ui/builder/DlgCompressOptions.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/SelectDir.h"

#include "platform/Prefix.h"
#include "testsupport/UiTestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <string>

namespace {

using namespace buildtest;
using ov::ui::DlgCreate;
namespace D = ov::DlgCreate;

class DlgCreateTest : public BuildTest {
protected:
    void SetUp() override
    {
        // Asked for before the base set-up and before a test constructs its dialog, because Qt
        // widgets can not be created without an application object.
        uitest::app();
        BuildTest::SetUp();
    }
    static QStringList listLines(const DlgCreate& dlg) { return dlg.statusLines(); }
    // The incomplete variant leaves only the password empty, so one missing setting out of four
    // must be enough to keep the FTP frame away.
    static void setFtp(bool complete)
    {
        ov::ProjectData& p = ov::projectData();
        p.sFTPTransferServer = q("ftp.example.com");
        p.sFTPTransferServerPath = q("/pub");
        p.sFTPTransferUsername = q("me");
        p.sFTPTransferPassword = complete ? q("secret") : QString();
    }
};

TEST_F(DlgCreateTest, ControlsByNameWithTheirCaptions)
{
    DlgCreate dlg;
    EXPECT_EQ(dlg.windowTitle(), q("Create setup package"));
    const struct {
        const char* name;
        const char* caption; // "" for controls without one
    } controls[] = {
        {"FrameType", "Type"},
        {"PictureCD", ""},
        {"PictureCD2", ""},
        {"PictureInternet", ""},
        {"PictureUSB", ""},
        {"Shape1", ""},
        {"Shape2", ""},
        {"Shape3", ""},
        {"Shape4", ""},
        {"oCD_Compress", "C&D/DVD"},
        {"oCD_NoCompress", "CD/DVD (t&ree)"},
        {"oInternet", "&Internet"},
        {"oUSB", "&USB flash drive"},
        {"cbOS", ""},
        {"FrameDest", "Create"},
        {"tDestinationDir", ""},
        {"CmdSelectDirectory", "&Browse..."},
        {"FrameFTP", "FTP Server"},
        {"cDoFTPTransfer", "&Upload created installation package to the Internet"},
        {"tFTPpath", ""},
        {"FrameStatus", "Information"},
        {"lbStatus", ""},
        {"cmdCreate", "&Create"},
        {"cmdOptions", "&Options..."},
        {"cmdCompressOptions", "Compressio&n..."},
        {"cmdClose", "Close"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* w = dlg.findChild<QWidget*>(q(c.name));
        ASSERT_NE(w, nullptr);
        QString caption;
        // Only buttons and group boxes have their caption read. For every other kind of control
        // the caption stays empty, so a row with "" proves that the control exists under its name,
        // not that it shows no text.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) caption = g->title();
        EXPECT_EQ(caption, q(c.caption));
    }
    EXPECT_EQ(dlg.PictureUSB->toolTip(), q(" Create a self-extracting setup package for a USB flash drive "));
    EXPECT_TRUE(dlg.tFTPpath->isReadOnly());
    EXPECT_FALSE(dlg.cbOS->isEditable());
}

TEST_F(DlgCreateTest, FtpFrameOnlyForInternetWithAllFourSettings)
{
    const struct {
        qint16 media;
        bool ftpComplete;
        bool frame;
    } cases[] = {
        {D::MediaInternet, true, true}, {D::MediaInternet, false, false}, {D::MediaCdCompressed, true, false},
        {D::MediaUsb, true, false},     {D::MediaCdTree, true, false},    {0, true, false},
    };
    // Only the first row may show the frame: Internet with complete settings. The second breaks
    // the settings, the others the media, and 0 stands for a project with no media chosen. A new
    // dialog for each row keeps the layout of one case from leaking into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.media << " " << c.ftpComplete);
        setFtp(c.ftpComplete);
        ov::projectData().iTargetMedia = c.media;
        DlgCreate dlg;
        ov::ui::fillCreateDialog(dlg);
        dlg.Activate();
        // The dialog is never shown here, so isVisible() would be false in every row.
        // isVisibleTo() tells whether the frame would appear if the dialog did.
        EXPECT_EQ(dlg.FrameFTP->isVisibleTo(&dlg), c.frame);
        // At 15 twips to the pixel 8235 gives 549 and 6755 gives 450 after dropping the fraction.
        // The frame accounts for 99 pixels, and the controls below it move by the same amount: 353
        // - 254 and 481 - 382 are both 99. Height and positions must therefore change together.
        EXPECT_EQ(dlg.height(), c.frame ? 549 : 450); // 8235 and 6755 twips
        EXPECT_EQ(dlg.FrameStatus->y(), c.frame ? 353 : 254);
        EXPECT_EQ(dlg.cmdClose->y(), c.frame ? 481 : 382);
        EXPECT_EQ(dlg.tFTPpath->text(), c.frame ? q("ftp.example.com  |  /pub") : QString());
    }

    // Settings completed while the dialog is open show once it is active again.
    setFtp(false);
    ov::projectData().iTargetMedia = D::MediaInternet;
    DlgCreate dlg;
    ov::ui::fillCreateDialog(dlg);
    dlg.Activate();
    EXPECT_FALSE(dlg.FrameFTP->isVisibleTo(&dlg));
    setFtp(true);
    // The second activation has to read the project data again; fillCreateDialog is not repeated,
    // so a frame decided only while filling would stay hidden.
    dlg.Activate();
    EXPECT_TRUE(dlg.FrameFTP->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.height(), 549);
}

TEST_F(DlgCreateTest, SettingsGoInAndComeBack)
{
    ov::ProjectData& p = ov::projectData();
    p.iTargetMedia = D::MediaCdTree;
    // A stored -1 is no valid row of the box, yet the dialog must come up with the entry for all
    // Windows versions. Further down row 1 is picked and must come back as 1.
    p.iTargetOperatingSystem = -1;
    p.bCompressFiles = true;
    p.iCompressionKeepCompressedFilesOneAndOne = 0;
    p.sCreatationDestDir = q("C:\\Out");
    // The folders differ on purpose: C:\Out is the project's own, C:\Tree and C:\Web belong to
    // single media. Whichever text appears in the folder box tells which source was used.
    p.sLastDir_Create_CdTree = q("C:\\Tree");
    p.sLastDir_Create_Internet = q("C:\\Web");
    p.bUninstallSupport = true;
    p.bProjectChanged = false;

    DlgCreate dlg;
    ov::ui::fillCreateDialog(dlg);
    EXPECT_TRUE(dlg.oCD_NoCompress->isChecked());
    EXPECT_EQ(dlg.tDestinationDir->text(), q("C:\\Out")); // the project's folder, not the media's
    EXPECT_EQ(dlg.cbOS->count(), 2);
    EXPECT_EQ(dlg.cbOS->currentText(), q("All Windows versions (since Windows 98)"));
    EXPECT_EQ(dlg.iUseCompression, 1);
    EXPECT_EQ(ov::mainForm().cUninstallation, 1);
    EXPECT_EQ(listLines(dlg).value(0), q("Media type: CD / DVD / USB flash drive"));
    EXPECT_FALSE(p.bProjectChanged) << "filling the dialog changes nothing";

    // Another media brings its last folder and marks the project changed.
    dlg.oInternet->click();
    EXPECT_EQ(dlg.tDestinationDir->text(), q("C:\\Web"));
    EXPECT_EQ(listLines(dlg).value(0), q("Media type: Internet"));
    EXPECT_TRUE(p.bProjectChanged);
    dlg.tDestinationDir->setText(q("C:\\Web2"));
    // StoreLastFolder files the text under the media selected at that moment. Internet is
    // selected, so C:\Web2 replaces C:\Web while the tree folder stays C:\Tree.
    dlg.StoreLastFolder();
    EXPECT_EQ(p.sLastDir_Create_Internet, q("C:\\Web2"));
    EXPECT_EQ(p.sLastDir_Create_CdTree, q("C:\\Tree"));
    dlg.cbOS->setCurrentIndex(1);
    // Set directly on the dialog, without going through the compression dialog. Copying back turns
    // this 0 into bCompressFiles = false, the reverse of the 1 that came from true when filling.
    dlg.iUseCompression = 0;

    ov::ui::copyBackFromCreateDialog(dlg);
    EXPECT_EQ(p.iTargetMedia, D::MediaInternet);
    EXPECT_EQ(p.iTargetOperatingSystem, 1);
    EXPECT_EQ(p.sCreatationDestDir, q("C:\\Web2"));
    EXPECT_FALSE(p.bCompressFiles);
}

TEST_F(DlgCreateTest, PictureSelectsItsMediaAndBrowseFillsTheFolder)
{
    ov::projectData().iTargetMedia = D::MediaCdCompressed;
    ov::projectData().sLastDir_Create_CdTree = q("C:\\Tree");
    DlgCreate dlg;
    ov::ui::fillCreateDialog(dlg);
    // Sent straight to the picture, since the dialog is not on screen. No release follows, so the
    // press alone must select the media and bring its last folder.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(dlg.PictureCD2, &press);
    EXPECT_EQ(dlg.selectedMedia(), D::MediaCdTree);
    EXPECT_EQ(dlg.tDestinationDir->text(), q("C:\\Tree"));

    QString prompt, preset;
    QString answer = q("C:\\Chosen");
    // Puts the earlier folder handler back when the test ends, even if it leaves early. The
    // handler captures local variables by reference, so it must not outlive them; being declared
    // after them, this object is destroyed first.
    struct Answering {
        ov::ui::DialogSeam::FolderHandler previous;
        ~Answering() { ov::ui::DialogSeam::setFolderHandler(previous); }
    } answering{ov::ui::DialogSeam::setFolderHandler([&](QWidget* owner, const QString& p, const QString& s) {
        EXPECT_EQ(owner, &dlg);
        prompt = p;
        preset = s;
        return answer;
    })};
    dlg.CmdSelectDirectory->click();
    EXPECT_EQ(preset, q("C:\\Tree"));
    EXPECT_EQ(prompt, q("Select a folder in the list below and press then 'OK'. All setup files will be copied to "
                        "the selected folder."));
    EXPECT_EQ(dlg.tDestinationDir->text(), q("C:\\Chosen"));
    // An empty answer means the choice was cancelled, and the folder chosen before must stay in
    // the box.
    answer.clear(); // Cancel
    dlg.CmdSelectDirectory->click();
    EXPECT_EQ(dlg.tDestinationDir->text(), q("C:\\Chosen"));
}

TEST_F(DlgCreateTest, UnknownMediaSelectsNothingAndIsKept)
{
    ov::projectData().iTargetMedia = 9;
    DlgCreate dlg;
    // Queued before the next call because CreateSetupPackage does not return while the dialog is
    // open; the click is delivered once its event loop runs. The media number 9 matches no option,
    // so nothing is selected, no status line is written, and the copy back must not overwrite 9
    // with the 0 of selectedMedia().
    QTimer::singleShot(0, &dlg, [&] { dlg.cmdClose->click(); });
    ov::ui::CreateSetupPackage(dlg);
    EXPECT_EQ(dlg.selectedMedia(), 0);
    EXPECT_EQ(dlg.lbStatus->model()->rowCount(), 0);
    EXPECT_EQ(ov::projectData().iTargetMedia, 9);
}

TEST_F(DlgCreateTest, CompressionDialogFollowsMediaAndCopiesBackOnOk)
{
    // The first group says what the project holds, the second what the options dialog should
    // allow, the third what the test does there, and the last what the build dialog should hold
    // afterwards. In the first row ticking the keep box unticks compression, so OK gives 0 and 1.
    // In the second the compression box shows unticked, but Cancel leaves the stored 1 alone.
    struct Case {
        qint16 media;
        qint16 keepApart;
        bool useEnabled, keepEnabled;
        bool tickKeep, ok;
        qint16 useAfter, keepAfter;
    };
    const Case cases[] = {
        {D::MediaCdCompressed, 0, true, true, true, true, 0, 1},
        {D::MediaCdCompressed, 1, false, true, false, false, 1, 1}, // Cancel: nothing changes
        {D::MediaInternet, 0, true, false, false, true, 1, 0},
        {D::MediaCdTree, 0, false, false, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.media << " " << c.keepApart);
        ov::projectData().iTargetMedia = c.media;
        ov::projectData().bCompressFiles = true;
        ov::projectData().iCompressionKeepCompressedFilesOneAndOne = c.keepApart;
        DlgCreate dlg;
        ov::ui::fillCreateDialog(dlg);
        // Cleared after filling, so that only the options dialog can set it. OK marks the project
        // even in the rows where no box was touched.
        ov::projectData().bProjectChanged = false;
        bool seen = false;
        QTimer::singleShot(0, &dlg, [&] {
            auto* options = qobject_cast<ov::ui::DlgCompressOptions*>(QApplication::activeModalWidget());
            // A failed assertion leaves only this lambda, not the test. The seen flag, set after
            // it, carries the result out to the check below.
            ASSERT_NE(options, nullptr);
            seen = true;
            EXPECT_EQ(options->cUseCompression->isEnabled(), c.useEnabled);
            EXPECT_EQ(options->cKeepCompressedFilesOneAndOne->isEnabled(), c.keepEnabled);
            EXPECT_EQ(options->cUseCompression->isChecked(), c.keepApart == 0);
            if (c.tickKeep) options->cKeepCompressedFilesOneAndOne->click();
            (c.ok ? options->cmdOK : options->cmdCancel)->click();
        });
        dlg.cmdCompressOptions->click();
        EXPECT_TRUE(seen);
        EXPECT_EQ(dlg.iUseCompression, c.useAfter);
        EXPECT_EQ(dlg.iKeepCompressedFilesOneAndOne, c.keepAfter);
        EXPECT_EQ(ov::projectData().bProjectChanged, c.ok);
    }
}

TEST_F(DlgCreateTest, CreateListsTheBuildAsItRunsAndCloseWaits)
{
    ov::projectData().iTargetMedia = D::MediaCdCompressed;
    ov::projectData().sCreatationDestDir = q("C:\\Package\\");
    DlgCreate dlg;
    ov::ui::fillCreateDialog(dlg);
    dlg.show();

    int linesDuringBuild = 0;
    bool closeRefused = true, buttonsLocked = true;
    // Runs inside the build each time rows reach the list, which is the one chance to look at the
    // dialog while it is busy. Both flags start as true and are narrowed with every batch, so one
    // bad moment is enough to fail. They prove nothing if no batch arrives, hence the check that
    // linesDuringBuild is above 0.
    QObject::connect(dlg.lbStatus->model(), &QAbstractItemModel::rowsInserted, &dlg, [&] {
        if (!dlg.isBuilding()) return;
        ++linesDuringBuild;
        buttonsLocked = buttonsLocked && !dlg.cmdClose->isEnabled() && !dlg.cmdCreate->isEnabled() &&
                        !dlg.cmdOptions->isEnabled() && dlg.cmdCompressOptions->isEnabled();
        // A disabled button ignores click(), so this must have no effect; the next line then tries
        // close(), which has to be refused as well.
        dlg.cmdClose->click();
        closeRefused = closeRefused && !dlg.close() && dlg.isVisible();
    });
    dlg.cmdCreate->click();

    const QStringList lines = listLines(dlg);
    EXPECT_EQ(lines.value(lines.size() - 1), q("Ready!")) << u(lines.join(q("\n")));
    EXPECT_GT(linesDuringBuild, 0); // lines come in batches, at most one a frame
    EXPECT_TRUE(closeRefused);
    EXPECT_TRUE(buttonsLocked);
    EXPECT_EQ(dlg.FrameStatus->title(), q("Status"));
    EXPECT_TRUE(packageFiles().count("FILEDATA.DAT"));
    EXPECT_FALSE(dlg.isBuilding());
    EXPECT_TRUE(dlg.cmdClose->isEnabled() && dlg.cmdCreate->isEnabled());
    dlg.cmdClose->click();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(DlgCreateTest, ProjectWithoutFilesShowsTheMessageAndNoClosingLine)
{
    ov::mainForm().ListViewFiles.rows.clear();
    ov::projectData().iTargetMedia = D::MediaCdCompressed;
    ov::projectData().sCreatationDestDir = q("C:\\Package\\");
    DlgCreate dlg;
    ov::ui::fillCreateDialog(dlg);
    // Called directly instead of through the button, to get at the outcome. After the failure the
    // Create button must be usable again, so that the author can add files and retry.
    EXPECT_NE(dlg.CreateSetup(), D::BuildOutcome::Ready);
    EXPECT_TRUE(sawMessage("Can not create! There are no files in the file list!"));
    EXPECT_FALSE(listLines(dlg).contains(q("Ready!")));
    EXPECT_TRUE(dlg.cmdCreate->isEnabled());
}

} // namespace

namespace {

TEST_F(DlgCreateTest, CloseButtonRemovesTheSigningFilesTheTitleBarBoxKeepsThem)
{
    const fs::path folder = orvane::platform::toNativePath(ov::CodeSign::SignFolder().toStdString());
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(folder.parent_path(), orvane::platform::tempDir() / "OVSIGN");
    // The first two names are the ones the Close button removes. The third is a bystander: it must
    // survive, so the folder may not simply be emptied.
    auto writeSignFiles = [&] {
        for (const char* name : {"OVSIGNFILE.BAT", "OVPFX.PFX", "notes.txt"})
            orvane::test::writeFile(folder / name, "password inside");
    };
    writeSignFiles();
    DlgCreate dlg;
    ov::ui::fillCreateDialog(dlg);
    dlg.show();
    // close() takes the path of the title bar box, which hides the dialog but leaves the signing
    // files in place.
    EXPECT_TRUE(dlg.close());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(fs::exists(folder / "OVSIGNFILE.BAT") && fs::exists(folder / "OVPFX.PFX"));

    dlg.show();
    dlg.cmdClose->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(fs::exists(folder / "OVSIGNFILE.BAT"));
    EXPECT_FALSE(fs::exists(folder / "OVPFX.PFX"));
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    dlg.show();
    dlg.cmdClose->click(); // nothing left to delete
    EXPECT_FALSE(dlg.isVisible());
}

} // namespace

namespace {

TEST_F(DlgCreateTest, BrowseOpensTheFolderPicker)
{
    fs::create_directories(cPath("Setups/Hello"));
    ov::projectData().iTargetMedia = D::MediaCdCompressed;
    ov::projectData().sCreatationDestDir = q("C:\\Setups");
    DlgCreate dlg;
    ov::ui::fillCreateDialog(dlg);
    QString prompt, start;
    // No folder handler is installed here, so the real picker opens and is answered from the
    // timer. If some other window is active, prompt and start stay empty and the checks after the
    // click fail.
    QTimer::singleShot(0, &dlg, [&] {
        auto* picker = qobject_cast<ov::ui::SelectDir*>(QApplication::activeModalWidget());
        if (!picker) return;
        prompt = picker->sDialogText->text();
        start = picker->DirTreePath();
        picker->SetDirTreePath(q("C:\\Setups\\Hello"));
        picker->CmdOK->click();
    });
    dlg.CmdSelectDirectory->click();
    EXPECT_EQ(prompt, q("Select a folder in the list below and press then 'OK'. All setup files will be copied to "
                        "the selected folder."));
    EXPECT_EQ(start, q("C:\\Setups"));
    EXPECT_EQ(dlg.tDestinationDir->text(), q("C:\\Setups\\Hello"));
}

} // namespace

namespace {

// What the status list holds after these lines came, under its rule: a full list drops its two
// oldest lines and the line that came is lost.
QStringList listUnderCapacity(const QStringList& lines, int capacity)
{
    // With capacity 4 and lines a to g, a to d fill the list. Then e drops a and b and is lost
    // itself, and f and g fit again, leaving c, d, f, g. Once the list is full, every third line
    // is lost this way. The min keeps the removal within a list shorter than two lines.
    QStringList list;
    for (const QString& line : lines) {
        if (list.size() >= capacity) {
            list.remove(0, std::min<qsizetype>(2, list.size()));
            continue;
        }
        list << line;
    }
    return list;
}

// A project of 3,000 files built from the dialog as an author starts it (Alt+C on the window):
// the list follows the build, the newest line last and in view at every paint, and a full list
// drops its two oldest lines.
TEST_F(DlgCreateTest, ThreeThousandFilesKeepTheStatusListRules)
{
    ov::mainForm().ListViewFiles.rows.clear();
    for (int i = 0; i < 3000; ++i) {
        const std::string name = QString::asprintf("f%04d.txt", i).toStdString();
        const std::string folder = "d" + std::to_string(i % 30);
        addFile(name.c_str(), ("%DESTDIR\\" + folder).c_str(), "Src/" + folder + "/" + name, name);
    }
    ov::projectData().iTargetMedia = D::MediaCdCompressed;
    ov::projectData().sCreatationDestDir = q("C:\\Package\\");

    QStringList everyLine; // the whole build, from a list that never fills
    // The order matters: the large capacity records every line, and the run with 1000 is compared
    // with what the rule makes of that record. The last line itself may be lost in the second run,
    // so "Ready!" is only demanded of the first.
    for (const int capacity : {32767, 1000}) {
        SCOPED_TRACE(capacity);
        fs::remove_all(cPath("Package"));
        fs::create_directories(cPath("Package"));
        DlgCreate dlg;
        ov::ui::fillCreateDialog(dlg);
        dlg.statusCapacity = capacity;
        dlg.show();
        dlg.activateWindow();
        // Access keys reach only the active window, so Alt+C would go nowhere without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        QAbstractItemModel& model = *dlg.lbStatus->model();

        // Looks at the list just before each paint of its viewport during the build and collects
        // deviations instead of failing at once. It returns false throughout, so the paint itself
        // still takes place.
        struct PaintWatch : QObject {
            DlgCreate* dlg = nullptr;
            int paints = 0;
            QStringList wrong;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() != QEvent::Paint || !dlg->isBuilding()) return false;
                ++paints;
                const QAbstractItemModel& m = *dlg->lbStatus->model();
                const int rows = m.rowCount();
                if (rows == 0) return false;
                const QModelIndex last = m.index(rows - 1, 0);
                if (dlg->lbStatus->currentIndex() != last || !dlg->lbStatus->selectionModel()->isSelected(last))
                    wrong << q("not selected at ") + QString::number(rows);
                if (!dlg->lbStatus->viewport()->rect().contains(dlg->lbStatus->visualRect(last)))
                    wrong << q("not in view at ") + QString::number(rows);
                return false;
            }
        } watch;
        watch.dlg = &dlg;
        dlg.lbStatus->viewport()->installEventFilter(&watch);

        // The button clicks itself a moment after its access key; the build then runs to its end.
        bool started = false;
        QObject::connect(dlg.cmdCreate, &QPushButton::clicked, &dlg, [&] { started = true; });
        QTest::keyClick(&dlg, Qt::Key_C, Qt::AltModifier);
        // isBuilding() is also false before the delayed click, so started is needed to tell "not
        // yet" from "finished". The limit is 300000 ms, five minutes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return started && !dlg.isBuilding(); }, 300000));

        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.index(row, 0).data().toString();
        if (capacity == 32767) {
            everyLine = shown;
            ASSERT_EQ(shown.value(shown.size() - 1), q("Ready!")) << u(shown.join(q("\n")));
            EXPECT_GT(shown.size(), 3000);
        } else {
            // Without more lines than the capacity nothing would be dropped, and the comparison
            // below would say nothing about the rule.
            ASSERT_GT(everyLine.size(), capacity) << "the build must fill the list";
            EXPECT_EQ(shown, listUnderCapacity(everyLine, capacity));
            EXPECT_LE(shown.size(), capacity);
        }
        EXPECT_EQ(packageFiles().count("FILEDATA.DAT"), 1u);
        EXPECT_GT(watch.paints, 0) << "the list is painted while the build runs";
        EXPECT_EQ(u(watch.wrong.join(q(", "))), "");
        // After the build too the newest line is selected and in view.
        const QModelIndex last = model.index(model.rowCount() - 1, 0);
        EXPECT_EQ(dlg.lbStatus->currentIndex(), last);
        EXPECT_TRUE(dlg.lbStatus->viewport()->rect().contains(dlg.lbStatus->visualRect(last)));
        EXPECT_TRUE(dlg.cmdClose->isEnabled());
    }
}

} // namespace
