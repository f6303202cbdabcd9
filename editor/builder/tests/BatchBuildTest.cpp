#include "editor/builder/BatchBuild.h"

#include "BuildFixture.h"

namespace {

using buildtest::q;
namespace B = ov::BatchBuild;

QStringList split(const char* line) { return q(line).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

TEST(BatchBuild, ReadsTheCommandLine)
{
    struct Case {
        const char* line;
        bool batch;
        const char* project;
        const char* folder;
        const char* log;
        qint16 media;
    };
    const Case cases[] = {
        {"Hello.ovp /BUILD", true, "Hello.ovp", "", "", 0},
        {"\"C:\\My Projects\\Hello.ovp\" /BUILD /CD /BUILDFOLDER:\"C:\\Out\" /LOG:C:\\b.log", true,
         "\"C:\\My Projects\\Hello.ovp\"", "\"C:\\Out\"", "C:\\b.log", 2},
        // Switches are whole arguments in any case; a path holding "/CD" is a path.
        {"/home/u/CDs/a.ovp /build /usb", true, "/home/u/CDs/a.ovp", "", "", 5},
        {"/home/u/CDs/a.ovp", false, "/home/u/CDs/a.ovp", "", "", 0},
        // Media after the log is a switch; values run on over unquoted blanks.
        {"a.ovp /BUILD /LOG:/tmp/my log.txt /INTERNET /BUILDFOLDER:/tmp/out dir", true, "a.ovp", "/tmp/out dir",
         "/tmp/my log.txt", 4},
        {"a.ovp /BUILD /USB /CD", true, "a.ovp", "", "", 2},
        {"a.ovp /BUILD /CD:", true, "a.ovp", "", "", 2},
        {"a.ovp /BUILD /BUILDFOLDER:", true, "a.ovp", "", "", 0},
        // No batch build: no values either.
        {"a.ovp /CD /BUILDFOLDER:x /LOG:y", false, "a.ovp", "", "", 0},
        // The first argument is the project's place, never a media switch.
        {"/CD /BUILD", true, "", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        B::setCommandLine(split(c.line));
        EXPECT_EQ(B::IsBatchBuild(), c.batch);
        EXPECT_EQ(B::GetProjectFileFromCommandLine(), q(c.project));
        EXPECT_EQ(B::GetBuildFolderFromCommandLine(), q(c.folder));
        EXPECT_EQ(B::GetLogFileFromCommandLine(), q(c.log));
        EXPECT_EQ(B::GetMediaTypeFromCommandLine(), c.media);
    }
    B::setCommandLine({});
}

// After "/BUILD", "/" and letters that are no switch of ours are refused, and the other programs'
// "-x" and "--word" anywhere; inside a value that runs on over blanks they are not, nor "/WORD"
// before "/BUILD" where the project path stands.
TEST(BatchBuild, FindsUnknownSwitches)
{
    const struct {
        const char* line;
        const char* unknown;
    } cases[] = {
        {"Hello.ovp /BUILD /DVD", "/DVD"},
        {"Hello.ovp /BUILD /cd /Usb /internet /BuildFolder:x /log:y", ""},
        {"Hello.ovp /BUILD /CD /dvd /Zip", "/dvd"},
        {"Hello.ovp /BUILD /BUILDFOLDER:/tmp/my /Out /CD", ""},
        {"Hello.ovp /BUILD /LOG:/tmp/a /Logs /CD /Out", "/Out"},
        {"/home/u/My /Projects/a.ovp /BUILD", ""},
        {"a.ovp /Tmp /BUILD", ""},
        {"a.ovp /BUILD /DVD: /1 /D-V /cd:", ""},
        {"a.ovp /Dvd", ""},
        {"P.ovp /BUILD --internet", "--internet"},
        {"P.ovp /BUILD -x", "-x"},
        {"P.ovp /BUILD /CD --build-folder=out", "--build-folder=out"},
        {"P.ovp -x /BUILD", "-x"},
        {"Hello.ovp /BUILD /BUILDFOLDER:/tmp/my -x --dir /CD", ""},
        {"Hello.ovp /BUILD /LOG:/tmp/a - b.log", ""},
        {"-old.ovp /BUILD", ""},
        {"my-project.ovp /BUILD", ""},
        {"a.ovp /BUILD -1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        B::setCommandLine(split(c.line));
        EXPECT_EQ(B::GetUnknownSwitchFromCommandLine(), q(c.unknown));
    }
    B::setCommandLine({});
}

} // namespace
