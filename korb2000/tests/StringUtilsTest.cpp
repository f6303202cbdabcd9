/*
 * Checks exported text functions that mostly edit a caller's buffer in place and are not told its
 * size. Most tests walk a table: a row's text is copied into a marked buffer, the function runs on
 * it, and the text is compared with the expected one. Where overruns matter, the marks behind the
 * text are checked too. Refused arguments are part of the contract, and whether the output is then
 * left alone or emptied differs from function to function. One test instead runs the korbcall
 * program through a shell and reads its printed output and exit code.
 */
#include "korb2000/StringUtils.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using orvane::test::runCommand;
using orvane::test::shellQuoted;

namespace {

// A caller's buffer holding text; the bytes after the text are filled with a mark so a
// write past where it should stop shows up.
struct Buf {
    std::vector<char> data;
    // The size must be greater than the length of the text, since the copy below takes the
    // terminator along and does not check for room.
    explicit Buf(const std::string& s = "", std::size_t size = 300) : data(size, '#')
    {
        std::memcpy(data.data(), s.c_str(), s.size() + 1);
    }
    char* p() { return data.data(); }
    // Stops at the first zero byte, so a terminator written too early shows up as a shorter text.
    std::string str() const { return data.data(); }
    // Untouched bytes from `from` to the end of the buffer.
    bool untouchedFrom(std::size_t from) const
    {
        // A start at or beyond the end of the buffer leaves nothing to compare and counts as
        // untouched.
        for (std::size_t i = from; i < data.size(); ++i)
            if (data[i] != '#') return false;
        return true;
    }
};

} // namespace

