// String store: one process-wide array of distinct texts with use counts, from which the
// most frequent are picked, and one process-wide string builder. Callers use them from one
// thread at a time, so there are no locks.
#include "StringStore.h"
#include "Korb2000.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace korb;

namespace {

// Allocate checks its arguments against these limits, which bound the item buffer at (51000 + 2) *
// 256 = 13,056,512 bytes.
constexpr std::int32_t MaxCapacity = 51000;
constexpr std::int32_t MaxItemSize = 256;
constexpr std::int32_t MaxTopItems = 100;

constexpr std::size_t BuilderStartSize = 2000000;
constexpr std::size_t BuilderGrowth = 500000;
// Slack counted in with each append: a builder of 2,000,000 bytes grows as soon as its text would
// reach 1,999,488 characters.
constexpr std::size_t BuilderReserve = 512;
// The length is reported as a 32-bit number, so the buffer never grows past that.
constexpr std::size_t BuilderMaxSize = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

// Holds its own copy of the text, because the slot it came from is emptied by the pick.
struct TopEntry {
    std::string text;
    std::int32_t count = 0;
};

// Slots 0 to used - 1 have been handed out, and counters[i] belongs to slot i. A picked slot keeps
// its place with an empty text and a count of 0, so used does not go down until the whole state is
// replaced.
struct StringArrayState {
    bool allocated = false;
    std::int32_t capacity = 0;
    std::int32_t itemSize = 0;
    std::vector<char> items; // capacity + 2 slots of itemSize bytes, each text ends in a zero
    std::vector<std::int32_t> counters;
    std::int32_t used = 0;
    std::array<TopEntry, MaxTopItems> top;
    std::int32_t topCount = 0;

    char* slot(std::int32_t i)
    {
        // The pointer holds only until items is assigned again.
        return items.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(itemSize);
    }
};

struct StringBuilderState {
    bool created = false;
    std::size_t size = 0; // the buffer size the text, its zero and the reserve must fit in
    std::string text;
};

StringArrayState& stringArray()
{
    static StringArrayState state;
    return state;
}

StringBuilderState& stringBuilder()
{
    static StringBuilderState state;
    return state;
}

// Replaces the whole state, so the top list goes together with the slots and counters.
void clearArray() { stringArray() = StringArrayState(); }

} // namespace

ORVANE_EXPORT(std::int32_t, StringArray_Initialize, ())
{
    clearArray();
    return 0;
}

ORVANE_EXPORT(std::int32_t, StringArray_Allocate, (std::int32_t capacity, std::int32_t itemSize))
{
    // Checked before the clearing, so a request out of range leaves an existing array and its top
    // list as they were.
    if (capacity < 1 || capacity > MaxCapacity || itemSize < 1 || itemSize > MaxItemSize) return 0;
    clearArray();
    return guard(std::int32_t(0), [&] {
        StringArrayState& a = stringArray();
        std::size_t slots = static_cast<std::size_t>(capacity) + 2;
        a.items.assign(slots * static_cast<std::size_t>(itemSize), '\0');
        a.counters.assign(slots, 0);
        a.capacity = capacity;
        a.itemSize = itemSize;
        // Set last: if one of the assigns above throws, the flag is still false and the other
        // functions act as if there were no array.
        a.allocated = true;
        return std::int32_t(1);
    });
}

ORVANE_EXPORT(std::int32_t, StringArray_Free, ())
{
    if (!stringArray().allocated) return 0;
    clearArray();
    return 1;
}

ORVANE_EXPORT(std::int32_t, StringArray_Add, (const char* text))
{
    StringArrayState& a = stringArray();
    if (!a.allocated || !text || !*text) return 0;
    std::size_t len = boundedLength(text, static_cast<std::size_t>(a.itemSize));
    // The zero needs a byte of the slot too: an item size of 16 takes texts of up to 15
    // characters, and an item size of 1 takes none.
    if (len >= static_cast<std::size_t>(a.itemSize)) return 0;
    for (std::int32_t i = 0; i < a.used; ++i) {
        const char* s = a.slot(i);
        // The first character is compared to skip most strcmp calls. Picked slots start with a
        // zero and text is not empty, so they cannot match here.
        if (s[0] == text[0] && std::strcmp(s, text) == 0) {
            // A count at the 32-bit maximum stays there instead of overflowing; the call still
            // returns 1.
            if (a.counters[static_cast<std::size_t>(i)] < std::numeric_limits<std::int32_t>::max())
                ++a.counters[static_cast<std::size_t>(i)];
            return 1;
        }
    }
    // The item buffer has two slots beyond the capacity, so capacity + 1 texts fit.
    if (a.used >= MaxCapacity || a.used > a.capacity) return 0;
    std::memcpy(a.slot(a.used), text, len + 1);
    a.counters[static_cast<std::size_t>(a.used)] = 1;
    ++a.used;
    return 1;
}

