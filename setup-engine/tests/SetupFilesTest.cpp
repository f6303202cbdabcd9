// The engine's readers: the setup password, the short-name aliases, OVSETUP.INF and FILELIST.INF.
#include "setup-engine/SetupFiles.h"
#include "setup-engine/Password.h"
#include "setup-engine/ShortAlias.h"

#include "platform/Ansi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace ovsetup;
using orvane::ansi::fromUtf8;

namespace {

// The scrambled form by the editor's rule: the body character of plain position p (from 1) is
// the one at position s + p of the doubled scrambled alphabet.
std::string scramble(const std::string& password, int s, const std::string& tail)
{
    // Doubling spares a wrap-around: key 59 and the last of the 79 plain characters give index 59
    // + 78 = 137, inside the 158 characters. The password may hold only characters of
    // plainAlphabet(), since the result of find() is added unchecked.
    const std::string doubled = scrambledAlphabet() + scrambledAlphabet();
    std::string body;
    for (char c : password)
        body += doubled[static_cast<std::size_t>(s) + plainAlphabet().find(c)];
    // The key is always two digits, so 7 becomes "07"; the closing 0 ends the array for the
    // std::string made from it.
    const char key[3] = {static_cast<char>('0' + s / 10), static_cast<char>('0' + s % 10), 0};
    return "ECx" + std::string(key) + body + "!" + tail;
}

} // namespace

TEST(SetupEnginePassword, AlphabetsArePermutationsWithoutMarkOrBlank)
{
    std::string plain = plainAlphabet(), scrambled = scrambledAlphabet();
    ASSERT_EQ(plain.size(), 79u);
    ASSERT_EQ(scrambled.size(), 79u);
    // The first "!" ends the scrambled body, so "!" cannot also stand for a password character.
    EXPECT_EQ(plain.find_first_of(" !"), std::string::npos);
    std::sort(plain.begin(), plain.end());
    std::sort(scrambled.begin(), scrambled.end());
    // Equal after sorting means both hold the same characters, so scrambling never leaves the set.
    // That lets the next check for duplicates, made on one of them, count for both.
    EXPECT_EQ(plain, scrambled);
    // Sorting has put equal characters side by side. A character present twice would make the way
    // back from a scrambled character ambiguous.
    EXPECT_EQ(std::adjacent_find(plain.begin(), plain.end()), plain.end());
}

TEST(SetupEnginePassword, ReadsTheScrambledForm)
{
    // Worked out by hand from the rule, not with the code under test.
    struct Case {
        const char* scrambled;
        const char* plain;
    } cases[] = {
        {"ECx006!Kq7#0x", "A"},
        {"ECx17%iaei&A!Kq7!!!~", "Secret9"},
        {"ECx59Å?cyCB!", "Åsa_ö@"},
        {"ECx42ll!", "zz"},
        {"ECx56QSq!Kq7[hxy`Wz3Pl92A!\"#$%&'()*+,-./0", "Ab1"}, // as the editor's scrambler writes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scrambled);
        // The decoder gets ANSI text, where "Å" is one byte and so one character of the alphabet;
        // the UTF-8 literal has two. Several rows have a further "!" in the tail, so the body must
        // end at the first one. Within one key equal letters stay equal: both "e" of "Secret9" are
        // "i" in the body.
        auto plain = decodeSetupPassword(fromUtf8(c.scrambled));
        ASSERT_TRUE(plain);
        EXPECT_EQ(*plain, fromUtf8(c.plain));
    }
    // Every character at every key comes back, also at the end of the doubled alphabet.
    for (int s = 0; s < 60; ++s) {
        // The password is the whole alphabet, so one call for each key covers all 79 characters.
        // The "!" inside the tail catches a decoder that looks for the last mark.
        auto plain = decodeSetupPassword(scramble(plainAlphabet(), s, "tail!x"));
        ASSERT_TRUE(plain) << s;
        EXPECT_EQ(*plain, plainAlphabet()) << s;
    }
}

