#pragma once
// The recent projects and recent folders: the two lists of six entries in the editor settings
// (aRecentFiles, aRecentFolders) and the items of their File submenus (ids 291..296, 891..896).
// The window shows the items' state and is told when it changes.

#include <QString>

#include <array>
#include <functional>

namespace ov::shell {

struct RecentMenuItem {
    QString caption;
    bool visible = true;
    bool enabled = true;
};

struct RecentMenus {
    // Item 1 "(empty)", items 2..6 without captions, as the menu is created.
    std::array<RecentMenuItem, 6> files = initial();
    std::array<RecentMenuItem, 6> folders = initial();
    static std::array<RecentMenuItem, 6> initial();
};
RecentMenus& recentMenus();

// The window's refresh of the two submenus; called after every change of the items.
void setRecentMenusListener(std::function<void()> listener);

// The list rules on one list of six entries.
// path first; an entry equal to it (exact, case-sensitive) removed; at most six kept.
void recordEntry(std::array<QString, 6>& entries, const QString& path);
// Entry index (1..5) removed, later ones moved up, the sixth emptied; other indexes nothing.
bool removeEntry(std::array<QString, 6>& entries, int index);
// Items 2..6: shown when the entry is longer than 2 characters, hidden when shorter, left as
// it was with exactly 2. Item 1 always shown.
void applyVisibilityRule(std::array<RecentMenuItem, 6>& items, const std::array<QString, 6>& entries);
// Captions: the file name (projects) or the shortened folder (folders) when longer than 2
// characters; otherwise the caption stays.
void applyCaptionRule(std::array<RecentMenuItem, 6>& items, const std::array<QString, 6>& entries, bool folders);

// "Documents" (Windows Vista only) or "My Documents" in place of the user's documents folder at
// the start of a path (exact, case-sensitive); any other path as it is.
QString MakeMyDocPathShorter(const QString& sPath);

namespace MainForm {

// The current project path (and its folder) first in the lists, item 1 enabled, the rules run.
void HandleRecentFilesMenu();
void HandleRecentFoldersMenu();
// Entry index (1..5) of the recent projects removed; "(empty)" and disabled when none is left.
void RemoveFileFromRecentFileList(int index);
// Start-up: both rules on both menus; item 1 disabled where entry 1 is shorter than 2 characters.
void InitRecentMenus();

} // namespace MainForm

// Connects the project commands to the lists (ov::RecentLists hooks).
void installRecentLists();

} // namespace ov::shell
