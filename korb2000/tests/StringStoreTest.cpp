/*
 * Checks two process-wide stores through their exported functions: an array that counts how often
 * a text is added and hands out the most frequent ones, and a builder that collects one growing
 * text. The array has to be allocated before texts are added. A pick then moves the highest counts
 * into a separate top list, which is read by position from 1. The builder must be initialized
 * before it takes text. The two report success differently, 1 for the array and -1 for the
 * builder, with 0 as refusal in both. Since the state is global, the fixture clears it before and
 * after each test.
 */
#include "korb2000/StringStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Both stores live for the whole process; each test starts without them.
class StringStore : public ::testing::Test {
protected:
    // The results are ignored on purpose, because Free and Dispose return 0 when there is nothing
    // to release. Free comes before Initialize, since after Initialize it finds no array left to
    // free.
    void SetUp() override
    {
        StringArray_Free();
        StringArray_Initialize();
        StringBuilder_Dispose();
    }
    void TearDown() override { SetUp(); }

    // ASSERT_EQ returns from this helper alone, so after a refused text the remaining ones are
    // skipped but the calling test goes on.
    static void add(std::initializer_list<const char*> texts)
    {
        for (const char* t : texts)
            ASSERT_EQ(StringArray_Add(t), 1) << t;
    }

    // The top list as (text, count) pairs, read through the exports.
    static std::vector<std::pair<std::string, int>> top()
    {
        std::vector<std::pair<std::string, int>> out;
        for (int i = 1; i <= StringArray_GetNumberOfTopItems(); ++i) {
            // Larger than the longest text an array accepts: the item size ends at 256, terminator
            // included.
            char buf[300];
            // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function
            // that returns a value.
            EXPECT_EQ(StringArray_GetTopItem(i, buf, sizeof buf), 1);
            out.emplace_back(buf, StringArray_GetTopItem_Count(i));
        }
        return out;
    }
};

using Top = std::vector<std::pair<std::string, int>>;

} // namespace

TEST_F(StringStore, PickingUsesUpTheTopSlots)
{
    ASSERT_EQ(StringArray_Allocate(10, 16), 1);
    // Gives b a count of 3, a 2 and c 1, so the first pick of two takes b and a and leaves c for
    // the next.
    add({"b", "a", "b", "c", "b", "a"});
    EXPECT_EQ(StringArray_PickTopItems(2), 1);
    EXPECT_EQ(top(), (Top{{"b", 3}, {"a", 2}}));
    EXPECT_EQ(StringArray_PickTopItems(2), 1);
    EXPECT_EQ(top(), (Top{{"c", 1}}));
    // With nothing left to pick the call still succeeds, but the old list is replaced by an empty
    // one.
    EXPECT_EQ(StringArray_PickTopItems(2), 1);
    EXPECT_EQ(StringArray_GetNumberOfTopItems(), 0);

    // A used-up text starts again from one; equal counts go to the earlier slot.
    add({"b", "x", "x", "b"});
    EXPECT_EQ(StringArray_PickTopItems(5), 1);
    EXPECT_EQ(top(), (Top{{"b", 2}, {"x", 2}}));
}

