/*
 * Turns long paths into 8.3 form by walking them from the root, one folder listing per step, and
 * looking up each part's short name there. Two stores keep this cheap: the listings, held by
 * native folder, and the folders already walked, held by drive and parts. A lookup that fails is
 * stored like one that succeeds, so a cache answers the same way for as long as it lives. The
 * platform library makes the names themselves; the code here converts text and does the matching
 * and remembering.
 */
#include "editor/builder/ShortNames.h"

#include "editor/project/Text.h"

#include "platform/Ansi.h"
#include "platform/ShortNames.h"
#include "platform/WinPath.h"

#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace ov::ShortNames {

namespace {

using text::ansi;
using text::fromAnsi;

bool isSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

bool sameNameNoCase(const std::string& nativeName, const std::string& wanted)
{
    return orvane::ansi::equalNoCase(orvane::ansi::fromUtf8(nativeName, '\x01'),
                                     orvane::ansi::fromUtf8(wanted, '\x02'));
}

} // namespace

// The rule itself is the platform's, so that a short path resolves to the file it was made for.
bool isValidShortName(const QString& sName) { return orvane::platform::isValidShortName(ansi(sName)); }

QString generateShortName(const QString& sLongName, int n)
{
    return fromAnsi(orvane::platform::generateShortName(ansi(sLongName), n));
}

std::vector<QString> shortNamesOfFolder(const std::vector<QString>& longNames)
{
    std::vector<std::string> names;
    names.reserve(longNames.size());
    for (const QString& name : longNames)
        names.push_back(ansi(name));
    std::vector<QString> result;
    result.reserve(names.size());
    for (const std::string& shortName : orvane::platform::shortNamesOfFolder(names))
        result.push_back(fromAnsi(shortName));
    return result;
}

namespace {

// The entry's own name stays in native bytes because walkInto appends it to the native path; only
// the short name becomes text.
std::vector<std::pair<std::string, QString>> withTexts(const std::vector<std::pair<std::string, std::string>>& listed)
{
    std::vector<std::pair<std::string, QString>> entries;
    entries.reserve(listed.size());
    for (const auto& [name, shortName] : listed)
        entries.emplace_back(name, fromAnsi(shortName));
    return entries;
}

} // namespace

// An unknown folder is read from disk, a pending one gets its short names from the list given to
// add, and any other is answered as stored. A folder that could not be read is stored without
// entries, so later calls return nullptr without another try. The pointer stays good while the
// cache lives, since map nodes do not move and entries are set once.
const std::vector<std::pair<std::string, QString>>* Cache::folder(const std::string& nativeFolder)
{
    auto it = m_folders.find(nativeFolder);
    if (it == m_folders.end()) {
        Listing listing;
        if (auto listed = orvane::platform::folderShortNames(nativeFolder)) listing.entries = withTexts(*listed);
        it = m_folders.emplace(nativeFolder, std::move(listing)).first;
    } else if (it->second.pending) {
        it->second.pending = false;
        it->second.entries = withTexts(orvane::platform::listingShortNames(std::move(it->second.names)));
        it->second.names = {};
    }
    return it->second.entries ? &*it->second.entries : nullptr;
}

// Never replaces a listing, since short names may already have been handed out from it. A folder
// whose reading failed counts as known too.
bool Cache::add(const std::string& nativeFolder, std::vector<std::string> names)
{
    if (m_folders.count(nativeFolder) != 0) return false;
    Listing listing;
    listing.names = std::move(names);
    listing.pending = true;
    m_folders.emplace(nativeFolder, std::move(listing));
    return true;
}

namespace {

// One part further down: the entry named exactly so, else the first one named so without
// regard to case. False when there is none or it has no short name.
bool walkInto(Cache& cache, Cache::Walked& at, const QString& component)
{
    const auto* entries = cache.folder(at.nativeFolder);
    if (!entries) return false;
    const std::string wanted = component.toStdString();
    const std::pair<std::string, QString>* found = nullptr;
    for (const auto& entry : *entries)
        if (entry.first == wanted) {
            found = &entry;
            break;
        }
    // The second pass runs only after the whole list had no exact match, so with both "readme" and
    // "README" present each is still reached by its own spelling.
    if (!found)
        for (const auto& entry : *entries)
            if (sameNameNoCase(entry.first, wanted)) {
                found = &entry;
                break;
            }
    // Nothing in "at" has changed up to here, so a failed step leaves the caller's position as it
    // was.
    if (!found || found->second.isEmpty()) return false;
    at.shortForm += QLatin1Char('\\') + found->second;
    // Only the root already ends in "/": from "/" the part "home" gives "/home", and the next part
    // "x" gives "/home/x". The path must not be empty here, which shortPath ensures by checking
    // the root first.
    if (at.nativeFolder.back() != '/') at.nativeFolder += '/';
    at.nativeFolder += found->first;
    return true;
}

} // namespace

