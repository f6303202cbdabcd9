/*
 * Runs the functions that rewrite text files, check lists of files and read HTML titles on small
 * files made for each case, then compares return codes, contents and leftovers. The byte rewrites
 * return 1 when they changed something, 0 when there was nothing to change and a negative code on
 * failure. Removing duplicate lines and reading a title instead return -1 for success and 0 for
 * failure, so the two conventions must not be mixed. Folder listings are compared as well, because
 * a rewrite must leave no temporary file beside the source.
 */
#include "korb2000/TextFileRewriting.h"

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using orvane::test::namesIn;
using orvane::test::readFile;
using orvane::test::writeFile;

namespace {

// Follows symbolic links, so for a link it gives the mode of the target.
fs::perms permsOf(const fs::path& p) { return fs::status(p).permissions(); }

} // namespace

// ---- Byte rewrites ------------------------------------------------------------------------

TEST(TextFileRewritingTest, ReplaceCharRewritesEveryOccurrence)
{
    fs::create_directory("data");
    writeFile("data/lines.txt", "one\r\ntwo\r\n");
    // 13 is CR and 32 a blank: each CR is swapped in place while the LF after it stays, so the
    // length does not change.
    EXPECT_EQ(ReplaceCharInTextFile("data/lines.txt", 13, 32), 1);
    EXPECT_EQ(readFile("data/lines.txt"), "one \ntwo \n");
    EXPECT_EQ(namesIn("data"), std::vector<std::string>{"lines.txt"});

    // Nothing found: the file stays as it was and no copy is left.
    EXPECT_EQ(ReplaceCharInTextFile("data/lines.txt", '#', '-'), 0);
    EXPECT_EQ(readFile("data/lines.txt"), "one \ntwo \n");
    EXPECT_EQ(namesIn("data"), std::vector<std::string>{"lines.txt"});

    writeFile("data/bytes.bin", std::string("\0a\xFF", 3));
    // 0 and 255 are the ends of the accepted range. A zero byte must not end the content, and FF
    // must be handled as 255 and not as a negative char.
    EXPECT_EQ(ReplaceCharInTextFile("data/bytes.bin", 0, 255), 1);
    EXPECT_EQ(readFile("data/bytes.bin"), "\xFF"
                                          "a\xFF");
}

TEST(TextFileRewritingTest, RewritesKeepTheSourceWhateverItsName)
{
    // Names whose "tmp" twin is the file itself.
    fs::create_directory("w");
    // The three calls in the loop build on the file in turn: the control byte becomes a blank,
    // then a becomes z, then new content loses its repeated line.
    for (const char* name : {"w/notes.tmp", "w/README", "w/notes.txt", "w/archive.tar.gz"}) {
        SCOPED_TRACE(name);
        writeFile(name, "a\x01"
                        "b\r\n");
        EXPECT_EQ(RemoveCtrlCharsFromTextFile(name), 1);
        EXPECT_EQ(readFile(name), "a b\r\n");
        EXPECT_EQ(ReplaceCharInTextFile(name, 'a', 'z'), 1);
        EXPECT_EQ(readFile(name), "z b\r\n");

        writeFile(name, "x\r\nx\r\ny\r\n");
        EXPECT_EQ(RemoveDuplicateLinesInTextFile(name), -1);
        EXPECT_EQ(readFile(name), "x\r\ny\r\n");
    }
    writeFile("w/notes.txt", "keep me");
    writeFile("w/notes.tmp", "x\r\nx\r\n");
    EXPECT_EQ(RemoveDuplicateLinesInTextFile("w/notes.txt"), -1);
    EXPECT_EQ(readFile("w/notes.tmp"), "x\r\nx\r\n"); // an unrelated file of the old temporary name survives
    // The listing shows that neither the loop nor the last call left an extra file behind.
    EXPECT_EQ(namesIn("w"), (std::vector<std::string>{"README", "archive.tar.gz", "notes.tmp", "notes.txt"}));
}

