#include "korb2000/Scrambler.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A text in a buffer with room to grow (hex texts are 8 times as long) and a guard tail.
struct TextBuf {
    std::vector<char> data;
    TextBuf(const std::string& text, std::size_t room) : data(room + 16, '#')
    {
        std::memcpy(data.data(), text.c_str(), text.size() + 1);
    }
    char* get() { return data.data(); }
    std::string str() const { return data.data(); }
    bool guardIntact(std::size_t room) const
    {
        return std::all_of(data.begin() + static_cast<long>(room), data.end(), [](char c) { return c == '#'; });
    }
};

std::string encrypted(const std::string& text, std::int32_t passes)
{
    TextBuf b(text, text.size() + 1);
    EXPECT_EQ(CryEncryptStr(b.get(), passes), -1);
    return b.str();
}

std::string decrypted(const std::string& text, std::int32_t passes)
{
    TextBuf b(text, text.size() + 1);
    EXPECT_EQ(CryDecryptStr(b.get(), passes), -1);
    return b.str();
}

// Windows-1252 text with the Swedish letters, never ending in a blank.
const std::string Swedish = "R\xE4ksm\xF6rg\xE5s \xC5\xC4\xD6 \xE5\xE4\xF6 Sm\xF6rg\xE5sbord!";

std::string longText(std::size_t n)
{
    const std::string pattern = "Lorem ipsum \xE5\xE4\xF6\xC5\xC4\xD6 0123456789 .,;:-_()[]{}\"'=/\\?";
    std::string s;
    while (s.size() < n)
        s += pattern;
    s.resize(n);
    s.back() = 'z';
    return s;
}

std::string fileBytes(std::size_t n)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return s;
}

std::string path(const std::string& name) { return (orvane::test::testDir() / name).string(); }

} // namespace

