#pragma once
// Short (8.3) names for a file system that has none. Every part of the build that needs the
// short form of a path (the short source folders of FILELIST.INF, the entry names of the
// archives) calls shortPath(), so all of them agree.
//
// The short name of a folder entry depends only on the names in that folder: entries are
// taken in byte order of their names; first every name that is already a valid 8.3 name keeps
// itself (unless an earlier one differs from it only in case), then each other name gets
// BASE~N.EXT with the smallest N >= 1 that no entry of the folder holds yet, compared without
// regard to case. So two entries of one folder never share a short name.

#include <QHash>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ov::ShortNames {

// A valid 8.3 name: a base of 1 to 8 characters, optionally one "." and an extension of 1 to 3
// characters, every character valid. Valid are the letters A-Z and a-z, the digits, the
// characters ! # $ % & ' ( ) - @ ^ _ ` { } ~ and the ANSI characters 128-255; invalid are
// control characters, the blank, " * + , . / : ; < = > ? [ \ ] |, DEL and anything without
// an ANSI (Windows-1252) byte.
bool isValidShortName(const QString& sName);

// The generated name with number n (>= 1): leading dots dropped, the last remaining "." splits
// base and extension, blanks and dots dropped, invalid characters "_", the rest in upper case
// (ANSI rules); the first characters of the base (at most 6, fewer when "~" + n needs more
// than 2 places of the 8; "_" when none is left), "~", n, and "." with up to 3 extension
// characters when there are any. "" when "~" + n leaves no room.
QString generateShortName(const QString& sLongName, int n);

// The short names of one folder's entries, in the order given (the order decides who gets ~1).
std::vector<QString> shortNamesOfFolder(const std::vector<QString>& longNames);

// Listings of folders already read, for many paths in one go (one build step); the short
// names of a folder change when entries are added or removed, so keep a cache only that long.
class Cache {
public:
    // The folder's entries: native name and short name, in byte order of the native names.
    // nullptr when the folder cannot be read.
    const std::vector<std::pair<std::string, QString>>* folder(const std::string& nativeFolder);
    // The folder as the caller has just listed it (every entry but "." and ".."), unless it is
    // known already; false when it was. Its short names are worked out when first asked for.
    bool add(const std::string& nativeFolder, std::vector<std::string> names);

    // A folder as shortPath() reached it: its short form and native path, keyed by the drive
    // and the parts that led there (nullopt: it could not be reached). Many paths share folders.
    struct Walked {
        QString shortForm;
        std::string nativeFolder;
    };
    QHash<QString, std::optional<Walked>>& walked() { return m_walked; }

private:
    struct Listing {
        std::vector<std::string> names; // as added, until the short names are asked for
        bool pending = false;
        std::optional<std::vector<std::pair<std::string, QString>>> entries;
    };
    std::map<std::string, Listing> m_folders;
    QHash<QString, std::optional<Walked>> m_walked;
};

// No short name is longer: 8 characters, a dot and 3.
inline constexpr qsizetype MaxShortNameLength = 12;

// The short forms of one build. Each path's short form is taken once, from one listing of each
// folder, and every later request gets that same answer: FILELIST.INF and the archives name
// every file alike even when a folder beside the sources appears during the build.
class AliasTable {
public:
    // shortPath() of sLongPath, remembered.
    std::optional<QString> shortPath(const QString& sLongPath);

private:
    Cache m_listings;
    std::map<QString, std::optional<QString>> m_paths;
};

// The short form of an existing path, component by component, like C:\PROGRA~1\TOOLS\README.TXT
// for C:\Program Files\Tools\Readme.txt. "\" and "/" both separate; "." and ".." are resolved
// first; a component that does not exist exactly is matched without regard to case. The drive
// stays as given; a native path (/home/x) and a path rooted without a drive read as Z:.
// nullopt when a component does not exist, and for network and relative paths.
std::optional<QString> shortPath(const QString& sLongPath, Cache* cache = nullptr);

} // namespace ov::ShortNames
