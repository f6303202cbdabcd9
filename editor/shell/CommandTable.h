#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The editor's command vocabulary as data: the menu bar, the key bindings and the toolbar of
// each main tab. The window builds its menus, actions and toolbar from these tables.
namespace ov::shell {

struct MenuItem {
    int id = 0;      // command id; popups carry their popup id (0 for three of them)
    QString caption; // with its & accelerator, to the letter
    bool popup = false;
    bool beginGroup = false; // a separator above it
    int iconId = 0;          // the command id, else what the builder sets (212 -> 205; Window items 1,
                             // which labels no picture); 0 on popups. hasIcon() tells whether it shows
    QString keyText;         // "Ctrl+N", "F5", "Alt+P", "Ctrl+F1" ... or ""
    QList<MenuItem> items;   // a popup's items
};

struct Menu {
    int id = 0;
    QString title;
    QList<MenuItem> items;
};

// The seven menus in menu-bar order (File ... Help).
const QList<Menu>& menus();
// The command item (not a popup) with this id anywhere in the menus; nullptr when none.
const MenuItem* findMenuItem(int id);

// modifier: 0 none, 8 Ctrl, 16 Alt; keyCode: the Windows virtual-key code.
struct KeyBinding {
    int modifier = 0;
    int keyCode = 0;
    int id = 0;
};

// The nineteen key bindings in registration order.
const QList<KeyBinding>& keyBindings();
// "Ctrl+N", "F1", "Ctrl+F1", "Alt+P".
QString keyText(const KeyBinding& key);

struct ToolbarButton {
    int id = 0;
    QString caption;
    bool beginGroup = false;
};

// The "Standard" toolbar's buttons on main tab 0..5; empty for tab 6 and any other.
QList<ToolbarButton> toolbarButtons(int tab);
inline constexpr char ToolbarTitle[] = "Standard";

// Which menus of the bar show on a tab (menu-bar order), and whether File's "Import from INI"
// item (File item 7) shows.
struct TabMenus {
    std::array<bool, 7> menuShown{};
    bool importIniShown = false;
};
// nullopt for tab 6 and any other: the menus stay as they were.
std::optional<TabMenus> tabMenus(int tab);

// Every id the menus (popups aside), the toolbars and the keys raise, ascending, each once.
QList<int> commandIds();

// The icon ids that have a picture.
const QList<int>& iconIds();
bool hasIcon(int iconId);

inline constexpr char EmptyRecentCaption[] = "(empty)";
// Tab n is Window item n + 1.
inline constexpr std::array<int, 7> WindowMenuIds{147, 148, 149, 150, 151, 152, 190};
// "&Example projects..." has an id of its own; 166 belongs to the .NET assembly registration.
inline constexpr int ExampleProjectsId = 157;
constexpr int helpTopicForTab(int tab) { return tab + 11; }

} // namespace ov::shell
