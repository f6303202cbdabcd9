#pragma once
// The builder names packed files by their short (8.3) paths, while FILELIST.INF carries the
// long file name. A long name that is not a valid 8.3 name got an alias BASE~N.EXT at build
// time, N depending on the other names of its source folder, so the engine recognises the
// aliases of a long name rather than computing one. Names are ANSI text.

#include <optional>
#include <string>
#include <string_view>

namespace ovsetup {

// A valid 8.3 name: base of 1 to 8 characters, optionally "." and an extension of 1 to 3,
// every character a letter, digit, one of ! # $ % & ' ( ) - @ ^ _ ` { } ~ or a byte >= 128.
bool isValidShortName(std::string_view name);

// The alias with number n (>= 1): leading dots dropped, the last "." splits base and
// extension, blanks and dots dropped, invalid characters "_", upper case; at most 6 base
// characters (fewer when "~" + n needs more room), "~", n, "." and up to 3 extension
// characters. "" when "~" + n leaves no room.
std::string shortAlias(std::string_view longName, int n);

// N when shortName is the alias number N of longName (compared without regard to case).
std::optional<int> aliasNumber(std::string_view shortName, std::string_view longName);

} // namespace ovsetup
