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

TEST_F(ErrorMessageWithLog, BatchLogHoldsTheLastMessage)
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
    EXPECT_TRUE(messages.empty()) << "no box in a batch build";
    EXPECT_EQ(orvane::test::readFile(cPath("Logs/build log.txt")), "Second \xE5\r\nline two\r\n");
    EXPECT_TRUE(ov::bBatchBuildError);
}

TEST_F(ErrorMessageWithLog, BatchFailsEvenWithoutALog)
{
    ov::bBatchBuildMode = true;
    for (const char* logSwitch : {"", "/LOG:C:\\NoSuchFolder\\b.log"}) {
        SCOPED_TRACE(logSwitch);
        ov::bBatchBuildError = false;
        QStringList args{q("p.ovp"), q("/BUILD")};
        if (*logSwitch) args << q(logSwitch);
        ov::BatchBuild::setCommandLine(args);
        E::ShowOrLogMessage(q("Lost"), 0, q("Information"));
        EXPECT_TRUE(ov::bBatchBuildError);
    }
}

} // namespace