TEST_F(StringStore, TopListPositions)
{
    ASSERT_EQ(StringArray_Allocate(200, 8), 1);
    // 150 distinct texts, with t42 added twice, so one count stands out and there are more texts
    // than the list's limit of 100.
    for (int i = 0; i < 150; ++i)
        ASSERT_EQ(StringArray_Add(("t" + std::to_string(i)).c_str()), 1);
    ASSERT_EQ(StringArray_Add("t42"), 1);
    // Asking for more than the limit is not an error; the number is cut to 100.
    EXPECT_EQ(StringArray_PickTopItems(1000), 1);
    EXPECT_EQ(StringArray_GetNumberOfTopItems(), 100);
    EXPECT_EQ(StringArray_GetTopItem_Count(1), 2);
    EXPECT_EQ(StringArray_GetTopItem_Count(100), 1);
    // The positions just outside 1 to 100, and a negative one. A refused read must still empty the
    // buffer, hence the junk in it.
    for (int position : {0, 101, -1}) {
        SCOPED_TRACE(position);
        char buf[16] = "junk";
        EXPECT_EQ(StringArray_GetTopItem(position, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, "");
        EXPECT_EQ(StringArray_GetTopItem_Count(position), 0);
    }
    EXPECT_EQ(StringArray_PickTopItems(0), 0);
    EXPECT_EQ(StringArray_PickTopItems(-3), 0);
    EXPECT_EQ(StringArray_GetNumberOfTopItems(), 100); // a refused pick keeps the list

    // The 50 texts not yet picked supply this shorter list. Position 4 was filled a moment ago, so
    // reading it shows that old entries are out of reach.
    EXPECT_EQ(StringArray_PickTopItems(3), 1);
    EXPECT_EQ(StringArray_GetNumberOfTopItems(), 3);
    EXPECT_EQ(StringArray_GetTopItem_Count(4), 0);
    char buf[16] = "junk";
    EXPECT_EQ(StringArray_GetTopItem(4, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
}

TEST_F(StringStore, TopItemBufferSize)
{
    ASSERT_EQ(StringArray_Allocate(5, 16), 1);
    add({"hello"});
    ASSERT_EQ(StringArray_PickTopItems(1), 1);
    char buf[8];
    // The marks show how far a refused call writes. "hello" needs 6 bytes, so a size of 5 gives
    // just a terminator in the first byte and leaves the second alone.
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(StringArray_GetTopItem(1, buf, 5), 0);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(buf[1], '#');
    EXPECT_EQ(StringArray_GetTopItem(1, buf, 6), 1);
    EXPECT_STREQ(buf, "hello");
    std::memset(buf, '#', sizeof buf);
    // With size 0 there is no room even for the terminator, so the first byte must keep its mark.
    EXPECT_EQ(StringArray_GetTopItem(1, buf, 0), 0);
    EXPECT_EQ(buf[0], '#');
    EXPECT_EQ(StringArray_GetTopItem(1, nullptr, 6), 0);
}

TEST_F(StringStore, AddLimits)
{
    EXPECT_EQ(StringArray_Add("early"), 0);
    // The item size counts the terminator: 6 bytes hold "five5" but not "sixsix". Capacity 2 takes
    // three distinct texts, and "A" and "a" are two of them because case matters.
    ASSERT_EQ(StringArray_Allocate(2, 6), 1);
    EXPECT_EQ(StringArray_Add("sixsix"), 0); // no room for the terminator
    EXPECT_EQ(StringArray_Add(""), 0);
    EXPECT_EQ(StringArray_Add(nullptr), 0);
    // The buffer has two spare slots: capacity + 1 distinct texts go in.
    add({"five5", "A", "a"});
    EXPECT_EQ(StringArray_Add("new"), 0);
    EXPECT_EQ(StringArray_Add("a"), 1); // counting needs no new slot
    EXPECT_EQ(StringArray_PickTopItems(10), 1);
    EXPECT_EQ(top(), (Top{{"a", 2}, {"five5", 1}, {"A", 1}}));
    EXPECT_EQ(StringArray_Add("new"), 0); // picked slots are not given back

    // An item size of 1 is accepted, but it has room for the terminator alone, so no text fits.
    ASSERT_EQ(StringArray_Allocate(1, 1), 1);
    EXPECT_EQ(StringArray_Add("x"), 0);
}

TEST_F(StringStore, ArrayLifecycle)
{
    // Valid ranges are 1 to 51000 for capacity and 1 to 256 for item size, tried at both ends and
    // just outside. The last two rows succeed in a row, so allocating over a live array is
    // allowed.
    struct Case {
        int capacity, itemSize, result;
    } cases[] = {{0, 10, 0}, {51001, 10, 0}, {-1, 10, 0}, {1, 0, 0}, {1, 257, 0}, {1, 1, 1}, {51000, 256, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.capacity) + " x " + std::to_string(c.itemSize));
        EXPECT_EQ(StringArray_Allocate(c.capacity, c.itemSize), c.result);
    }

    EXPECT_EQ(StringArray_Free(), 1);
    EXPECT_EQ(StringArray_Free(), 0);
    EXPECT_EQ(StringArray_PickTopItems(1), 0);

    ASSERT_EQ(StringArray_Allocate(4, 8), 1);
    add({"old", "old"});
    ASSERT_EQ(StringArray_PickTopItems(1), 1);
    ASSERT_EQ(StringArray_Allocate(4, 8), 1); // a new array starts empty
    EXPECT_EQ(StringArray_GetNumberOfTopItems(), 0);
    add({"new"});
    ASSERT_EQ(StringArray_PickTopItems(5), 1);
    EXPECT_EQ(top(), (Top{{"new", 1}}));

    // Initialize returns 0 here although it takes effect: the array and its top list are gone, and
    // the Free below has nothing to release.
    EXPECT_EQ(StringArray_Initialize(), 0);
    EXPECT_EQ(StringArray_GetNumberOfTopItems(), 0);
    EXPECT_EQ(StringArray_GetTopItem_Count(1), 0);
    EXPECT_EQ(StringArray_Add("new"), 0);
    EXPECT_EQ(StringArray_Free(), 0);
}

TEST_F(StringStore, BuilderAppendSearchCopy)
{
    // Keeps its text through both refused copies below. Unlike the top item read, a failed
    // ToString does not empty the buffer.
    char buf[32] = "untouched";
    EXPECT_EQ(StringBuilder_Append("x"), 0);
    EXPECT_EQ(StringBuilder_Length(), 0);
    EXPECT_EQ(StringBuilder_IndexOf("x"), 0);
    EXPECT_EQ(StringBuilder_ToString(buf, sizeof buf), 0);
    EXPECT_EQ(StringBuilder_Dispose(), 0);

    ASSERT_EQ(StringBuilder_Initialize(), -1);
    EXPECT_EQ(StringBuilder_Append("Hello"), -1);
    EXPECT_EQ(StringBuilder_Append(""), -1);
    EXPECT_EQ(StringBuilder_Append(" World"), -1);
    EXPECT_EQ(StringBuilder_Append(nullptr), 0);
    EXPECT_EQ(StringBuilder_Length(), 11);

    // Positions count from 1, so 0 can mean not found. In "Hello World" the W is the seventh
    // character. The search respects case, and empty or null texts are not found.
    struct Case {
        const char* text;
        int position;
    } cases[] = {{"H", 1}, {"World", 7}, {"o", 5}, {"hello", 0}, {"World!", 0}, {"", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(StringBuilder_IndexOf(c.text), c.position);
    }

    // The 11 characters need 12 bytes with the terminator, so 11 is refused and 12 succeeds.
    EXPECT_EQ(StringBuilder_ToString(buf, 11), 0);
    EXPECT_STREQ(buf, "untouched");
    EXPECT_EQ(StringBuilder_ToString(nullptr, 12), 0);
    EXPECT_EQ(StringBuilder_ToString(buf, 12), -1);
    EXPECT_STREQ(buf, "Hello World");

    ASSERT_EQ(StringBuilder_Initialize(), -1); // starts over
    EXPECT_EQ(StringBuilder_Length(), 0);
    EXPECT_EQ(StringBuilder_Dispose(), -1);
    EXPECT_EQ(StringBuilder_Dispose(), 0);
    EXPECT_EQ(StringBuilder_Length(), 0);
}

TEST_F(StringStore, BuilderGrowsPastItsFirstBuffer)
{
    ASSERT_EQ(StringBuilder_Initialize(), -1);
    std::string expected;
    for (int i = 0; i < 10; ++i) {
        // A different letter per piece, a to j, makes a lost or misplaced piece show in the final
        // comparison.
        std::string piece(300000, static_cast<char>('a' + i));
        ASSERT_EQ(StringBuilder_Append(piece.c_str()), -1);
        expected += piece;
    }
    ASSERT_EQ(StringBuilder_Append("END"), -1);
    expected += "END";
    EXPECT_EQ(StringBuilder_Length(), 3000003);
    // The ten pieces fill positions 1 to 3000000, so the last j is at 3000000 with the E right
    // after it. The match spans two appends.
    EXPECT_EQ(StringBuilder_IndexOf("jE"), 3000000);
    std::vector<char> out(expected.size() + 1);
    ASSERT_EQ(StringBuilder_ToString(out.data(), static_cast<std::int32_t>(out.size())), -1);
    EXPECT_EQ(std::string(out.data()), expected);
}