TEST(TextFileRewritingTest, RewritesGiveCodesForBadArguments)
{
    const std::string tooLong(256, 'a');
    // 251 letters and the extension make 255 characters, the longest path accepted; the 256
    // letters above are one too many.
    const std::string longest = std::string(251, 'b') + ".txt";
    writeFile(longest, "\x01");
    fs::create_directory("folder");
    EXPECT_EQ(ReplaceCharInTextFile(longest.c_str(), 1, 2), 1);

    const struct {
        const char* what;
        const char* path;
        // -1 reports an argument refused for its value, -2 a path that cannot be read as a file.
        // The two byte-range cases use a file that exists, so only the byte can cause their -1.
        std::int32_t find, replacement, expected;
    } cases[] = {
        {"null path", nullptr, 1, 2, -1},
        {"path of 256 characters", tooLong.c_str(), 1, 2, -1},
        {"byte below 0", longest.c_str(), -1, 2, -1},
        {"byte above 255", longest.c_str(), 1, 256, -1},
        {"missing file", "missing.txt", 1, 2, -2},
        {"folder", "folder", 1, 2, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReplaceCharInTextFile(c.path, c.find, c.replacement), c.expected);
    }
    EXPECT_EQ(RemoveCtrlCharsFromTextFile(nullptr), -1);
    EXPECT_EQ(RemoveCtrlCharsFromTextFile(tooLong.c_str()), -1);
    EXPECT_EQ(RemoveCtrlCharsFromTextFile("missing.txt"), -2);
}

TEST(TextFileRewritingTest, ControlCharactersBecomeBlanks)
{
    std::string all, expected;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
        // Of the 32 codes below the blank, only tab, LF and CR survive. Bytes from 127 up pass
        // unchanged, so ANSI and UTF-8 letters are not damaged.
        expected += (b < 32 && b != 9 && b != 10 && b != 13) ? ' ' : static_cast<char>(b);
    }
    writeFile("all.bin", all);
    EXPECT_EQ(RemoveCtrlCharsFromTextFile("all.bin"), 1);
    EXPECT_EQ(readFile("all.bin"), expected);
    // A second run finds nothing left to replace and returns 0.
    EXPECT_EQ(RemoveCtrlCharsFromTextFile("all.bin"), 0);
}

