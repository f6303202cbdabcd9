/*
 * Checks the scrambling of a password into text made of the prefix ECx, two digits of seconds, the
 * body, a "!" and a tail. The seconds shift the body through a doubled alphabet, while the tail
 * depends on the minute and on random characters. A fake clock and random source make the output
 * repeatable, and a separate decoder reads the body back without using the encryption code,
 * sharing just the two alphabets with it.
 */
#include "editor/builder/EnCryptStr.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

namespace {

namespace E = ov::EnCryptStr;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// The text must be a valid ISO time, because the parse result is dereferenced unchecked.
std::chrono::system_clock::time_point at(const char* iso) { return *orvane::platform::parseIsoTime(iso); }

// A clock stopped at `when` and a random source counting up from `next`.
struct FakeSources {
    explicit FakeSources(std::chrono::system_clock::time_point w) : when(w) {}
    std::chrono::system_clock::time_point when;
    int next = 0;
    std::optional<std::uint32_t> seeded;

    E::Sources sources()
    {
        // The lambdas hold a pointer to this object, so it must outlive the sources made from it.
        // The counter also runs on between calls instead of starting again.
        return E::Sources{[this] { return when; }, [this](std::uint32_t s) { seeded = s; }, [this] { return next++; }};
    }
};

// What the setup engine does with the text, written from the layout alone.
std::optional<QString> decode(const QString& scrambled)
{
    if (!scrambled.startsWith(QLatin1String("ECx")) || scrambled.size() < 6) return std::nullopt;
    bool ok = false;
    const int s = scrambled.mid(3, 2).toInt(&ok);
    if (!ok) return std::nullopt;
    // The first "!" ends the body, as the scrambled alphabet has none; later ones belong to the
    // tail.
    const qsizetype mark = scrambled.indexOf(QLatin1Char('!'), 5);
    if (mark < 0) return std::nullopt;
    const QString doubled = E::ScrambledAlphabet + E::ScrambledAlphabet;
    QString plain;
    for (QChar c : scrambled.mid(5, mark - 5)) {
        // Each character stands twice in the doubled text, 79 places apart. Searching from s finds
        // the copy within the 79 places that start there, so q0 - s is a valid index into the
        // plain alphabet.
        const qsizetype q0 = doubled.indexOf(c, s); // 0-based: position q = q0 + 1
        if (q0 < 0) return std::nullopt;
        plain += E::PlainAlphabet.at(q0 - s);
    }
    return plain;
}

} // namespace

TEST(EnCryptStr, AlphabetsArePermutationsWithoutBlankOrMark)
{
    EXPECT_EQ(E::PlainAlphabet.size(), 79);
    EXPECT_EQ(E::ScrambledAlphabet.size(), 79);
    // A set drops duplicates, so 79 members prove that no character repeats, and equal sets prove
    // that one alphabet is a reordering of the other. Without both, decoding would not be unique.
    const std::set<char16_t> plain(E::PlainAlphabet.utf16(), E::PlainAlphabet.utf16() + 79);
    const std::set<char16_t> scrambled(E::ScrambledAlphabet.utf16(), E::ScrambledAlphabet.utf16() + 79);
    EXPECT_EQ(plain.size(), 79u);
    EXPECT_EQ(plain, scrambled);
    EXPECT_FALSE(plain.count(u' '));
    EXPECT_FALSE(plain.count(u'!'));
    for (const char* letter : {"Å", "Ä", "Ö", "å", "ä", "ö"})
        EXPECT_TRUE(E::PlainAlphabet.contains(q(letter)));
}

TEST(EnCryptStr, ExactTextForAFixedClockAndRandomSource)
{
    FakeSources fake{at("2024-05-01T12:34:56Z")};
    // Body: plain positions 1 ("A"), 31 ("b"), 60 ("1") taken at 56 + p of the doubled
    // scrambled alphabet. Tail: Kq7, 56+35, 56+48, x, 56+65, 56+40, Wz3P, 56+52, 34*69 = 92A,
    // then codes 33 + 0..15.
    EXPECT_EQ(E::EncryptString(q("Ab1"), fake.sources()), q("ECx56QSq!Kq7[hxy`Wz3Pl92A!\"#$%&'()*+,-./0"));
    EXPECT_TRUE(fake.seeded.has_value());
}

