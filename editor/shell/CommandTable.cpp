/*
 * Holds the command tables as plain data, with lookups across them. The menu tree is built on the
 * first call to menus() and kept in a static; during that build the items take their key texts
 * from keyBindings(), so that function must not call menus() in turn. Toolbars and tab rules are
 * made anew on each call. commandIds() and findMenuItem() walk these tables, so a command added to
 * a menu turns up in both.
 */
#include "editor/shell/CommandTable.h"

#include <algorithm>
#include <set>

namespace ov::shell {

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Builder shorthands: `group` sets the separator above the item; an item's icon id is its
// command id unless `icon` gives another.
MenuItem item(int id, const char* caption, bool group = false, int icon = 0)
{
    MenuItem m;
    m.id = id;
    m.caption = S(caption);
    m.beginGroup = group;
    // Zero stands for "no icon of its own": item 104 gets icon id 104, which hasIcon() rejects
    // because iconIds() lacks it, while item 212 passes 205 and shares that picture.
    m.iconId = icon != 0 ? icon : id;
    return m;
}

MenuItem popup(int id, const char* caption, bool group, QList<MenuItem> items)
{
    MenuItem m = item(id, caption, group);
    m.popup = true;
    // item() has just copied the popup's id into iconId, so it is reset here; otherwise popup 106
    // would carry icon id 106.
    m.iconId = 0;
    m.items = std::move(items);
    return m;
}

// Six numbered places; the first shows the empty-list text until the recent list fills them.
QList<MenuItem> recentItems(int firstId)
{
    QList<MenuItem> items;
    // The ids are consecutive: 291 gives 291 to 296, and 891 gives 891 to 896. Both ranges must
    // stay free of other commands.
    for (int i = 0; i < 6; ++i)
        items.append(item(firstId + i, i == 0 ? EmptyRecentCaption : ""));
    return items;
}

QList<Menu> buildMenus()
{
    QList<Menu> bar;
    // Menu ids equal their positions in the bar, 0 to 6. tabMenus() fills its flags in the same
    // order, so a menu moved or inserted here needs the same change there.
    bar.append({0,
                S("&File"),
                {
                    item(101, "&New project...", false, 101),
                    item(102, "&Open project...", false, 102),
                    item(103, "&Save project", false, 103),
                    item(104, "Save project &as..."),
                    item(105, "&Project manager...", true),
                    popup(106, "&Import Visual Studio project", true,
                          {
                              item(204, "Visual &C# project..."),
                              item(202, "Visual Basic &6.0 project...", true),
                              item(203, "Visual Basic .NET 2002-200&3 project..."),
                              item(201, "Visual Basic .NET 200&5-2022 project..."),
                          }),
                    item(107, "Imp&ort INI file..."),
                    item(108, "&Create setup package...", true, 108),
                    item(109, "&Test...", false, 109),
                    item(164, "Send message to T&witter...", true),
                    item(110, "&Print..."),
                    popup(0, "&Recent projects", true, recentItems(291)),
                    popup(0, "Recent &folders", false, recentItems(891)),
                    item(112, "&Exit", true),
                }});
    bar.append({1,
                S("&List"),
                {
                    popup(213, "&Add", false,
                          {
                              item(205, "&Add files..."),
                              item(212, "Add all files in &folder...", false, 205),
                              item(206, "Add &tree..."),
                              item(207, "Add &empty folder..."),
                              item(208, "Add files via &DEP file..."),
                          }),
                    item(114, "&Delete", true),
                    item(115, "&Sort..."),
                    item(116, "S&hortcut (icon)...", true),
                    item(117, "File &copy options..."),
                    item(166, "Register .&NET assembly..."),
                    item(118, "Register &font..."),
                    item(119, "Show file &information...", true),
                    item(120, "Change &destination folder...", true),
                    item(121, "S&how all destination folders..."),
                    popup(0, "Replac&e", false,
                          {
                              item(209, "Replace &destination folders..."),
                              item(210, "Replace &source folders..."),
                              item(211, "Replace &copy options..."),
                          }),
                    item(122, "&Register files...", true),
                    item(123, "&Program group / menu..."),
                    item(124, "Refresh lis&t", true, 124),
                }});
    bar.append({2,
                S("&Object"),
                {
                    item(159, "&Setup window..."),
                    item(125, "&Background...", true, 125),
                    item(126, "&Title...", false, 126),
                    item(127, "&Underline for title...", false, 127),
                    item(128, "Te&xt box...", false, 128),
                    item(129, "&RTF box...", false, 129),
                    item(130, "&Pictures..."),
                    item(131, "S&witchable pictures..."),
                    item(132, "&Logotype...", false, 132),
                    item(133, "&Percent gauge...", true),
                    item(134, "S&ound..."),
                    item(135, "&Overview...", true),
                }});
    bar.append({3, S("&Edit"), {item(136, "&Copy", false, 136), item(137, "&Paste", false, 137)}});
    bar.append({4,
                S("&Special"),
                {
                    item(138, "&Setup options..."),
                    item(139, "&Language..."),
                    item(140, "&Run program after installation...", true),
                    item(141, "&Show document after installation..."),
                    item(142, "E&xecute script commands...", true),
                    item(144, "&Variables...", true),
                    item(145, "Version &information..."),
                    item(146, "&Editor options...", true),
                }});
    // Icon id 1 labels no picture: the Window items show none.
    bar.append({5,
                S("&Window"),
                {
                    item(WindowMenuIds[0], "&File list", false, 1),
                    item(WindowMenuIds[1], "&Design", false, 1),
                    item(WindowMenuIds[2], "Di&alog boxes", false, 1),
                    item(WindowMenuIds[3], "&Registry", false, 1),
                    item(WindowMenuIds[4], "&INI files", false, 1),
                    item(WindowMenuIds[5], "&Components", false, 1),
                    item(WindowMenuIds[6], "&Information", false, 1),
                }});
    bar.append({6,
                S("&Help"),
                {
                    item(153, "&Contents", false, 153),
                    item(155, "&How to use the help"),
                    item(165, "&User's Guide", true),
                    popup(161, "&Information on the Internet", false,
                          {
                              item(167, "Getting Started with Orvane"),
                              item(162, "Tips and Tricks"),
                              item(163, "Articles"),
                          }),
                    item(ExampleProjectsId, "&Example projects...", true),
                    item(156, "&Support", true),
                    item(158, "&About Tarnwick Orvane...", true),
                }});

    // Menu items show the text of the key bound to their id.
    const auto addKeyTexts = [](QList<MenuItem>& items, const auto& self) -> void {
        // A lambda can't name itself, so it receives itself as `self` to descend into popups. The
        // list comes by non-const reference because the key texts are written into the items in
        // place.
        for (MenuItem& m : items) {
            if (m.popup) {
                self(m.items, self);
                continue;
            }
            // The first binding with the item's id wins, so a second key for the same command
            // would work as a binding but not show in the menu. Item 124 meets key code 116 and
            // shows "F5"; an item without a binding keeps its empty text.
            for (const KeyBinding& key : keyBindings())
                if (key.id == m.id) {
                    m.keyText = keyText(key);
                    break;
                }
        }
    };
    // This runs once the whole bar is in place, so a new menu gets its key texts without any code
    // of its own.
    for (Menu& menu : bar)
        addKeyTexts(menu.items, addKeyTexts);
    return bar;
}

// The modifiers are separate bits, which lets one binding combine them: 8 + 16 = 24 means both
// keys.
constexpr int Ctrl = 8;
constexpr int Alt = 16;
// Function keys have consecutive virtual-key codes, so VkF1 + 4 is F5 and VkF1 + 6 is F7.
constexpr int VkF1 = 112;

ToolbarButton button(int id, const char* caption, bool group = false) { return {id, S(caption), group}; }

} // namespace

