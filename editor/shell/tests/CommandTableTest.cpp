/*
 * Compares the command tables with hand-written copies of what the user should see: menus, icons,
 * keys, toolbars and the menus shown per tab. The menu tree is first flattened into lines, so one
 * plain table can be checked against it position by position. Order is therefore part of most
 * expectations, and moving an item in the command table means moving its row here. Sizes,
 * optionals and pointers are checked with ASSERT before they are used as a limit or followed, so a
 * mismatch ends the test instead of reading invalid memory.
 */
#include "editor/shell/CommandTable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace ov::shell;

QString q(const char* s) { return QString::fromUtf8(s); }

// One line of the menu bar, flattened: popups' items follow their popup one level deeper.
struct Line {
    // The fields are filled by position and the last four have defaults, so a row must spell out
    // the flags before the one it sets: "&Exit" passes false for popup in order to reach true for
    // sep.
    int depth; // 0 menu title, 1 item, 2 item of a popup
    int id;
    const char* caption;
    bool popup = false;
    bool sep = false;
    bool icon = false;
    const char* key = "";
};

// The menu bar as the user sees it.
const Line MenuBar[] = {
    {0, 0, "&File"},
    {1, 101, "&New project...", false, false, true, "Ctrl+N"},
    {1, 102, "&Open project...", false, false, true, "Ctrl+O"},
    {1, 103, "&Save project", false, false, true, "Ctrl+S"},
    {1, 104, "Save project &as..."},
    {1, 105, "&Project manager...", false, true, false, "Alt+P"},
    {1, 106, "&Import Visual Studio project", true, true},
    {2, 204, "Visual &C# project..."},
    {2, 202, "Visual Basic &6.0 project...", false, true},
    {2, 203, "Visual Basic .NET 2002-200&3 project..."},
    {2, 201, "Visual Basic .NET 200&5-2022 project..."},
    {1, 107, "Imp&ort INI file..."},
    {1, 108, "&Create setup package...", false, true, true, "F6"},
    {1, 109, "&Test...", false, false, true, "F7"},
    {1, 164, "Send message to T&witter...", false, true},
    {1, 110, "&Print...", false, false, false, "Ctrl+P"},
    {1, 0, "&Recent projects", true, true},
    {2, 291, "(empty)"},
    {2, 292, ""},
    {2, 293, ""},
    {2, 294, ""},
    {2, 295, ""},
    {2, 296, ""},
    {1, 0, "Recent &folders", true},
    {2, 891, "(empty)"},
    {2, 892, ""},
    {2, 893, ""},
    {2, 894, ""},
    {2, 895, ""},
    {2, 896, ""},
    {1, 112, "&Exit", false, true},
    {0, 1, "&List"},
    {1, 213, "&Add", true},
    {2, 205, "&Add files...", false, false, true},
    {2, 212, "Add all files in &folder...", false, false, true},
    {2, 206, "Add &tree...", false, false, true},
    {2, 207, "Add &empty folder...", false, false, true},
    {2, 208, "Add files via &DEP file..."},
    {1, 114, "&Delete", false, true, true},
    {1, 115, "&Sort...", false, false, true},
    {1, 116, "S&hortcut (icon)...", false, true, true, "Ctrl+I"},
    {1, 117, "File &copy options...", false, false, true, "Ctrl+K"},
    {1, 166, "Register .&NET assembly..."},
    {1, 118, "Register &font..."},
    {1, 119, "Show file &information...", false, true, true, "Ctrl+F"},
    {1, 120, "Change &destination folder...", false, true, true, "Ctrl+D"},
    {1, 121, "S&how all destination folders...", false, false, true},
    {1, 0, "Replac&e", true},
    {2, 209, "Replace &destination folders..."},
    {2, 210, "Replace &source folders..."},
    {2, 211, "Replace &copy options..."},
    {1, 122, "&Register files...", false, true},
    {1, 123, "&Program group / menu..."},
    {1, 124, "Refresh lis&t", false, true, true, "F5"},
    {0, 2, "&Object"},
    {1, 159, "&Setup window..."},
    {1, 125, "&Background...", false, true, true},
    {1, 126, "&Title...", false, false, true},
    {1, 127, "&Underline for title...", false, false, true},
    {1, 128, "Te&xt box...", false, false, true},
    {1, 129, "&RTF box...", false, false, true},
    {1, 130, "&Pictures...", false, false, true},
    {1, 131, "S&witchable pictures...", false, false, true},
    {1, 132, "&Logotype...", false, false, true},
    {1, 133, "&Percent gauge...", false, true},
    {1, 134, "S&ound..."},
    {1, 135, "&Overview...", false, true},
    {0, 3, "&Edit"},
    {1, 136, "&Copy", false, false, true, "Ctrl+C"},
    {1, 137, "&Paste", false, false, true, "Ctrl+V"},
    {0, 4, "&Special"},
    {1, 138, "&Setup options..."},
    {1, 139, "&Language..."},
    {1, 140, "&Run program after installation...", false, true},
    {1, 141, "&Show document after installation..."},
    {1, 142, "E&xecute script commands...", false, true},
    {1, 144, "&Variables...", false, true},
    {1, 145, "Version &information..."},
    {1, 146, "&Editor options...", false, true},
    {0, 5, "&Window"},
    {1, 147, "&File list"},
    {1, 148, "&Design"},
    {1, 149, "Di&alog boxes"},
    {1, 150, "&Registry"},
    {1, 151, "&INI files"},
    {1, 152, "&Components"},
    {1, 190, "&Information"},
    {0, 6, "&Help"},
    {1, 153, "&Contents", false, false, true, "Ctrl+F1"},
    {1, 155, "&How to use the help"},
    {1, 165, "&User's Guide", false, true},
    {1, 161, "&Information on the Internet", true},
    {2, 167, "Getting Started with Orvane"},
    {2, 162, "Tips and Tricks"},
    {2, 163, "Articles"},
    {1, 157, "&Example projects...", false, true},
    {1, 156, "&Support", false, true},
    {1, 158, "&About Tarnwick Orvane...", false, true},
};

