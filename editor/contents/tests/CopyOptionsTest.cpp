/*
 * Checks how the copy options of a file row are read from its flags text and written back. TicksOf
 * turns flags into ticked boxes, CopyLettersOf turns boxes into letters, and WithCopyLetters puts
 * those letters into an existing flags text while keeping its bracket suffix and its marks. The
 * last test covers the 5 and 6 marks and the plus mark, which are changed directly in the text
 * without going through the boxes.
 */
#include "editor/contents/CopyOptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace F = ov::FileInstallFlags;

// The ticks and CopyLetters share their index, so letters come out in the order of that table and
// not in the order of the flags: "*BPWSAXE" reads as "XASWPBE*".
std::string ticked(const F::Ticks& t)
{
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i]) out += static_cast<char>(F::CopyLetters[i]);
    return out;
}

TEST(CopyOptionsTest, BoxesShownForOneRowAndTheTextWrittenBack)
{
    struct Case {
        const char* flags;
        const char* shown;   // boxes ticked when the dialog opens
        const char* written; // OK without a change
    };
    const Case cases[] = {
        {"VRA", "VRA", "VRA"},
        {"VA5", "VA", "VA5"},
        {"VRA:[NET4][t]+", "VRA", "VRA:[NET4][t]+"}, // N, E, T, A of the suffix tick nothing
        {"VRA+:[NET]", "VRA", "VRA:[NET]+"},
        {"DVN", "N", "N"}, // of D, V, N the last one wins
        {"DV", "V", "V"},
        {"VE", "VE", "VE"},
        {"vraF", "", ""}, // lower case and the font letter are dropped
        {"DWF", "DW", "DW"},
        {"*BPWSAXE", "XASWPBE*", "XASWPB*"}, // E without V is not written
        {"VA6+", "VA", "VA6+"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const QString flags = QString::fromLatin1(c.flags);
        const F::Ticks t = F::TicksOf(flags);
        EXPECT_EQ(ticked(t), c.shown);
        // The old flags go in again because the ticks carry only letters. For "VRA+:[NET]" the
        // plus is taken from the old text and set after the suffix, giving "VRA:[NET]+".
        EXPECT_EQ(F::WithCopyLetters(flags, F::CopyLettersOf(t, false)).toStdString(), c.written);
    }
}

TEST(CopyOptionsTest, TickingAndTheDao2535Rule)
{
    F::Ticks t{};
    F::Tick(t, F::D, true);
    F::Tick(t, F::N, true);
    // D, V and N exclude each other, so ticking N has cleared D.
    EXPECT_EQ(F::CopyLettersOf(t, false).toStdString(), "N");
    F::Tick(t, F::V, true);
    F::Tick(t, F::E, true);
    EXPECT_EQ(F::CopyLettersOf(t, false).toStdString(), "VE");
    F::Tick(t, F::V, false); // E stays ticked but is not written without V
    EXPECT_EQ(F::CopyLettersOf(t, false).toStdString(), "");
    F::Tick(t, F::V, true);
    F::Tick(t, F::R, true);
    EXPECT_EQ(F::CopyLettersOf(t, true).toStdString(), "DR"); // dao2535.tlb: D, never V (nor E)
}

TEST(CopyOptionsTest, SeveralRowsKeepTheirOwnSuffixesAndMarks)
{
    F::Ticks t{};
    F::Tick(t, F::V, true);
    F::Tick(t, F::W, true);
    // One set of letters serves several rows, so each row's suffix and marks must come from its
    // own text: "VRA5:[NET4][Any]" loses VRA, gains VW and keeps its 5, now at the end.
    const QString letters = F::CopyLettersOf(t, false);
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"D", "VW"},
        {"VRA5:[NET4][Any]", "VW:[NET4][Any]5"},
        {"DA6+", "VW6+"},
        {"A:[NET]6+", "VW:[NET]6+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(F::WithCopyLetters(QString::fromLatin1(c.before), letters).toStdString(), c.after);
    }
}

TEST(CopyOptionsTest, OperatingSystemAndRunAsAdministratorMarks)
{
    struct Case {
        const char* flags;
        int index;
        int chosen;
        const char* after;
    };
    // Index 0 is no mark, 1 is the digit 5 and 2 the digit 6. The new digit goes to the very end,
    // so choosing 1 again for "VRA:[NET4]5+" moves the 5 behind the plus. The 4 inside the
    // brackets is left alone.
    const Case cases[] = {
        {"VRA5", 1, 2, "VRA6"}, {"D", 0, 2, "D6"}, {"VA56", 2, 0, "VA"}, {"VRA:[NET4]5+", 1, 1, "VRA:[NET4]+5"},
        {"D6", 2, 1, "D5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const QString flags = QString::fromLatin1(c.flags);
        EXPECT_EQ(F::OSIndexOf(flags), c.index);
        EXPECT_EQ(F::WithOSIndex(flags, c.chosen).toStdString(), c.after);
    }
    struct Mark {
        const char* flags;
        const char* on;
        const char* off;
    };
    const Mark marks[] = {
        {"VA", "VA+", "VA"}, {"VA+", "VA+", "VA"}, {"V++A", "V+A", "VA"}, {"D:[NET]+", "D:[NET]+", "D:[NET]"}};
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.flags);
        const QString flags = QString::fromLatin1(m.flags);
        EXPECT_EQ(F::WithRunAsAdminMark(flags).toStdString(), m.on);
        // Setting the mark twice must equal setting it once, otherwise pluses would pile up.
        EXPECT_EQ(F::WithRunAsAdminMark(F::WithRunAsAdminMark(flags)).toStdString(), m.on);
        EXPECT_EQ(F::WithoutRunAsAdminMark(flags).toStdString(), m.off);
    }
}

} // namespace
