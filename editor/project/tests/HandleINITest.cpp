/*
 * Pins down how values are read from an INI file through a shared current file and section. The
 * fixture writes a settings file and selects it with its section, after which a read needs just a
 * key and, for some readers, a size or a default. A missing key, section or file leads to the
 * default and not to an error. The context outlives a test, so the fixture resets it before and
 * after each one.
 */
#include "editor/project/HandleINI.h"

#include "editor/project/Text.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace ov::HandleINI;

QString q(const char* s) { return QString::fromUtf8(s); }

// A settings file in the test folder, made current with its section [S].
class HandleINITest : public testing::Test {
protected:
    // Writes the file anew for each test, so a test may rewrite or remove it without affecting the
    // next.
    void SetUp() override
    {
        // [Other] stands first with its own Name, so a reader that ignored sections would return
        // the wrong text. The second "name" in [S] likewise exposes a reader that takes the last
        // match. Long and Huge are longer than some of the sizes asked for below, which makes the
        // cuts visible.
        const std::string body = "[Other]\r\n"
                                 "Name=wrong section\r\n"
                                 "[S]\r\n"
                                 "Name = Value here \r\n"
                                 "name=second match ignored\r\n"
                                 "Empty=\r\n"
                                 "Quoted=\"  quoted  \"\r\n"
                                 "Single='single'\r\n"
                                 "Eq=a=b\r\n"
                                 "Ansi=K\xF6r\r\n"
                                 "Long=" +
                                 std::string(250, 'x') +
                                 "\r\n"
                                 "Huge=" +
                                 std::string(16500, 'h') +
                                 "\r\n"
                                 "One=1\r\n"
                                 "Two=2\r\n"
                                 "MinusOne=-1\r\n"
                                 "Zero=0\r\n"
                                 "Yes=yes\r\n"
                                 "Abc=abc\r\n"
                                 "Lead=42abc\r\n"
                                 "Plus=+17\r\n"
                                 "Max16=32767\r\n"
                                 "Min16=-32768\r\n"
                                 "Above16=32768\r\n"
                                 "Below16=-32769\r\n"
                                 "Colour=16711680\r\n";
        m_path = orvane::test::writeFile("settings.ini", body);
        ResetIniContext();
        SetIniFile(ov::text::windowsPathOf(m_path));
        // The file spells this section [S], so the reads succeed only if section names match
        // without regard to case.
        SetIniSection(q("s"));
    }
    void TearDown() override { ResetIniContext(); }

    std::filesystem::path m_path;
};

} // namespace

TEST_F(HandleINITest, ReadsTextByThePrivateProfileRules)
{
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"Name", "Value here"},   // blanks around "=" and the value dropped, first match wins
        {"NAME", "Value here"},   // keys without regard to case
        {"Empty", ""},            // a line that ends right after "="
        {"Quoted", "  quoted  "}, // one pair of quotes removed, what is inside kept
        {"Single", "single"},
        {"Eq", "a=b"},          // the value begins after the first "="
        {"Ansi", "K\xC3\xB6r"}, // the file is ANSI
        {"Missing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Both text readers must agree as long as the value fits. They differ in the largest size
        // they accept.
        EXPECT_EQ(ReadIniString(q(c.key), 200), q(c.value));
        EXPECT_EQ(ReadIniLongString(q(c.key), 200), q(c.value));
    }
}

