/*
 * Checks three separate exclusion lists of e-mail addresses, loaded from text files, and the two
 * syntax checks EmailAddressValid and URLAddressValid. The functions under test answer -1 for yes
 * or success and 0 for no or failure. The library keeps the lists between calls, so the fixture
 * unloads all three before a list test starts. A list test then writes a file, loads it by its
 * bare name and looks entries up. The syntax tests run plain tables and need no fixture.
 */
#include "korb2000/EmailLists.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Load = std::int32_t (*)(const char*) noexcept;
using Lookup = std::int32_t (*)(const char*) noexcept;
using Query = std::int32_t (*)() noexcept;

// One row of entry points per list, so that one loop can run the same checks on all three. Load
// and Lookup are the same pointer type, as are the two Query fields, so entries put in the wrong
// order still compile.
struct ListExports {
    Load load;
    Lookup exist;
    Lookup existOrDomain;
    Query haveDomains;
    Query unload;
};

const ListExports lists[] = {
    {XLF_Load_ExclusionList1_To_Buffer, XLF_ExistInExclusionList1, XLF_ExistInExclusionList1_CheckAlsoDomain,
     XLF_ExclusionList1_HaveDomains, XLF_UnloadExclusionList1},
    {XLF_Load_ExclusionList2_To_Buffer, XLF_ExistInExclusionList2, XLF_ExistInExclusionList2_CheckAlsoDomain,
     XLF_ExclusionList2_HaveDomains, XLF_UnloadExclusionList2},
    {XLF_Load_ExclusionList3_To_Buffer, XLF_ExistInExclusionList3, XLF_ExistInExclusionList3_CheckAlsoDomain,
     XLF_ExclusionList3_HaveDomains, XLF_UnloadExclusionList3},
};

class EmailLists : public testing::Test {
protected:
    void SetUp() override
    {
        // The result is not checked: a list that was never loaded may be unloaded too, as
        // ListsAreIndependent shows by unloading twice.
        for (const ListExports& l : lists)
            l.unload();
    }
};

} // namespace

TEST_F(EmailLists, LookUps)
{
    // 608 characters, to show that a long line is neither cut short nor split when the file is
    // read.
    const std::string longAddress = std::string(600, 'x') + "@long.se";
    orvane::test::writeFile("list.txt", "first@a.se\r\n@spam.example\r\nAnna@b.se\r\n" + longAddress + "\r\nlast@c.se");
    ASSERT_EQ(XLF_Load_ExclusionList1_To_Buffer("list.txt"), -1);

    struct Case {
        std::string address;
        int exact;
        int orDomain;
    } cases[] = {
        {"first@a.se", -1, -1}, // first line
        {"last@c.se", -1, -1},  // last line, no line end
        {"Anna@b.se", -1, -1},
        {"anna@b.se", 0, 0},        // case counts
        {"Anna@b.se ", 0, 0},       // so do blanks
        {"nna@b.se", 0, 0},         // whole lines only
        {"x@spam.example", 0, -1},  // domain entry
        {"x@y@spam.example", 0, 0}, // the domain starts at the first at sign
        {"@spam.example", -1, -1},
        {"x@spam.example.org", 0, 0},
        {"spam.example", 0, 0},
        {longAddress, -1, -1},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(XLF_ExistInExclusionList1(c.address.c_str()), c.exact);
        EXPECT_EQ(XLF_ExistInExclusionList1_CheckAlsoDomain(c.address.c_str()), c.orDomain);
    }
    EXPECT_EQ(XLF_ExistInExclusionList1(nullptr), 0);
    EXPECT_EQ(XLF_ExistInExclusionList1_CheckAlsoDomain(nullptr), 0);
    // One line that starts with an at sign is enough for this answer; the file has just
    // "@spam.example".
    EXPECT_EQ(XLF_ExclusionList1_HaveDomains(), -1);
}