// For "/home/x/My Notes.txt" the drive is "Z:" and the parts are "home", "x" and "My Notes.txt".
// The first two are walked as the folder, the last is looked up in it, and the result is
// "Z:\home\x\MYNOTE~1.TXT" when no other entry holds that number.
std::optional<QString> shortPath(const QString& sLongPath, Cache* cache)
{
    Cache ownCache;
    if (!cache) cache = &ownCache;

    QString drive;
    QString rest;
    bool native = false;
    if (sLongPath.size() >= 2 && isSeparator(sLongPath[0]) && isSeparator(sLongPath[1])) {
        return std::nullopt; // network path
    } else if (sLongPath.size() >= 2 && sLongPath[1] == QLatin1Char(':') && sLongPath[0].unicode() < 0x80 &&
               sLongPath[0].isLetter()) {
        drive = sLongPath.left(2);
        rest = sLongPath.mid(2);
        // "C:file" ends here, while a bare "C:" goes on with no parts and comes out as "C:\".
        if (!rest.isEmpty() && !isSeparator(rest[0])) return std::nullopt; // relative to the drive's folder
    } else if (!sLongPath.isEmpty() && isSeparator(sLongPath[0])) {
        drive = QStringLiteral("Z:");
        rest = sLongPath;
        native = true;
    } else {
        return std::nullopt;
    }

    QStringList parts;
    // The index runs one past the end so that the last part is closed without a separator behind
    // it. Doubled or trailing separators give empty parts, which are dropped.
    for (qsizetype start = 0, i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && !isSeparator(rest[i])) continue;
        const QStringView part = QStringView(rest).sliced(start, i - start);
        start = i + 1;
        // Resolved on the text alone, before any folder is read, so the part taken back need not
        // exist. At the root ".." has no effect.
        if (part == QLatin1String("..")) {
            if (!parts.isEmpty()) parts.removeLast();
        } else if (!part.isEmpty() && part != QLatin1String(".")) {
            parts.append(part.toString());
        }
    }

    // The folder the last part lies in, walked once for all paths below it. A native path
    // and one rooted without a drive both read as Z: but start from different roots.
    QString key = native ? QStringLiteral("/") : drive;
    // The last part stays out of the key: "C:\A\B.TXT" and "C:\A\C.TXT" share the key "C:\A" and
    // walk that folder once.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        key += QLatin1Char('\\') + parts[i];
    auto& walked = cache->walked();
    auto folder = walked.constFind(key);
    if (folder == walked.constEnd()) {
        std::optional<Cache::Walked> at;
        const std::string root =
            native ? std::string(1, '/') : orvane::platform::toNativePath(drive.toStdString() + "\\");
        if (!root.empty()) {
            at = Cache::Walked{drive, root};
            for (qsizetype i = 0; at && i + 1 < parts.size(); ++i)
                if (!walkInto(*cache, *at, parts[i])) at.reset();
        }
        // A failed walk is stored as nullopt, so further paths below the same folder fail at once.
        folder = walked.insert(key, std::move(at));
    }
    if (!*folder) return std::nullopt;
    if (parts.isEmpty()) return (*folder)->shortForm + QLatin1Char('\\');
    // A copy, because walkInto lengthens its argument in place and the stored folder must stay as
    // it is for its other entries.
    Cache::Walked leaf = **folder;
    if (!walkInto(*cache, leaf, parts.last())) return std::nullopt;
    return leaf.shortForm;
}

std::optional<QString> AliasTable::shortPath(const QString& sLongPath)
{
    auto it = m_paths.find(sLongPath);
    // The namespace is spelled out because the plain name would find this method itself. The key
    // is the path as written, so another spelling gets its own entry but still uses the same
    // listings.
    if (it == m_paths.end()) it = m_paths.emplace(sLongPath, ShortNames::shortPath(sLongPath, &m_listings)).first;
    return it->second;
}

} // namespace ov::ShortNames