// The pointer owns nothing: it refers to an item inside the lists of menus() and is valid only as
// long as they are.
struct Flat {
    int depth;
    const MenuItem* item; // nullptr on a menu title
};

// Writes a popup's own line first and its items directly after it, which is the order of MenuBar.
// It appends to out without clearing it, so the caller can collect all menus in one list.
void flatten(const QList<MenuItem>& items, int depth, QList<Flat>& out)
{
    for (const MenuItem& item : items) {
        out.append({depth, &item});
        // The popup flag decides, not the length of the list, so items below an entry not marked
        // as a popup would be missing from the lines.
        if (item.popup) flatten(item.items, depth + 1, out);
    }
}

TEST(CommandTable, MenuBarIsBuiltAsTheUserSeesIt)
{
    QList<Flat> lines;
    for (const Menu& menu : menus()) {
        // A menu title has no MenuItem, hence the null; its id and text are read from menus()
        // later on.
        lines.append({0, nullptr});
        flatten(menu.items, 1, lines);
    }
    ASSERT_EQ(menus().size(), 7);
    // The loop below uses the same index for both tables, so it may start only when they are
    // equally long.
    ASSERT_EQ(lines.size(), qsizetype(std::size(MenuBar)));

    // Starts at -1 because the first line is a title, which raises it to 0 before it is used.
    int menuIndex = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& want = MenuBar[i];
        SCOPED_TRACE(testing::Message() << "line " << i << " " << want.caption);
        // This must hold before the item is followed: only lines of depth 0 have a null item, so
        // equal depths above 0 guarantee a real one.
        ASSERT_EQ(lines[i].depth, want.depth);
        if (want.depth == 0) {
            ++menuIndex;
            EXPECT_EQ(menus()[menuIndex].id, want.id);
            EXPECT_EQ(menus()[menuIndex].title, q(want.caption));
            continue;
        }
        const MenuItem& got = *lines[i].item;
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.caption, q(want.caption));
        EXPECT_EQ(got.popup, want.popup);
        EXPECT_EQ(got.beginGroup, want.sep);
        // icon says whether a picture exists for the item's iconId, not whether it has an iconId:
        // 166 carries iconId 166, for which there is no picture.
        EXPECT_EQ(hasIcon(got.iconId), want.icon);
        EXPECT_EQ(got.keyText, q(want.key));
    }
}