TEST(SetupEnginePassword, RefusesWhatIsNotTheScrambledForm)
{
    // In order: empty, prefix only, no "!", prefix in lower case, key 60 just above the highest
    // key 59, a key with a letter, a blank in the body, and plain text.
    for (const char* text : {"", "ECx", "ECx12abc", "ecx12ab!", "ECx60ab!", "ECx1xab!", "ECx12a b!", "Secret"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(decodeSetupPassword(text));
    }
}

TEST(SetupEngineShortAlias, AliasesOfLongNames)
{
    struct Case {
        const char* longName;
        int n;
        const char* alias;
    } cases[] = {
        {"Read Me Now.txt", 1, "README~1.TXT"},
        {".profile", 1, "PROFIL~1"},
        {"a.b.c.txt", 2, "ABC~2.TXT"},
        {"Report 2023.text", 10, "REPOR~10.TEX"},
        {"x+y;z.htm", 1, "X_Y_Z~1.HTM"},
        {"über.html", 1, "ÜBER~1.HTM"},
        {"...", 3, "_~3"},
        {"abc", 1234567, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longName);
        // "Report 2023.text" with 10 shows the steps: the blank goes, the letters become capitals,
        // "~10" takes three of the eight places and leaves "REPOR", and the extension is cut to
        // "TEX". Only the last dot starts an extension, so "a.b.c" becomes "ABC". "~1234567" fills
        // all eight places, leaving none for the name, and the result is empty.
        EXPECT_EQ(shortAlias(fromUtf8(c.longName), c.n), fromUtf8(c.alias));
    }
    EXPECT_EQ(aliasNumber("readme~12.txt", "Read Me Now.txt"), std::nullopt); // ~12 keeps 5 characters
    // This is the reverse of shortAlias(): the number comes back only if the long name gives that
    // very alias with it, compared without regard to case.
    EXPECT_EQ(aliasNumber("readm~12.txt", "Read Me Now.txt"), 12);
    EXPECT_EQ(aliasNumber("readme~2.txt", "Read Me Now.txt"), 2);
    EXPECT_EQ(aliasNumber("readme.txt", "Read Me Now.txt"), std::nullopt);
    // The part before the dot fits; the extension alone rules this alias out.
    EXPECT_EQ(aliasNumber("readme~1.doc", "Read Me Now.txt"), std::nullopt);
    EXPECT_TRUE(isValidShortName("HELLO.TXT"));
    EXPECT_FALSE(isValidShortName("hello.text"));
    EXPECT_FALSE(isValidShortName("a;b.txt"));
}

TEST(SetupEngineFiles, OptionsKeepBlocksAndValuesAsWritten)
{
    const std::string text =
        "[Origin]\r\n\r\n[ID]\r\nApp = Orvane\r\nFileType = Options\r\n\r\n"
        "[Version]\r\nCompanyName = \r\nProductName =  Two  blanks = yes\r\n\r\n"
        "[Registry]\r\n[HKEY_CURRENT_USER\\Software\\Acme]\r\nName = in the block\r\n\r\n....\r\n\r\n"
        "[FileComponents]\r\nCompText1 = first line\r\nsecond line of it\r\nCompDir1 = Tools\r\n\r\n"
        "-(EOF)-\r\n\r\n";
    std::string error;
    auto options = SetupOptions::parse(text, error);
    ASSERT_TRUE(options) << error;
    // Section and key are found without regard to case, and a key with nothing after "=" gives an
    // empty string, not nullopt as a missing key does.
    EXPECT_EQ(options->value("version", "companyname"), "");
    // Only the first "=" divides the line and only one blank after it is dropped, so the value
    // keeps its second leading blank and its own "=".
    EXPECT_EQ(options->value("Version", "ProductName"), " Two  blanks = yes");
    ASSERT_TRUE(options->section("Registry"));
    // The block runs up to the "...." line and counts three lines: the bracketed key, the "Name"
    // line and the blank one.
    EXPECT_EQ(options->section("Registry")->block.size(), 3u);
    // A bracketed line inside the block is content. If it opened a section, the registry lines
    // would be lost from the block.
    EXPECT_FALSE(options->section("HKEY_CURRENT_USER\\Software\\Acme"));
    EXPECT_EQ(options->value("Registry", "Name"), std::nullopt);
    // The line before this key has no "=" and belongs to CompText1; it must not hide the key that
    // follows.
    EXPECT_EQ(options->value("FileComponents", "CompDir1"), "Tools");

    struct Broken {
        std::string text;
        const char* message;
    } broken[] = {
        {"[ID]\r\nApp = Orvane\r\n", "without its end line"},
        {"[ID]\r\nApp = Orvane\r\n[Registry]\r\nx\r\n-(EOF)-\r\n", "is not closed"},
        {"App = Orvane\r\n[ID]\r\n-(EOF)-\r\n", "before the first section"},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.message);
        EXPECT_FALSE(SetupOptions::parse(b.text, error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
}

TEST(SetupEngineFiles, FileListLines)
{
    const std::string head = "[Origin]\r\n\r\n[ID]\r\nApp = Orvane\r\nVer = 12.1.1\r\nLng = ENG\r\n"
                             "FileType = FileList\r\n\r\n[FileList]\r\n";
    const std::string tail = "....\r\n\r\n-(EOF)-\r\n\r\n";
    std::string error;
    auto list = FileList::parse(head +
                                    "F1=a;b.txt;%DESTDIR\\Docs;12;home\\ann; ;VR ;3;Desc; x ;Params ; ; ;1;\r\n"
                                    "F2=Tool.exe;%DESTDIR;7;home\\ann\\bin;%PROGRAMGROUP ;V ;0;Tool;a;b ; ; ;c ;0;\r\n"
                                    "F3=<Dir>;%DESTDIR\\Logs;0;; ; ;0; ; ; ; ;0;\r\n" +
                                    tail,
                                error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->rows().size(), 3u);
    const FileListRow& a = list->rows()[0];
    // Split at each ";", this row gives 14 pieces instead of 12: one extra comes from the name,
    // one from the text after field 7. The reader must still find where the name ends.
    EXPECT_EQ(a.name, "a;b.txt");
    EXPECT_EQ(a.destination, "%DESTDIR\\Docs");
    EXPECT_EQ(a.size, 12);
    EXPECT_EQ(a.shortFolder, "home\\ann");
    // The file has "VR " with a blank at the end, which is not part of the value; the shortcut of
    // F2 is read the same way.
    EXPECT_EQ(a.flags, "VR");
    EXPECT_EQ(a.component, 3);
    EXPECT_EQ(list->rows()[1].name, "Tool.exe"); // a description with ";" does not shift the head
    EXPECT_EQ(list->rows()[1].shortcut, "%PROGRAMGROUP");
    EXPECT_TRUE(list->rows()[2].isFolder());
    EXPECT_EQ(list->rows()[2].line, 12);

    // With no rows the "...." line may be missing too.
    ASSERT_TRUE(FileList::parse(head + "-(EOF)-\r\n\r\n", error)) << error; // an empty list

    struct Broken {
        // A std::string, because one row holds a NUL byte. That row gives its length, 43, since a
        // plain literal would end at the NUL.
        std::string text;
        const char* message;
    } broken[] = {
        {head + "F1=a.txt;%DESTDIR;5;x; ;V ;0; ; ; ; ;0\r\n" + tail, "does not end in \";\""},
        {head + "F1=a.txt;%DESTDIR;5x;x; ;V ;0; ; ; ; ;0;\r\n" + tail, "line 10: bad file line F1: its fields 3 to 7"},
        {head + "F1=a.txt;%DESTDIR;5;x; ;V ;0; ; ; ; ;7;\r\n" + tail, "viewer code"},
        {head + "F1=a.txt;%DESTDIR;5;x; ;V ;0; ; ;0;\r\n" + tail, "10 fields instead of 12"},
        {head + "F2=a.txt;%DESTDIR;5;x; ;V ;0; ; ; ; ;0;\r\n" + tail, "numbered F2 where F1 was expected"},
        {head + "a.txt;%DESTDIR;5;x; ;V ;0; ; ; ; ;0;\r\n" + tail, "expected a file line"},
        {head + "F1=a.txt;%DESTDIR;5;x; ;V ;0; ; ; ; ;0;\r\n", "without its end line"},
        {"[ID]\r\nApp = Orvane\r\nFileType = Options\r\n[FileList]\r\n-(EOF)-\r\n", "not a setup file list"},
        // The row rules the builder checks with.
        {head + "F1=;%DESTDIR;5;x; ;V ;0; ; ; ; ;0;\r\n" + tail, "bad file line F1: the file name is empty"},
        {head + "F1=..;%DESTDIR;5;x; ;V ;0; ; ; ; ;0;\r\n" + tail, "the file name \"..\" is not a plain file name"},
        {head + "F1=..\\a.txt;%DESTDIR;5;x; ;V ;0; ; ; ; ;0;\r\n" + tail, "is not a plain file name"},
        {head + "F1=x/a.txt;%DESTDIR;5;x; ;V ;0; ; ; ; ;0;\r\n" + tail, "the file name \"x/a.txt\" is not a plain"},
        {head + std::string("F1=a\0b.txt;%DESTDIR;5;x; ;V ;0; ; ; ; ;0;\r\n", 43) + tail, "is not a plain file name"},
        {head + "F1=" + std::string(256, 'n') + ";%DESTDIR;5;x; ;V ;0; ; ; ; ;0;\r\n" + tail,
         "the file name is 256 bytes long, more than 255"},
        {head + "F1=a.txt;%DESTDIR\\" + std::string(2 << 20, 'd') + ";5;x; ;V ;0; ; ; ; ;0;\r\n" + tail,
         "the destination folder is 2097161 bytes long, more than 1024"},
        {head + "F1=a.txt;;5;x; ;V ;0; ; ; ; ;0;\r\n" + tail, "the destination folder is empty"},
        {head + "F1=a.txt;%DESTDIR;5;x; ;V ;10; ; ; ; ;0;\r\n" + tail, "its fields 3 to 7"},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.message);
        EXPECT_FALSE(FileList::parse(b.text, error));
        // The message is only a part of the error, but it ties the refusal to the intended rule.
        // For the long folder, "%DESTDIR\" has 9 bytes and 2 << 20 is 2097152, together 2097161.
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
}