// Values derived by hand from the scrambler's steps and constants; they pin the format
// of every scrambled value already stored in project files.
TEST(Scrambler, TextGoldenVectors)
{
    struct Case {
        const char* plain;
        std::int32_t passes;
        const char* scrambled;
        const char* restored;
    } cases[] = {
        // "abc": reversed "cba", pair swapped "bca", +A/+B/xor M.
        {"abc", 7, "\xBD\xA8\xBC", "abc"},
        // Trailing blanks are dropped before anything else.
        {"abc   ", 7, "\xBD\xA8\xBC", "abc"},
        // One pass turns the tail "avrO" of "enavrO" into "Oarv"; two passes into "vOra".
        {"Orvane", 1, "\xB1\xA6\xBC\xBC\xA9\x9B", "Orvane"},
        {"Orvane", 2, "\xB1\xA6N\x97\xBC\x9B", "Orvane"},
        // A byte that scrambles to a blank is written as the substitute.
        {"\xFD"
         "ab",
         0, "\xBC\xAB~",
         "\xFD"
         "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plain) + " / " + std::to_string(c.passes));
        EXPECT_EQ(encrypted(c.plain, c.passes), c.scrambled);
        EXPECT_EQ(decrypted(c.scrambled, c.passes), c.restored);
    }
}

// The passes written out literally (reverse every tail from offset 2 upwards, again and
// again) must give what the scrambler gives for any pass count.
TEST(Scrambler, PassesMatchLiteralTailReversals)
{
    for (const std::string text : {"abcde", "0123456789", "Sm\xF6rg\xE5sbord med sill"}) {
        std::string y(text.rbegin(), text.rend());
        for (std::int32_t passes = 0; passes <= 25; ++passes) {
            SCOPED_TRACE(text + " / " + std::to_string(passes));
            // With no passes the scrambler is reverse + fixed byte steps, so feeding it the
            // literally shuffled text reversed back gives the expected result.
            std::string backwards(y.rbegin(), y.rend());
            EXPECT_EQ(encrypted(text, passes), encrypted(backwards, 0));
            for (std::size_t j = 2; j + 1 < y.size(); ++j)
                std::reverse(y.begin() + static_cast<long>(j), y.end());
        }
    }
}

TEST(Scrambler, TextRoundTrips)
{
    const std::string texts[] = {"abc", "abcd", "abcde", "P@ssw0rd!", Swedish, "\xC5\xC4\xD6", longText(10000)};
    const std::int32_t passes[] = {0, 1, 2, 3, 7, 100, -1};
    for (const std::string& t : texts) {
        for (std::int32_t r : passes) {
            SCOPED_TRACE(t.substr(0, 30) + " / " + std::to_string(r));
            std::string s = encrypted(t, r);
            ASSERT_EQ(s.size(), t.size());
            // One line of an INI file: no blank, no line end.
            EXPECT_EQ(s.find_first_of(" \r\n"), std::string::npos);
            EXPECT_TRUE(decrypted(s, r) == t);
        }
    }
}

TEST(Scrambler, TextChecks)
{
    struct Case {
        const char* name;
        char* text;
    };
    std::string tooLong(10001, 'x');
    char two[] = "ab";
    char twoTrimmed[] = "ab   ";
    Case cases[] = {{"null", nullptr}, {"two", two}, {"two after trim", twoTrimmed}, {"10001", tooLong.data()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string before = c.text ? c.text : "";
        EXPECT_EQ(CryEncryptStr(c.text, 3), 0);
        EXPECT_EQ(CryGetLastError(), 87);
        EXPECT_EQ(CryDecryptStr(c.text, 3), 0);
        EXPECT_EQ(CryGetLastError(), 87);
        if (c.text) {
            EXPECT_EQ(std::string(c.text), before.substr(0, before.find_last_not_of(' ') + 1));
        }
    }
    std::string limit = longText(10000);
    EXPECT_EQ(CryEncryptStr(limit.data(), 3), -1);
    EXPECT_EQ(CryGetLastError(), 0);
}

TEST(Scrambler, HexText)
{
    // Bytes BD A8 BC of "abc" times 3 * 7: f81, dc8, f6c, each to 8 digits with 0 as k.
    for (auto keys : {std::pair{7, 3}, std::pair{4096 + 7, 2 * 4096 + 3}}) {
        SCOPED_TRACE(keys.first);
        TextBuf b("abc", 8 * 3 + 1);
        EXPECT_EQ(CryEncryptText(b.get(), keys.first, keys.second), -1);
        EXPECT_EQ(b.str(), "kkkkkf81kkkkkdc8kkkkkf6c");
        EXPECT_TRUE(b.guardIntact(8 * 3 + 1));
        EXPECT_EQ(CryDecryptText(b.get(), keys.first, keys.second), -1);
        EXPECT_EQ(b.str(), "abc");
    }

    TextBuf five("Hello", 41);
    EXPECT_EQ(CryEncryptText(five.get(), 1234, 4095), -1);
    EXPECT_EQ(five.str().size(), 40u);
    EXPECT_EQ(five.str().find('0'), std::string::npos);
    EXPECT_TRUE(five.guardIntact(41));

    for (const std::string& t : {Swedish, longText(10000)}) {
        SCOPED_TRACE(t.size());
        TextBuf b(t, 8 * t.size() + 1);
        // Keys above 4095 multiply by their low 12 bits; key 1 is the pass count as it stands.
        const std::int32_t key1 = 4000 + 4096 * 5, key2 = 3999 + 4096;
        ASSERT_EQ(CryEncryptText(b.get(), key1, key2), -1);
        EXPECT_EQ(b.str().size(), 8 * t.size());
        EXPECT_TRUE(b.guardIntact(8 * t.size() + 1));
        EXPECT_EQ(CryDecryptText(b.get(), key1, key2), -1);
        EXPECT_TRUE(b.str() == t);
    }
}

// Keys with 0 in their low 12 bits encode every byte as 0; decoding must fail, not divide by 0.
TEST(Scrambler, HexTextWithZeroKeyFails)
{
    TextBuf b("secret", 49);
    ASSERT_EQ(CryEncryptText(b.get(), 5, 4096), -1);
    EXPECT_EQ(b.str(), std::string(48, 'k'));
    for (auto keys : {std::pair{5, 4096}, std::pair{0, 7}, std::pair{8192, 7}}) {
        SCOPED_TRACE(keys.first);
        TextBuf c(b.str(), 49);
        EXPECT_EQ(CryDecryptText(c.get(), keys.first, keys.second), 0);
        EXPECT_EQ(CryGetLastError(), 87);
    }
    EXPECT_EQ(CryDecryptText(nullptr, 5, 5), 0);
    EXPECT_EQ(CryGetLastError(), 87);
}

TEST(Scrambler, BufferGoldenVector)
{
    // "ab", keys 1000 and 600: swap, +C/+D, complement gives 62 CE; P = 600000, Q = 85714;
    // 98 * P ^ Q and 206 * P ^ Q as little-endian quads; masks E1, E3, E4 (bit 0 of both
    // keys and bit 8 of key 2 are clear); then each byte xor its offset.
    const unsigned char expected[] = {0xB3, 0x99, 0x63, 0xE1, 0xE5, 0xE4, 0xE7, 0xE6,
                                      0xBB, 0x5A, 0xB7, 0xED, 0xED, 0xEC, 0xEF, 0xEE};
    char buf[16] = {'a', 'b'};
    ASSERT_EQ(CryEncryptBuf(buf, 2, 16, 1000, 600), 16);
    EXPECT_EQ(std::memcmp(buf, expected, 16), 0);
    // The top 4 bits of a key do not count.
    char same[16] = {'a', 'b'};
    CryEncryptBuf(same, 2, 16, 1000 | 0x70000000, 600);
    EXPECT_EQ(std::memcmp(same, expected, 16), 0);

    EXPECT_EQ(CryDecryptBuf(buf, 16, 1000, 600), 2);
    EXPECT_EQ(std::string(buf, 2), "ab");
}

TEST(Scrambler, BufferRoundTrips)
{
    const std::string data = fileBytes(2500); // 8 * 2500 is the most one call may produce
    struct Keys {
        std::int32_t k1, k2;
    } keys[] = {{500, 500}, {1000, 600}, {1001, 857}, {0x0FFFFFFF, 0x0FFFFFFF}, {-1, -2}, {123456789, 987654}};
    for (const Keys& k : keys) {
        SCOPED_TRACE(std::to_string(k.k1) + ", " + std::to_string(k.k2));
        std::vector<char> buf(20000 + 8, '#');
        std::memcpy(buf.data(), data.data(), data.size());
        ASSERT_EQ(CryEncryptBuf(buf.data(), 2500, 20000, k.k1, k.k2), 20000);
        EXPECT_EQ(std::string(buf.end() - 8, buf.end()), "########");
        ASSERT_EQ(CryDecryptBuf(buf.data(), 20000, k.k1, k.k2), 2500);
        EXPECT_EQ(std::string(buf.data(), 2500), data);
    }
}

TEST(Scrambler, BufferChecks)
{
    char buf[96];
    std::memset(buf, 'x', sizeof buf);

    char ok[] = "abc";
    CryEncryptStr(ok, 1); // last error 0
    EXPECT_EQ(CryEncryptBuf(buf, 10, 80, 499, 1000), 0);
    EXPECT_EQ(CryGetLastError(), 0);
    EXPECT_EQ(CryEncryptStr(nullptr, 1), 0); // last error 87
    EXPECT_EQ(CryDecryptBuf(buf, 80, 1000, 0x10000000 | 499), 0);
    EXPECT_EQ(CryGetLastError(), 87);

    struct Case {
        const char* name;
        char* buffer;
        std::int32_t length, capacity;
    } cases[] = {
        {"capacity 79", buf, 10, 79},
        {"null", nullptr, 10, 80},
        {"capacity above 20000", buf, 10, 20001},
        {"negative length", buf, -1, 80},
        {"negative capacity", buf, 1, -1},
        {"length overflowing 8x", buf, 0x20000001, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CryEncryptStr(ok, 1);
        EXPECT_EQ(CryEncryptBuf(c.buffer, c.length, c.capacity, 1000, 1000), 0);
        EXPECT_EQ(CryGetLastError(), 87);
        EXPECT_EQ(buf[0], 'x');
    }
    EXPECT_EQ(CryEncryptBuf(buf, 10, 80, 1000, 1000), 80);
    EXPECT_EQ(CryGetLastError(), 0);
    EXPECT_EQ(std::string(buf + 80, 16), std::string(16, 'x'));

    // A remainder under 8 bytes is ignored.
    EXPECT_EQ(CryDecryptBuf(buf, 12, 1000, 1000), 1);
    EXPECT_EQ(CryDecryptBuf(nullptr, 8, 1000, 1000), 0);
    EXPECT_EQ(CryGetLastError(), 87);
    EXPECT_EQ(CryDecryptBuf(buf, 160001, 1000, 1000), 0);
    EXPECT_EQ(CryGetLastError(), 87);
}

TEST(Scrambler, FileRoundTrip)
{
    // Three chunks: 2048, 2048 and 904 bytes, each scrambled by itself.
    const std::string plain = fileBytes(5000);
    orvane::test::writeFile("plain.bin", plain);
    ASSERT_EQ(CryEncryptFile(path("plain.bin").c_str(), path("scrambled.bin").c_str(), 7777, 4242), -1);
    EXPECT_EQ(CryGetLastError(), 0);
    const std::string scrambled = orvane::test::readFile(path("scrambled.bin"));
    ASSERT_EQ(scrambled.size(), 40000u);

    std::vector<char> chunk(16384);
    std::memcpy(chunk.data(), plain.data() + 2048, 2048);
    ASSERT_EQ(CryEncryptBuf(chunk.data(), 2048, 16384, 7777, 4242), 16384);
    EXPECT_EQ(scrambled.substr(16384, 16384), std::string(chunk.data(), 16384));

    ASSERT_EQ(CryDecryptFile(path("scrambled.bin").c_str(), path("back.bin").c_str(), 7777, 4242), -1);
    EXPECT_EQ(orvane::test::readFile(path("back.bin")), plain);

    // An empty file stays empty.
    orvane::test::writeFile("empty.bin", "");
    EXPECT_EQ(CryEncryptFile(path("empty.bin").c_str(), path("empty.out").c_str(), 7777, 4242), -1);
    EXPECT_EQ(orvane::test::readFile(path("empty.out")), "");
}

TEST(Scrambler, SimpleFile)
{
    orvane::test::writeFile("abc.txt", "abc");
    ASSERT_EQ(CrySimpleEncryptFile(path("abc.txt").c_str(), path("abc.scr").c_str()), -1);
    EXPECT_EQ(orvane::test::readFile(path("abc.scr")), "\x9D\x9E\x9C");

    const std::string plain = fileBytes(40001);
    orvane::test::writeFile("odd.bin", plain);
    ASSERT_EQ(CrySimpleEncryptFile(path("odd.bin").c_str(), path("odd.scr").c_str()), -1);
    const std::string scrambled = orvane::test::readFile(path("odd.scr"));
    ASSERT_EQ(scrambled.size(), plain.size());
    EXPECT_EQ(static_cast<unsigned char>(scrambled.back()), static_cast<unsigned char>(~plain.back()));
    ASSERT_EQ(CrySimpleDecryptFile(path("odd.scr").c_str(), path("odd.out").c_str()), -1);
    EXPECT_EQ(orvane::test::readFile(path("odd.out")), plain);
}

TEST(Scrambler, FileErrors)
{
    orvane::test::writeFile("plain.bin", "some bytes");
    using Fn = std::int32_t (*)(const char*, const char*) noexcept;
    auto keyed = [](std::int32_t (*f)(const char*, const char*, std::int32_t, std::int32_t) noexcept) {
        return [f](const char* s, const char* d) { return f(s, d, 1000, 1000); };
    };
    struct Op {
        const char* name;
        std::function<std::int32_t(const char*, const char*)> call;
    } ops[] = {{"encrypt", keyed(CryEncryptFile)},
               {"decrypt", keyed(CryDecryptFile)},
               {"simple encrypt", Fn(CrySimpleEncryptFile)},
               {"simple decrypt", Fn(CrySimpleDecryptFile)}};
    const std::string out = path("out.bin");
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        EXPECT_EQ(op.call(nullptr, out.c_str()), 0);
        EXPECT_EQ(CryGetLastError(), 87);
        EXPECT_EQ(op.call(path("plain.bin").c_str(), nullptr), 0);
        EXPECT_EQ(CryGetLastError(), 87);
        EXPECT_EQ(op.call(path("missing.bin").c_str(), out.c_str()), 0);
        EXPECT_EQ(CryGetLastError(), 2);
        EXPECT_EQ(op.call(path("plain.bin").c_str(), path("nofolder/out.bin").c_str()), 0);
        EXPECT_EQ(CryGetLastError(), 3);
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_EQ(CryEncryptFile(path("plain.bin").c_str(), out.c_str(), 499, 1000), 0);
    EXPECT_EQ(CryGetLastError(), 87);
}

// A scrambled file cut after its first chunk plus 5 bytes fails on the last piece; the
// destination that stood there before is kept whole and no temporary file is left.
TEST(Scrambler, FailedFileKeepsPreviousDestination)
{
    orvane::test::writeFile("plain.bin", fileBytes(3000));
    ASSERT_EQ(CryEncryptFile(path("plain.bin").c_str(), path("scr.bin").c_str(), 9000, 9001), -1);
    std::string cut = orvane::test::readFile(path("scr.bin")).substr(0, 16384 + 5);
    orvane::test::writeFile("cut.bin", cut);
    orvane::test::writeFile("dest.bin", "previous content");

    EXPECT_EQ(CryDecryptFile(path("cut.bin").c_str(), path("dest.bin").c_str(), 9000, 9001), 0);
    EXPECT_EQ(CryGetLastError(), 13);
    EXPECT_EQ(orvane::test::readFile(path("dest.bin")), "previous content");
    for (const auto& e : fs::directory_iterator(orvane::test::testDir()))
        EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
}

TEST(Scrambler, EMailAddresses)
{
    struct Case {
        const char* plain;
        const char* scrambled;
        const char* restored;
    } cases[] = {
        // a->. n->w n->w .->a l->i i->6 @->0 e->p x->1 .->a s->4 e->p, then reversed.
        {"ann.li@ex.se", "p4a1p06iaww.", "ann.li@ex.se"},
        {"ANN.Li@EX.SE", "p4a1p06iaww.", "ann.li@ex.se"},
        // Characters outside the alphabet only move.
        {"a-b@c.d", "9a80e-.", "a-b@c.d"},
        {"kalle_anka@ankeborg.se", "p4akudepow.0.ow._pii.o", "kalle_anka@ankeborg.se"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        TextBuf b(c.plain, 101);
        EXPECT_EQ(CryEncryptEMailAddress(b.get()), -1);
        EXPECT_EQ(b.str(), c.scrambled);
        EXPECT_EQ(CryDecryptEMailAddress(b.get()), -1);
        EXPECT_EQ(b.str(), c.restored);
    }
    std::string tooLong(101, 'a');
    for (char* bad : {static_cast<char*>(nullptr), tooLong.data()}) {
        EXPECT_EQ(CryEncryptEMailAddress(bad), 0);
        EXPECT_EQ(CryGetLastError(), 87);
        EXPECT_EQ(CryDecryptEMailAddress(bad), 0);
        EXPECT_EQ(CryGetLastError(), 87);
    }
}

TEST(Scrambler, PasswordFileRoundTrip)
{
    setenv("ORVANE_NOW", "2024-05-01T12:30:00Z", 1);
    const std::string password = "Hemlig\xE5\xE4\xF6";
    const std::string file = path("pw.dat");
    ASSERT_EQ(PswSavePassword(file.c_str(), password.c_str(), 1234, 5678), -1);
    EXPECT_EQ(PswGetLastError(), 0);
    const std::string bytes = orvane::test::readFile(file);
    ASSERT_EQ(bytes.size(), 2000u);

    // The plain block: random characters 48..122 with the scrambled password and its NUL at 85.
    std::vector<char> block(bytes.begin(), bytes.end());
    ASSERT_EQ(CryDecryptBuf(block.data(), 2000, 1234, 5678), 250);
    const std::string scrambled = encrypted(password, 1234);
    EXPECT_EQ(std::string(block.data() + 85), scrambled);
    for (std::size_t i = 0; i < 250; ++i) {
        if (i >= 85 && i <= 85 + scrambled.size()) continue;
        SCOPED_TRACE(i);
        EXPECT_GE(block[i], 48);
        EXPECT_LE(block[i], 122);
    }
    // The same second gives the same random characters.
    ASSERT_EQ(PswSavePassword(path("pw2.dat").c_str(), password.c_str(), 1234, 5678), -1);
    EXPECT_EQ(orvane::test::readFile(path("pw2.dat")), bytes);
    unsetenv("ORVANE_NOW");

    char out[33 + 8];
    std::memset(out, '#', sizeof out);
    ASSERT_EQ(PswLoadPassword(file.c_str(), out, 1234, 5678), -1);
    EXPECT_EQ(PswGetLastError(), 0);
    EXPECT_EQ(std::string(out), password);

    const std::string longest(32, 'Q');
    ASSERT_EQ(PswSavePassword(file.c_str(), longest.c_str(), 1234, 5678), -1);
    std::memset(out, '#', sizeof out);
    ASSERT_EQ(PswLoadPassword(file.c_str(), out, 1234, 5678), -1);
    EXPECT_EQ(std::string(out), longest);
    EXPECT_EQ(std::string(out + 33, 8), std::string(8, '#'));

    // Other keys never give the password back.
    std::int32_t r = PswLoadPassword(file.c_str(), out, 4321, 5678);
    if (r == 0)
        EXPECT_EQ(PswGetLastError(), 13);
    else
        EXPECT_NE(std::string(out), longest);
}

TEST(Scrambler, PasswordFileErrors)
{
    const std::string file = path("pw.dat");
    struct Case {
        const char* name;
        const char* path;
        const char* password;
    } cases[] = {
        {"null path", nullptr, "secret"},
        {"null password", file.c_str(), nullptr},
        {"3 characters", file.c_str(), "abc"},
        {"33 characters", file.c_str(), "123456789012345678901234567890123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PswSavePassword(c.path, c.password, 1000, 1000), 0);
        EXPECT_EQ(PswGetLastError(), 87);
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(PswSavePassword(file.c_str(), "secret", 499, 1000), 0);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(PswSavePassword(path("nofolder/pw.dat").c_str(), "secret", 1000, 1000), 0);
    EXPECT_EQ(PswGetLastError(), 3);

    char out[33];
    EXPECT_EQ(PswLoadPassword(nullptr, out, 1000, 1000), 0);
    EXPECT_EQ(PswGetLastError(), 87);
    EXPECT_EQ(PswLoadPassword(file.c_str(), nullptr, 1000, 1000), 0);
    EXPECT_EQ(PswGetLastError(), 87);
    EXPECT_EQ(PswLoadPassword(file.c_str(), out, 1000, 1000), 0);
    EXPECT_EQ(PswGetLastError(), 2);

    ASSERT_EQ(PswSavePassword(file.c_str(), "secret", 1000, 1000), -1);
    EXPECT_EQ(PswLoadPassword(file.c_str(), out, 499, 1000), 0);
    EXPECT_EQ(PswGetLastError(), 87);
    orvane::test::writeFile("short.dat", orvane::test::readFile(file).substr(0, 1999));
    EXPECT_EQ(PswLoadPassword(path("short.dat").c_str(), out, 1000, 1000), 0);
    EXPECT_EQ(PswGetLastError(), 13);
}

// A block whose password has no NUL before the block ends is read no further than the block.
TEST(Scrambler, PasswordFileWithoutTerminator)
{
    std::vector<char> block(2000, 'x');
    ASSERT_EQ(CryEncryptBuf(block.data(), 250, 2000, 1000, 1000), 2000);
    orvane::test::writeFile("bad.dat", std::string(block.data(), 2000));
    char out[33 + 8];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(PswLoadPassword(path("bad.dat").c_str(), out, 1000, 1000), 0);
    EXPECT_EQ(PswGetLastError(), 13);
    EXPECT_EQ(std::string(out, sizeof out), std::string(sizeof out, '#'));
}
