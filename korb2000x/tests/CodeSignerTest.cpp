// The signer of an embedded signature. The fixtures are made at test time: a tiny Windows
// program, throw-away certificates from openssl, signed with osslsigncode.
#include "korb2000x/Korb2000x.h"

#include "korb2000x/CodeSigner.h"

#include "testsupport/PeFixture.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using orvane::test::randomBytes;
using orvane::test::readFile;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

// PE fields are little-endian. Both writers overwrite bytes in place, so the string must already
// reach past the field.
void put16(std::string& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}
void put32(std::string& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Goes from the highest byte down to undo put32. The unsigned cast keeps bytes of 0x80 and above
// from being sign-extended into the higher bits.
std::uint32_t get32(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// A one-section Windows program that returns at once: headers in the first 0x200 bytes.
constexpr std::size_t PeHeader = 0x40;
// The 4-byte PE signature and the 20-byte COFF header come before the optional header, which puts
// it at 0x58.
constexpr std::size_t OptionalHeader = PeHeader + 24;
// File offset of the security directory entry, number 4 of the 8-byte data directories. The
// directories start 96 bytes into a PE32 optional header and 112 into a PE32+ one, so the entry is
// at 0xD8 or 0xE8.
std::size_t securityEntry(bool pe32Plus) { return OptionalHeader + (pe32Plus ? 112 : 96) + 4 * 8; }

// Builds 0x400 bytes: one 0x200 block of headers and one 0x200 block of code. Fields not set here
// stay zero, including the data directories, so the result carries no signature.
std::string tinyProgram(bool pe32Plus)
{
    std::string b(0x400, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    // The DOS header's field at 0x3C leads readers to the PE header.
    put32(b, 0x3C, PeHeader);
    // The explicit length is needed because the signature contains zero bytes.
    b.replace(PeHeader, 4, std::string("PE\0\0", 4));
    const std::size_t coff = PeHeader + 4;
    put16(b, coff, pe32Plus ? 0x8664 : 0x014C);
    put16(b, coff + 2, 1);                        // sections
    // The fixed part plus sixteen directories of 8 bytes: 112 + 128 = 240, or 96 + 128 = 224.
    put16(b, coff + 16, pe32Plus ? 240 : 224);    // optional header size
    put16(b, coff + 18, pe32Plus ? 0x22 : 0x102); // executable
    const std::size_t o = OptionalHeader;
    put16(b, o, pe32Plus ? 0x20B : 0x10B);
    put32(b, o + 4, 0x200);   // code size
    put32(b, o + 16, 0x1000); // entry point
    put32(b, o + 20, 0x1000); // code base
    // PE32+ has an 8-byte image base at offset 24. PE32 has a data base there and a 4-byte image
    // base at 28.
    if (pe32Plus) {
        put32(b, o + 24, 0x40000000); // image base (64-bit, low half)
    } else {
        put32(b, o + 24, 0x1000);
        put32(b, o + 28, 0x400000);
    }
    put32(b, o + 32, 0x1000); // section alignment
    put32(b, o + 36, 0x200);  // file alignment
    put16(b, o + 40, 6);      // system version
    put16(b, o + 48, 6);      // subsystem version
    put32(b, o + 56, 0x2000); // image size
    put32(b, o + 60, 0x200);  // header size
    put16(b, o + 68, 3);      // console
    // Stack and heap sizes, reserve and commit for each, take 8 bytes apiece in PE32+ and 4 in
    // PE32. That moves the directory count from 72 + 16 + 4 = 92 to 72 + 32 + 4 = 108.
    const std::size_t sizes = o + 72;
    if (pe32Plus) {
        put32(b, sizes, 0x100000);
        put32(b, sizes + 8, 0x1000);
        put32(b, sizes + 16, 0x100000);
        put32(b, sizes + 24, 0x1000);
        put32(b, o + 108, 16);
    } else {
        put32(b, sizes, 0x100000);
        put32(b, sizes + 4, 0x1000);
        put32(b, sizes + 8, 0x100000);
        put32(b, sizes + 12, 0x1000);
        put32(b, o + 92, 16);
    }
    // The section table follows the optional header directly; its single 40-byte entry ends well
    // below 0x200, where the code starts.
    const std::size_t section = o + (pe32Plus ? 240 : 224);
    b.replace(section, 5, ".text");
    put32(b, section + 8, 0x200);
    put32(b, section + 12, 0x1000);
    put32(b, section + 16, 0x200);
    put32(b, section + 20, 0x200);
    put32(b, section + 36, 0x60000020);
    // File offset 0x200 is loaded at 0x1000, the entry point set above, so this byte is the first
    // instruction run.
    b[0x200] = '\xC3';
    return b;
}

// Signs a fresh tiny program with a new self-signed certificate of the given subject.
fs::path signedProgram(const std::string& name, const std::string& subject, const std::string& extension = "",
                       bool pe32Plus = false)
{
    // The folder is named after the case, so two programs in one test need different names to keep
    // from overwriting each other. A failed signing is recorded as a test failure but the path is
    // still returned.
    const fs::path dir = testDir() / ("sign-" + name);
    fs::create_directories(dir);
    writeFile(dir / "plain.exe", tinyProgram(pe32Plus));
    EXPECT_TRUE(orvane::test::pe::signProgram(dir / "plain.exe", dir / "signed.exe", subject, extension)) << subject;
    return dir / "signed.exe";
}

// Keeps the return code and the buffer text together, so a test can check that they agree.
struct Answer {
    std::int32_t result;
    std::string text;
};

// The buffer is filled with 'x' beforehand, so an answer that leaves it untouched shows up as 256
// letters instead of passing for empty. strnlen keeps the read inside the buffer even without a
// terminator.
Answer publisherName(const std::string& path)
{
    char buffer[256];
    std::memset(buffer, 'x', sizeof buffer);
    std::int32_t r = CSGetPublisherName(path.c_str(), buffer);
    return {r, std::string(buffer, strnlen(buffer, sizeof buffer))};
}

// Uses the same filled buffer as publisherName; an address of 255 characters and its terminator
// fill it exactly.
Answer publisherEmail(const std::string& path)
{
    char buffer[256];
    std::memset(buffer, 'x', sizeof buffer);
    std::int32_t r = CSGetPublisherEMailAddr(path.c_str(), buffer);
    return {r, std::string(buffer, strnlen(buffer, sizeof buffer))};
}

} // namespace

TEST(CodeSigner, SignerNameAndEmailOfSignedPrograms)
{
    // 290 letters and the 12 characters of the domain part make 302, more than the 255 that fit
    // beside the terminator.
    const std::string longEmail = std::string(290, 'm') + "@example.com";
    // Subjects are given in UTF-8 and answers expected in the ANSI code page: C3 85 becomes C5.
    // The rows also fix which field wins: the organisational unit stands in for a missing common
    // name, and an address in subjectAltName goes before the one in the subject.
    struct Case {
        const char* name;
        std::string subject;
        std::string extension;
        bool pe32Plus;
        std::string expectedName; // ANSI
        std::string expectedEmail;
    } cases[] = {
        {"both", "/CN=Orvane Test/emailAddress=test@example.com", "", false, "Orvane Test", "test@example.com"},
        {"pe32plus", "/CN=Orvane Test/emailAddress=test@example.com", "", true, "Orvane Test", "test@example.com"},
        {"no-email", "/CN=Orvane Plain", "", false, "Orvane Plain", ""},
        {"unit", "/O=Orvane AB/OU=Build Unit", "", false, "Build Unit", ""},
        {"swedish", "/CN=\xC3\x85ngstr\xC3\xB6m Test", "", false, "\xC5ngstr\xF6m Test", ""},
        {"alt-name", "/CN=Orvane Alt/emailAddress=test@example.com", "subjectAltName=email:alt@example.com", false,
         "Orvane Alt", "alt@example.com"},
        {"long-email", "/CN=Orvane Long", "subjectAltName=email:" + longEmail, false, "Orvane Long",
         longEmail.substr(0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path program = signedProgram(c.name, c.subject, c.extension, c.pe32Plus);
        Answer name = publisherName(program.string());
        EXPECT_EQ(name.result, -1);
        EXPECT_EQ(name.text, c.expectedName);
        Answer email = publisherEmail(program.string());
        // A missing address is a failure of the e-mail call alone; the name call on the same
        // program must still give -1.
        EXPECT_EQ(email.result, c.expectedEmail.empty() ? 0 : -1);
        EXPECT_EQ(email.text, c.expectedEmail);
    }
}

TEST(CodeSigner, UnsignedAndUnreadableFilesGiveNothing)
{
    writeFile("plain.exe", tinyProgram(false));
    // Starts like a program but is only 20 bytes long, so there is no header offset at 0x3C to
    // read.
    writeFile("text.txt", "MZ but not a program");
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {{"unsigned", "plain.exe"}, {"not a program", "text.txt"}, {"missing", "nothing.exe"}, {"folder", "."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = (testDir() / c.path).string();
        Answer name = publisherName(path);
        EXPECT_EQ(name.result, 0);
        EXPECT_EQ(name.text, "");
        Answer email = publisherEmail(path);
        EXPECT_EQ(email.result, 0);
        EXPECT_EQ(email.text, "");
    }
    // The old text shows that a null path still empties the buffer. A null buffer must simply give
    // 0.
    char buffer[8] = "old";
    EXPECT_EQ(CSGetPublisherName(nullptr, buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(CSGetPublisherName((testDir() / "plain.exe").c_str(), nullptr), 0);
}

TEST(CodeSigner, PathInTheAnsiCodePage)
{
    fs::path program = signedProgram("a", "/CN=Orvane Test/emailAddress=test@example.com");
    fs::create_directories(testDir() / "\xC3\x85rsbok");
    fs::copy_file(program, testDir() / "\xC3\x85rsbok" / "Setup.exe");
    // The folder is stored under its UTF-8 name, while the caller passes the single byte C5 for
    // the same letter.
    const std::string ansiPath = testDir().string() + "/\xC5rsbok/Setup.exe";
    EXPECT_EQ(publisherName(ansiPath).text, "Orvane Test");
    // Adds a drive letter, backslashes mixed with slashes, and a different case in folder and file
    // name, so the lookup has to ignore case for the non-ASCII letter too.
    const std::string windowsPath = "Z:" + testDir().string() + "\\\xC5RSBOK\\setup.EXE";
    EXPECT_EQ(publisherName(windowsPath).text, "Orvane Test");
}

TEST(CodeSigner, DamagedSignaturesAreNeverReadOutOfBounds)
{
    const std::string good = readFile(signedProgram("good", "/CN=Orvane Test/emailAddress=test@example.com"));
    // signedProgram builds PE32 by default, so the PE32 offsets apply here and in the cases below.
    const std::size_t entry = securityEntry(false);
    const std::uint32_t table = get32(good, entry);
    const std::uint32_t tableSize = get32(good, entry + 4);
    // The cases rely on this: a size one byte larger runs past the end only when the table is the
    // last thing in the file.
    ASSERT_EQ(std::size_t{table} + tableSize, good.size()) << "the table is at the end of the file";

    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each change works on its own copy of the good file, so the damages don't add up.
    auto with = [&](auto change) {
        std::string b = good;
        change(b);
        return b;
    };
    // A table entry starts with a 4-byte length, a 2-byte revision and a 2-byte type, with the
    // data at offset 8. The length 0xFFFFFFFC wraps when rounded up to 8 in 32 bits: adding 7
    // gives 3, which rounds to 0. Four directories leave out number 4, and an optional header of
    // 96 bytes has no room for directories at all.
    const Case cases[] = {
        {"table size past the end", with([&](std::string& b) { put32(b, entry + 4, tableSize + 1); })},
        {"huge table size", with([&](std::string& b) { put32(b, entry + 4, 0xFFFFFFF0); })},
        {"table offset past the end", with([&](std::string& b) { put32(b, entry, 0xFFFFFF00); })},
        {"entry longer than the table", with([&](std::string& b) { put32(b, table, tableSize + 8); })},
        {"entry length wraps", with([&](std::string& b) { put32(b, table, 0xFFFFFFFC); })},
        {"entry shorter than its header", with([&](std::string& b) { put32(b, table, 4); })},
        {"X.509 entry instead of PKCS #7", with([&](std::string& b) { put16(b, table + 6, 1); })},
        {"damaged PKCS #7", with([&](std::string& b) { b.replace(table + 8, 24, 24, '\xFF'); })},
        {"cut file", good.substr(0, good.size() - 100)},
        {"header offset past the end", with([&](std::string& b) { put32(b, 0x3C, 0xFFFFFFF0); })},
        {"too few directories", with([&](std::string& b) { put32(b, OptionalHeader + 92, 4); })},
        {"short optional header", with([&](std::string& b) { put16(b, PeHeader + 4 + 16, 96); })},
        {"unknown optional header", with([&](std::string& b) { put16(b, OptionalHeader, 0x107); })},
        {"headers only", good.substr(0, 0x100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("damaged.exe", c.bytes);
        Answer name = publisherName((testDir() / "damaged.exe").string());
        EXPECT_EQ(name.result, 0);
        EXPECT_EQ(name.text, "");
    }
    // A table of two entries: an X.509 one first, then the signature.
    std::string twoEntries = good.substr(0, table);
    // The entry's length is 12 but it takes 16 bytes, since entries are aligned to 8. The reader
    // must round up to find the signature behind it, and must pass over the foreign type rather
    // than give up.
    std::string x509(16, '\0');
    put32(x509, 0, 12);
    put16(x509, 4, 0x0200);
    put16(x509, 6, 1);
    twoEntries += x509 + good.substr(table);
    // The table keeps its offset and grows by the 16 bytes put in front.
    put32(twoEntries, entry + 4, tableSize + 16);
    writeFile("two.exe", twoEntries);
    EXPECT_EQ(publisherName((testDir() / "two.exe").string()).text, "Orvane Test");
}
