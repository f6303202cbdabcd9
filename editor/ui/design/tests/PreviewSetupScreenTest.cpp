/*
 * Runs the setup screen preview with a shell script in place of the setup engine. EditorFolder
 * builds a scratch editor folder; the tests fill the design data, call PreviewSetupScreen and
 * follow the run through the script's files in the preview folder, the window state and
 * TimerPreview. The script runs until a file named stop lies beside it or its loop is used up, so
 * a test decides when the engine ends. Design data and build environment are shared, so the
 * fixture resets the project first and restores the editor folder afterwards.
 */
#include "editor/project/MainFormCore.h"
#include "editor/ui/design/DesignObjectCommands.h"

#include "editor/builder/BuildJob.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/Text.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace ov;
namespace fs = std::filesystem;

namespace {

// An editor folder whose engine is a script: it notes its arguments and folder, then waits
// for "stop" beside it.
struct EditorFolder {
    EditorFolder()
    {
        uitest::app();
        MainForm::ResetProjectToDefaults();
        root = orvane::test::testDir() / "editor";
        fs::create_directories(root / "Release" / "Full32");
        fs::create_directories(root / "Release" / "Manifest");
        // Only the manifest is written here, under a name of its own; the preview is expected to
        // put it beside the engine as OVS32X.EXE.manifest. The engine waits for addEngine, so that
        // a test can also run without one.
        orvane::test::writeFile(root / "Release" / "Manifest" / "W6-S-OVS32X.EXE.manifest", "manifest");
        // Must be read before the next line replaces it; the build environment outlives the
        // fixture and the destructor puts this value back.
        previousFolder = buildEnvironment().sEditorFolder;
        buildEnvironment().sEditorFolder = text::windowsPathOf(root);
    }
    ~EditorFolder() { buildEnvironment().sEditorFolder = previousFolder; }
    // The destructor of a copy would put the old editor folder back while the first fixture is
    // still in use.
    EditorFolder(const EditorFolder&) = delete;
    EditorFolder& operator=(const EditorFolder&) = delete;

    void addEngine()
    {
        const fs::path engine = root / "Release" / "Full32" / "OVS32X.EXE";
        // The script takes its folder from $0, so it writes beside the copy that was started and
        // not into Release. args.txt gets the argument count and then each argument, all followed
        // by a bar: /PREVIEW alone gives 1|/PREVIEW|. The loop gives up after 200 rounds of 0.05
        // seconds, a good 10 seconds, so a failed test leaves no engine behind for long.
        orvane::test::writeFile(engine,
                                "#!/bin/sh\n"
                                "d=$(dirname \"$0\")\n"
                                "printf '%s|' \"$#\" \"$@\" > \"$d/args.txt\"\n"
                                "ls \"$d\" > \"$d/files.txt\"\n"
                                "i=0; while [ ! -e \"$d/stop\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n");
        // The script can only be started with the execute bit set, and the preview's copy has to
        // have it as well.
        fs::permissions(engine, fs::perms::owner_all);
    }
    fs::path previewFolder() const { return text::nativeOf(KORB2000::GetTemporaryDir()) / fs::path("OVTEST"); }

    fs::path root;
    QString previousFolder;
};

// Waits up to 10 seconds with events running, so the preview's timer goes on working meanwhile.
// The size counts too, because the shell creates the file before anything is written into it.
bool waitForFile(const fs::path& file)
{
    return QTest::qWaitFor([&] { return fs::exists(file) && fs::file_size(file) > 0; }, 10000);
}

} // namespace

TEST(PreviewSetupScreen, StartsTheEngineMinimisesAndComesBack)
{
    // Both window states are tried, because coming back has to restore the one from before the
    // minimising.
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        EditorFolder editor;
        editor.addEngine();
        ProjectDesignData& d = designData();
        d.bScreenUserScreen = true;
        d.bSetSizePercent = true;
        d.iUser_DesSizeInPercent = 50;
        QWidget window;
        window.show();
        if (maximised) window.setWindowState(Qt::WindowMaximized);
        ui::SetupScreenPreview preview(window);
        ASSERT_TRUE(preview.PreviewSetupScreen());
        EXPECT_TRUE(window.windowState() & Qt::WindowMinimized);
        EXPECT_TRUE(preview.TimerPreview.isActive());
        const fs::path folder = editor.previewFolder();
        ASSERT_TRUE(waitForFile(folder / "args.txt"));
        EXPECT_EQ(orvane::test::readFile(folder / "args.txt"), "1|/PREVIEW|");
        // The script writes files.txt after args.txt, so having seen the one does not mean that
        // the other is there.
        ASSERT_TRUE(waitForFile(folder / "files.txt"));
        const std::string files = orvane::test::readFile(folder / "files.txt");
        // The names are sought with their line ends, as ls writes one to a line; otherwise
        // OVS32X.EXE would also be found as the start of OVS32X.EXE.manifest.
        for (const char* name : {"OVS32X.EXE\n", "OVS32X.EXE.manifest\n", "OVSETUP.INF\n"}) {
            SCOPED_TRACE(name);
            EXPECT_NE(files.find(name), std::string::npos);
        }
        EXPECT_NE(orvane::test::readFile(folder / "OVSETUP.INF").find("[DesScreen]"), std::string::npos);
        EXPECT_TRUE(fs::status(folder / "OVS32X.EXE").permissions() != fs::perms::none &&
                    (fs::status(folder / "OVS32X.EXE").permissions() & fs::perms::owner_exec) != fs::perms::none);
        // Still minimised once the timer has had its first look at the running engine (it then
        // looks more often), however late it comes on a busy machine.
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview.TimerPreview.interval() != 2000; }, 10000));
        EXPECT_TRUE(window.windowState() & Qt::WindowMinimized);
        // Ends the script at its next round. The preview learns of it at a later timer tick, so
        // the window is looked at only after the timer has stopped.
        orvane::test::writeFile(folder / "stop", "x");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.TimerPreview.isActive(); }, 10000));
        EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
        EXPECT_EQ(bool(window.windowState() & Qt::WindowMaximized), maximised);
        // A stop file left in the folder would end the next engine at once, and an old args.txt
        // would satisfy waitForFile before the new engine had written its own.
        fs::remove(folder / "stop");
        fs::remove(folder / "args.txt");
        fs::remove(folder / "files.txt");
    }
}

