/*
 * Keeps the recent projects and folders up to date in the editor settings and mirrors them in menu
 * items held for the whole run. A handler changes the settings list first, then derives visibility
 * and captions from it, and last tells the listener, which therefore sees finished items. The
 * project commands reach the handlers through hooks, so those must be installed before the
 * commands can have any effect here.
 */
#include "editor/shell/RecentLists.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectCommands.h"
#include "editor/project/ProjectStateData.h"
#include "editor/shell/CommandTable.h"

namespace ov::shell {

namespace {

std::function<void()>& listener()
{
    static std::function<void()> installed;
    return installed;
}

// Calling an empty std::function throws, so changes made before a listener is set go unannounced.
void notify()
{
    if (listener()) listener()();
}

// Enables item 1 again, because start-up or a removal may have disabled it while the list was
// empty.
void refresh(std::array<RecentMenuItem, 6>& items, const std::array<QString, 6>& entries, bool folders)
{
    items[0].enabled = true;
    applyVisibilityRule(items, entries);
    applyCaptionRule(items, entries, folders);
}

} // namespace

std::array<RecentMenuItem, 6> RecentMenus::initial()
{
    std::array<RecentMenuItem, 6> items;
    items[0].caption = QString::fromLatin1(EmptyRecentCaption);
    return items;
}

RecentMenus& recentMenus()
{
    static RecentMenus menus;
    return menus;
}

void setRecentMenusListener(std::function<void()> replacement) { listener() = std::move(replacement); }

// Builds the new list aside, so path may even refer to an old entry. From A B C D E F, recording C
// gives C A B D E F, while recording G gives G A B C D E and drops F.
void recordEntry(std::array<QString, 6>& entries, const QString& path)
{
    std::array<QString, 6> out;
    out[0] = path;
    std::size_t kept = 1;
    for (const QString& entry : entries) {
        if (kept == out.size()) break;
        if (entry == path) continue;
        out[kept++] = entry;
    }
    entries = out;
}

// The index counts from 1, so it clears slot index - 1 by shifting: removing 2 from A B C D E F
// leaves A C D E F and an empty sixth entry.
bool removeEntry(std::array<QString, 6>& entries, int index)
{
    if (index < 1 || index > 5) return false;
    for (std::size_t i = static_cast<std::size_t>(index) - 1; i + 1 < entries.size(); ++i)
        entries[i] = entries[i + 1];
    entries.back().clear();
    return true;
}

void applyVisibilityRule(std::array<RecentMenuItem, 6>& items, const std::array<QString, 6>& entries)
{
    items[0].visible = true;
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (entries[i].size() > 2) items[i].visible = true;
        if (entries[i].size() < 2) items[i].visible = false;
    }
}

void applyCaptionRule(std::array<RecentMenuItem, 6>& items, const std::array<QString, 6>& entries, bool folders)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (folders) {
            if (entries[i].size() > 2) items[i].caption = MakeMyDocPathShorter(entries[i]);
        } else {
            // The full qualification is needed: inside ov::shell a plain MainForm would find the
            // nested namespace of that name.
            const QString name = ov::MainForm::FileNameOf(entries[i]);
            if (name.size() > 2) items[i].caption = name;
        }
    }
}

QString MakeMyDocPathShorter(const QString& sPath)
{
    if (sPath.isEmpty()) return sPath;
    QString docs;
    bool vistaOnly = false;
    try {
        vistaOnly = KORB2000::IsWindowsVista() != 0 && KORB2000::IsWindows7() == 0 && KORB2000::IsWindows8() == 0;
        docs = KORB2000::GetMyDocumentsDir();
    } catch (const BindingError&) {
        return sPath;
    }
    // Only the folder itself or a path below it: "Documents2" is another folder.
    if (docs.isEmpty() || !sPath.startsWith(docs)) return sPath;
    // With documents in C:\Users\me\Documents, a path ending in \Documents\Work leaves the rest
    // \Work and becomes "My Documents\Work". For the folder itself the rest is empty.
    const QString rest = sPath.mid(docs.size());
    if (!rest.isEmpty() && !rest.startsWith(u'\\')) return sPath;
    return (vistaOnly ? QStringLiteral("Documents") : QStringLiteral("My Documents")) + rest;
}

namespace MainForm {

void HandleRecentFilesMenu()
{
    const QString& sPath = stateData().sProjectFilePath;
    if (sPath.isEmpty()) return;
    EditorSettings& s = editorSettings();
    recordEntry(s.aRecentFiles, sPath);
    refresh(recentMenus().files, s.aRecentFiles, false);
    notify();
}

// Projects in the same folder share one entry, as recording it again just moves it to the front.
void HandleRecentFoldersMenu()
{
    const QString& sPath = stateData().sProjectFilePath;
    if (sPath.isEmpty()) return;
    EditorSettings& s = editorSettings();
    recordEntry(s.aRecentFolders, General::GetFolderPart(sPath));
    refresh(recentMenus().folders, s.aRecentFolders, true);
    notify();
}

void RemoveFileFromRecentFileList(int index)
{
    EditorSettings& s = editorSettings();
    if (!removeEntry(s.aRecentFiles, index)) return;
    RecentMenuItem& first = recentMenus().files[0];
    refresh(recentMenus().files, s.aRecentFiles, false);
    // Has to follow refresh, which enables item 1 and leaves its old caption in place when the
    // entry is empty.
    if (s.aRecentFiles[0].isEmpty()) {
        first.caption = QString::fromLatin1(EmptyRecentCaption);
        first.enabled = false;
    }
    notify();
}

// Works on items as first created, so a short first entry keeps the "(empty)" caption. Item 1 is
// only ever switched off here, never back on.
void InitRecentMenus()
{
    const EditorSettings& s = editorSettings();
    RecentMenus& menus = recentMenus();
    applyVisibilityRule(menus.files, s.aRecentFiles);
    applyCaptionRule(menus.files, s.aRecentFiles, false);
    if (s.aRecentFiles[0].size() < 2) menus.files[0].enabled = false;
    applyVisibilityRule(menus.folders, s.aRecentFolders);
    applyCaptionRule(menus.folders, s.aRecentFolders, true);
    if (s.aRecentFolders[0].size() < 2) menus.folders[0].enabled = false;
    notify();
}

} // namespace MainForm

void installRecentLists()
{
    // The first hook runs both handlers, and each notifies on its own, so recording one project
    // calls the listener twice. The caption hook takes positions 1 to 6 and answers others with an
    // empty string.
    RecentLists::setHooks({
        [] {
            MainForm::HandleRecentFilesMenu();
            MainForm::HandleRecentFoldersMenu();
        },
        [](int index) { MainForm::RemoveFileFromRecentFileList(index); },
        [](bool folders, int position) {
            if (position < 1 || position > 6) return QString();
            const RecentMenus& menus = recentMenus();
            return (folders ? menus.folders : menus.files)[static_cast<std::size_t>(position) - 1].caption;
        },
    });
}

} // namespace ov::shell