TEST_F(HandleINITest, TextReadsAreCutToTheAskedSizeAndRefuseTooLargeRequests)
{
    // The size includes room for a terminator, so asking for 200 gives at most 199 characters.
    EXPECT_EQ(ReadIniString(q("Long"), 200), QString(199, QLatin1Char('x')));
    EXPECT_EQ(ReadIniString(q("Long"), 5000), QString(250, QLatin1Char('x')));
    // This reader accepts sizes up to 5000. One more returns the marker text, even though the
    // value has only 250 characters and would fit.
    EXPECT_EQ(ReadIniString(q("Long"), 5001), q("Overflow!!!"));
    EXPECT_EQ(ReadIniString(q("Huge"), 5000), QString(4999, QLatin1Char('h')));

    // The long reader accepts sizes up to 16384. Huge has 16500 characters, so it is cut to 16383
    // here.
    EXPECT_EQ(ReadIniLongString(q("Huge"), 16384), QString(16383, QLatin1Char('h')));
    EXPECT_EQ(ReadIniLongString(q("Huge"), 16385), q("Overflow!!!"));
    // The refused request does not depend on the file at all.
    EXPECT_EQ(ReadIniLongString(q("Missing"), 32767), q("Overflow!!!"));

    // Sizes that leave no room for a character, negative ones included, read nothing.
    for (qint16 size : {qint16(1), qint16(0), qint16(-1), qint16(-32768)}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(ReadIniString(q("Name"), size), QString());
        EXPECT_EQ(ReadIniLongString(q("Name"), size), QString());
    }
    // The smallest size that returns anything: one character and the terminator.
    EXPECT_EQ(ReadIniString(q("Name"), 2), q("V"));
}

TEST_F(HandleINITest, TextIsCutBeforeANul)
{
    static const char body[] = "[S]\r\nKey=abc\0def\r\n";
    // The explicit length keeps the NUL inside the text, and the minus one drops only the
    // terminator that the literal adds.
    orvane::test::writeFile("nul.ini", std::string(body, sizeof body - 1));
    SetIniFile(QString::fromStdString((orvane::test::testDir() / "nul.ini").string()));
    // The section chosen in SetUp still applies, because setting another file does not clear it.
    EXPECT_EQ(ReadIniString(q("Key"), 100), q("abc"));
}

TEST_F(HandleINITest, NumberReads)
{
    // A key that is present but holds no number gives 0 in all four columns. The defaults 1 and 9
    // stand in only for a missing key or a value outside 16 bits, while the 32-bit read returns
    // 16711680 whole.
    const struct {
        const char* key;
        qint32 asLong;
        qint16 asInt;
        qint16 asIntDefault1;
        qint16 asIntWith9;
    } cases[] = {
        {"One", 1, 1, 1, 1},
        {"MinusOne", -1, -1, -1, -1},
        {"Abc", 0, 0, 0, 0}, // no leading number reads as 0, not as the default
        {"Empty", 0, 0, 0, 0},
        {"Lead", 42, 42, 42, 42},
        {"Plus", 17, 17, 17, 17},
        {"Max16", 32767, 32767, 32767, 32767},
        {"Min16", -32768, -32768, -32768, -32768},
        {"Missing", 0, 0, 1, 9},
        {"Colour", 16711680, 0, 1, 9}, // too large for 16 bits: the default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ReadIniLong(q(c.key)), c.asLong);
        // The overflow pointer is optional. Without it, a value out of range looks the same as a
        // missing key.
        EXPECT_EQ(ReadIniInt(q(c.key)), c.asInt);
        EXPECT_EQ(ReadIniIntDefault1(q(c.key)), c.asIntDefault1);
        EXPECT_EQ(ReadIniIntWithDefault(q(c.key), 9), c.asIntWith9);
    }
}

TEST_F(HandleINITest, SixteenBitOverflowGivesTheDefaultAndIsReported)
{
    for (const char* key : {"Above16", "Below16", "Colour"}) {
        SCOPED_TRACE(key);
        // Reads set the flag but do not clear it, so it is put back to false before each one. A
        // leftover true would hide a read that fails to report.
        bool overflow = false;
        EXPECT_EQ(ReadIniInt(q(key), &overflow), 0);
        EXPECT_TRUE(overflow);
        overflow = false;
        EXPECT_EQ(ReadIniIntDefault1(q(key), &overflow), 1);
        EXPECT_TRUE(overflow);
        overflow = false;
        EXPECT_EQ(ReadIniIntWithDefault(q(key), -4, &overflow), -4);
        EXPECT_TRUE(overflow);
    }
    // One step beyond either end of the 16-bit range, the 32-bit read still returns the real
    // number.
    EXPECT_EQ(ReadIniLong(q("Above16")), 32768);
    EXPECT_EQ(ReadIniLong(q("Below16")), -32769);

    // One flag watches a series of reads: later good reads do not clear it.
    bool overflow = false;
    ReadIniInt(q("One"), &overflow);
    EXPECT_FALSE(overflow);
    ReadIniInt(q("Above16"), &overflow);
    EXPECT_EQ(ReadIniInt(q("Max16"), &overflow), 32767);
    EXPECT_TRUE(overflow);
}