TEST(PreviewSetupScreen, FullScreenLeavesTheEditorAlone)
{
    EditorFolder editor;
    editor.addEngine();
    ProjectDesignData& d = designData();
    d.bScreenUserScreen = false;
    d.bNoScreen = false;
    QWidget window;
    window.show();
    ui::SetupScreenPreview preview(window);
    // The engine is started here too, as args.txt shows below, but with the window not minimised
    // there is nothing to bring back and the timer stays off.
    ASSERT_TRUE(preview.PreviewSetupScreen());
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(preview.TimerPreview.isActive());
    ASSERT_TRUE(waitForFile(editor.previewFolder() / "args.txt"));
    // Lets the script end now instead of running through its whole loop.
    orvane::test::writeFile(editor.previewFolder() / "stop", "x");
}

// The parts build on each other with the same preview and window: each removes the obstacle of the
// one before and so gets one step further, from the size check to copying the engine, writing
// OVSETUP.INF and starting the program.
TEST(PreviewSetupScreen, RefusalsAndFailedStepsStartNothing)
{
    EditorFolder editor;
    ProjectDesignData& d = designData();
    QWidget window;
    window.show();
    ui::SetupScreenPreview preview(window);
    {
        uitest::ScriptedMessages messages;
        d.bScreenUserScreen = true;
        d.bSetSizePercent = false;
        d.sUser_DesWidth = QStringLiteral("150");
        // 150 x 99 is refused, while 150 x 100 in the next part gets past the size check, so at
        // this width 100 is the least height accepted.
        d.sUser_DesHeight = QStringLiteral("99");
        EXPECT_FALSE(preview.PreviewSetupScreen());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Can not preview setup screen. It is too small.");
        EXPECT_EQ(messages.messages[0].title, "Preview");
    }
    {
        // No engine in the Release folder: said, and the editor stays as it is.
        uitest::ScriptedMessages messages;
        d.sUser_DesHeight = QStringLiteral("100");
        EXPECT_FALSE(preview.PreviewSetupScreen());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_NE(messages.messages[0].text.find("setup engine could not be copied"), std::string::npos);
        EXPECT_EQ(messages.messages[0].title, "Preview");
        EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
        EXPECT_FALSE(preview.TimerPreview.isActive());
        EXPECT_FALSE(fs::exists(editor.previewFolder() / "OVSETUP.INF"));
    }
    {
        // OVSETUP.INF cannot be written (a folder stands in its place): no old file is previewed.
        editor.addEngine();
        // A folder of that name cannot be opened for writing by any user, whereas a
        // write-protected file would not stop an administrator.
        fs::create_directories(editor.previewFolder() / "OVSETUP.INF");
        uitest::ScriptedMessages messages;
        EXPECT_FALSE(preview.PreviewSetupScreen());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_NE(messages.messages[0].text.find("OVSETUP.INF could not be written"), std::string::npos);
        EXPECT_FALSE(fs::exists(editor.previewFolder() / "args.txt"));
        // Clears the way again, so that the last part gets as far as starting the engine.
        fs::remove(editor.previewFolder() / "OVSETUP.INF");
    }
    {
        // An engine that is no program: said, and the editor is not minimised for it.
        orvane::test::writeFile(editor.root / "Release" / "Full32" / "OVS32X.EXE",
                                std::string("MZ\0\0not a program", 17));
        uitest::ScriptedMessages messages;
        EXPECT_FALSE(preview.PreviewSetupScreen());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_NE(messages.messages[0].text.find("the setup engine could not be started"), std::string::npos);
        EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
        EXPECT_FALSE(preview.TimerPreview.isActive());
    }
}
