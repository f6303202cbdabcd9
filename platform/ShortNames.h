#pragma once
// Short (8.3) names on a file system that has none. The short name of a folder entry depends
// only on the names in that folder: entries are taken in byte order of their native names;
// first every name that is already a valid 8.3 name keeps itself (unless an earlier one
// differs from it only in case), then each other name gets BASE~N.EXT with the smallest
// N >= 1 that no entry of the folder holds yet, compared without regard to case. So two
// entries of one folder never share a short name, and a short path opens the same file
// wherever it is resolved. Names here are ANSI (Windows-1252).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::platform {

// A base of 1 to 8 characters, optionally one "." and an extension of 1 to 3 characters,
// every character valid: A-Z, a-z, 0-9, ! # $ % & ' ( ) - @ ^ _ ` { } ~ and the bytes 128-255.
bool isValidShortName(std::string_view name);

// The generated name with number n (>= 1): leading dots dropped, the last remaining "."
// splits base and extension, blanks and dots dropped, invalid characters "_", the rest in
// upper case; the first characters of the base (at most 6, fewer when "~" + n needs more than
// 2 places of the 8; "_" when none is left), "~", n, and "." with up to 3 extension
// characters when there are any. "" when "~" + n leaves no room.
std::string generateShortName(std::string_view longName, int n);

// The short names of one folder's entries, in the order given (the order decides who gets ~1).
std::vector<std::string> shortNamesOfFolder(const std::vector<std::string>& longNames);

// A native folder's entries as (native name, short name), in byte order of the native names;
// nullopt when the folder cannot be read.
std::optional<std::vector<std::pair<std::string, std::string>>> folderShortNames(const std::string& nativeFolder);
// The same for a folder's native names already listed (every entry but "." and "..").
std::vector<std::pair<std::string, std::string>> listingShortNames(std::vector<std::string> names);

} // namespace orvane::platform
