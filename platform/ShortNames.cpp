/*
 * Computes 8.3 names from a folder's listing alone and stores nothing, so an unchanged folder
 * gives the same names on each run. folderShortNames reads the directory and passes the names to
 * listingShortNames, which sorts them, converts them to ANSI and pairs them with the result of
 * shortNamesOfFolder. That function decides who keeps a name and who gets a numbered one from
 * generateShortName. Adding or removing an entry can change the numbers of others.
 */
#include "ShortNames.h"

#include "Ansi.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace orvane::platform {

namespace {

bool isValidShortChar(unsigned char b)
{
    // The parameter is unsigned because a plain char may be negative for these bytes and would
    // miss this test.
    if (b >= 0x80) return true;
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(b)) != std::string_view::npos;
}

// A part of a generated name: blanks and dots dropped, invalid characters "_", upper case.
std::string mapped(std::string_view part)
{
    std::string out;
    for (char c : part) {
        const auto b = static_cast<unsigned char>(c);
        // These vanish instead of becoming "_", so "my.file name" gives "MYFILENAME". The result
        // may be empty.
        if (b == ' ' || b == '.') continue;
        out += isValidShortChar(b) ? static_cast<char>(ansi::toUpper(b)) : '_';
    }
    return out;
}

} // namespace

bool isValidShortName(std::string_view name)
{
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos && name.find('.', dot + 1) != std::string_view::npos) return false;
    // ".bashrc" has a base of length 0 and "name." an extension of length 0, so both fail below
    // and need a generated name.
    const std::size_t baseLength = dot == std::string_view::npos ? name.size() : dot;
    const std::size_t extLength = dot == std::string_view::npos ? 0 : name.size() - dot - 1;
    if (baseLength < 1 || baseLength > 8) return false;
    if (dot != std::string_view::npos && (extLength < 1 || extLength > 3)) return false;
    for (char c : name)
        if (c != '.' && !isValidShortChar(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string generateShortName(std::string_view longName, int n)
{
    if (n < 1) return std::string();
    // ".bashrc" is left as "bashrc" without an extension and gives "BASHRC~1"; a name of dots only
    // is left empty and gives "_~1".
    const std::size_t first = longName.find_first_not_of('.');
    longName.remove_prefix(first == std::string_view::npos ? longName.size() : first);
    const std::size_t dot = longName.rfind('.');
    const std::string base = mapped(dot == std::string_view::npos ? longName : longName.substr(0, dot));
    // The cut to three comes after the mapping, so dropped characters do not count: "h tml" gives
    // "HTM".
    const std::string ext =
        dot == std::string_view::npos ? std::string() : mapped(longName.substr(dot + 1)).substr(0, 3);
    const std::string tail = "~" + std::to_string(n);
    if (tail.size() >= 8) return std::string();
    // For "Long File Name.html", n = 1 leaves 6 places and gives "LONGFI~1.HTM"; n = 12 leaves 5
    // and gives "LONGF~12.HTM". The last usable n is 999999, with one place left.
    const std::size_t room = 8 - tail.size();
    std::string shortBase = base.substr(0, std::min<std::size_t>(6, room));
    if (shortBase.empty()) shortBase = "_";
    return shortBase + tail + (ext.empty() ? std::string() : "." + ext);
}

std::vector<std::string> shortNamesOfFolder(const std::vector<std::string>& longNames)
{
    std::vector<std::string> result(longNames.size());
    std::unordered_set<std::string> taken; // upper case
    std::vector<std::size_t> pending;
    // Valid names are claimed before any number is given out, or a generated name could take one
    // of them. With "LongFileName.txt" listed before "LONGFI~1.TXT", the second keeps its name and
    // the first becomes "LONGFI~2.TXT".
    for (std::size_t i = 0; i < longNames.size(); ++i) {
        if (isValidShortName(longNames[i]) && taken.insert(ansi::upper(longNames[i])).second)
            result[i] = longNames[i];
        else
            pending.push_back(i);
    }
    // Per first candidate, the number to try next, so a folder with many similar names does
    // not retry every number for every entry.
    std::unordered_map<std::string, int> nextNumber;
    for (std::size_t i : pending) {
        // Entries with the same candidate for 1 have the same candidate for every n, so numbers
        // already passed under this key are known to be taken.
        const std::string key = generateShortName(longNames[i], 1);
        int n = nextNumber.count(key) ? nextNumber[key] : 1;
        for (;; ++n) {
            const std::string candidate = generateShortName(longNames[i], n);
            // The entry's result stays an empty string.
            if (candidate.empty()) break; // numbers exhausted: no short name
            if (taken.insert(ansi::upper(candidate)).second) {
                result[i] = candidate;
                break;
            }
        }
        nextNumber[key] = n + 1;
    }
    return result;
}

std::optional<std::vector<std::pair<std::string, std::string>>> folderShortNames(const std::string& nativeFolder)
{
    // The plain listing: no path object is made per entry.
    DIR* dir = ::opendir(nativeFolder.c_str());
    if (dir == nullptr) return std::nullopt;
    std::vector<std::string> names;
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart,
        // so it is cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) break;
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    // Taken before closedir, which may change errno.
    const bool complete = errno == 0;
    ::closedir(dir);
    // A partial listing could hand out different numbers than the full one, so it is refused.
    if (!complete) return std::nullopt;
    return listingShortNames(std::move(names));
}

std::vector<std::pair<std::string, std::string>> listingShortNames(std::vector<std::string> names)
{
    // readdir promises no order, and the order decides the numbers. Sorting before the conversion
    // also keeps index i on the same entry in all three lists.
    std::sort(names.begin(), names.end());
    std::vector<std::string> ansiNames;
    ansiNames.reserve(names.size());
    for (const std::string& name : names)
        ansiNames.push_back(ansi::fromUtf8(name));
    const std::vector<std::string> shortNames = shortNamesOfFolder(ansiNames);
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        entries.emplace_back(names[i], shortNames[i]);
    return entries;
}

} // namespace orvane::platform