TEST(EnCryptStr, LayoutAndRoundTrip)
{
    struct Case {
        const char* password;
        const char* when;
        // The hex number has no leading zeros, so its length follows the minute: 0 gives one
        // digit, 1 * 69 = 45 hex gives two, and 7 * 69 = 1E3 hex gives three, hence 30, 31 and 32.
        qsizetype tailLength; // 13 + minute*69 in hex + 16
    };
    const Case cases[] = {
        {"A", "2024-05-01T00:00:00Z", 30},
        {"Zö_", "2024-05-01T23:59:59Z", 32}, // 59*69 = FE7
        {"Secret#2024", "2024-05-01T10:01:30Z", 31},
        {"ÅÄÖåäö0123456789#$%&*+-.?@_xyz", "2024-05-01T10:07:07Z", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        FakeSources fake{at(c.when)};
        fake.next = 93; // the tail's random characters may be "!" (33 + 93 % 94)
        const QString password = q(c.password);
        const QString r = E::EncryptString(password, fake.sources());
        ASSERT_FALSE(r.isEmpty());
        // Characters 17 and 18 of the ISO time are the seconds.
        EXPECT_TRUE(r.startsWith(QLatin1String("ECx") + QString::fromLatin1(c.when).mid(17, 2)));
        EXPECT_EQ(r.indexOf(QLatin1Char('!')), 5 + password.size());
        EXPECT_EQ(r.size() - 6 - password.size(), c.tailLength);
        EXPECT_EQ(decode(r), password);
        EXPECT_TRUE(E::canEncrypt(password));
    }
}

TEST(EnCryptStr, KeyedBySecondsOnly)
{
    const QString password = q("Password1");
    FakeSources a{at("2024-05-01T12:00:10Z")};
    FakeSources b{at("2024-05-01T13:45:10Z")};
    // Another minute and another random start must change the tail and leave everything up to the
    // "!" alone.
    b.next = 500;
    FakeSources c{at("2024-05-01T12:00:11Z")};
    const QString ra = E::EncryptString(password, a.sources());
    const QString rb = E::EncryptString(password, b.sources());
    const QString rc = E::EncryptString(password, c.sources());
    const qsizetype head = 5 + password.size() + 1; // prefix, key, body and "!"
    EXPECT_EQ(ra.left(head), rb.left(head));
    EXPECT_NE(ra.mid(head), rb.mid(head));
    // One second more moves each character to the next place in the alphabet, where a different
    // one stands.
    EXPECT_NE(ra.mid(5, password.size()), rc.mid(5, password.size()));
    EXPECT_EQ(decode(rc), password);

    // Upper and lower case of a letter are different characters.
    FakeSources upper{at("2024-05-01T12:00:10Z")};
    FakeSources lower{at("2024-05-01T12:00:10Z")};
    EXPECT_NE(E::EncryptString(q("A"), upper.sources()).mid(5, 1), E::EncryptString(q("a"), lower.sources()).mid(5, 1));
}

TEST(EnCryptStr, RefusedTextsGiveEmptyResult)
{
    FakeSources fake{at("2024-05-01T12:00:10Z")};
    // An empty password counts as encryptable yet gives an empty result, so an empty result alone
    // does not mean that the text was refused.
    EXPECT_EQ(E::EncryptString(QString(), fake.sources()), QString());
    EXPECT_TRUE(E::canEncrypt(QString()));
    // One character outside the alphabet is enough to refuse the whole text; nothing is dropped or
    // replaced.
    for (const char* bad : {"pass word", "pass!", "caf\u00e9", "tab\there", "\u65e5\u672c", "x\U0001F600"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(E::canEncrypt(q(bad)));
        EXPECT_EQ(E::EncryptString(q(bad), fake.sources()), QString());
    }
}

TEST(EnCryptStr, DefaultSourcesUseThePlatformClock)
{
    setenv("ORVANE_NOW", "2024-05-01T12:30:07Z", 1);
    const QString r = E::EncryptString(q("abc"));
    // The seconds are padded to two digits, which the decoder needs because it reads the key at a
    // fixed width.
    EXPECT_TRUE(r.startsWith(QLatin1String("ECx07")));
    EXPECT_EQ(decode(r), q("abc"));
}
