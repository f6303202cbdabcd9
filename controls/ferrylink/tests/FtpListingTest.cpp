/*
 * Checks the text side of the FTP client without a server: listing lines become entries, names are
 * matched against wildcards, and reply lines are gathered into whole responses from which the
 * current folder is read. The current time is passed in as a fixed date, so lines that carry no
 * year give the same result on any day.
 */
#include "controls/ferrylink/FtpListing.h"
#include "controls/ferrylink/FtpSession.h"

#include <gtest/gtest.h>

using namespace ferrylink;

namespace {

// 10 March 2024, 12:00 UTC.
std::tm march10()
{
    // std::tm counts years from 1900 and months from 0, hence 124 and 2.
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mon = 2;
    tm.tm_mday = 10;
    tm.tm_hour = 12;
    return tm;
}

} // namespace

TEST(FtpListing, LinesOfUnixAndDosServers)
{
    struct Case {
        const char* line;
        const char* name;
        bool isDirectory;
        std::uint64_t size;
        int year, month, day, hour, minute;
    } cases[] = {
        {"-rw-r--r--   1 owner    group        1234 Mar 04 14:05 a.txt\r", "a.txt", false, 1234, 2024, 3, 4, 14, 5},
        {"drwxr-xr-x   2 owner    group        4096 Jan 02  2019 b", "b", true, 4096, 2019, 1, 2, 0, 0},
        {"-rw-r--r-- 1 ftp 7 Feb 29 2020 no group", "no group", false, 7, 2020, 2, 29, 0, 0},
        {"-rw-r--r--   1 o g 5 Mar  1 09:00 two  blanks inside ", "two  blanks inside ", false, 5, 2024, 3, 1, 9, 0},
        {"lrwxrwxrwx   1 o g 11 Mar 04 14:05 current -> release/1.0", "current", false, 11, 2024, 3, 4, 14, 5},
        {"-rw-r--r--   1 o g 3000000000 Oct 10 2023 big.iso", "big.iso", false, 3000000000ull, 2023, 10, 10, 0, 0},
        // A date ahead of today belongs to last year; up to a day ahead is allowed for time zones.
        {"-rw-r--r-- 1 o g 1 Dec 31 23:59 old", "old", false, 1, 2023, 12, 31, 23, 59},
        {"-rw-r--r-- 1 o g 1 Mar 11 08:00 tomorrow", "tomorrow", false, 1, 2024, 3, 11, 8, 0},
        {"-rw-r--r-- 1 o g 1 Mar 12 08:00 later", "later", false, 1, 2023, 3, 12, 8, 0},
        {"03-04-21  02:05PM       <DIR>          Folder One", "Folder One", true, 0, 2021, 3, 4, 14, 5},
        {"12-24-98  12:30AM                 2048 OLD.TXT", "OLD.TXT", false, 2048, 1998, 12, 24, 0, 30},
        {"01-15-2024  12:00PM              9 noon.txt", "noon.txt", false, 9, 2024, 1, 15, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto e = parseListLine(c.line, march10());
        ASSERT_TRUE(e);
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->isDirectory, c.isDirectory);
        EXPECT_EQ(e->size, c.size);
        EXPECT_EQ(e->year, c.year);
        EXPECT_EQ(e->month, c.month);
        EXPECT_EQ(e->day, c.day);
        EXPECT_EQ(e->hour, c.hour);
        EXPECT_EQ(e->minute, c.minute);
    }
}

TEST(FtpListing, LinesWithoutAnEntryAreSkipped)
{
    // Each line breaks one rule: no entry at all, an unknown month, a size that is no number, hour
    // 25, month 13, or no name after the time.
    for (const char* line : {"total 12", "", "\r", "-rw-r--r-- 1 o g 12 Foo 04 14:05 x",
                             "-rw-r--r-- 1 o g x Mar 4 14:05 y", "-rw-r--r-- 1 o g 12 Mar 04 25:05 z",
                             "13-04-21  02:05PM  <DIR> bad month", "-rw-r--r-- 1 o g 12 Mar 04 14:05"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(parseListLine(line, march10()));
    }
    auto all = parseListing("total 2\r\n-rw-r--r-- 1 o g 1 Mar 01 10:00 a\r\ndrwxr-xr-x 2 o g 4096 Mar 01 10:00 b\r\n",
                            march10());
    // The "total" line is dropped without ending the listing, and the entries keep the server's
    // order.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "a");
    EXPECT_EQ(all[1].name, "b");
}

TEST(FtpListing, WildcardsMatchAsTheFindFunctionsDo)
{
    // An empty pattern matches like "*", and "*.*" takes names without a dot too. For "abcabd"
    // against "*abd", the star must try again after the first "ab" runs into "c"; stopping there
    // would miss the match at the end.
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"a.txt", "*.*", true},     {"folder", "*.*", true},  {"folder", "*", true},
        {"a.txt", "", true},        {"a.txt", "*.txt", true}, {"a.txt.bak", "*.txt", false},
        {"a.TXT", "*.txt", false},  {"a.txt", "a.txt", true}, {"a.txt", "A.TXT", false},
        {"ab.txt", "?.txt", false}, {"a.txt", "?.txt", true}, {"setup.exe", "s*p.*", true},
        {"x", "x*", true},          {"abcabd", "*abd", true}, {"abc", "*abd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches);
    }
}

TEST(FtpListing, FolderOfPwdReply)
{
    EXPECT_EQ(parsePwdReply("257 \"/pub/files\" is the current directory.\r\n"), "/pub/files");
    // A doubled quote inside the folder stands for one quote, so the name ends at the first quote
    // that isn't doubled.
    EXPECT_EQ(parsePwdReply("257 \"/a \"\"quoted\"\" b\" is current"), "/a \"quoted\" b");
    EXPECT_EQ(parsePwdReply("257 \"/\""), "/");
    EXPECT_FALSE(parsePwdReply("250 \"/x\" ok"));
    EXPECT_FALSE(parsePwdReply("257 no quotes"));
    EXPECT_FALSE(parsePwdReply("257 \"/unterminated\r\n"));
}

TEST(FtpListing, MultiLineReplyIsOneResponse)
{
    ResponseCollector r;
    r.addLine("220 Welcome\r\n");
    r.addLine("530-Login incorrect.\r\n");
    r.addLine(" details\r\n");
    r.addLine("530 End\r\n");
    // "530-" opens a reply that runs until a line starting with "530 ", so the three lines count
    // as one response.
    EXPECT_EQ(r.lastResponse(), "530-Login incorrect.\r\n details\r\n530 End\r\n");
    ASSERT_EQ(r.replies().size(), 2u);
    EXPECT_EQ(r.replies()[0], "220 Welcome\r\n");
    r.addLine("257 \"/\" is the current directory.");
    // A line that arrives without its line end gets one added.
    EXPECT_EQ(r.lastResponse(), "257 \"/\" is the current directory.\r\n");
}
