/*
 * Writes exact bytes to scratch files, runs the text-file detection and conversion functions on
 * them, and compares return codes and file contents. Most tests walk a table of cases and put the
 * case name in the failure trace. These functions report yes or success as -1 and no or failure as
 * 0, while TextFileEncoding gives a code from 0 to 6 that the two yes/no encoding checks must
 * agree with. The line converter at the end works on a char buffer in memory instead of a file.
 */
#include "korb2000/TextEncodings.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using orvane::test::readFile;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

// The files are read in 64 KiB pieces; this puts the next bytes right at a piece boundary.
std::string fillToChunkEnd(std::size_t tail) { return std::string(64 * 1024 - tail, 'a'); }

} // namespace

TEST(TextEncodings, EncodingCodes)
{
    // Hex escapes take in as many hex digits as follow, so literals are split before a letter such
    // as A. Content with zero bytes is built with an explicit length: a plain literal would end
    // the UTF-16 BE case after FE FF.
    struct Case {
        const char* name;
        std::string bytes;
        // 0 is an empty file or a start byte EF, FE or FF without its full mark; 1 is single-byte
        // text, plain ASCII included; 2 is a UTF-8 mark; 3 and 4 are UTF-16 BE and LE marks; 5 is
        // a zip or compound document signature; 6 is UTF-8 recognised from its sequences. C3
        // before another high byte already gives 6, even when the pair is not valid UTF-8. After a
        // broken lead the scan must resume at the very next byte: in E2 C5 82, skipping C5 would
        // miss the valid pair.
        int code;
    } cases[] = {
        {"empty", "", 0},
        {"ascii", "Hello\r\nWorld\r\n", 1},
        {"ansi letters", "R\xE4kning \xC5\xC4\xD6 \x80 100", 1},
        {"utf-8 e acute", "caf\xC3\xA9\n", 6},
        {"ansi A tilde + copyright", "\xC3\xA9", 6},
        {"C3 before a non-continuation high byte", "x\xC3\xC3y", 6},
        {"C3 before ascii",
         "\xC3"
         "A",
         1},
        {"utf-8 euro only", "Price: 5 \xE2\x82\xAC\r\n", 6},
        {"utf-8 l stroke only",
         "Wroc\xC5\x82"
         "aw",
         6},
        {"utf-8 four bytes", "smile \xF0\x9F\x98\x80", 6},
        {"broken lead then valid pair", "\xE2\xC5\x82", 6},
        {"sequence cut by end of file", "abc\xE2\x82", 1},
        {"overlong two bytes", "\xC0\xAF \xC1\xBF", 1},
        {"overlong three bytes", "\xE0\x80\xAF", 1},
        {"surrogate", "\xED\xA0\x80", 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 1},
        {"no lead F5", "\xF5\x80\x80\x80", 1},
        {"lone continuation bytes", "\x80\x81\xBF", 1},
        {"ansi smart quotes", "\x93quoted\x94 \x96 dash", 1},
        {"euro across read boundary", fillToChunkEnd(1) + "\xE2\x82\xAC", 6},
        {"C3 pair across read boundary", fillToChunkEnd(1) + "\xC3\xA9", 6},
        {"utf-8 mark", "\xEF\xBB\xBFtext", 2},
        {"utf-8 mark only", "\xEF\xBB\xBF", 2},
        {"EF without mark",
         "\xEF\xBB"
         "A",
         0},
        {"EF alone", "\xEF", 0},
        {"utf-16 BE", std::string("\xFE\xFF\0A", 4), 3},
        {"FE alone", "\xFE", 0},
        {"utf-16 LE",
         std::string("\xFF\xFE"
                     "A\0",
                     4),
         4},
        {"FF then A", "\xFF\x41", 0},
        {"zip document", std::string("PK\x03\x04\x14\0\x06\0", 8), 5},
        {"compound document", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 5},
        {"PK only", "PK", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = writeFile("enc.txt", c.bytes).string();
        EXPECT_EQ(TextFileEncoding(path.c_str()), c.code);
        // ASCII text counts as ANSI and not as UTF-8. For codes 0, 3, 4 and 5 both checks answer
        // 0, so a 0 from one does not imply -1 from the other.
        EXPECT_EQ(IsAnsiTextFile(path.c_str()), c.code == 1 ? -1 : 0);
        EXPECT_EQ(IsUTF8TextFile(path.c_str()), c.code == 2 || c.code == 6 ? -1 : 0);
    }
}

TEST(TextEncodings, UnreadableFilesAndWindowsPaths)
{
    fs::create_directory(testDir() / "folder");
    // The last path is the empty string, which must fail like a missing file or a folder.
    for (std::string path : {(testDir() / "missing.txt").string(), (testDir() / "folder").string(), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(TextFileEncoding(path.c_str()), 0);
        EXPECT_EQ(IsAnsiTextFile(path.c_str()), 0);
        EXPECT_EQ(IsUTF8TextFile(path.c_str()), 0);
        EXPECT_EQ(IsUnixTextFile(path.c_str()), 0);
        // An empty optional means the file could not be read; a file that was read without finding
        // lead bytes gives an optional holding false.
        EXPECT_FALSE(korb::FileHasUtf8LeadBytes(path.c_str()).has_value());
    }
    EXPECT_EQ(TextFileEncoding(nullptr), 0);

    // The file is stored as Lang.txt but asked for in three spellings, so the lookup must ignore
    // the case of the drive letter and of the name. E5 could lead a three-byte sequence, but the k
    // after it is no continuation byte, so the text stays ANSI.
    writeFile(orvane::platform::driveCRoot() / "Lang.txt", "Spr\xE5k\r\n");
    EXPECT_EQ(TextFileEncoding("C:\\LANG.TXT"), 1);
    EXPECT_EQ(IsAnsiTextFile("c:\\lang.txt"), -1);
    EXPECT_EQ(IsUnixTextFile("C:\\Lang.txt"), 0);
    EXPECT_EQ(korb::FileHasUtf8LeadBytes("C:\\Lang.txt"), std::optional<bool>(false));
}

TEST(TextEncodings, UnixLineEnds)
{
    struct Case {
        const char* name;
        std::string bytes;
        // -1 means that no CR LF pair lies within the first 8192 bytes of a non-empty file, so
        // text without line ends also counts as Unix. With 8190 letters the pair fills offsets
        // 8190 and 8191 and is seen; with 8191 letters the LF falls on offset 8192 and the pair is
        // missed.
        int result;
    } cases[] = {
        {"LF lines", "a\nb\n", -1},
        {"CR LF lines", "a\r\nb\r\n", 0},
        {"one LF", "\n", -1},
        {"one CR LF", "\r\n", 0},
        {"no line end", "abc", -1},
        {"CR only", "a\rb\r", -1},
        {"LF before CR", "a\n\rb", -1},
        {"empty", "", 0},
        {"CR LF ends the first 8192 bytes", std::string(8190, 'a') + "\r\n", 0},
        {"CR LF straddles byte 8192", std::string(8191, 'a') + "\r\n", -1},
        {"CR LF beyond byte 8192", std::string(10000, 'a') + "\r\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = writeFile("lines.txt", c.bytes).string();
        EXPECT_EQ(IsUnixTextFile(path.c_str()), c.result);
    }
}

TEST(TextEncodings, ConvertUnixToWin)
{
    struct Case {
        const char* name;
        std::string in;
        // Only an LF without a CR right before it gains one. The previous byte must be remembered
        // between reads: after 65535 letters the CR ends the first piece and the LF opens the
        // second, and forgetting the CR would give CR CR LF.
        std::string out;
    } cases[] = {
        {"empty", "", ""},
        {"LF lines", "a\nb\n", "a\r\nb\r\n"},
        {"mixed", "a\r\nb\nc\r\n\nd", "a\r\nb\r\nc\r\n\r\nd"},
        {"leading LF", "\nx", "\r\nx"},
        {"lone CR kept", "a\rb\r\r\n", "a\rb\r\r\n"},
        {"CR and LF in different reads", fillToChunkEnd(1) + "\r\nz\n", fillToChunkEnd(1) + "\r\nz\r\n"},
        {"LF first in a read", fillToChunkEnd(0) + "\n", fillToChunkEnd(0) + "\r\n"},
        {"binary bytes", std::string("\0\xFF\n\0", 4), std::string("\0\xFF\r\n\0", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string src = writeFile("unix.txt", c.in).string();
        // An existing destination is replaced whole, even by a shorter text.
        std::string dst = writeFile("win.txt", std::string(200000, 'x')).string();
        EXPECT_EQ(ConvertTextFileFromUnixToWin(src.c_str(), dst.c_str()), -1);
        EXPECT_EQ(readFile(dst), c.out);
        EXPECT_EQ(readFile(src), c.in);
    }
}

TEST(TextEncodings, ConvertOntoItselfAndFailures)
{
    // Source and target are one file here, so emptying the target before the source has been read
    // would lose the text.
    std::string same = writeFile("same.txt", "one\ntwo\n").string();
    EXPECT_EQ(ConvertTextFileFromUnixToWin(same.c_str(), same.c_str()), -1);
    EXPECT_EQ(readFile(same), "one\r\ntwo\r\n");

    // A temporary file named by adding a suffix to the target name would exceed the limit and fail
    // here.
    fs::path longName = testDir() / std::string(255, 'n'); // the longest name a folder takes
    EXPECT_EQ(ConvertTextFileFromUnixToWin(same.c_str(), longName.string().c_str()), -1);
    EXPECT_EQ(readFile(longName), "one\r\ntwo\r\n");

    writeFile(orvane::platform::driveCRoot() / "src.txt", "w\n");
    EXPECT_EQ(ConvertTextFileFromUnixToWin("C:\\SRC.TXT", "C:\\dst.txt"), -1);
    EXPECT_EQ(readFile(orvane::platform::driveCRoot() / "dst.txt"), "w\r\n");

    // This separate folder makes the entry count at the end exact, since the test folder already
    // holds other files.
    fs::path work = testDir() / "work";
    fs::create_directory(work);
    std::string src = writeFile(work / "in.txt", "a\n").string();
    std::string missing = (work / "missing.txt").string();
    std::string out = (work / "out.txt").string();
    EXPECT_EQ(ConvertTextFileFromUnixToWin(missing.c_str(), out.c_str()), 0);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(ConvertTextFileFromUnixToWin(src.c_str(), (work / "no" / "out.txt").string().c_str()), 0);
    EXPECT_EQ(ConvertTextFileFromUnixToWin(work.string().c_str(), out.c_str()), 0); // a folder cannot be read
    fs::create_directory(work / "taken");
    EXPECT_EQ(ConvertTextFileFromUnixToWin(src.c_str(), (work / "taken").string().c_str()), 0);
    EXPECT_EQ(ConvertTextFileFromUnixToWin(src.c_str(), nullptr), 0);
    EXPECT_EQ(ConvertTextFileFromUnixToWin(nullptr, out.c_str()), 0);

    // Failures leave nothing behind: only the source and the folder are there.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(work))
        ++entries;
    // The two entries are in.txt and the folder taken; an out.txt or a leftover temporary file
    // would raise the count.
    EXPECT_EQ(entries, 2);
}

TEST(TextEncodings, Utf8LineToLatin1)
{
    struct Case {
        const char* name;
        std::string in;
        // C3 and a listed letter shrink to one byte, the second plus 0x40: C3 A4 becomes E4.
        // Otherwise C3 and the byte after it become one question mark, so C3 A b gives ?b. The
        // limit counts input bytes: 509 letters plus a pair make 511 and are converted, 510 plus a
        // pair make 512 and stay as they are.
        std::string out;
    } cases[] = {
        {"empty", "", ""},
        {"ascii", "C:\\Files\\a.txt", "C:\\Files\\a.txt"},
        {"swedish", "R\xC3\xA4kna \xC3\xA5r \xC3\xB6\xC3\x85\xC3\x84\xC3\x96", "R\xE4kna \xE5r \xF6\xC5\xC4\xD6"},
        {"others", "\xC3\xA9\xC3\x89\xC3\xBC\xC3\x9C\xC3\xB1\xC3\x91\xC3\x9F", "\xE9\xC9\xFC\xDC\xF1\xD1\xDF"},
        {"unlisted letter", "\xC3\xA0la", "?la"},
        {"C3 before ascii",
         "\xC3"
         "Ab",
         "?b"},
        {"lone C3 at the end", "ab\xC3", "ab?"},
        {"other utf-8 passes", "5 \xE2\x82\xAC \xC5\x82", "5 \xE2\x82\xAC \xC5\x82"},
        {"ansi unchanged", "R\xE4kna", "R\xE4kna"},
        {"511 characters", std::string(509, 'a') + "\xC3\xA4", std::string(509, 'a') + "\xE4"},
        {"512 characters", std::string(510, 'a') + "\xC3\xA4", std::string(510, 'a') + "\xC3\xA4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char line[1024];
        std::memset(line, '#', sizeof line);
        // The extra byte copies the terminator, which leaves the first # at index size + 1 as a
        // guard.
        std::memcpy(line, c.in.c_str(), c.in.size() + 1);
        korb::Utf8LineToLatin1(line);
        EXPECT_EQ(std::string(line), c.out);
        EXPECT_EQ(line[c.in.size() + 1], '#'); // nothing written past the original line
    }
    korb::Utf8LineToLatin1(nullptr);
}