ORVANE_EXPORT(std::int32_t, StringArray_PickTopItems, (std::int32_t count))
{
    StringArrayState& a = stringArray();
    if (!a.allocated || count < 1) return 0;
    return guard(std::int32_t(0), [&] {
        // Each pick starts the list over. Texts from an earlier pick are lost with it, since their
        // slots were emptied then.
        a.top.fill(TopEntry());
        a.topCount = 0;
        // The top list holds 100 entries; asking for more picks 100.
        std::int32_t wanted = std::min(count, MaxTopItems);
        for (std::int32_t n = 0; n < wanted; ++n) {
            std::int32_t best = -1;
            std::int32_t bestCount = 0;
            for (std::int32_t i = 0; i < a.used; ++i) {
                // The strict comparison skips picked slots, whose count is 0, and gives a tie to
                // the lower slot. Counts 3, 5, 5 are picked in the order slot 1, slot 2, slot 0.
                if (a.counters[static_cast<std::size_t>(i)] > bestCount) {
                    best = i;
                    bestCount = a.counters[static_cast<std::size_t>(i)];
                }
            }
            // No counted text is left, so the list stays shorter than asked for; the result is
            // still 1, even for an array without texts.
            if (best < 0) break;
            TopEntry& entry = a.top[static_cast<std::size_t>(a.topCount++)];
            entry.text = a.slot(best);
            entry.count = bestCount;
            // A picked slot is used up; adding its text again starts a new slot.
            a.slot(best)[0] = '\0';
            a.counters[static_cast<std::size_t>(best)] = 0;
        }
        return std::int32_t(1);
    });
}

ORVANE_EXPORT(std::int32_t, StringArray_GetNumberOfTopItems, ())
{
    const StringArrayState& a = stringArray();
    return a.allocated ? a.topCount : 0;
}

ORVANE_EXPORT(std::int32_t, StringArray_GetTopItem, (std::int32_t position, char* buffer, std::int32_t size))
{
    if (!buffer || size < 1) return 0;
    // Emptied before the other checks, so the caller finds an empty text after any later failure.
    buffer[0] = '\0';
    const StringArrayState& a = stringArray();
    if (!a.allocated || position < 1 || position > MaxTopItems || position > a.topCount) return 0;
    const std::string& text = a.top[static_cast<std::size_t>(position - 1)].text;
    // The zero must fit as well: a text of 5 characters needs a size of at least 6. Nothing is cut
    // short.
    if (text.size() + 1 > static_cast<std::size_t>(size)) return 0;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 1;
}

ORVANE_EXPORT(std::int32_t, StringArray_GetTopItem_Count, (std::int32_t position))
{
    const StringArrayState& a = stringArray();
    if (!a.allocated || position < 1 || position > a.topCount) return 0;
    return a.top[static_cast<std::size_t>(position - 1)].count;
}

ORVANE_EXPORT(std::int32_t, StringBuilder_Initialize, ())
{
    return guard(False, [] {
        // Built aside and moved in at the end, so a failing reserve leaves the present builder and
        // its text untouched.
        StringBuilderState fresh;
        fresh.text.reserve(BuilderStartSize);
        fresh.size = BuilderStartSize;
        fresh.created = true;
        stringBuilder() = std::move(fresh);
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, StringBuilder_Append, (const char* text))
{
    StringBuilderState& b = stringBuilder();
    if (!b.created || !text) return False;
    return guard(False, [&] {
        std::size_t add = std::strlen(text);
        std::size_t needed = b.text.size() + add + BuilderReserve; // must stay below the size
        if (needed >= b.size) {
            // Whole steps, at least one, so that needed ends up below the new size. With 1,999,000
            // characters and 600 to add, needed is 2,000,112, which is 112 over: 112 / 500000 + 1
            // = 1 step, giving 2,500,000.
            std::size_t steps = (needed - b.size) / BuilderGrowth + 1;
            // Dividing the room that is left avoids overflow in the multiplication below and keeps
            // the size within BuilderMaxSize.
            if (steps > (BuilderMaxSize - b.size) / BuilderGrowth) return False;
            std::size_t grown = b.size + steps * BuilderGrowth;
            b.text.reserve(grown); // throws without memory, leaving the text as it was
            b.size = grown;
        }
        b.text.append(text, add);
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, StringBuilder_ToString, (char* buffer, std::int32_t size))
{
    const StringBuilderState& b = stringBuilder();
    if (!b.created || !buffer || size < 1) return False;
    if (b.text.size() + 1 > static_cast<std::size_t>(size)) return False;
    std::memcpy(buffer, b.text.c_str(), b.text.size() + 1);
    return True;
}

ORVANE_EXPORT(std::int32_t, StringBuilder_Length, ())
{
    const StringBuilderState& b = stringBuilder();
    // The cast loses nothing, because Append keeps the text shorter than size, which stays within
    // the 32-bit maximum.
    return b.created ? static_cast<std::int32_t>(b.text.size()) : 0;
}

ORVANE_EXPORT(std::int32_t, StringBuilder_IndexOf, (const char* text))
{
    const StringBuilderState& b = stringBuilder();
    if (!b.created || !text || !*text) return 0;
    std::size_t at = b.text.find(text);
    // Shifted by one so that 0 can mean absent: "ca" in "abcabc" is found at index 2 and reported
    // as 3.
    return at == std::string::npos ? 0 : static_cast<std::int32_t>(at + 1);
}

ORVANE_EXPORT(std::int32_t, StringBuilder_Dispose, ())
{
    if (!stringBuilder().created) return False;
    // The fresh state has created false, so the other builder calls return 0 until Initialize runs
    // again.
    stringBuilder() = StringBuilderState();
    return True;
}