const QList<Menu>& menus()
{
    // The list lives until the program ends and is handed out as const, which keeps the pointers
    // from findMenuItem() valid.
    static const QList<Menu> bar = buildMenus();
    return bar;
}

const QList<KeyBinding>& keyBindings()
{
    // Ids 303, 304 and 305 occur in no menu and on no toolbar, so commandIds() knows them from
    // this table alone.
    static const QList<KeyBinding> keys{
        {Ctrl, 'N', 101},   {Ctrl, 'O', 102}, {Ctrl, 'S', 103}, {Ctrl, 'P', 110},   {Ctrl, 'I', 116},
        {Ctrl, 'K', 117},   {Ctrl, 'F', 119}, {Ctrl, 'D', 120}, {0, VkF1 + 4, 124}, {0, VkF1 + 5, 108},
        {0, VkF1 + 6, 109}, {Ctrl, 'C', 136}, {Ctrl, 'V', 137}, {0, VkF1, 302},     {Ctrl, VkF1, 153},
        {Ctrl, 'X', 303},   {Ctrl, 'Z', 304}, {Ctrl, 'Y', 305}, {Alt, 'P', 105},
    };
    return keys;
}

QString keyText(const KeyBinding& key)
{
    QString name;
    // Codes 112 to 135 become F1 to F24; 116 gives 116 - 112 + 1 = 5. For capital letters and
    // digits the virtual-key code equals the character code, so the code itself serves as the
    // name.
    if (key.keyCode >= VkF1 && key.keyCode <= VkF1 + 23)
        name = QStringLiteral("F") + QString::number(key.keyCode - VkF1 + 1);
    else if ((key.keyCode >= 'A' && key.keyCode <= 'Z') || (key.keyCode >= '0' && key.keyCode <= '9'))
        name = QChar(key.keyCode);
    else
        return {};
    // Only a key with a name gets this far; other codes have already returned an empty text, so a
    // bare "Ctrl+" can't appear. With both bits set Ctrl comes first: modifier 24 and 'P' give
    // "Ctrl+Alt+P".
    QString prefix;
    if (key.modifier & Ctrl) prefix += QStringLiteral("Ctrl+");
    if (key.modifier & Alt) prefix += QStringLiteral("Alt+");
    return prefix + name;
}

