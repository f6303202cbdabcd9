// The build dialog on the bundled example project, driven as an author drives it, with the
// real setup engine of the Release folder; the built package is then installed.
#include "editor/project/ProjectStateData.h"
#include "editor/ui/builder/DlgCreate.h"

#include "editor/builder/BatchBuild.h"
#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/builder/tests/HelloExample.h"
#include "editor/ui/builder/DlgCompressOptions.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

namespace D = ov::DlgCreate;
using ov::ui::DlgCreate;

class DlgCreateExample : public testing::Test {
protected:
    void SetUp() override
    {
        uitest::app();
        hello::load();
        hello::useEditorFolder(orvane::test::binDir());
    }

    static QString lastLine(const DlgCreate& dlg) { return dlg.statusLines().value(dlg.statusLines().size() - 1); }
    static QString allLines(const DlgCreate& dlg) { return dlg.statusLines().join(QLatin1Char('\n')); }

    // Types the folder into the folder box as an author does, then leaves the box.
    static void typeFolder(DlgCreate& dlg, const QString& folder)
    {
        dlg.tDestinationDir->setFocus();
        dlg.tDestinationDir->selectAll();
        QTest::keyClick(dlg.tDestinationDir, Qt::Key_Delete);
        QTest::keyClicks(dlg.tDestinationDir, folder);
        dlg.cmdCreate->setFocus();
        dlg.StoreLastFolder(); // the focus change of a shown window, also where no window system delivers it
    }

    // Opens the compression dialog and presses OK without changing anything.
    static void confirmCompression(DlgCreate& dlg)
    {
        bool seen = false;
        QTimer::singleShot(0, &dlg, [&] {
            auto* options = qobject_cast<ov::ui::DlgCompressOptions*>(QApplication::activeModalWidget());
            if (!options) return;
            seen = true;
            options->cmdOK->click();
        });
        dlg.cmdCompressOptions->click();
        EXPECT_TRUE(seen);
    }

    // Installs the built package with its own setup program into a fresh target.
    static fs::path install(const fs::path& program)
    {
        const fs::path target = orvane::test::testDir() / "installed";
        fs::remove_all(target);
        const std::string out =
            orvane::test::runCommand("'" + program.string() + "' /QUIET '/TARGET:" + target.string() + "' 2>&1");
        EXPECT_NE(out.find("Setup finished: 5 files installed"), std::string::npos) << out;
        return target;
    }
};

TEST_F(DlgCreateExample, EachMediaBuildsFromTheDialogAndInstalls)
{
    const struct {
        QRadioButton* DlgCreate::*option;
        qint16 media;
        const char* folder;
        const char* program; // what the author runs
    } cases[] = {
        {&DlgCreate::oCD_Compress, D::MediaCdCompressed, "C:\\Out\\Cd", "SETUP.EXE"},
        {&DlgCreate::oCD_NoCompress, D::MediaCdTree, "C:\\Out\\Tree", "SETUP.EXE"},
        {&DlgCreate::oInternet, D::MediaInternet, "C:\\Out\\Web", "Hello-setup.exe"},
        {&DlgCreate::oUSB, D::MediaUsb, "C:\\Out\\Usb", "Hello-setup.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        uitest::ScriptedMessages messages;
        DlgCreate dlg;
        ov::ui::fillCreateDialog(dlg);
        dlg.show();
        QTest::mouseClick(dlg.*c.option, Qt::LeftButton);
        ASSERT_EQ(dlg.selectedMedia(), c.media);
        typeFolder(dlg, QString::fromLatin1(c.folder));
        confirmCompression(dlg);
        QTest::mouseClick(dlg.cmdCreate, Qt::LeftButton);

        EXPECT_EQ(lastLine(dlg), QStringLiteral("Ready!")) << allLines(dlg).toStdString();
        // The one question: whether to create the new folder (answered Yes).
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "The destination folder '" + std::string(c.folder) +
                                                 "' doesn't exists on the harddisk! Do you want to create it now?");
        dlg.cmdClose->click();
        ov::ui::copyBackFromCreateDialog(dlg);
        EXPECT_EQ(ov::stateData().iTargetMedia, c.media);
        EXPECT_EQ(ov::stateData().sCreatationDestDir, QString::fromLatin1(c.folder));

        const fs::path package = orvane::platform::toNativePath(c.folder);
        EXPECT_TRUE(fs::exists(package / c.program));
        EXPECT_EQ(fs::exists(package / "FILEDATA.DAT"), c.media == D::MediaCdCompressed);
        if (c.media >= D::MediaInternet) {
            EXPECT_EQ(std::distance(fs::directory_iterator(package), {}), 1) << "the program alone";
        }
        // The tree medium carries the listed files in the author's own folder tree, which the
        // author puts beside the setup files.
        if (c.media == D::MediaCdTree)
            fs::copy(orvane::test::sourceDir() / "examples", package / "examples", fs::copy_options::recursive);
        const fs::path target = install(package / c.program);
        EXPECT_EQ(orvane::test::readFile(target / "DESTDIR" / "readme.txt"),
                  orvane::test::readFile(orvane::test::sourceDir() / "examples" / "hello" / "files" / "readme.txt"));
        EXPECT_TRUE(fs::exists(target / "DESTDIR" / "Docs" / "guide.txt"));
    }
}

TEST_F(DlgCreateExample, BatchModeBuildsWithoutShowingTheDialog)
{
    uitest::ScriptedMessages messages;
    ov::bBatchBuildMode = true;
    ov::BatchBuild::setCommandLine({QStringLiteral("Hello.ovp"), QStringLiteral("/BUILD"), QStringLiteral("/CD"),
                                    QStringLiteral("/BUILDFOLDER:\"C:\\Batch Out\"")});
    ov::stateData().iTargetMedia = D::MediaCdTree;
    DlgCreate dlg;
    bool shown = false;
    QTimer::singleShot(0, &dlg, [&] {
        shown = dlg.isVisible();
        dlg.hide();
    });
    ov::ui::CreateSetupPackage(dlg);
    ov::bBatchBuildMode = false;
    ov::BatchBuild::setCommandLine({});

    EXPECT_FALSE(shown);
    EXPECT_EQ(lastLine(dlg), QStringLiteral("Ready!")) << allLines(dlg).toStdString();
    EXPECT_EQ(ov::stateData().iTargetMedia, D::MediaCdCompressed);
    EXPECT_EQ(ov::stateData().sCreatationDestDir, QStringLiteral("C:\\Batch Out"));
    EXPECT_TRUE(fs::exists(orvane::platform::toNativePath("C:\\Batch Out\\FILEDATA.DAT")));
    EXPECT_FALSE(ov::bBatchBuildError);
}

} // namespace