TEST(CommandTable, PositionsOtherPartsOfTheWindowAddress)
{
    // Nested popups hold their items directly after the popup, so the top-level positions
    // stay those the window addresses: File 7, 12 and 13, the Window menu's seven items.
    const Menu& file = menus()[0];
    ASSERT_EQ(file.items.size(), 14);
    // The list counts from 0, so the seventh File item is at 6 and the two popups of recent
    // entries are at 11 and 12.
    EXPECT_EQ(file.items[6].id, 107);
    for (int pos : {11, 12}) {
        SCOPED_TRACE(pos);
        const MenuItem& recent = file.items[pos];
        EXPECT_TRUE(recent.popup);
        ASSERT_EQ(recent.items.size(), 6);
        // Each popup must hold six ids in a row, 291 to 296 and 891 to 896, so an entry's id can
        // be worked out from its position.
        const int first = pos == 11 ? 291 : 891;
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(recent.items[k].id, first + k);
    }
    const Menu& window = menus()[5];
    ASSERT_EQ(window.items.size(), qsizetype(WindowMenuIds.size()));
    // One index serves three tables: the tab, its place in the Window menu and its help topic. Tab
    // 0 has topic 11 and tab 6 topic 17.
    for (std::size_t tab = 0; tab < WindowMenuIds.size(); ++tab) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(window.items[qsizetype(tab)].id, WindowMenuIds[tab]);
        EXPECT_EQ(window.items[qsizetype(tab)].iconId, 1);
        EXPECT_EQ(helpTopicForTab(int(tab)), int(tab) + 11);
    }
}

TEST(CommandTable, IconIdsAndTheirExceptions)
{
    // 29 pictures, each labelled with the command it belongs to.
    const QList<int> expected{101, 102, 103, 108, 109, 114, 115, 116, 117, 119, 120, 121, 124, 125, 126,
                              127, 128, 129, 130, 131, 132, 136, 137, 153, 205, 206, 207, 301, 302};
    // Lists are compared with their order. 301 and 302 have pictures because they are toolbar
    // buttons; 302 is not a menu item, as the end of this test checks.
    EXPECT_EQ(iconIds(), expected);
    // 212 has no picture of its own, yet its menu item shows one, because its iconId is 205, as
    // the cases below confirm.
    for (int id : {1, 0, 118, 166, 212, 303})
        EXPECT_FALSE(hasIcon(id)) << id;

    // 212 borrows the picture of 205, while 147 and 190 point to 1, which has none and so leaves
    // them without an icon.
    const struct {
        int id;
        int iconId;
    } cases[] = {{212, 205}, {205, 205}, {114, 114}, {147, 1}, {190, 1}, {166, 166}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const MenuItem* item = findMenuItem(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->iconId, c.iconId);
    }
    EXPECT_EQ(findMenuItem(0), nullptr); // popups are not commands
    EXPECT_EQ(findMenuItem(302), nullptr);
}