TEST_F(HandleINITest, YesNoReadsAreYesOnlyForOne)
{
    // The default counts only for a missing key: "Empty" and "Yes" are present, so they read as
    // false even where the default is true.
    const struct {
        const char* key;
        bool asBool;
        bool asBoolDefaultTrue;
    } cases[] = {
        {"One", true, true},     {"Two", false, false},  {"MinusOne", false, false}, {"Yes", false, false},
        {"Empty", false, false}, {"Zero", false, false}, {"Missing", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ReadIniBool(q(c.key)), c.asBool);
        EXPECT_EQ(ReadIniBoolDefaultTrue(q(c.key)), c.asBoolDefaultTrue);
    }
}

TEST_F(HandleINITest, SectionAndFileAreTheCurrentOnes)
{
    SetIniSection(q("Other"));
    EXPECT_EQ(ReadIniString(q("Name"), 100), q("wrong section"));
    SetIniSection(q("Nowhere"));
    EXPECT_EQ(ReadIniString(q("Name"), 100), QString());
    // One exists in [S] with the value 1, so getting 5 shows that the search does not fall back to
    // another section.
    EXPECT_EQ(ReadIniIntWithDefault(q("One"), 5), 5);

    // A native path works as well as a Windows one.
    SetIniFile(QString::fromStdString(m_path.string()));
    SetIniSection(q("S"));
    EXPECT_EQ(ReadIniInt(q("One")), 1);

    // After a reset the reads look in a file with an empty name: every read gives its default.
    ResetIniContext();
    EXPECT_EQ(ReadIniString(q("Name"), 100), QString());
    EXPECT_EQ(ReadIniIntDefault1(q("One")), 1);
    // Zero holds 0 in settings.ini and would read as false, so true proves that the old file is no
    // longer consulted.
    EXPECT_TRUE(ReadIniBoolDefaultTrue(q("Zero")));
    SetIniSection(q("S"));
    // A section alone is not enough after a reset: the file name is still empty, so One gives 0
    // although settings.ini still holds 1.
    EXPECT_EQ(ReadIniInt(q("One")), 0);

    SetIniFile(q("C:\\no such folder\\missing.ini"));
    EXPECT_EQ(ReadIniLong(q("Colour")), 0);
    EXPECT_FALSE(ReadIniBool(q("One")));
}

namespace {

// Reads between the file's changes see each change: a rewrite of the same size, a file of its
// own, a removed file.
TEST_F(HandleINITest, ReadsFollowTheFileAsItChanges)
{
    const std::filesystem::path other = orvane::test::writeFile("other.ini", "[S]\r\nOne=7\r\n");
    // The steps build on each other and must stay in this order. "back to the first" expects 5,
    // for example, because that is what the last rewrite before it left in settings.ini.
    const struct {
        const char* what;
        std::function<void()> change;
        qint16 one;
    } steps[] = {
        {"as written", [] {}, 1},
        {"rewritten", [] { orvane::test::writeFile("settings.ini", "[S]\r\nOne=4\r\n"); }, 4},
        {"rewritten, same size", [] { orvane::test::writeFile("settings.ini", "[S]\r\nOne=5\r\n"); }, 5},
        {"another file", [&other] { SetIniFile(ov::text::windowsPathOf(other)); }, 7},
        {"back to the first", [this] { SetIniFile(ov::text::windowsPathOf(m_path)); }, 5},
        {"removed", [this] { std::filesystem::remove(m_path); }, 0},
        {"written again", [] { orvane::test::writeFile("settings.ini", "[S]\r\nOne=9\r\n"); }, 9},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // The new value must show at once, with no reload call in between. Going from 4 to 5 keeps
        // the file length, so a reader that noticed changes by size alone would fail here.
        EXPECT_EQ(ReadIniInt(q("One")), s.one);
    }
}

} // namespace
