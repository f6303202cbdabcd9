/*
 * Checks the theme table, the theme list, the button and control lists, the command bar style
 * sheets and the reader for skin scheme files. A theme number ties the first parts together: it is
 * both the position in the full theme list and the key to the table row. The separator takes a
 * number in the list but has no row, so code that walks the numbers has to step over it. Scheme
 * files are read one section at a time, by the scheme name.
 */
#include "editor/shell/VisualThemes.h"

#include <gtest/gtest.h>

#include <QSet>

#include "testsupport/TestEnv.h"

namespace {

using namespace ov::shell;

TEST(VisualThemes, SkinPairsAndColoursPerTheme)
{
    struct Case {
        int number;
        const char* skin;
        const char* scheme;
        ThemeColour group;
    };
    const Case cases[] = {
        {0, "Office2010.cjstyles", "NORMALSILVER.INI", ThemeColour{238, 238, 244}},
        {1, "Office2007.cjstyles", "NORMALSILVER.INI", ThemeColour{238, 238, 244}},
        {2, "Office2010.cjstyles", "NORMALBLUE.INI", ThemeColour{217, 229, 243}},
        {3, "Office2007.cjstyles", "NORMALBLUE.INI", ThemeColour{217, 229, 243}},
        // Theme 4 shares theme 0's pair, not the blue scheme.
        {4, "Office2010.cjstyles", "NORMALSILVER.INI", ThemeColour{255, 255, 255}},
        {5, "Vista.cjstyles", "NORMALBLUE.INI", ThemeColour{255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const auto row = visualTheme(c.number);
        // The row is optional and is dereferenced below, so a missing one has to end the test
        // here.
        ASSERT_TRUE(row);
        EXPECT_STREQ(row->skinFile, c.skin);
        EXPECT_STREQ(row->skinScheme, c.scheme);
        EXPECT_EQ(row->groupColour, c.group);
        // The colour belongs to themes 2 and 3 only; theme 5 uses the same blue scheme file but
        // has none.
        EXPECT_EQ(row->compInfoColour.has_value(), c.number == 2 || c.number == 3);
    }
    // The older themes have a row but no skin, so a caller has to expect a null file name and an
    // absent group colour.
    for (int older = 7; older <= 10; ++older) {
        SCOPED_TRACE(older);
        const auto row = visualTheme(older);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->skinFile, nullptr);
        EXPECT_FALSE(row->groupColour); // the system's button face
        EXPECT_EQ(row->globalColour, 3);
    }
}

TEST(VisualThemes, SeparatorAndUnknownNumbersHaveNoRow)
{
    // 6 is the separator, -1 and 11 lie just outside the valid range, and 42 lies well beyond it.
    for (int n : {6, -1, 11, 42})
        EXPECT_FALSE(visualTheme(n)) << n;
}

TEST(VisualThemes, ListEntriesFollowTheWindowsVersion)
{
    // The short list shares its first four entries with the long one. The fifth differs only in
    // its name, since the long list has a second white theme to tell apart.
    const QStringList newer = themeListEntries(true);
    const QStringList older = themeListEntries(false);
    // The sizes are asserted first because fixed positions are read below.
    ASSERT_EQ(newer.size(), 5);
    ASSERT_EQ(older.size(), 11);
    EXPECT_EQ(newer[4], QStringLiteral("Theme White  -  (Office 2013)"));
    EXPECT_EQ(older[4], QStringLiteral("Theme White 1  -  (Office 2013)"));
    EXPECT_EQ(older[ThemeSeparator], QStringLiteral("--- Older Themes ---"));
    EXPECT_EQ(older[7], QStringLiteral("Windows XP"));
    EXPECT_EQ(older[10], QStringLiteral("Office 2003"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(newer[i], older[i]);
}

TEST(VisualThemes, ButtonLookToControlStyle)
{
    // Looks and styles run in opposite directions: 0 gives 2 and 2 gives 0. A look outside 0 to 2
    // has no style.
    const std::pair<int, std::optional<int>> cases[] = {{0, 2}, {1, 1}, {2, 0}, {3, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [look, style] : cases)
        EXPECT_EQ(buttonStyleValue(look), style) << look;
}

TEST(VisualThemes, ControlListsAreDistinctAndEndAsListed)
{
    for (const QStringList* list : {&groupColourControls(), &mainWindowPushButtons()}) {
        // A set drops duplicates, so equal sizes mean that no name is listed twice.
        const QSet<QString> unique(list->begin(), list->end());
        EXPECT_EQ(unique.size(), list->size());
    }
    EXPECT_EQ(groupColourControls().constLast(), QStringLiteral("cComp_9"));
    EXPECT_EQ(mainWindowPushButtons().constFirst(), QStringLiteral("CmdMainFolderSuggestions"));
    EXPECT_EQ(mainWindowPushButtons().constLast(), QStringLiteral("CmdDownloadPage"));
}

} // namespace

namespace {

TEST(VisualThemes, EveryThemeHasItsOwnCommandBars)
{
    QSet<QString> sheets;
    for (int n = 0; n < ThemeCount; ++n) {
        // The separator has no row, so the dereference below would be invalid for it.
        if (n == ThemeSeparator) continue;
        const QString sheet = commandBarStyleSheet(*visualTheme(n));
        EXPECT_TRUE(sheet.contains(QStringLiteral("QMenuBar")) && sheet.contains(QStringLiteral("QTabBar::tab")));
        sheets.insert(sheet);
    }
    // Two themes with the same sheet would merge in the set and bring the number below ten.
    EXPECT_EQ(sheets.size(), 10);
}

TEST(VisualThemes, SkinSchemesAreReadBySection)
{
    // The silver section mixes two good values with a colour word, five digits, a digit that is
    // not hexadecimal and seven digits. The second header is in lower case, yet is looked up in
    // capitals below.
    const auto file = orvane::test::writeFile("skin.cjstyles", "; comment\n[NORMALSILVER.INI]\nWindow = #E9ECF1\n"
                                                               "Button=#dfe3ea\nBad = red\nBase = #12345\n"
                                                               "Highlight = #12345g\nLight = #1234567\n"
                                                               "[normalblue.ini]\n"
                                                               "Window = #cfddee\n");
    const QString path = QString::fromStdString(file.string());
    const auto silver = readSkinScheme(path, QStringLiteral("NORMALSILVER.INI"));
    ASSERT_TRUE(silver);
    // Values come back in lower case, however the file writes them.
    EXPECT_EQ(silver->value(QStringLiteral("Window")), QStringLiteral("#e9ecf1"));
    EXPECT_EQ(silver->value(QStringLiteral("Button")), QStringLiteral("#dfe3ea"));
    EXPECT_EQ(silver->size(), 2); // only "#rrggbb" values are colours
    const auto blue = readSkinScheme(path, QStringLiteral("NORMALBLUE.INI"));
    ASSERT_TRUE(blue);
    // One entry shows that a section ends where the next header starts.
    EXPECT_EQ(blue->size(), 1);
    // An unknown section and a missing file both give no result, which a caller can tell apart
    // from a section without colours.
    EXPECT_FALSE(readSkinScheme(path, QStringLiteral("OTHER.INI")));
    EXPECT_FALSE(readSkinScheme(path + QStringLiteral(".missing"), QStringLiteral("NORMALBLUE.INI")));
}

} // namespace