TEST(CommandTable, ExampleProjectsHasAnIdOfItsOwn)
{
    // 166 is the .NET assembly registration: the Help item must not run it.
    const MenuItem* examples = findMenuItem(ExampleProjectsId);
    // findMenuItem gives null for an unknown id, so the caption may be read only after this check.
    ASSERT_NE(examples, nullptr);
    EXPECT_EQ(examples->caption, q("&Example projects..."));
    EXPECT_EQ(findMenuItem(166)->caption, q("Register .&NET assembly..."));

    // Every command id appears once in the menus.
    std::set<int> seen;
    // A lambda cannot call itself by name, so walk receives itself as its second argument. The
    // stated void return type is needed because the call inside the body comes before a type could
    // be deduced.
    const auto walk = [&seen](const QList<MenuItem>& items, const auto& self) -> void {
        for (const MenuItem& item : items) {
            // Popups are not recorded: "Recent projects", "Recent folders" and "Replace" all have
            // id 0 and would count as duplicates. Only their items are followed.
            if (item.popup) {
                self(item.items, self);
                continue;
            }
            // insert reports false in second when the id is already in the set.
            EXPECT_TRUE(seen.insert(item.id).second) << "id " << item.id << " used twice";
        }
    };
    for (const Menu& menu : menus())
        walk(menu.items, walk);
}

TEST(CommandTable, KeyBindingsInRegistrationOrder)
{
    // The numbers are modifier, key code and command. 8 stands for Ctrl and 16 for Alt, letters
    // use their capital's character code (78 is N) and function keys run from 112 for F1. Key
    // codes and command ids overlap: in {0, 116, 124} the 116 is the F5 key and not command 116.
    const struct {
        int modifier, keyCode, id;
        const char* text;
    } expected[] = {
        {8, 78, 101, "Ctrl+N"}, {8, 79, 102, "Ctrl+O"}, {8, 83, 103, "Ctrl+S"},   {8, 80, 110, "Ctrl+P"},
        {8, 73, 116, "Ctrl+I"}, {8, 75, 117, "Ctrl+K"}, {8, 70, 119, "Ctrl+F"},   {8, 68, 120, "Ctrl+D"},
        {0, 116, 124, "F5"},    {0, 117, 108, "F6"},    {0, 118, 109, "F7"},      {8, 67, 136, "Ctrl+C"},
        {8, 86, 137, "Ctrl+V"}, {0, 112, 302, "F1"},    {8, 112, 153, "Ctrl+F1"}, {8, 88, 303, "Ctrl+X"},
        {8, 90, 304, "Ctrl+Z"}, {8, 89, 305, "Ctrl+Y"}, {16, 80, 105, "Alt+P"},
    };
    // Equal sizes are required first, as the loop takes its limit from expected and would
    // otherwise index past a shorter list.
    ASSERT_EQ(keyBindings().size(), qsizetype(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].text);
        const KeyBinding& key = keyBindings()[qsizetype(i)];
        EXPECT_EQ(key.modifier, expected[i].modifier);
        EXPECT_EQ(key.keyCode, expected[i].keyCode);
        EXPECT_EQ(key.id, expected[i].id);
        EXPECT_EQ(keyText(key), q(expected[i].text));
    }
    EXPECT_EQ(keyText({0, 0, 0}), QString());
}

// ids and groups are two views of one toolbar: groups repeats, in the same order, those ids that
// have a separator before them.
struct ToolbarCase {
    int tab;
    QList<int> ids;
    QList<int> groups; // ids that begin a group
    // The caption of button 108, which is longer on tab 0 than on the others.
    const char* createCaption;
};