QList<ToolbarButton> toolbarButtons(int tab)
{
    if (tab < 0 || tab > 5) return {};
    // Command 108 is the same on every tab; just its caption is longer on the file list.
    const bool fileList = tab == 0;
    QList<ToolbarButton> bar{
        button(101, "New project", true),
        button(102, "Open project"),
        button(103, "Save project"),
        button(108, fileList ? "Create installation package" : "Create", true),
        button(109, "Test"),
    };
    switch (tab) {
    case 0:
        bar += {
            button(205, "Add files", true),
            button(206, "Add tree"),
            button(207, "Add empty folder"),
            button(114, "Delete selected items"),
            button(116, "Options of shortcut (icon)"),
            button(117, "File copy options"),
            button(119, "Show file information"),
            button(120, "Change destination folder"),
            button(121, "Show all destination folders"),
            button(115, "Sort file list", true),
            button(124, "Update file list"),
        };
        break;
    case 1:
        bar += {
            button(125, "Background", true),
            button(126, "Title"),
            button(127, "Underline for title"),
            button(128, "Text box"),
            button(129, "RTF box"),
            button(130, "Pictures"),
            button(131, "Switchable pictures"),
            button(132, "Logotype"),
            button(301, "Preview setup screen", true),
        };
        break;
    // These are the two tabs on which tabMenus() shows the Edit menu, whose commands are the same
    // 136 and 137. Keep both places in step.
    case 3:
    case 4:
        bar += {button(136, "Copy", true), button(137, "Paste")};
        break;
    // Tabs 2 and 5 add nothing of their own and end up with six buttons: the five common ones and
    // Help.
    default:
        break;
    }
    // Appended after the switch so that Help stays last on each tab, behind its own separator.
    bar.append(button(302, "Help", true));
    return bar;
}

std::optional<TabMenus> tabMenus(int tab)
{
    if (tab < 0 || tab > 5) return std::nullopt;
    // File, Special, Window and Help show everywhere; List, Object and Edit belong to their tabs.
    TabMenus m;
    // The order is File, List, Object, Edit, Special, Window, Help. Tab 4 gives true, false,
    // false, true, true, true, true.
    m.menuShown = {true, tab == 0, tab == 1, tab == 3 || tab == 4, true, true, true};
    m.importIniShown = tab == 4;
    return m;
}

const QList<int>& iconIds()
{
    // An id missing here counts as having no picture, even if an item carries it as iconId. That
    // is how the Window items, with icon id 1, stay without one. 301 and 302 belong to toolbar
    // buttons only.
    static const QList<int> ids{101, 102, 103, 108, 109, 114, 115, 116, 117, 119, 120, 121, 124, 125, 126,
                                127, 128, 129, 130, 131, 132, 136, 137, 153, 205, 206, 207, 301, 302};
    return ids;
}

bool hasIcon(int iconId) { return iconIds().contains(iconId); }

QList<int> commandIds()
{
    // The set both sorts and removes duplicates: 101 comes from a menu, the toolbars and a key,
    // yet appears once in the result.
    std::set<int> ids;
    const auto collect = [&ids](const QList<MenuItem>& items, const auto& self) -> void {
        for (const MenuItem& m : items) {
            // A popup only opens its list and raises no command, so its id is left out and just
            // its items are collected.
            if (m.popup)
                self(m.items, self);
            else
                ids.insert(m.id);
        }
    };
    for (const Menu& menu : menus())
        collect(menu.items, collect);
    // Tab 6 has an empty toolbar and adds nothing; the loop simply covers all seven tabs.
    for (int tab = 0; tab < 7; ++tab)
        for (const ToolbarButton& button : toolbarButtons(tab))
            ids.insert(button.id);
    for (const KeyBinding& key : keyBindings())
        ids.insert(key.id);
    return QList<int>(ids.begin(), ids.end());
}

const MenuItem* findMenuItem(int id)
{
    // The return type is spelled out because `&m` and `nullptr` would otherwise deduce different
    // types.
    const auto search = [id](const QList<MenuItem>& items, const auto& self) -> const MenuItem* {
        for (const MenuItem& m : items) {
            // Popups are passed over even when the id matches, so 106 or 0 yields nullptr. The
            // search goes depth first in menu order, and the first match wins.
            if (!m.popup && m.id == id) return &m;
            if (m.popup)
                if (const MenuItem* found = self(m.items, self)) return found;
        }
        return nullptr;
    };
    for (const Menu& menu : menus())
        if (const MenuItem* found = search(menu.items, search)) return found;
    return nullptr;
}

} // namespace ov::shell
