/*
 * Drives a trial run of the setup through StartSimulation() and checks what it leaves: the files
 * in the test folder, the messages shown and the engine it started. The project lives in global
 * data that the run reads, so tests change that data or the files on drive C first and start the
 * run afterwards. Where the real engine is used, engineExitCode() waits for it to end, and only
 * then is its work complete enough to inspect. Failing runs are expected to show one message,
 * start no engine and leave the project's target media alone.
 */
#include "editor/builder/TestInstallation.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"

#include "BuildFixture.h"
#include "platform/Prefix.h"
#include "platform/Process.h"

#include <sys/wait.h>

#include <functional>

namespace {

using namespace buildtest;

class TestInstallationTest : public BuildTest {
protected:
    void SetUp() override
    {
        BuildTest::SetUp();
        // Its text differs from that of the W5 manifest, so a test can tell from the copied file
        // which one was chosen.
        writeC("Editor/Release/Manifest/W6-S-OVS32X.EXE.manifest", "W6-S manifest");
        // A known starting value: the run writes its own target media into OVSETUP.INF and must
        // leave this one in the project.
        ov::stateData().iTargetMedia = ov::DlgCreate::MediaInternet;
    }

    static fs::path testFolder() { return orvane::platform::tempDir() / "OVTEST"; }

    // The stand-in engine as the Release folder's full engine, so the started program is real.
    static void useRealEngine()
    {
        // A failed ASSERT leaves only this helper, not the test that called it, which is also why
        // the helper returns void. copy_file refuses an existing target unless told to overwrite
        // it.
        const fs::path engine = orvane::test::binDir() / "Release" / "Full32" / "OVS32X.EXE";
        ASSERT_TRUE(fs::exists(engine)) << engine;
        fs::copy_file(engine, cPath("Editor/Release/Full32/OVS32X.EXE"), fs::copy_options::overwrite_existing);
    }