TEST_F(EmailLists, ListsAreIndependent)
{
    orvane::test::writeFile("one.txt", "a@one.se\r\n");
    orvane::test::writeFile("two.txt", "b@two.se\r\n@two.se\r\n");
    orvane::test::writeFile("three.txt", "c@three.se");
    const char* files[] = {"one.txt", "two.txt", "three.txt"};
    const char* entries[] = {"a@one.se", "b@two.se", "c@three.se"};
    // The index ties the arrays together: lists[i] gets files[i], whose address is entries[i]. The
    // checks below use i == 1 for the second list, the one with a domain line.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(lists[i].load(files[i]), -1);

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(lists[i].exist(entries[j]), i == j ? -1 : 0);
        EXPECT_EQ(lists[i].existOrDomain("z@two.se"), i == 1 ? -1 : 0);
        EXPECT_EQ(lists[i].haveDomains(), i == 1 ? -1 : 0);
    }

    // Unloading one list leaves the others; an unloaded list finds nothing.
    EXPECT_EQ(XLF_UnloadExclusionList2(), -1);
    // Unloading again is still a success, not an error.
    EXPECT_EQ(XLF_UnloadExclusionList2(), -1);
    EXPECT_EQ(XLF_ExistInExclusionList2("b@two.se"), 0);
    EXPECT_EQ(XLF_ExistInExclusionList2_CheckAlsoDomain("z@two.se"), 0);
    EXPECT_EQ(XLF_ExclusionList2_HaveDomains(), 0);
    EXPECT_EQ(XLF_ExistInExclusionList1("a@one.se"), -1);
    EXPECT_EQ(XLF_ExistInExclusionList3("c@three.se"), -1);

    // Loading again replaces the list.
    ASSERT_EQ(XLF_Load_ExclusionList1_To_Buffer("three.txt"), -1);
    EXPECT_EQ(XLF_ExistInExclusionList1("a@one.se"), 0);
    EXPECT_EQ(XLF_ExistInExclusionList1("c@three.se"), -1);
}