TEST(StringUtils, InsertPlaceAndDelete)
{
    // Offsets count from 0 and an offset equal to the length appends. StrInsC repeats just the
    // first character of its text: "bxx" twice at 1 turns "ad" into "abbd". StrPlace overwrites
    // and must fit inside the old length, so two characters fit at 4 of "abcdef" but not at 5.
    // StrDel cuts its count to what remains, even for a count that would overflow when added to
    // the offset.
    struct Case {
        const char* what;
        const char* in;
        // The edit checks the return value itself where there is one: StrIns gives the number of
        // characters inserted, or 0 when it refuses.
        std::function<void(char*)> edit;
        const char* out;
    } cases[] = {
        {"StrIns at start", "world", [](char* t) { EXPECT_EQ(StrIns("hello ", t, 0), 6); }, "hello world"},
        {"StrIns in middle", "abef", [](char* t) { EXPECT_EQ(StrIns("cd", t, 2), 2); }, "abcdef"},
        {"StrIns appends at length", "abc", [](char* t) { EXPECT_EQ(StrIns("d", t, 3), 1); }, "abcd"},
        {"StrIns past length", "abc", [](char* t) { EXPECT_EQ(StrIns("d", t, 4), 0); }, "abc"},
        {"StrIns negative offset", "abc", [](char* t) { EXPECT_EQ(StrIns("d", t, -1), 0); }, "abc"},
        {"StrIns empty text to insert", "abc", [](char* t) { EXPECT_EQ(StrIns("", t, 1), 0); }, "abc"},
        {"StrIns null", "abc", [](char* t) { EXPECT_EQ(StrIns(nullptr, t, 1), 0); }, "abc"},
        {"StrIns of its own text", "ab", [](char* t) { EXPECT_EQ(StrIns(t, t, 1), 2); }, "aabb"},
        {"StrInsC", "ad", [](char* t) { StrInsC("bxx", t, 1, 2); }, "abbd"},
        {"StrInsC at length", "a", [](char* t) { StrInsC("-", t, 1, 3); }, "a---"},
        {"StrInsC zero count", "ad", [](char* t) { StrInsC("b", t, 1, 0); }, "ad"},
        {"StrInsC negative count", "ad", [](char* t) { StrInsC("b", t, 1, -2); }, "ad"},
        {"StrInsC empty character", "ad", [](char* t) { StrInsC("", t, 1, 2); }, "ad"},
        {"StrInsC past length", "ad", [](char* t) { StrInsC("b", t, 3, 2); }, "ad"},
        {"StrPlace", "abcdef", [](char* t) { StrPlace("XY", t, 2); }, "abXYef"},
        {"StrPlace up to the end", "abcdef", [](char* t) { StrPlace("XY", t, 4); }, "abcdXY"},
        {"StrPlace past the end", "abcdef", [](char* t) { StrPlace("XY", t, 5); }, "abcdef"},
        {"StrPlace negative", "abcdef", [](char* t) { StrPlace("XY", t, -1); }, "abcdef"},
        {"StrDel", "abcdef", [](char* t) { StrDel(t, 1, 2); }, "adef"},
        {"StrDel more than remain", "abcde", [](char* t) { StrDel(t, 3, 10); }, "abc"},
        {"StrDel at the end", "abc", [](char* t) { StrDel(t, 3, 1); }, "abc"},
        {"StrDel negative offset", "abc", [](char* t) { StrDel(t, -1, 1); }, "abc"},
        {"StrDel negative count", "abc", [](char* t) { StrDel(t, 0, -1); }, "abc"},
        {"StrDel huge count", "abc", [](char* t) { StrDel(t, 1, 0x7FFFFFFF); }, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Buf b(c.in);
        c.edit(b.p());
        EXPECT_EQ(b.str(), c.out);
        // Bytes up to the longer text's terminator may have changed. Deleting from "abcdef" to
        // "adef" leaves old bytes behind the new terminator, so the marks are expected from index
        // 7.
        EXPECT_TRUE(b.untouchedFrom(std::max(std::strlen(c.in), std::strlen(c.out)) + 1));
    }
}

TEST(StringUtils, ReplaceAndRemove)
{
    // How the search goes on depends on the two lengths. With equal lengths it restarts: "aabb"
    // becomes "abab", "baab", "baba" and then "bbaa". Replacing "ab" by itself must still end.
    // With a shorter replacement, "aab" becomes "ab" and then "b". With a longer one the scan
    // skips what it inserted, or "x" to "xy" would never finish.
    struct Case {
        const char* find;
        const char* replacement;
        const char* in;
        const char* out;
    } cases[] = {
        // One character by one: a single pass.
        {"a", "b", "banana", "bbnbnb"},
        {"a", "a", "banana", "banana"},
        // One character by a longer text: the scan goes on after the inserted text.
        {"x", "xy", "xx", "xyxy"},
        {"a", "aa", "aba", "aabaa"},
        // Equal lengths: again from the start until none is left.
        {"ab", "ba", "aabb", "bbaa"},
        {"ab", "ab", "abab", "abab"},
        // Longer by shorter: occurrences formed by a replacement go too.
        {"ab", "b", "aab", "b"},
        {"ab", "", "aabb", ""},
        {"abc", "x", "abcabc", "xx"},
        {" ", "", " a b  c ", "abc"},
        {"aa", "a", "aaaaa", "a"},
        // Shorter by longer: forward, after the inserted text.
        {"ab", "abc", "ab ab ab", "abc abc abc"},
        {"ab", "aab", "abab", "aabaab"},
        // Nothing to find.
        {"", "x", "abc", "abc"},
        {"zz", "y", "abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.find) + " -> " + c.replacement + " in " + c.in);
        Buf b(c.in);
        StrRep(c.find, c.replacement, b.p());
        EXPECT_EQ(b.str(), c.out);
        EXPECT_TRUE(b.untouchedFrom(std::max(std::strlen(c.in), std::strlen(c.out)) + 1));
    }

    Buf b("x");
    // A null in any of the three places must leave the text alone, or, for the text itself, do
    // nothing.
    StrRep(nullptr, "y", b.p());
    StrRep("x", nullptr, b.p());
    StrRep("x", "y", nullptr);
    EXPECT_EQ(b.str(), "x");
}

TEST(StringUtils, GrowingTextsStayInsideTheEditorBuffer)
{
    // A text grows in place to at most 1999 characters and its zero; a longer one never grows,
    // but can still shrink. The buffers are exactly as large as the caller's.
    const std::string a1990(1990, 'a');
    const std::string a3000(3000, 'a');
    // An edit that would pass the limit is refused whole, not cut short. 1990 characters plus 9
    // make 1999, which with the zero fills the 2000 bytes; plus 10 is refused. For StrRep the
    // final length decides: 999 doubled gives 1998 and is done, while 1000 doubled gives 2000 and
    // nothing is replaced.
    struct Case {
        const char* what;
        std::string in;
        std::size_t size;
        std::function<void(char*)> edit;
        std::string out;
    } cases[] = {
        {"StrIns up to the limit", a1990, 2000, [](char* t) { EXPECT_EQ(StrIns("bbbbbbbbb", t, 0), 9); },
         "bbbbbbbbb" + a1990},
        {"StrIns past the limit", a1990, 2000, [](char* t) { EXPECT_EQ(StrIns("bbbbbbbbbb", t, 5), 0); }, a1990},
        {"StrInsC up to the limit", a1990, 2000, [](char* t) { StrInsC("b", t, 1990, 9); }, a1990 + "bbbbbbbbb"},
        {"StrInsC past the limit", a1990, 2000, [](char* t) { StrInsC("b", t, 0, 10); }, a1990},
        {"StrInsC huge count", "ab", 2000, [](char* t) { StrInsC("b", t, 1, 0x7FFFFFFF); }, "ab"},
        {"StrRep up to the limit", std::string(999, 'a'), 2000, [](char* t) { StrRep("a", "aa", t); },
         std::string(1998, 'a')},
        {"StrRep one past the limit", std::string(1000, 'a'), 2000, [](char* t) { StrRep("a", "aa", t); },
         std::string(1000, 'a')},
        {"StrRep far past the limit", a1990, 2000, [](char* t) { StrRep("aa", std::string(5000, 'b').c_str(), t); },
         a1990},
        {"a longer text does not grow", a3000, 3001, [](char* t) { EXPECT_EQ(StrIns("b", t, 0), 0); }, a3000},
        {"a longer text keeps its length", a3000, 3001, [](char* t) { StrRep("a", "b", t); }, std::string(3000, 'b')},
        {"a longer text shrinks", a3000, 3001, [](char* t) { StrRep("aa", "b", t); }, std::string(1500, 'b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Buf b(c.in, c.size);
        c.edit(b.p());
        EXPECT_EQ(b.str(), c.out);
        // For a text that fills its buffer the start equals the size, as with 1999 + 1 and 2000,
        // and no marks remain to check.
        EXPECT_TRUE(b.untouchedFrom(std::max(c.in.size(), c.out.size()) + 1));
    }
}

TEST(StringUtils, KorbcallGivesGrowingTextsRoom)
{
    // Texts longer than a buffer of the library, growing exports, a length past the text's
    // end and a count that asks too much: each call ends normally, with the text whole.
    const std::string k = shellQuoted(orvane::test::binDir() / "korbcall") + " ";
    const std::string a70000(70000, 'a');
    // The expected output has the return value on a line of its own if the function has one, then
    // the changed argument after its number: StrIns edits its second argument, StrRep its third.
    struct Case {
        const char* what;
        // Goes to the shell as it stands, so an empty argument has to be written as a pair of
        // quotes.
        std::string args;
        std::string output; // what korbcall prints first
        std::size_t length; // the whole output's length; 0 when only its start counts
        int exitCode;
    } cases[] = {
        {"StrIns into a long text", "StrIns x " + a70000 + " 0", "0\n[2] " + a70000 + "\n", 0, 0},
        {"StrInsC with a huge count", "StrInsC x ab 1 2147483647", "[2] ab\n", 0, 0},
        {"StrInsC up to the limit", "StrInsC x " + std::string(1990, 'a') + " 0 9",
         "[2] xxxxxxxxx" + std::string(1990, 'a') + "\n", 0, 0},
        {"StrRep growing a long text", "StrRep a aaaa " + a70000, "[3] " + a70000 + "\n", 0, 0},
        {"StrRep growing a short text", "StrRep a ab aaa", "[3] ababab\n", 0, 0},
        {"XPNrFormatPnr", "XPNrFormatPnr 12345 1", "[1] 123 45\n", 0, 0},
        {"CryDecryptBuf at its longest", "CryDecryptBuf '' 160000 1000 1000", "20000\n[1] ", 0, 0},
        {"CryDecryptBuf past its longest", "CryDecryptBuf '' 160001 1000 1000", "0\n[1] \n", 0, 0},
        {"StrRnd past a buffer's size", "StrRnd '' 300000 65 66", "[1] ", 300005, 0},
        {"StrRnd asking too much", "StrRnd '' 20000000 65 66",
         "korbcall: argument 2 asks for more than 16777216 bytes\n", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Error messages are merged into the output so that the refusal text can be compared. The
        // echo adds korbcall's exit status as a last line.
        std::string out = runCommand(k + c.args + " 2>&1; echo \"exit $?\"");
        const std::string exit = "exit " + std::to_string(c.exitCode) + "\n";
        // Must be fatal: the resize below subtracts the length of this ending and would wrap
        // around on a shorter output. The message is cut to 300 characters because some outputs
        // are huge.
        ASSERT_TRUE(out.ends_with(exit)) << out.substr(0, 300);
        out.resize(out.size() - exit.size());
        EXPECT_EQ(out.substr(0, c.output.size()), c.output);
        // StrRnd's characters are not predicted here, so its length is checked instead: 4 for "[1]
        // ", 300000 characters and a newline make 300005. Rows that end in "[1] " without a length
        // are compared at their start alone; the others must match in full.
        if (c.length) {
            EXPECT_EQ(out.size(), c.length);
        } else if (!c.output.ends_with("[1] ")) {
            EXPECT_EQ(out.size(), c.output.size());
        }
    }
}

TEST(StringUtils, DelStrAndDelSpcWorkOnEditorSizedTexts)
{
    // The editor hands StrDelStr a 64000-byte buffer; a text filling it shrinks in place.
    std::string text;
    // Stops at 63996 characters, which is 10666 copies of the six-character piece, so the text and
    // its terminator fit in the 64000 bytes.
    while (text.size() + 6 < 63999)
        text += "a<br>b";
    std::string expected;
    for (std::size_t i = 0; i < text.size() / 6; ++i)
        expected += "ab";
    Buf b(text, 64000);
    StrDelStr("<br>", b.p());
    EXPECT_EQ(b.str(), expected);

    // Removing a match can join its neighbours into a new one: "aaabbb" becomes "aabb", then "ab",
    // then nothing.
    Buf nested("aaabbb x");
    StrDelStr("ab", nested.p());
    EXPECT_EQ(nested.str(), " x");

    // Spaces go wherever they stand, inside the text as well as at its ends.
    Buf spaced(" a  b c  ");
    StrDelSpc(spaced.p());
    EXPECT_EQ(spaced.str(), "abc");
}

TEST(StringUtils, CaseAndAccents)
{
    using Fn = void (*)(char*) noexcept;
    // Letters are single bytes, with \xE5 and \xC5 as the small and capital form of one letter.
    // StrUprFW raises the first letter of a word, also after a hyphen, bracket or quote, and
    // leaves the rest; StrUprFWX lowers the rest too. StrRemoveAccentsL lowers just the letters it
    // replaces, so a plain X stays a capital. Some literals are split because a hex escape would
    // swallow a following B and E as digits.
    struct Case {
        // Since C++17 noexcept is part of the function type, so a function declared without it
        // would not compile in this table.
        Fn fn;
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {StrUprF, "StrUprF", "hello world", "Hello world"},
        {StrUprF, "StrUprF", "\xE5sa", "\xC5sa"},
        {StrUprF, "StrUprF", "", ""},
        {StrUprFW, "StrUprFW", "(hello world)", "(Hello World)"},
        {StrUprFW, "StrUprFW", "anna-lena", "Anna-Lena"},
        {StrUprFW, "StrUprFW", "\"quoted\" text", "\"Quoted\" Text"},
        {StrUprFW, "StrUprFW", "'x", "'X"},
        {StrUprFW, "StrUprFW", " \xF6ga", " \xD6ga"},
        {StrUprFW, "StrUprFW", "[", "["},
        {StrUprFW, "StrUprFW", "mIXed caSE", "MIXed CaSE"},
        {StrUprFWX, "StrUprFWX", "mIXed caSE", "Mixed Case"},
        {StrUprFWX, "StrUprFWX",
         "\xC5SA \xD6"
         "BERG-\xC4NG",
         "\xC5sa \xD6"
         "berg-\xC4ng"},
        {StrRemoveAccents, "StrRemoveAccents",
         "\xC5sa \xD6"
         "berg",
         "Asa Oberg"},
        {StrRemoveAccents, "StrRemoveAccents", "\xC4\xC5\xD6\xC9\xDC\xD1\xE4\xE5\xF6\xE9\xFC\xF1\xDF\xC8\xE8",
         "AAOEUNaaoeunS\xC8\xE8"},
        {StrRemoveAccentsL, "StrRemoveAccentsL",
         "\xC5sa \xD6"
         "berg",
         "asa oberg"},
        {StrRemoveAccentsL, "StrRemoveAccentsL", "\xC4\xC5\xD6\xC9\xDC\xD1\xE4\xE5\xF6\xE9\xFC\xF1\xDF\xC8X",
         "aaoeunaaoeuns\xC8X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + c.in);
        Buf b(c.in);
        c.fn(b.p());
        EXPECT_EQ(b.str(), c.out);
    }
}

TEST(StringUtils, StrBetween)
{
    // The end mark is searched for after the start mark, so "a]b[c]" gives "c". Without an end
    // mark the rest of the text is taken. A missing start mark leaves the buffer as it was,
    // whereas "[]" writes an empty text.
    struct Case {
        const char* text;
        const char* start;
        const char* end;
        const char* out; // nullptr: the buffer is left as it was
    } cases[] = {
        {"[abc]", "[", "]", "abc"}, {"x[abc", "[", "]", "abc"},  {"<b>bold</b> and <b>more</b>", "<b>", "</b>", "bold"},
        {"a]b[c]", "[", "]", "c"},  {"[]", "[", "]", ""},        {"abc", "[", "]", nullptr},
        {"", "[", "]", nullptr},    {"[abc]", "", "]", nullptr}, {"[abc]", "[", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " between " + c.start + " and " + c.end);
        Buf out("old");
        StrBetween(c.text, out.p(), c.start, c.end);
        EXPECT_EQ(out.str(), c.out ? c.out : "old");
    }
    Buf out("old");
    StrBetween(nullptr, out.p(), "[", "]");
    StrBetween("[a]", out.p(), nullptr, "]");
    StrBetween("[a]", nullptr, "[", "]");
    EXPECT_EQ(out.str(), "old");

    // The editor's buffer holds 2000 bytes.
    std::string text = "[" + std::string(3000, 'x');
    // Made larger than the 2000 bytes the function may use, so a write past them would land on
    // marks. Of the 3000 characters 1999 are kept, plus the terminator.
    Buf big("", 2100);
    StrBetween(text.c_str(), big.p(), "[", "]");
    EXPECT_EQ(big.str(), std::string(1999, 'x'));
    EXPECT_TRUE(big.untouchedFrom(2000));
}

TEST(StringUtils, StrCount)
{
    // Matches may overlap: "aa" is found in "aaaa" at 0, 1 and 2. The comparison is by exact byte,
    // so the small and capital forms of a letter differ. An empty pattern counts as 0.
    struct Case {
        const char* text;
        const char* pattern;
        int count;
    } cases[] = {
        {"aaaa", "aa", 3}, {"banana", "a", 3}, {"banana", "ana", 2}, {"banana", "x", 0},
        {"", "a", 0},      {"abc", "", 0},     {"ab", "abc", 0},     {"\xE5\xC5", "\xE5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.text);
        EXPECT_EQ(StrCount(c.text, c.pattern), c.count);
    }
    EXPECT_EQ(StrCount(nullptr, "a"), 0);
    EXPECT_EQ(StrCount("a", nullptr), 0);
}

TEST(StringUtils, GetFieldValueFromText)
{
    // Label and separator together form the key, which is found regardless of case. A letter right
    // before it spoils the match, while a digit or a semicolon does not. The value runs to the end
    // of its line and loses trailing spaces.
    struct Case {
        const char* text;
        const char* label;
        const char* separator;
        const char* value;
    } cases[] = {
        {"Id: 7\r\nName: Kalle   \r\nAge: 3", "name", ": ", "Kalle"},
        {"NAME: Kalle Anka", "Name", ": ", "Kalle Anka"},
        {"Surname: Kalle", "name", ": ", ""},
        {"Surname: Kalle\nName: Olle", "name", ": ", ""}, // only the first occurrence counts
        {"x;name=Olle\nrest", "name", "=", "Olle"},
        {"1name=Olle", "name", "=", "Olle"},
        {"\xC4name=Olle", "name", "=", ""}, // a Swedish letter before the key is a letter too
        {"Name:", "name", ":", ""},
        {"Age: 3", "name", ": ", ""},
        {"\xC5R: ett", "\xE5r", ": ", "ett"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + c.separator + " in " + c.text);
        Buf out("old", 1000);
        GetFieldValueFromText(c.text, c.label, c.separator, out.p());
        EXPECT_EQ(out.str(), c.value);
    }

    // Argument limits: the out buffer is emptied and nothing more happens.
    std::string longLabel(101, 'n');
    // 25006 characters, refused for the length of the text alone; the key and value at its start
    // would otherwise be found.
    std::string longText = "name=v" + std::string(25000, ' ');
    struct Limit {
        const char* text;
        const char* label;
        const char* separator;
    } limits[] = {
        {"name=v", "", "="},
        {"name=v", longLabel.c_str(), "="},
        {"name=v", "name", ""},
        {"name=v", "name", "123456789"},
        {longText.c_str(), "name", "="},
        {nullptr, "name", "="},
    };
    for (const Limit& l : limits) {
        Buf out("old", 1000);
        GetFieldValueFromText(l.text, l.label, l.separator, out.p());
        EXPECT_EQ(out.str(), "");
    }
    Buf out("old", 1000);
    // Eight characters are still accepted as a separator; the nine in the table above are not.
    GetFieldValueFromText("name12345678v", "name", "12345678", out.p());
    EXPECT_EQ(out.str(), "v");

    // A value must end within 1000 characters; the out buffer holds 1000 bytes.
    std::string fits = "k=" + std::string(999, 'v') + "\r\n";
    // The 100 bytes beyond the 1000 stay marked, so a terminator written one place too far would
    // be seen.
    Buf fitOut("", 1100);
    GetFieldValueFromText(fits.c_str(), "k", "=", fitOut.p());
    EXPECT_EQ(fitOut.str(), std::string(999, 'v'));
    EXPECT_TRUE(fitOut.untouchedFrom(1000));
    std::string tooLong = "k=" + std::string(1000, 'v');
    Buf longOut("old", 1100);
    GetFieldValueFromText(tooLong.c_str(), "k", "=", longOut.p());
    EXPECT_EQ(longOut.str(), "");
    // The first four bytes belong to "old" and its zero. Marks from there on show that none of the
    // long value was copied before it was rejected.
    EXPECT_TRUE(longOut.untouchedFrom(4));
}

TEST(StringUtils, GetPosForStrAtIndex)
{
    // Fields and start positions count from 1: in "a;bb;ccc" field 3 starts at 6 with length 3.
    // The first character of the separator alone splits, so ";x" works like ";". An empty last
    // field still has a start, as with 6 and 0 for "a;bb;", which tells it apart from a missing
    // one at 0 and 0.
    struct Case {
        const char* text;
        const char* separator;
        int field;
        int start;
        int length;
    } cases[] = {
        {"a;bb;ccc", ";", 1, 1, 1},  {"a;bb;ccc", ";", 2, 3, 2}, {"a;bb;ccc", ";", 3, 6, 3}, {"a;bb;ccc", ";", 4, 0, 0},
        {"a;bb;ccc", ";x", 2, 3, 2}, {"a;bb;", ";", 3, 6, 0},    {";;x", ";", 3, 3, 1},      {"a;bb", ";", 0, 0, 0},
        {"a;bb", ";", -1, 0, 0},     {"a;bb", "", 1, 0, 0},      {"", ";", 1, 0, 0},         {"abc", ";", 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " field " + std::to_string(c.field));
        // Neither value is expected as 99, so a result that is not written in the refused cases
        // shows too.
        std::int32_t start = 99, length = 99;
        GetPosForStrAtIndex(c.text, c.separator, c.field, &start, &length);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(length, c.length);
    }
}

TEST(StringUtils, GetCoordinatesFromStr)
{
    // Success is -1. An opening bracket needs its own kind of closing one, and a closing bracket
    // right after the second number needs an opening one, but other text there is ignored. Numbers
    // out of range stop at the 32-bit limits. The lowest is written as a subtraction because
    // 2147483648 does not fit in an int. On failure both outputs become 0.
    struct Case {
        const char* text;
        int result;
        int x;
        int y;
    } cases[] = {
        {"(10, 20)", -1, 10, 20}, {"[-5,+7]", -1, -5, 7},
        {"10,20px", -1, 10, 20},  {"{ 1 , 2 } trailing", -1, 1, 2},
        {" 3 ,4", -1, 3, 4},      {"99999999999,-99999999999", -1, 2147483647, -2147483647 - 1},
        {"(10,20", 0, 0, 0},      {"10;20", 0, 0, 0},
        {"(10,20]", 0, 0, 0},     {"10,20)", 0, 0, 0},
        {"[1,2)]", 0, 0, 0},      {"x10,20", 0, 0, 0},
        {"10,x20", 0, 0, 0},      {"10,", 0, 0, 0},
        {"()", 0, 0, 0},          {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::int32_t x = 99, y = 99;
        EXPECT_EQ(GetCoordinatesFromStr(c.text, &x, &y), c.result);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }

    // Only the first 100 characters count; more than 1000 is refused outright.
    std::int32_t x = 0, y = 0;
    // The comma is character 100 and the 2 is character 101, so the second number falls outside
    // the part that is read. The blanks below push it to the same place.
    std::string late = std::string(99, '1') + ",2";
    EXPECT_EQ(GetCoordinatesFromStr(late.c_str(), &x, &y), 0);
    std::string blanks = "1," + std::string(98, ' ') + "2";
    EXPECT_EQ(GetCoordinatesFromStr(blanks.c_str(), &x, &y), 0);
    // 1001 characters are refused even though the coordinates stand at the front; with one blank
    // less the same text is accepted.
    std::string padded = "1,2" + std::string(998, ' ');
    EXPECT_EQ(GetCoordinatesFromStr(padded.c_str(), &x, &y), 0);
    padded.pop_back();
    EXPECT_EQ(GetCoordinatesFromStr(padded.c_str(), &x, &y), -1);
    EXPECT_EQ(GetCoordinatesFromStr("1,2", nullptr, &y), 0);
}

TEST(StringUtils, PickNames)
{
    // Without a comma the first and last words are taken, and the middle name is the word before
    // the last, so "Maria" is dropped from the four-word name. With commas the last name stands
    // before the first comma and the first name after the last one. A single word leaves the three
    // outputs empty.
    struct Case {
        const char* name;
        const char* first;
        const char* middle;
        const char* last;
    } cases[] = {
        {"Anna Maria Svensson", "Anna", "Maria", "Svensson"},
        {"Anna Svensson", "Anna", "", "Svensson"},
        {"Svensson, Anna", "Anna", "Svensson", "Svensson"},
        {"Svensson,  Anna", " Anna", "Svensson", "Svensson"},
        {"Svensson,Anna", "Anna", "", "Svensson"},
        {"Svensson, Anna, Maria", "Maria", "Svensson", "Svensson"},
        {"Anna", "", "", ""},
        {"Anna Maria Lisa Svensson", "Anna", "Lisa", "Svensson"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Buf first("old", 257), middle("old", 257), last("old", 257);
        PickFirstAndLastAndMiddleName(c.name, first.p(), middle.p(), last.p());
        EXPECT_EQ(first.str(), c.first);
        EXPECT_EQ(middle.str(), c.middle);
        EXPECT_EQ(last.str(), c.last);

        // The variant without a middle name must agree with the full one on both remaining parts.
        Buf first2("old", 257), last2("old", 257);
        PickFirstAndLastName(c.name, first2.p(), last2.p());
        EXPECT_EQ(first2.str(), c.first);
        EXPECT_EQ(last2.str(), c.last);
    }

    // 128 + 1 + 127 makes 256 characters, the longest name accepted. One more empties the three
    // outputs.
    std::string longest = std::string(128, 'a') + " " + std::string(127, 'b');
    Buf first("", 257), middle("", 257), last("", 257);
    PickFirstAndLastAndMiddleName(longest.c_str(), first.p(), middle.p(), last.p());
    EXPECT_EQ(first.str(), std::string(128, 'a'));
    EXPECT_EQ(last.str(), std::string(127, 'b'));

    std::string tooLong = longest + "b";
    PickFirstAndLastAndMiddleName(tooLong.c_str(), first.p(), middle.p(), last.p());
    EXPECT_EQ(first.str(), "");
    EXPECT_EQ(middle.str(), "");
    EXPECT_EQ(last.str(), "");

    // One buffer serves as both outputs, so a write through either would show. A null argument
    // leaves it alone, unlike a name that is too long.
    Buf keep("old", 257);
    PickFirstAndLastName(nullptr, keep.p(), keep.p());
    PickFirstAndLastName("A B", keep.p(), nullptr);
    EXPECT_EQ(keep.str(), "old");
}

TEST(StringUtils, StrRnd)
{
    // Fixes the clock that StrRnd takes its seed from, which makes two calls give the same text.
    // The last argument replaces a value already set.
    setenv("ORVANE_NOW", "2024-05-01T12:30:00Z", 1);

    Buf a("", 100), b("", 100);
    StrRnd(a.p(), 50, 'A', 'Z');
    StrRnd(b.p(), 50, 'A', 'Z');
    EXPECT_EQ(a.str().size(), 50u);
    EXPECT_EQ(a.str(), b.str()); // reseeded from the same second
    EXPECT_TRUE(a.untouchedFrom(51));
    for (char ch : a.str()) {
        EXPECT_GE(ch, 'A');
        // The formula can give one more than the highest character asked for, so the bound is one
        // above Z.
        EXPECT_LE(ch, 'Z' + 1);
    }

    // One second later the seed differs, and so must the text.
    setenv("ORVANE_NOW", "2024-05-01T12:30:01Z", 1);
    StrRnd(b.p(), 50, 'A', 'Z');
    EXPECT_NE(a.str(), b.str());

    // With highest 255 the formula can reach 256, which must not end the text early.
    Buf wide("", 40100);
    // With this many draws the top value is likely to come up. A zero byte from it would end the
    // text early and make the size below too small.
    StrRnd(wide.p(), 40000, 55, 255);
    EXPECT_EQ(wide.str().size(), 40000u);
    // Read as unsigned, since characters above 127 are negative where char is signed and would
    // fail the comparison.
    for (unsigned char ch : wide.str())
        EXPECT_GE(ch, 55);

    // The length must be at least 1, the lowest character at least 1, the highest at most 255, and
    // the lowest below the highest. Even a length of 0 leaves the old text instead of writing an
    // empty one.
    struct Bad {
        int length, lowest, highest;
    } bad[] = {{0, 65, 90}, {-1, 65, 90}, {5, 0, 90}, {5, 255, 255}, {5, 65, 256}, {5, 65, 1}, {5, 90, 90}};
    for (const Bad& c : bad) {
        SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.lowest) + ".." + std::to_string(c.highest));
        Buf out("old", 20);
        StrRnd(out.p(), c.length, c.lowest, c.highest);
        EXPECT_EQ(out.str(), "old");
    }
}