    // Exit code of the engine the run started.
    static int engineExitCode()
    {
        // Call it after StartSimulation() and once for each run, as a child process can be waited
        // for only once. -1 means that no engine was started, -2 that the wait failed or the
        // engine did not exit normally, for instance through a signal. Other values are the
        // engine's own exit code.
        const int pid = ov::DlgTest::LastEnginePid();
        if (pid == 0) return -1;
        auto status = orvane::platform::waitForChild(pid);
        // WEXITSTATUS has a meaning only if WIFEXITED holds, so this test has to come first.
        if (!status || !WIFEXITED(*status)) return -2;
        return WEXITSTATUS(*status);
    }
};

TEST_F(TestInstallationTest, WritesTheFileSetAndStartsTheEngineWithTest)
{
    useRealEngine();
    writeC("Lic/terms.rtf", "{\\rtf1 terms}");
    fs::create_directories(testFolder());
    // A leftover from an earlier run. No licence is named yet, so the run must remove it; the
    // exact list of files below would show it otherwise.
    orvane::test::writeFile(testFolder() / "LICENSE.RTF", "old licence");
    // A deliberately wrong count: finding 2 afterwards proves that the run counted the files
    // itself.
    ov::stateData().nFileListInfoFiles = 99;

    ov::DlgTest::StartSimulation();

    // The text after << is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(messages.empty()) << messages.front().text;
    EXPECT_EQ(ov::DlgTest::TestFolder(), ov::text::windowsPathOf(testFolder()));
    EXPECT_EQ(orvane::test::readFile(testFolder() / "OVS32X.EXE.manifest"), "W6-S manifest");
    EXPECT_EQ(orvane::test::readFile(testFolder() / "ENGLISH.LNG"), "[Language]\r\nName=English\r\n");
    const std::string inf = orvane::test::readFile(testFolder() / "OVSETUP.INF");
    EXPECT_NE(inf.find("TargetMedia = 2\r\n"), std::string::npos);
    EXPECT_EQ(ov::stateData().iTargetMedia, ov::DlgCreate::MediaInternet);
    EXPECT_EQ(ov::stateData().nFileListInfoFiles, 2);
    // The listed files are named where they lie, as no archive is made.

    ASSERT_NE(ov::DlgTest::LastEnginePid(), 0);
    // Waiting here also makes the listing below reliable, since the engine writes OVTEST.LOG while
    // it runs.
    EXPECT_EQ(engineExitCode(), 0);
    // Beside the editor's files only the engine's report: a test run copies nothing.
    std::set<std::string> top;
    for (const auto& entry : fs::directory_iterator(testFolder()))
        top.insert(entry.path().filename().string());
    EXPECT_EQ(top, (std::set<std::string>{"ENGLISH.LNG", "FILELIST.INF", "OVS32X.EXE", "OVS32X.EXE.manifest",
                                          "OVSETUP.INF", "OVTEST.LOG"}));
    EXPECT_FALSE(fs::exists(cPath("Program Files/Hello")));

    // A named licence is put beside the engine; the next run overwrites the files.
    ov::dialogsData().sLicenseFilenameRtf = q("C:\\Lic\\terms.rtf");
    ov::DlgTest::StartSimulation();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(orvane::test::readFile(testFolder() / "LICENSE.RTF"), "{\\rtf1 terms}");
    EXPECT_EQ(engineExitCode(), 0);
}

TEST_F(TestInstallationTest, FailuresShowOneMessageAndStartNothing)
{
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* text;
        const char* title;
    };
    // A null title means that the title and flags are not checked. In the last case the files are
    // written and only the start fails, so its title and wording differ from the copy errors.
    const Case cases[] = {
        {"empty file list", [] { ov::mainForm().ListViewFiles.rows.clear(); },
         "Can not simulate! There are no files in the file list!", nullptr},
        {"listed file gone", [] { fs::remove(cPath("Src/readme.txt")); },
         "An error occurred when the file list (FILELIST.INF) was created! One or more files can not be found on "
         "the harddisk. They have probably been moved or renamed.",
         "Can not test"},
        {"language file gone", [] { fs::remove(cPath("Editor/Language/ENGLISH.LNG")); },
         "Error #53 occurred when 'ENGLISH.LNG' was copied!", "Can not test"},
        {"language file outside its folder",
         [] {
             // The file does exist, so it is the form of the name that gets refused, not a missing
             // file.
             writeC("Victim/x.lng", "victim");
             ov::optionsData().sLanguageFile = q("..\\..\\Victim\\x.lng");
         },
         "The language file '..\\..\\Victim\\x.lng' ([Language] LanguageFile) is not a plain file name! A file name "
         "can not be empty, hold '\\', '/', ':' or '..' or be a device name such as CON or NUL, because the file is "
         "read from the language folder and copied into the folder of the setup package. Change the name and try "
         "again.",
         "Bad filename"},
        {"engine gone from Release", [] { fs::remove(cPath("Editor/Release/Full32/OVS32X.EXE")); },
         "Error #2 occurred when 'OVS32X.EXE' was run!", "Can not test (Windows Vista)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Order matters: reset() undoes the damage of the case before, the old test folder goes,
        // and only then is the new fault set up.
        reset();
        fs::remove_all(testFolder());
        ov::stateData().iTargetMedia = ov::DlgCreate::MediaInternet;
        c.breakIt();

        ov::DlgTest::StartSimulation();

        // messages[0] is read next, so any other count has to end the test.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.text);
        if (c.title) {
            EXPECT_EQ(messages[0].title, c.title);
            // The mask keeps bits 4 to 7. Of these bit 4 alone must be set, while the bits outside
            // the mask are left open.
            EXPECT_EQ(messages[0].flags & 0xF0u, 16u);
        }
        EXPECT_EQ(ov::DlgTest::LastEnginePid(), 0);
        EXPECT_EQ(ov::stateData().iTargetMedia, ov::DlgCreate::MediaInternet);
        EXPECT_FALSE(fs::exists(testFolder() / "OVS32X.EXE"));
    }
    // The check stops before anything is written.
    reset();
    // With the folder gone beforehand, a FILELIST.INF found afterwards could come only from this
    // run.
    fs::remove_all(testFolder());
    ov::mainForm().ListViewFiles.rows.clear();
    ov::DlgTest::StartSimulation();
    EXPECT_FALSE(fs::exists(testFolder() / "FILELIST.INF"));
}

TEST_F(TestInstallationTest, WindowsXpUsesTheEditorsTestFolderAndItsOwnEngine)
{
    const fs::path ini = orvane::platform::platformIniPath();
    fs::create_directories(ini.parent_path());
    // Has to be written before the run, which picks folder, engine and manifest by this profile.
    orvane::test::writeFile(ini, "[System]\r\nProfile = WindowsXP\r\n");
    useRealEngine();
    fs::create_directories(cPath("Editor/Test"));
    fs::copy_file(cPath("Editor/Release/Full32/OVS32X.EXE"), cPath("Editor/Test/OVS32X.EXE"));
    // Once the Release engine is gone, an exit code of 0 can come only from the copy in
    // Editor/Test. The copy has to be made first, as this file is its source.
    fs::remove(cPath("Editor/Release/Full32/OVS32X.EXE"));

    ov::DlgTest::StartSimulation();

    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ov::DlgTest::TestFolder(), q("C:\\Editor\\Test"));
    EXPECT_EQ(orvane::test::readFile(cPath("Editor/Test/OVS32X.EXE.manifest")), "Manifest/W5-OVS32X.EXE.manifest");
    EXPECT_TRUE(fs::exists(cPath("Editor/Test/OVSETUP.INF")));
    // The folder in the temporary directory belongs to the other profile and must not even be
    // created here.
    EXPECT_FALSE(fs::exists(testFolder()));
    EXPECT_EQ(engineExitCode(), 0);
}

} // namespace