TEST_F(EmailLists, LineEnds)
{
    struct Case {
        const char* name;
        const char* bytes;
        const char* address;
        int found;
    } cases[] = {
        {"LF only, first line", "a@b.se\nc@d.se\n", "a@b.se", 0},
        {"LF only, last line", "a@b.se\nc@d.se", "c@d.se", 0},
        {"LF only, one line", "a@b.se", "a@b.se", -1},
        {"CR LF with empty lines", "\r\n\r\na@b.se\r\n\r\n", "a@b.se", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::test::writeFile("list.txt", c.bytes);
        // There is no unload between the rounds, since a load replaces what the list held.
        ASSERT_EQ(XLF_Load_ExclusionList3_To_Buffer("list.txt"), -1);
        EXPECT_EQ(XLF_ExistInExclusionList3(c.address), c.found);
    }
}

TEST_F(EmailLists, LoadFailuresAreReported)
{
    orvane::test::writeFile("good.txt", "a@b.se\r\n");
    // This list is the witness for the loop below: its address must still be found after each
    // failed load.
    ASSERT_EQ(XLF_Load_ExclusionList1_To_Buffer("good.txt"), -1);

    std::filesystem::create_directory("folder");
    // A list of 2 GB or more does not fit; a sparse file costs no disk space.
    {
        std::FILE* f = std::fopen("huge.txt", "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        // 2147483648 is one more than the largest signed 32-bit number, so this is the smallest
        // size that has to be refused.
        std::filesystem::resize_file("huge.txt", 2147483648u);
    }
    // The cast gives the null entry the same type as the names; with a bare nullptr the element
    // type of the list could not be deduced.
    for (const char* path : {"missing.txt", "folder", "huge.txt", "", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(path ? path : "(null)");
        EXPECT_EQ(XLF_Load_ExclusionList1_To_Buffer(path), 0);
        // The list loaded before stays in force.
        EXPECT_EQ(XLF_ExistInExclusionList1("a@b.se"), -1);
    }

    // An empty file is an empty list.
    orvane::test::writeFile("empty.txt", "");
    // Unlike the failures above, this load succeeds, so it replaces the old list and the address
    // is gone.
    EXPECT_EQ(XLF_Load_ExclusionList1_To_Buffer("empty.txt"), -1);
    EXPECT_EQ(XLF_ExistInExclusionList1("a@b.se"), 0);
}

TEST_F(EmailLists, UnreadableListIsLoadedEmpty)
{
    orvane::test::writeFile("good.txt", "a@b.se\r\n");
    orvane::test::writeFile("locked.txt", "a@b.se\r\n");
    std::filesystem::permissions("locked.txt", std::filesystem::perms::none);
    // Some users, such as root, can read a file whatever its permissions. The trial open finds
    // that out, as the load would then succeed and the checks below would not apply.
    if (std::FILE* f = std::fopen("locked.txt", "rb")) {
        std::fclose(f);
        GTEST_SKIP() << "permissions do not stop this user from reading";
    }
    ASSERT_EQ(XLF_Load_ExclusionList2_To_Buffer("good.txt"), -1);
    // This failure differs from those in LoadFailuresAreReported: the file is there but cannot be
    // opened, and the call reports 0 and also drops the list loaded before.
    EXPECT_EQ(XLF_Load_ExclusionList2_To_Buffer("locked.txt"), 0);
    EXPECT_EQ(XLF_ExistInExclusionList2("a@b.se"), 0);
}

TEST(EmailListsSyntax, EmailAddressValid)
{
    // The shortest address accepted here has six characters. A full stop counts only after the at
    // sign, so "an.na@localhost" fails although it has one. The first character may not be a
    // hyphen, a full stop or an at sign.
    struct Case {
        const char* address;
        int valid;
    } cases[] = {
        {"a@b.se", -1},
        {"anna.berg+news@mail.example.com", -1},
        {"first_last~x@b-c.se", -1},
        {"a@b.s", 0}, // five characters
        {"-anna@b.se", 0},
        {".anna@b.se", 0},
        {"@anna.b.se", 0},
        {"anna.@b.se", 0},
        {"anna@bse.com@", 0},  // two at signs
        {"anna@localhost", 0}, // no full stop after the at sign
        {"an.na@localhost", 0},
        {"anna@b..se", 0},
        {"anna.berg.se", 0}, // no at sign
        {"anna@b.se.", 0},
        {"\xE5sa@b.se", 0}, // Swedish letter
        {"anna b@c.se", 0},
        {"anna@b.se/x", 0},
        {"mailto:a@b.se", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(EmailAddressValid(c.address), c.valid);
    }
    EXPECT_EQ(EmailAddressValid(nullptr), 0);
}

TEST(EmailListsSyntax, URLAddressValid)
{
    struct Case {
        std::string address;
        int valid;
    } cases[] = {
        {"www.example.com", -1},
        {"http://www.example.com/path/file.html", -1},
        {"https://example.com/s?q=a&b=c", -1},
        {"https://example.com/s?q=\"x\"(1)[2]!$\xE5@", -1}, // anything of these after "?"
        {"x.se", -1},
        {"x.s", 0},                          // fewer than four characters
        {"localhost", 0},                    // no full stop
        {"http://www.example.com:8080/", 0}, // two colons
        {"http://a.se//b", 0},               // "//" twice
        {"http:///a.se", 0},                 // overlapping "//"
        {"//www.example.com", 0},
        {"user@www.example.com", 0},
        {"http://www..example.com", 0},
        {"www.example.com.", 0},
        {"www.example.com:", 0},
        {".example.com", 0},
        {"-example.com", 0},
        {"_example.com", 0},
        {"?q=a.b", 0},
        {"www.example.com/a b", 0},
        {"www.example.com/a=b", 0}, // "=" only after "?"
        {"www.example.com/\xE5", 0},
        {"www.example.com/#top", 0},
        {"www.example.com?x..y//z//w::@", -1}, // the host rules stop at "?"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(URLAddressValid(c.address.c_str()), c.valid);
    }
    EXPECT_EQ(URLAddressValid(nullptr), 0);
}