TEST(CommandTable, ToolbarPerTab)
{
    // The buttons that begin every toolbar here. 108 is the fourth, which the check of bar[3]
    // below relies on.
    const QList<int> head{101, 102, 103, 108, 109};
    const ToolbarCase cases[] = {
        {0,
         head + QList<int>{205, 206, 207, 114, 116, 117, 119, 120, 121, 115, 124, 302},
         {101, 108, 205, 115, 302},
         "Create installation package"},
        {1, head + QList<int>{125, 126, 127, 128, 129, 130, 131, 132, 301, 302}, {101, 108, 125, 301, 302}, "Create"},
        {2, head + QList<int>{302}, {101, 108, 302}, "Create"},
        {3, head + QList<int>{136, 137, 302}, {101, 108, 136, 302}, "Create"},
        {4, head + QList<int>{136, 137, 302}, {101, 108, 136, 302}, "Create"},
        {5, head + QList<int>{302}, {101, 108, 302}, "Create"},
        {6, {}, {}, ""},
        {7, {}, {}, ""},
        {-1, {}, {}, ""},
    };
    for (const ToolbarCase& c : cases) {
        SCOPED_TRACE(c.tab);
        const QList<ToolbarButton> bar = toolbarButtons(c.tab);
        QList<int> ids, groups;
        for (const ToolbarButton& b : bar) {
            ids.append(b.id);
            if (b.beginGroup) groups.append(b.id);
            EXPECT_FALSE(b.caption.isEmpty()) << b.id;
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(groups, c.groups);
        // Tabs 6, 7 and -1 have no toolbar, and bar[3], first() and last() need a filled list. The
        // expected ids were compared before this, so an empty bar on another tab has already
        // failed.
        if (!bar.isEmpty()) {
            EXPECT_EQ(bar[3].caption, q(c.createCaption));
            EXPECT_EQ(bar.first().caption, q("New project"));
            EXPECT_EQ(bar.last().caption, q("Help"));
        }
    }
    EXPECT_EQ(QString::fromLatin1(ToolbarTitle), q("Standard"));
}

TEST(CommandTable, ToolbarCaptionsDifferFromTheMenus)
{
    // The same id can read differently here than in the menu: 114 is "&Delete" there and "Delete
    // selected items" on the toolbar. Toolbar captions also carry no "&".
    const struct {
        int tab, id;
        const char* caption;
    } cases[] = {
        {0, 114, "Delete selected items"},
        {0, 116, "Options of shortcut (icon)"},
        {0, 115, "Sort file list"},
        {0, 124, "Update file list"},
        {0, 121, "Show all destination folders"},
        {0, 205, "Add files"},
        {1, 127, "Underline for title"},
        {1, 131, "Switchable pictures"},
        {1, 301, "Preview setup screen"},
        {3, 136, "Copy"},
        {4, 137, "Paste"},
        {2, 109, "Test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << "/" << c.id);
        // Without this flag a button missing from the tab would pass unnoticed, since the
        // comparison inside the loop would not run.
        bool found = false;
        for (const ToolbarButton& b : toolbarButtons(c.tab))
            if (b.id == c.id) {
                found = true;
                EXPECT_EQ(b.caption, q(c.caption));
            }
        EXPECT_TRUE(found);
    }
}

TEST(CommandTable, MenusShownPerTab)
{
    // File, Special, Window and Help stay on all six tabs. List belongs to tab 0, Object to tab 1
    // and Edit to tabs 3 and 4, while the INI import is offered on tab 4 alone.
    const struct {
        int tab;
        std::array<bool, 7> shown; // File, List, Object, Edit, Special, Window, Help
        bool importIni;
    } cases[] = {
        {0, {true, true, false, false, true, true, true}, false},
        {1, {true, false, true, false, true, true, true}, false},
        {2, {true, false, false, false, true, true, true}, false},
        {3, {true, false, false, true, true, true, true}, false},
        {4, {true, false, false, true, true, true, true}, true},
        {5, {true, false, false, false, true, true, true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        const std::optional<TabMenus> m = tabMenus(c.tab);
        // An optional without a value must not be read through the arrow, so the test stops here
        // if a tab has no entry.
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->menuShown, c.shown);
        EXPECT_EQ(m->importIniShown, c.importIni);
    }
    // The Information tab leaves the menus as the previous tab set them.
    EXPECT_FALSE(tabMenus(6).has_value());
    // A number that is no tab is answered like the Information tab, with no value.
    EXPECT_FALSE(tabMenus(-1).has_value());
}

} // namespace