TEST(TextFileRewritingTest, RewritesKeepPermissionsAndLinks)
{
    writeFile("target.txt", "a\x02"
                            "b");
    // Modes are set explicitly, here and for dup.txt below, so that a replacement file created
    // with default permissions would show up as a difference.
    fs::permissions("target.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("target.txt", "link.txt");

    // The call gets the link but must rewrite the target. Renaming a new file over the path as
    // given would turn the link into a plain file and leave target.txt as it was.
    EXPECT_EQ(RemoveCtrlCharsFromTextFile("link.txt"), 1);
    EXPECT_TRUE(fs::is_symlink("link.txt"));
    EXPECT_EQ(readFile("target.txt"), "a b");
    EXPECT_EQ(permsOf("target.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    writeFile("dup.txt", "x\r\nx\r\n");
    fs::permissions("dup.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_EQ(RemoveDuplicateLinesInTextFile("dup.txt"), -1);
    EXPECT_EQ(permsOf("dup.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

TEST(TextFileRewritingTest, ReadOnlyFilesAreNotReplaced)
{
    // Judged by the mode bits, so the test holds under root as well.
    writeFile("w/locked.txt", "a\x01\r\na\r\n");
    fs::permissions("w/locked.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(RemoveCtrlCharsFromTextFile("w/locked.txt"), -4);
    // The two lines differ by the control byte, so nothing would be dropped. A writable file would
    // still give -1, so the 0 comes from the refusal.
    EXPECT_EQ(RemoveDuplicateLinesInTextFile("w/locked.txt"), 0);
    EXPECT_EQ(readFile("w/locked.txt"), "a\x01\r\na\r\n");
    EXPECT_EQ(namesIn("w"), std::vector<std::string>{"locked.txt"});
}

TEST(TextFileRewritingTest, NoTemporaryFileInAFolderThatRefusesIt)
{
    if (geteuid() == 0) GTEST_SKIP() << "root may create files in a folder without write permission";
    fs::create_directory("shut");
    writeFile("shut/text.txt", "a\x01");
    // Read and execute let the file be found and opened, but without write permission no new file
    // can be created beside it. The byte rewrite reports this as -3, the line rewrite as its
    // general 0.
    fs::permissions("shut", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(RemoveCtrlCharsFromTextFile("shut/text.txt"), -3);
    EXPECT_EQ(RemoveDuplicateLinesInTextFile("shut/text.txt"), 0);
    // Write permission is given back so that the folder can be emptied later. The checks above are
    // EXPECT and do not end the test, so this line runs even when they fail.
    fs::permissions("shut", fs::perms::owner_all);
    EXPECT_EQ(readFile("shut/text.txt"), "a\x01");
}

// ---- Duplicate lines ----------------------------------------------------------------------

TEST(TextFileRewritingTest, DuplicateLinesAreDroppedAfterTheirFirstOccurrence)
{
    const struct {
        const char* what;
        // A line is compared whole and with case, and its first occurrence stays in place. A CR
        // alone also ends a line: a CR b CR LF a CR LF is read as a, b, a and written as a and b,
        // both with CR LF. A last line without a line end gets none added, and if it repeats an
        // earlier line, it is dropped while the line before keeps its CR LF.
        std::string before, after;
    } cases[] = {
        {"case counts", "a\r\nb\r\na\r\nA\r\nb\r\n", "a\r\nb\r\nA\r\n"},
        {"nothing dropped", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"empty lines", "a\r\n\r\nb\r\n\r\n", "a\r\n\r\nb\r\n"},
        {"last line without line end", "x\r\ny", "x\r\ny"},
        {"last line repeats", "y\r\nx\r\ny", "y\r\nx\r\n"},
        {"prefixes are other lines", "abc\r\nab\r\nabc\r\nabcd\r\n", "abc\r\nab\r\nabcd\r\n"},
        {"a CR alone ends a line and keeps the next byte", "a\rb\r\na\r\n", "a\r\nb\r\n"},
        {"LF without CR stays inside the line", "a\nb\r\na\nb\r\n", "a\nb\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("w/lines.txt", c.before);
        // -1 means that the file was processed, even if no line was dropped.
        EXPECT_EQ(RemoveDuplicateLinesInTextFile("w/lines.txt"), -1);
        EXPECT_EQ(readFile("w/lines.txt"), c.after);
    }
    EXPECT_EQ(namesIn("w"), std::vector<std::string>{"lines.txt"});
}

TEST(TextFileRewritingTest, DuplicateLinesLeaveFilesBeyondTheLimitsUntouched)
{
    // 300 characters is the longest line accepted. In both 301 cases the file also holds a
    // repeated a, so a partial rewrite would show; in the second one the repeat comes first, and
    // the long line must still stop the whole change.
    const std::string line300(300, 'x');
    const std::string line301(301, 'x');
    std::string lines100k, lines100k1;
    for (int i = 0; i < 100'000; ++i)
        lines100k += "l\r\n";
    // One line more than the 100000 that are accepted.
    lines100k1 = lines100k + "l\r\n";
    const std::string big(5'000'000, 'a');

    const struct {
        const char* what;
        std::string content;
        std::int32_t expected;
    } cases[] = {
        {"line of 300 characters", line300 + "\r\n" + line300 + "\r\n", -1},
        {"line of 301 characters", "a\r\n" + line301 + "\r\na\r\n", 0},
        {"unended last line of 301 characters", "a\r\na\r\n" + line301, 0},
        {"100000 lines", lines100k, -1},
        {"100001 lines", lines100k1, 0},
        {"5000000 bytes", big, 0},
        {"empty file", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("limits.txt", c.content);
        EXPECT_EQ(RemoveDuplicateLinesInTextFile("limits.txt"), c.expected);
        // Contents are compared only for refused files, which must keep their bytes; the accepted
        // 100000 lines are checked after the loop.
        if (c.expected == 0) {
            EXPECT_EQ(readFile("limits.txt"), c.content);
        }
    }
    writeFile("limits.txt", lines100k);
    RemoveDuplicateLinesInTextFile("limits.txt");
    // All 100000 lines are equal, so one remains.
    EXPECT_EQ(readFile("limits.txt"), "l\r\n");

    EXPECT_EQ(RemoveDuplicateLinesInTextFile("missing.txt"), 0);
    EXPECT_EQ(RemoveDuplicateLinesInTextFile(nullptr), 0);
    EXPECT_EQ(RemoveDuplicateLinesInTextFile(std::string(256, 'a').c_str()), 0);
}

// ---- Lists of files -----------------------------------------------------------------------

TEST(TextFileRewritingTest, ListedFilesAllExist)
{
    writeFile("a.txt", "a");
    writeFile("sub/b.txt", "b");
    writeFile("r\xC3\xA5.txt", "utf-8 name"); // native name, UTF-8
    // This is where the Windows path C:\data\c.txt from the table is looked up.
    writeFile(orvane::test::testDir() / "prefix/drive_c/data/c.txt", "c");

    const struct {
        const char* what;
        std::string list;
        // Lines that begin with this text are passed over, as with the semicolon before
        // missing.txt. An empty text skips nothing, and a text that matches no line leaves the
        // missing file to be reported.
        const char* skip;
        // 1 means that the files named all exist, -2 that one is missing or is a folder. Blanks
        // around a name are trimmed and blank lines ignored. A mark before the first name must be
        // removed, or it would become part of the name; after FF FE the rest is still read as one
        // byte per character.
        std::int32_t expected;
    } cases[] = {
        {"plain", "a.txt\r\nsub/b.txt\r\n", "", 1},
        {"blanks, empty lines, no last line end", "  a.txt  \r\n\r\n   \r\nsub/b.txt", "", 1},
        {"UTF-8 mark on the first line",
         "\xEF\xBB\xBF"
         "a.txt\r\n",
         "", 1},
        {"two-byte mark on the first line",
         "\xFF\xFE"
         "a.txt\n",
         "", 1},
        {"UTF-8 letters", "r\xC3\xA5.txt\r\n", "", 1},
        {"Windows path", "C:\\data\\c.txt\r\n", "", 1},
        {"missing file", "a.txt\r\nmissing.txt\r\n", "", -2},
        {"folder", "sub\r\n", "", -2},
        {"skipped line", "a.txt\r\n; missing.txt\r\n", ";", 1},
        {"skip text elsewhere", "a.txt\r\nmissing.txt\r\n", ";", -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("list.txt", c.list);
        EXPECT_EQ(ListedFilesExist("list.txt", c.skip), c.expected);
    }
}

TEST(TextFileRewritingTest, ListedFilesGiveCodesForEveryFailure)
{
    writeFile("a.txt", "a");
    writeFile("empty.txt", "");
    std::string hundred, hundredOne;
    for (int i = 0; i < 100; ++i)
        hundred += "a.txt\r\n";
    // The limit counts lines and not distinct names: a.txt 100 times passes, 101 times gives -104.
    hundredOne = hundred + "a.txt\r\n";

    writeFile("with-empty.lst", "a.txt\r\nempty.txt\r\n");
    writeFile("empty.lst", "");
    writeFile("hundred.lst", hundred);
    writeFile("hundred-one.lst", hundredOne);
    writeFile("huge.lst", std::string(10'000, ' '));
    // 5 characters and 9994 blanks make 9999 bytes, the largest size accepted; the list above with
    // 10000 bytes gives -104.
    writeFile("nearly-huge.lst", "a.txt" + std::string(9'994, ' '));
    fs::create_directory("folder.lst");

    const struct {
        const char* list;
        const char* skip;
        // Codes from -101 down concern the call or the list itself: -101 for a null or empty list
        // name or a null skip text, -102 for a list that cannot be read, -103 for an empty one and
        // -104 for one that is too long. -3 concerns a listed file, one that exists but has no
        // content.
        std::int32_t expected;
    } cases[] = {
        {"with-empty.lst", "", -3}, {"hundred.lst", "", 1},         {"hundred-one.lst", "", -104},
        {"huge.lst", "", -104},     {"nearly-huge.lst", "", 1},     {"empty.lst", "", -103},
        {"missing.lst", "", -102},  {"folder.lst", "", -102},       {"", "", -101},
        {nullptr, "", -101},        {"hundred.lst", nullptr, -101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list ? c.list : "(null)");
        EXPECT_EQ(ListedFilesExist(c.list, c.skip), c.expected);
    }
}

// ---- HTML titles --------------------------------------------------------------------------

TEST(TextFileRewritingTest, HtmlTitleIsTheTextOfTheTitleElement)
{
    // 255 characters and the terminator exactly fill the caller's buffer of 256. A longer title is
    // refused and not cut.
    const std::string longTitle(255, 't');
    const struct {
        const char* what;
        std::string page;
        std::int32_t result;
        // The text ends at the first <, whatever tag it opens, and CR, LF and tab are dropped
        // without a blank in their place. Bytes are converted only when the page has a UTF-8 mark
        // or names utf-8 as its charset: the same C3 B6 becomes F6 there and stays two bytes on
        // the ANSI page. The search covers the first 10000 bytes.
        std::string title;
    } cases[] = {
        {"plain", "<html><head><title>My Page</title></head></html>", -1, "My Page"},
        {"tags in any case", "<HTML><Title>Mixed Case</TITLE>", -1, "Mixed Case"},
        {"line break inside", "<title>Line\r\n\tTwo</title>", -1, "LineTwo"},
        {"ends at the first <", "<title>A <b>bold</b> title</title>", -1, "A "},
        {"UTF-8 by byte-order mark", "\xEF\xBB\xBF<title>\xC3\x96l</title>", -1, "\xD6l"},
        {"UTF-8 by charset", "<html><meta charset=utf-8><title>K\xC3\xB6k \xE2\x80\x93 1</title>", -1, "K\xF6k - 1"},
        {"ANSI page", "<html><title>K\xC3\xB6k</title>", -1, "K\xC3\xB6k"},
        {"255 characters", "<title>" + longTitle + "</title>", -1, longTitle},
        {"256 characters", "<title>" + longTitle + "t</title>", 0, ""},
        {"closing tag first", "</title><title>Late", 0, ""},
        {"no closing tag", "<title>Open", 0, ""},
        {"no title", "<html><body>text</body></html>", 0, ""},
        {"fewer than 6 bytes", "<t>", 0, ""},
        {"title after the first 10000 bytes", std::string(10'000, ' ') + "<title>Far</title>", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("page.html", c.page);
        char out[256];
        // The buffer holds no terminator beforehand, so even a failing call has to write an empty
        // string for the next comparison to work.
        std::memset(out, 'z', sizeof out);
        EXPECT_EQ(GetTitleFromHtmlFile("page.html", out), c.result);
        EXPECT_EQ(std::string(out), c.title);
    }
    char out[256] = "stale";
    EXPECT_EQ(GetTitleFromHtmlFile("missing.html", out), 0);
    // Old text must be cleared even when the file cannot be opened, so a caller never shows an
    // earlier title.
    EXPECT_STREQ(out, "");
    EXPECT_EQ(GetTitleFromHtmlFile("page.html", nullptr), 0);
}

TEST(TextFileRewritingTest, Utf8TitlesBecomeLatin1)
{
    const struct {
        const char* what;
        // C3 pairs become the second byte plus 0x40, so C3 96 gives D6. Accented letters led by C4
        // or C5 fall back to their base letter, and the OE ligatures and long s become a star.
        // Bullet and euro become 95 and 80, their Windows-1252 codes. An unlisted E2 sequence
        // gives one star, while other three-byte and four-byte sequences give one blank each.
        // Incomplete sequences pass unchanged, unlike in korb::Utf8LineToLatin1, where a lone C3
        // turns into a question mark.
        std::string utf8, latin1;
    } cases[] = {
        {"plain ASCII", "Plain", "Plain"},
        {"Latin-1 letters", "\xC3\x80\xC3\x96\xC3\xBF", "\xC0\xD6\xFF"},
        {"Latin Extended-A", "\xC4\x8C\xC4\x81\xC5\xA1\xC5\xBE\xC4\xB0", "CaszI"},
        {"ligature IJ, kra, n preceded by apostrophe", "\xC4\xB2\xC4\xB3\xC4\xB8\xC5\x89", "Jjkn"},
        {"ligature OE and long s", "\xC5\x92\xC5\x93\xC5\xBF", "***"},
        {"dashes", "\xE2\x80\x90\xE2\x80\x93\xE2\x80\x95", "---"},
        {"quotation marks", "\xE2\x80\x98\xE2\x80\x9B\xE2\x80\x9C\xE2\x80\x9F", "''\"\""},
        {"bullet, ellipsis, euro", "\xE2\x80\xA2\xE2\x80\xA6\xE2\x82\xAC", "\x95.\x80"},
        {"other E2 sequence", "\xE2\x84\xA2", "*"},
        {"three-byte sequence", "a\xE6\x97\xA5z", "a z"},
        {"four-byte sequence", "a\xF0\x9F\x98\x80z", "a z"},
        {"C2 sequence passes", "\xC2\xA9", "\xC2\xA9"},
        {"cut sequences pass as bytes", "a\xC3", "a\xC3"},
        {"cut three-byte sequence", "\xE2\x80", "\xE2\x80"},
        {"lead without continuation", "\xC3(", "\xC3("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(korb::HtmlTitleToLatin1(c.utf8), c.latin1);
    }
}
