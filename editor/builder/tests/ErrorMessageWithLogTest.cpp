/*
 * Checks where a builder message goes: into a message box in the editor, or into the log file
 * named by the /LOG: switch in a batch build. Each batch test first turns on batch mode and sets a
 * command line, since that is where the log path comes from. Drive C: is a native folder reached
 * through cPath, so results are read back with ordinary file calls. The shared flag
 * bBatchBuildError records that a batch build reported something, whether or not a log could be
 * written.
 */
#include "editor/builder/ErrorMessageWithLog.h"

#include "BuildFixture.h"

namespace {

using namespace buildtest;
namespace E = ov::ErrorMessageWithLog;

using ErrorMessageWithLog = BuildTest;

TEST_F(ErrorMessageWithLog, EditorShowsTheBox)
{
    E::ShowOrLogMessage(q("Something \xC3\xA5"), 16, q("Error"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Something \xC3\xA5");
    EXPECT_EQ(messages[0].title, "Error");
    EXPECT_EQ(messages[0].flags, 16u);
    EXPECT_FALSE(ov::bBatchBuildError);
}

TEST_F(ErrorMessageWithLog, BatchLogKeepsEveryMessageInOrder)
{
    ov::bBatchBuildMode = true;
    // A quoted log path is used without its quotes.
    ov::BatchBuild::setCommandLine({q("p.ovp"), q("/BUILD"), q("/LOG:\"C:\\Logs\\build log.txt\"")});
    fs::create_directories(cPath("Logs"));
    writeC("Logs/build log.txt", "from an earlier run");
    E::DeleteLogFile();
    EXPECT_FALSE(fs::exists(cPath("Logs/build log.txt")));
    EXPECT_FALSE(ov::bBatchBuildError);

    E::ShowOrLogMessage(q("First"), 16, q("Error"));
    E::ShowOrLogMessage(q("Second \xC3\xA5\r\nline two"), 64, q("Information"));
    E::ShowOrLogMessage(q("Third"), 16, q("Error"));
    EXPECT_TRUE(messages.empty()) << "no box in a batch build";
    // Each message ends with CRLF and its inner line break is kept. The letter sent as the UTF-8
    // bytes C3 A5 arrives as the single byte E5, so the log is in the ANSI code page, not UTF-8.
    EXPECT_EQ(orvane::test::readFile(cPath("Logs/build log.txt")), "First\r\nSecond \xE5\r\nline two\r\nThird\r\n");
    EXPECT_TRUE(ov::bBatchBuildError);
}

// Only a regular file that is not the project is ever deleted or written as the log.
TEST_F(ErrorMessageWithLog, LogThatIsNoPlaceForALogIsRefused)
{
    ov::bBatchBuildMode = true;
    writeC("Proj/P.ovp", "project");
    fs::create_directories(cPath("Logs/empty"));
    fs::create_symlink(cPath("Proj/P.ovp"), cPath("Logs/link.log"));
    // A hard link has a path of its own but is the same file, so comparing path names alone would
    // miss it.
    fs::create_hard_link(cPath("Proj/P.ovp"), cPath("Logs/hard.log"));
    // Opening a pipe for writing normally blocks until a reader appears, so the file type has to
    // be checked before the log is opened.
    ASSERT_EQ(::mkfifo(cPath("Logs/pipe").c_str(), 0600), 0);
    const struct {
        const char* log;
        const char* why; // "" when the log may be used
    } cases[] = {
        {"C:\\Proj\\P.ovp", "is the project file."},
        {"c:\\PROJ\\p.OVP", "is the project file."},
        {"C:\\Logs\\hard.log", "is the project file."},
        {"C:\\Logs\\link.log", "is the project file."},
        {"C:\\Logs\\empty", "is a folder."},
        {"C:\\Logs\\pipe", "is not a regular file."},
        {"/dev/null", ""},
        {"C:\\Logs\\new.log", ""},
    };
    const std::string project = cPath("Proj/P.ovp").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        ov::BatchBuild::setCommandLine({q("C:\\Proj\\P.ovp"), q("/BUILD"), q("/LOG:") + q(c.log)});
        // The project is passed as a native path while the switch holds a Windows path, so the
        // check must bring both to the same form.
        const QString why = E::CheckLogFile(project);
        if (*c.why)
            EXPECT_TRUE(why.endsWith(q(c.why))) << why.toStdString();
        else
            EXPECT_EQ(why, QString());
        // Whatever the check said, deleting and writing the log leave the project and the folder.
        E::DeleteLogFile();
        E::ShowOrLogMessage(q("Message"), 16, q("Error"));
        EXPECT_EQ(orvane::test::readFile(cPath("Proj/P.ovp")), "project");
        EXPECT_TRUE(fs::is_directory(cPath("Logs/empty")));
        EXPECT_TRUE(fs::is_symlink(cPath("Logs/link.log")));
        EXPECT_TRUE(fs::is_fifo(cPath("Logs/pipe")));
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
    }
    EXPECT_EQ(orvane::test::readFile(cPath("Logs/new.log")), "Message\r\n");
}

TEST_F(ErrorMessageWithLog, BatchFailsEvenWithoutALog)
{
    ov::bBatchBuildMode = true;
    for (const char* logSwitch : {"", "/LOG:C:\\NoSuchFolder\\b.log"}) {
        SCOPED_TRACE(logSwitch);
        // The flag stays set once raised, so without this reset the second pass would succeed on
        // the first one's result.
        ov::bBatchBuildError = false;
        QStringList args{q("p.ovp"), q("/BUILD")};
        if (*logSwitch) args << q(logSwitch);
        ov::BatchBuild::setCommandLine(args);
        E::ShowOrLogMessage(q("Lost"), 0, q("Information"));
        EXPECT_TRUE(ov::bBatchBuildError);
    }
}

} // namespace
